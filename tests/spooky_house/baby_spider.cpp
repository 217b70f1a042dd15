// The baby spider (level 14): scuttles, bites, dies on its back and bursts.
#include "fixture.h"

using namespace house;

namespace {

enum { IDLE = 0, SCUTTLING = 1, DYING = 2, CAPTURED = 3 };
enum { SPEED = 116, BRANCH = 120, RUNS_LEFT = 124, FRAME = 128 };

// A spider on edge 0 at `pos` units after its first frame, scuttling at
// `speed` units a frame for `frames` more frames.
LevelObject* ScuttlingSpider(Level& l, i32 pos, i32 speed, i32 frames) {
    LevelObject* o = l.PutOnEdge(kObj, L14_SPIDER, pos);
    l.host.QueueRandom({frames, speed - 10, 0, 1});
    l.Step();
    l.host.ClearCalls();
    return o;
}

std::string Sound(const Level& l, const std::string& name, const LevelObject* o) {
    return "PlaySound(" + Dec(l.Handle("AUDIO\\Spooky\\L14L15\\" + name)) + ",0," + Dec(o->pos_x) + "," +
           Dec(o->pos_y) + "," + Dec(o->pos_z) + ")";
}

}  // namespace

TEST(spider_scuttles_in_bursts) {
    Level level("LEVEL14");
    level.Start();
    LevelObject* o = level.PutOnEdge(kObj, L14_SPIDER, 100);
    // Its first frame already starts a scuttle: 5 frames at 15 units, 1 run
    // before the next branch draw (branch 1).
    level.host.QueueRandom({4, 5, 0, 1});
    level.Step();
    CHECK_EQ(o->hit_points, 4);
    CHECK_EQ(o->state, SCUTTLING);
    CHECK_EQ(o->timer, 5);
    CHECK_EQ(Field32(o, SPEED), 15);
    CHECK_EQ(Field32(o, RUNS_LEFT), 1);
    CHECK_EQ(Field32(o, BRANCH), 1);
    CHECK_EQ(o->edge_pos, 115 * kUnit);
    // Legs step through the six models while it runs; then it idles.
    std::vector<i32> models;
    level.host.QueueRandom({49});  // idle for 49 % 25 + 1 = 25 frames
    for (i32 k = 0; k < 5; ++k) {
        const u32 f = level.Step();
        models.push_back(level.Items(f).at(0).model);
    }
    CHECK_EQ(o->state, IDLE);
    CHECK_EQ(o->timer, 25);
    CHECK_EQ(Field32(o, SPEED), 0);
    CHECK_EQ(o->edge_pos, (115 + 4 * 15) * kUnit);  // the last frame of the run stands
    for (i32 k = 0; k < 5; ++k) CHECK_EQ(models[k], level.Handle("babyspi" + Dec(k + 1) + ".3d0"));
}

TEST(spider_takes_a_new_edge_from_the_start) {
    Level level("LEVEL14");
    level.Start();
    LevelObject* o = ScuttlingSpider(level, 980, 15, 10);  // at 995 after its first frame
    const u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PickRouteStep"})),
             "PickRouteStep(1,1,2147483647,63,1,1073741824)");
    CHECK_EQ(o->edge_pos, 0);  // the overshoot is dropped
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->pos_x, 1000 * kUnit);
}

TEST(spider_bumps_players_and_objects) {
    struct Case {
        const char* what;
        bool player, object;
        i32 random;  // Random & 7 after an object
        bool reversed;
        i32 speed;
    };
    const Case cases[] = {
        {"a player: bitten, and it turns back", true, false, 0, true, 12},
        {"an object: turns back seven times in eight", false, true, 3, true, 12},
        {"an object: stops one time in eight", false, true, 8, false, 0},
        {"both: the object test wins, the player still bitten", true, true, 8, false, 0},
    };
    for (const Case& c : cases) {
        Level level("LEVEL14");
        level.Start();
        LevelObject* o = ScuttlingSpider(level, 500, 12, 10);  // at 512
        if (c.player) level.ShowPlayer(0, 524, 0, 0);
        if (c.object) {
            level.host.PutObject(120, 9, 0, 0, 0);
            level.host.Script("FindObjectInBox", {120});
        }
        level.host.QueueRandom({c.random});
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"HitPlayer", "KnockPlayer"})),
                 c.player ? "HitPlayer(0,-131072)" : "");
        CHECK_EQ(o->pos_x, 512 * kUnit);  // the frame's start
        CHECK_EQ(o->point_to, c.reversed ? 0 : 1);
        CHECK_EQ(o->edge_pos, (c.reversed ? 1000 - 512 : 512) * kUnit);
        CHECK_EQ(o->target_yaw, c.reversed ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER);
        CHECK_EQ(Field32(o, SPEED), c.speed);
        if (testlib::CurrentFailed()) {
            printf("    (%s)\n", c.what);
            return;
        }
    }
}

TEST(spider_shot_or_marked_dies_on_its_back_and_bursts) {
    // Four points kill (the test is below 1): 1 + 999 and a kill, no hit
    // volume and no draw that frame.
    Level level("LEVEL14");
    level.Start();
    LevelObject* o = ScuttlingSpider(level, 500, 12, 10);
    level.Shoot(3, 4);
    u32 f = level.Step();
    const std::string at = Dec(o->pos_x) + ",0,0";
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill", "SpawnParticles", "PlaySound"})),
             "AddScore(3,1) SpawnParticles(" + at + ",3,0,32768) AddScore(3,999) CountKill(3,1) " +
                 Sound(level, "SPIDDIE.WAV", o));
    CHECK(level.CallsOf(f, kObj, {"AddHitVolume", "NewDrawItem"}).empty());

    // Next frame it rolls onto its back: 170 degrees, lifted by its height.
    const i32 height = o->extent_y;
    f = level.Step();
    CHECK_EQ(o->state, DYING);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->target_pitch, (i32)0x78E38E40);
    CHECK_EQ(o->pos_y, height * kUnit);
    CHECK_EQ(o->extent_y, height + 100);
    CHECK_EQ(o->timer, -99);
    // A second destroy request while dying changes nothing; no hit volumes.
    o->flags |= FLAG_DESTROY;
    i32 turning = 0;
    while (o->pitch != o->target_pitch && turning < 60) {
        f = level.Step();
        ++turning;
        CHECK(level.CallsOf(f, kObj, {"AddHitVolume"}).empty());
    }
    CHECK_EQ(o->target_pitch, (i32)0x78E38E40);
    CHECK_EQ(o->timer, -99);  // the turn ends; the lying count starts next frame
    CHECK(turning > 1);
    f = level.Step();
    CHECK_EQ(o->timer, 30);
    // 30 frames of wriggling legs, then the burst.
    u32 frame = (u32)Field32(o, FRAME);
    for (i32 k = 0; k < 30; ++k) {
        f = level.Step();
        frame = (frame + 1) % 6;
        CHECK_EQ((u32)Field32(o, FRAME), frame);
        CHECK_EQ(level.Items(f).size(), 1u);
    }
    const i32 y = o->pos_y;
    f = level.Step();
    std::vector<std::string> want;
    const std::string pos = at.substr(0, at.find(',')) + "," + Dec(y) + ",0";
    for (i32 k = 0; k < 10; ++k) want.push_back("SpawnParticles(" + pos + ",3,0,32768)");
    for (i32 k = 0; k < 20; ++k) want.push_back("SpawnParticles(" + pos + ",4,4,32768)");
    want.push_back("FreeObject(-1)");
    CHECK_EQ(Joined(level.CallsOf(f, kObj)), Joined(want));
    CHECK(level.Items(f).empty());
    CHECK_EQ(level.host.Score(3), 1000);

    // A kill mark: 1000 to each marked player, a squish, and it dies.
    Level marked("LEVEL14");
    marked.Start();
    LevelObject* m = ScuttlingSpider(marked, 500, 12, 10);
    testlib::MarkKilled(m, 0x03);  // players 0 and 1
    f = marked.Step();
    CHECK_EQ(Joined(marked.CallsOf(f, kObj, {"AddScore", "CountKill", "PlaySound"})),
             "AddScore(0,1000) CountKill(0,1) AddScore(1,1000) CountKill(1,1) PlaySound(" +
                 Dec(marked.Handle("AUDIO\\Spooky\\L14L15\\SQUISH.WAV")) + ",0," + Dec(m->pos_x) + ",0,0)");
    CHECK_EQ(m->state, DYING);
}

TEST(spider_captured_is_the_hosts) {
    Level level("LEVEL14");
    level.Start();
    LevelObject* o = ScuttlingSpider(level, 500, 12, 10);
    testlib::MarkCaptured(o, 2);
    u32 f = level.Step();
    const std::string step = "StepCapturedModel(-1," + Dec(level.Handle("babyspi0.3d0")) + ")";
    CHECK_EQ(
        Joined(level.CallsOf(f, kObj)),
        "AddScore(2,1000) CountKill(2,1) " + Sound(level, "SPIDDIE.WAV", o) + " StartCapture(-1) " + step);
    o->flags |= FLAG_DESTROY;
    testlib::MarkKilled(o, 0x0F);
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj)), step);
    CHECK_EQ(o->state, CAPTURED);
}
