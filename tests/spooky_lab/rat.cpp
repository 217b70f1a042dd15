// The rat and its hole (level 15).
#include "fixture.h"

using namespace lab;

namespace {

enum { PAUSED = 0, RUNNING = 1, DYING = 2, CAPTURED = 3 };
enum { SPEED = 116, BRANCH = 120, RUNS_LEFT = 124, FRAME = 128 };
const std::string kDir = "AUDIO\\Spooky\\L14L15\\";

// A rat on edge 0 at `pos` units, its first frame run (timer 10, frame 1).
LevelObject* FreshRat(Level& l, i32 pos) {
    LevelObject* o = l.PutOnEdge(kObj, L15_RAT, pos);
    l.host.QueueRandom({0});
    l.Step();
    return o;
}

// A running rat at `pos` units on edge 0, getting up no more, for 50 frames.
LevelObject* RunningRat(Level& l, i32 pos, i32 speed) {
    LevelObject* o = FreshRat(l, pos);
    o->state = RUNNING;
    o->timer = 50;
    SetField32(o, SPEED, speed);
    SetField32(o, FRAME, 0);
    return o;
}

i32 DrawnModel(const Level& l, u32 f) {
    const std::vector<DrawItem> items = l.Items(f);
    return items.empty() ? 0 : items[0].model;
}

}  // namespace

TEST(rat_hole_walks_a_rat_out_to_point_30) {
    Level level("LEVEL15", 31);  // point 30 at (30000, 0, 0)
    level.Start();
    LevelObject* hole = level.host.PutObject(kObj, L15_HOLE, 0, 0, 0);
    hole->edge_id = 7;  // from its placement link
    u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"GetEdgePoint", "HeadingTo"})),
             "GetEdgePoint(30,30,0,0,0,-1) HeadingTo(0,0,1966080000,0,-1)");
    CHECK_EQ(hole->vel_x, 1966080000 / 20);
    CHECK_EQ(hole->yaw, ANGLE_QUARTER);
    CHECK_EQ(hole->timer, 19);  // the first step is taken at once
    CHECK_EQ(hole->targetable, 0);
    CHECK_EQ(level.Items(f).at(0).model, level.Handle("rat03.3d0"));
    // Something in its box: the walk waits a frame.
    level.host.PutObject(kObj + 1, 9, 5000, 0, 0);
    level.host.Script("FindObjectInBox", {kObj + 1});
    level.Step();
    CHECK_EQ(hole->timer, 19);
    CHECK_EQ(hole->pos_x, 1966080000 / 20);
    for (i32 k = 0; k < 19; ++k) level.Step();
    CHECK_EQ(hole->timer, 0);
    CHECK_EQ(hole->pos_x, 1966080000);
    // No free object: it stays at the exit, undrawn, and tries again.
    level.host.SetObjectLimit(0);
    f = level.Step();
    CHECK_EQ(hole->state, 2);
    CHECK(level.Items(f).empty());
    level.host.SetObjectLimit(-1);
    f = level.Step();
    const LevelObject* rat = level.Obj(69);
    CHECK_EQ(rat->type, L15_RAT);
    CHECK_EQ(rat->pos_x, 1966080000);
    CHECK_EQ(rat->yaw, ANGLE_QUARTER);
    CHECK_EQ(rat->target_yaw, ANGLE_QUARTER);
    CHECK_EQ(rat->point_from, 30);
    CHECK_EQ(rat->point_to, 30);
    CHECK_EQ(rat->edge_id, 7);
    CHECK_EQ(rat->status, STATUS_FRESH);
    CHECK_EQ(hole->pos_x, 0);
    CHECK_EQ(hole->state, 0);
    CHECK(level.Items(f).empty());
    CHECK(level.Clean());
}

TEST(rat_settles_sniffs_squeaks_in_turn_and_runs) {
    Level level("LEVEL15");
    level.Start();
    level.host.SetModelExtents("rat03.3d0", 40, 30, 80);
    LevelObject* o = level.PutOnEdge(kObj, L15_RAT, 100);
    level.host.QueueRandom({3});  // 3 % 15 + 10 frames of sniffing
    u32 f = level.Step();
    CHECK_EQ(o->timer, 13);
    CHECK_EQ(o->hit_points, 30);
    CHECK_EQ(o->extent_y, 80);  // + 50
    CHECK_EQ(o->extent_z, 30);  // - 50
    CHECK_EQ(o->extent_x, 30);
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddHitVolume"})), "AddHitVolume()");
    // It settles through frames 1 to 6, one a frame, before sniffing.
    const char* settle[] = {"rat.3d0", "rat04.3d0", "rat.3d0", "rat01.3d0", "rat01a.3d0", "rat02.3d0"};
    CHECK_EQ(DrawnModel(level, f), level.Handle(settle[0]));
    for (i32 k = 1; k < 6; ++k) CHECK_EQ(DrawnModel(level, level.Step()), level.Handle(settle[k]));
    CHECK_EQ(o->timer, 13);
    // A squeak when the timer passes 5, the three in turn; sniffing steps at random.
    const char* squeaks[] = {"RatSquk1", "RatSquk2", "RatSquk3", "RatSquk1"};
    for (const char* s : squeaks) {
        o->timer = 5;
        level.host.QueueRandom({1});
        f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PlaySound"})), SoundAt(level, kDir + s + ".wav", o));
    }
    CHECK_EQ(DrawnModel(level, f), level.Handle("rat02.3d0"));  // 7, 8, 9, back to 6
    level.host.QueueRandom({1});
    CHECK_EQ(DrawnModel(level, level.Step()), level.Handle("rat05.3d0"));
    // The pause ends: a run of 100 + 20 frames at 17 units, 3 runs on branch 3.
    o->timer = 1;
    level.host.QueueRandom({100, 7, 2, 3});
    level.Step();
    CHECK_EQ(o->state, RUNNING);
    CHECK_EQ(o->timer, 120);
    CHECK_EQ(Field32(o, SPEED), 17);
    CHECK_EQ(Field32(o, RUNS_LEFT), 3);
    CHECK_EQ(Field32(o, BRANCH), 3);
    CHECK_EQ(o->edge_pos, 117 * kUnit);
    // It gets up through frames 5, 4, 3, then runs on frames 0 to 3 at random.
    const char* up[] = {"rat01a.3d0", "rat01.3d0", "rat.3d0"};
    for (const char* m : up) CHECK_EQ(DrawnModel(level, level.Step()), level.Handle(m));
    level.host.QueueRandom({1});
    CHECK_EQ(DrawnModel(level, level.Step()), level.Handle("rat03.3d0"));
    // The run ends: 30 % 25 + 25 frames of pause at speed 0.
    o->timer = 1;
    level.host.QueueRandom({0, 30});
    level.Step();
    CHECK_EQ(o->state, PAUSED);
    CHECK_EQ(o->timer, 30);
    CHECK_EQ(Field32(o, SPEED), 0);
    CHECK(level.Clean());
}

TEST(rat_dies_by_shot_mark_and_keeps_its_capture) {
    const std::string die = kDir + "RatDies.wav";
    {
        // A shot to exactly 0 hit points: 1 + 999 and a kill, nothing drawn;
        // the burst comes a frame later.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = FreshRat(level, 100);
        level.Shoot(3, 30);
        u32 f = level.Step();
        const std::string at = Dec(o->pos_x) + ",0,0";
        CHECK_EQ(
            level.Joined(f, kObj, {"AddScore", "CountKill", "SpawnParticles", "AddHitVolume", "NewDrawItem"}),
            "AddScore(3,1) SpawnParticles(" + at + ",3,0,32768) AddScore(3,999) CountKill(3,1)");
        CHECK_EQ(o->type, L15_RAT);
        const LevelObject before = *o;
        f = level.Step();
        const Seq calls = level.CallsOf(f, kObj);
        REQUIRE(calls.size() == 32u);
        CHECK_EQ(calls[0], SoundAt(level, die, &before));
        CHECK_EQ(calls[1], "SpawnParticles(" + at + ",4,0,32768)");
        CHECK_EQ(calls[11], "SpawnParticles(" + at + ",2,11,32768)");
        CHECK_EQ(calls[31], "FreeObject(-1)");
        CHECK_EQ(o->type, 0);
    }
    {
        // A kill mark for players 0 and 2 counts each kill before scoring it
        // and bursts in the same frame.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = FreshRat(level, 100);
        testlib::MarkKilled(o, 0x5);
        const LevelObject at = *o;
        const u32 f = level.Step();
        CHECK_EQ(level.Joined(f, kObj, {"AddScore", "CountKill", "PlaySound", "FreeObject"}),
                 "CountKill(0,1) AddScore(0,1000) CountKill(2,1) AddScore(2,1000) " +
                     SoundAt(level, die, &at) + " FreeObject(-1)");
    }
    {
        // Captured by player 1: scored once; later marks and requests change nothing.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = FreshRat(level, 100);
        testlib::MarkCaptured(o, 1);
        u32 f = level.Step();
        CHECK_EQ(level.Joined(f, kObj), "AddScore(1,1000) CountKill(1,1) " + SoundAt(level, die, o) +
                                            " StartCapture(-1) StepCapturedModel(-1," +
                                            Dec(level.Handle("ratbom.3d0")) + ")");
        testlib::MarkKilled(o, 0x1);
        o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
        f = level.Step();
        CHECK_EQ(level.Joined(f, kObj), "StepCapturedModel(-1," + Dec(level.Handle("ratbom.3d0")) + ")");
        CHECK_EQ(o->state, CAPTURED);
        CHECK_EQ(level.host.Score(0), 0);
    }
}

TEST(rat_turns_back_at_what_it_bumps) {
    struct Case {
        const char* what;
        bool player, object;
        const char* bites;
    };
    const Case cases[] = {
        {"an object: it turns back, nobody hurt", false, true, ""},
        {"a player: bitten, and it turns back", true, false, "HitPlayer(0,-131072)"},
    };
    for (const Case& c : cases) {
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = RunningRat(level, 500, 12);
        const i32 start = o->pos_x;
        if (c.player) level.ShowPlayer(0, 512, 0, 0);
        if (c.object) {
            level.host.PutObject(kObj + 1, 9, 3000, 0, 0);
            level.host.Script("FindObjectInBox", {kObj + 1});
        }
        level.host.QueueRandom({0, 2});  // a running frame, then the new branch
        const u32 f = level.Step();
        CHECK_EQ(level.Joined(f, kObj, {"HitPlayer", "KnockPlayer"}), c.bites);
        CHECK_EQ(o->pos_x, start);
        CHECK_EQ(o->point_to, 0);
        CHECK_EQ(o->edge_pos, (1000 - 500) * kUnit);
        CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
        CHECK_EQ(Field32(o, BRANCH), 2);
        if (testlib::CurrentFailed()) {
            printf("    (%s)\n", c.what);
            return;
        }
    }
    // Players whose bits the host set are bitten and knocked.
    Level level("LEVEL15");
    level.Start();
    LevelObject* o = RunningRat(level, 500, 0);
    o->player_bits = 0x6;
    const u32 f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(1,-131072) KnockPlayer(1,2,-8192) HitPlayer(2,-131072) KnockPlayer(2,2,-8192)");
    CHECK_EQ(o->player_bits, 0);
}
