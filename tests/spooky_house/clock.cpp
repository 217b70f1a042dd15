// The grandfather clock: standing choices, the waddle, hops, landings and its
// death by falling over, toppling and bursting.
#include <stdlib.h>

#include "fixture.h"

using namespace house;

namespace {

enum {
    STANDING = 0,
    WADDLING = 1,
    HOPPING = 2,
    TURNING = 3,
    FALLING_BACK = 4,
    FALLING_OVER = 5,
    TOPPLING = 6
};

// The sine and cosine a SinCos call wrote ("sin X, cos Y").
void SinCosOf(const Call& c, i32* s, i32* co) {
    long a = 0, b = 0;
    REQUIRE(sscanf(c.result_text.c_str(), "-> sin %ld, cos %ld", &a, &b) == 2 ||
            sscanf(c.result_text.c_str(), "sin %ld, cos %ld", &a, &b) == 2);
    *s = (i32)a;
    *co = (i32)b;
}

std::vector<Call> CallsFor(const Level& l, u32 frame, const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : l.host.CallsInFrame(frame))
        if (c.record == kObj && c.name == name) out.push_back(c);
    return out;
}

// A clock on edge 0 at `pos` units, initialised (its first frame run) and
// standing with a fresh timer.
LevelObject* ReadyClock(Level& l, i32 pos, i32 timer = 40) {
    LevelObject* o = l.PutOnEdge(kObj, L12_CLOCK, pos);
    l.Step();
    o->timer = timer;
    o->yaw = 0;  // as it turns toward its first target heading, 0
    l.host.ClearCalls();
    return o;
}

std::string Sound(const Level& l, const std::string& name, const LevelObject* o) {
    return "PlaySound(" + Dec(l.Handle("AUDIO\\SPOOKY\\L10L11\\" + name)) + ",0," + Dec(o->pos_x) + "," +
           Dec(o->pos_y) + "," + Dec(o->pos_z) + ")";
}

}  // namespace

TEST(clock_initialises_and_stands) {
    Level level;
    level.Start();
    level.host.QueueRandom({40});
    LevelObject* o = level.PutOnEdge(kObj, L12_CLOCK, 300);
    const u32 f = level.Step();
    CHECK_EQ(o->extent_x, 50);
    CHECK_EQ(o->extent_y, 250);
    CHECK_EQ(o->extent_z, 50);
    CHECK_EQ(o->hit_points, 7);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->timer, (40 >> 2) + 30 - 1);  // counted down in the same frame
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->pos_x, 300 * kUnit);
    REQUIRE(level.Items(f).size() == 1);
    const DrawItem d = level.Items(f)[0];
    CHECK_EQ(d.model, level.Handle("gfcltw.3d0"));
    CHECK_EQ(d.render_mode, 1);
    CHECK_EQ(d.scale_x, 0x10000 + o->wobble);
    CHECK_EQ(d.scale_z, 0x10000 - o->wobble);
    CHECK_EQ(level.host.HitVolumes(f).size(), 1u);
    // Its first target heading is 0: it turns back toward +z while it stands.
    CHECK_EQ(o->target_yaw, 0u);
}

TEST(clock_standing_choices) {
    // The frame its timer runs out: it draws a player with RandomBits & 3.
    struct Case {
        const char* what;
        i32 pos;                  // units along edge 0
        i32 drawn;                // RandomBits
        i32 near_player;          // -1: nobody near; else present 300 units along +x
        bool drawn_in_state_1;    // the drawn player's state byte is 1
        std::vector<i32> random;  // queued Random values
        const char* picks;        // the PickRouteStep tokens of the frame
        i32 state;                // afterwards
        i32 timer;
    };
    const Case cases[] = {
        {"drawn player in state 1: again next frame", 0, 2, 2, true, {}, "", STANDING, 0},
        {"absent player, Random & 1 = 0: a new wait", 0, 1, -1, false, {0, 5}, "", STANDING, 20},
        {"near player at a point: hop toward it",
         0,
         3,
         3,
         false,
         {},
         "PickRouteStep(0,3,2147483647,255,0,0)",
         HOPPING,
         16},
        {"near player mid-edge: hop along the edge", 100, 3, 3, false, {}, "", HOPPING, 16},
        {"Random & 1 = 1 at a point: turn onto a new edge",
         0,
         0,
         -1,
         false,
         {1},
         "PickRouteStep(0,0,2147483647,0,0,0)",
         TURNING,
         -1},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = ReadyClock(level, c.pos, 0);
        if (c.near_player >= 0) {
            level.ShowPlayer(c.near_player, c.pos + 300, 0, 0);
            level.host.Player(c.near_player)->condition = c.drawn_in_state_1 ? 1 : 0;
        }
        level.host.QueueRandomBits({c.drawn});
        level.host.QueueRandom(c.random);
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"GetPlayerBearing"})).substr(0, 16), "GetPlayerBearing");
        CHECK_EQ(level.host.CallsNamed("GetPlayer").at(0).args.at(0), c.drawn);
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PickRouteStep"})), c.picks);
        CHECK_EQ(o->state, c.state);
        CHECK_EQ(level.CallsOf(f, kObj, {"Random"}).size(), c.random.size());
        if (c.timer >= 0) CHECK_EQ(o->timer, c.timer);
        if (c.state == HOPPING) {
            CHECK_EQ(o->vel_z, (1000 * kUnit - c.pos * kUnit) / 16);
            CHECK_EQ(o->vel_y, 0x249F000 / 16);
            // The squash spring has already taken its first step from -6144.
            CHECK_EQ(o->param_b, -5376);
            CHECK_EQ(o->param_a, -5376);
        }
        CHECK(level.Clean());
        if (testlib::CurrentFailed()) {
            printf("    (%s)\n", c.what);
            return;
        }
    }
}

TEST(clock_turns_then_waddles_ticking) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(kObj, L12_CLOCK);
    level.Step();
    o->timer = 0;
    level.host.QueueRandomBits({0});
    level.host.QueueRandom({1});
    level.Step();
    REQUIRE(o->state == TURNING);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    for (i32 k = 0; k < 40 && o->state == TURNING; ++k) level.Step();
    REQUIRE(o->state == WADDLING);
    CHECK_EQ(o->yaw, ANGLE_QUARTER);
    CHECK_EQ(o->timer, 0);

    // 64 waddle frames: the edge advance is five times the cosine of the
    // swivel (SinCos with one variable for both), ticks at 10 and tocks at
    // 26 of every 32, the round robin alternating the two sounds.
    std::vector<std::string> sounds;
    for (i32 k = 1; k <= 64; ++k) {
        const i32 before = o->edge_pos;
        const u32 f = level.Step();
        const std::vector<Call> sincos = CallsFor(level, f, "SinCos");
        REQUIRE(sincos.size() == 3);
        i32 s = 0, c = 0, v = 0, unused = 0;
        SinCosOf(sincos[0], &s, &c);
        SinCosOf(sincos[1], &unused, &v);
        CHECK_EQ(sincos[0].args.at(0), (i64)(i32)(((u32)k & 0x1F) << 27));
        const u32 swivel = (u32)s << 13;
        CHECK_EQ(sincos[1].args.at(0), (i64)(i32)swivel);
        CHECK_EQ(o->yaw, ANGLE_QUARTER + swivel);
        CHECK_EQ(o->edge_pos - before, 5 * v);
        CHECK(v >= 0xB504);
        CHECK_EQ(o->pos_x, o->edge_pos);
        for (const std::string& t : level.CallsOf(f, kObj, {"PlaySound"})) sounds.push_back(Dec(k) + ":" + t);
        if (testlib::CurrentFailed()) return;
    }
    const i64 tick0 = level.Handle("AUDIO\\SPOOKY\\L10L11\\GFTICK0.WAV");
    const i64 tock0 = level.Handle("AUDIO\\SPOOKY\\L10L11\\GFTOCK0.WAV");
    REQUIRE(sounds.size() == 4);
    const std::string firsts[4] = {"10:PlaySound(" + Dec(tick0), "26:PlaySound(" + Dec(tock0),
                                   "42:PlaySound(" + Dec(tick0 + 1), "58:PlaySound(" + Dec(tock0 + 1)};
    for (i32 k = 0; k < 4; ++k) CHECK_EQ(sounds[k].substr(0, firsts[k].size()), firsts[k]);

    // At the end of the edge it stands again, on the far point.
    o->edge_pos = 998 * kUnit;
    level.host.QueueRandom({4});
    level.Step();
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->timer, 4 + 15);
}

TEST(clock_waddle_backs_off_players_and_objects) {
    // Bumping: the frame's start restored and the edge walked the other way;
    // a player is also hurt and knocked.
    for (bool player : {true, false}) {
        Level level;
        level.Start();
        LevelObject* o = ReadyClock(level, 500);
        o->state = WADDLING;
        o->timer = 100;  // f = 5 next
        const i32 x0 = o->pos_x;
        const u32 facing = o->target_yaw;
        if (player) {
            level.ShowPlayer(1, 505, 0, 0);
        } else {
            level.host.PutObject(120, 7, 0, 0, 0);
            level.host.Script("FindObjectInBox", {120});
        }
        const u32 f = level.Step();
        CHECK_EQ(o->pos_x, x0);
        CHECK_EQ(o->edge_pos, 500 * kUnit);
        CHECK_EQ(o->point_from, 1);
        CHECK_EQ(o->point_to, 0);
        CHECK_EQ(o->target_yaw, facing);  // the facing is kept
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"HitPlayer", "KnockPlayer"})),
                 player ? "HitPlayer(1,-327680) KnockPlayer(1,2,-8192)" : "");
    }
}

TEST(clock_hops_to_the_far_point_and_lands_with_a_chime) {
    Level level;
    level.Start();
    LevelObject* o = ReadyClock(level, 0);
    level.ShowPlayer(0, 0, 0, 0);  // in its box
    o->roll = 0x10000000;
    o->pitch = 0x1000;
    const u32 take_off = level.Step();
    REQUIRE(o->state == HOPPING);
    // Drawn squashed by the spring, leaning and pitched the other way round.
    const DrawItem d = level.Items(take_off).at(0);
    CHECK_EQ(o->param_a, -5376);
    CHECK_EQ(d.scale_x, 0x10000 + 2 * o->param_a + o->wobble);
    CHECK_EQ(d.scale_y, 0x10000 - 2 * o->param_a + o->wobble);
    CHECK_EQ(d.scale_z, 0x10000 + 2 * o->param_a - o->wobble);
    CHECK_EQ(o->roll, (i32)(0x10000000u - 8 * ANGLE_DEGREE));
    CHECK_EQ(d.roll, -o->roll);
    CHECK_EQ(d.pitch, -0x1000);
    level.host.SetPlayerPresent(0, false);
    i32 frames = 0;
    i32 top = 0;
    u32 f = 0;
    while (o->state == HOPPING && frames < 40) {
        level.host.QueueRandom({32});
        f = level.Step();
        ++frames;
        if (o->pos_y > top) top = o->pos_y;
    }
    // 2,400,000 up and 300,000 less each frame: below the route on the 18th frame.
    CHECK_EQ(frames, 18);
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->pos_y, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->pos_x, 1000 * kUnit);
    CHECK_EQ(o->timer, (32 >> 4) + 15 - 1);
    CHECK(top > 150 * kUnit);
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PlaySound"})), Sound(level, "GFCHIME0.WAV", o));
}

TEST(clock_hop_meets_a_player_or_an_object) {
    struct Case {
        const char* what;
        bool object;
        i32 bounce;     // the player's dword at byte 20
        i32 condition;  // SetPlayerCondition's answer
        const char* calls;
        bool backs_off;
        i32 state;
    };
    const Case cases[] = {
        {"an object", true, 0, 0, "", true, FALLING_BACK},
        {"a bouncing player", false, 1, 0, "", true, FALLING_BACK},
        {"a player it can land on", false, 0, 1, "SetPlayerCondition(2,1) HitPlayer(2,-1310720)", false,
         FALLING_BACK},
        {"a player whose condition is not set", false, 0, 0, "SetPlayerCondition(2,1)", false, HOPPING},
        {"a player below the bounce test", false, -5, 0, "SetPlayerCondition(2,1)", false, HOPPING},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = ReadyClock(level, 500);
        o->state = HOPPING;
        o->vel_z = 10 * kUnit;
        o->vel_y = 0;
        o->pos_y = 100 * kUnit;
        o->timer = 8;
        if (c.object) {
            level.host.PutObject(120, 7, 0, 0, 0);
            level.host.Script("FindObjectInBox", {120});
        } else {
            level.ShowPlayer(2, 510, 100, 0);
            level.host.Player(2)->bounce = c.bounce;
            level.host.Script("SetPlayerCondition", {c.condition});
        }
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"SetPlayerCondition", "HitPlayer"})), c.calls);
        CHECK_EQ(o->state, c.state);
        CHECK_EQ(o->pos_x, (c.backs_off ? 500 : 510) * kUnit);
        CHECK_EQ(o->point_to, c.backs_off ? 0 : 1);
        CHECK_EQ(o->edge_pos, (c.backs_off ? 500 : 510) * kUnit);
        CHECK_EQ(o->vel_z, c.state == FALLING_BACK ? 0 : 10 * kUnit);
        CHECK_EQ(o->vel_y, c.state == FALLING_BACK ? 0 : -300000);
        CHECK_EQ(o->timer, 7);
        if (c.state == FALLING_BACK) {
            // It drops back to the route, chimes and stands.
            level.host.SetPlayerPresent(2, false);
            u32 g = f;
            for (i32 k = 0; k < 40 && o->state == FALLING_BACK; ++k) g = level.Step();
            CHECK_EQ(o->state, STANDING);
            CHECK_EQ(o->pos_y, 0);
            CHECK_EQ(o->param_b, 6144 - (6144 >> 3));
            CHECK_EQ(level.CallsOf(g, kObj, {"PlaySound"}).size(), 1u);
        }
        if (testlib::CurrentFailed()) {
            printf("    (%s)\n", c.what);
            return;
        }
    }
}

TEST(clock_shot_dead_falls_over_topples_and_bursts) {
    Level level;
    level.Start();
    LevelObject* o = ReadyClock(level, 300);
    // Seven points leave 0 hit points: no death yet.
    level.Shoot(1, 7);
    level.host.QueueRandom({1});
    u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill", "SpawnParticles"})),
             "AddScore(1,10) SpawnParticles(19660800,0,0,3,4,65536)");
    CHECK_EQ(o->hit_points, 0);
    CHECK_EQ(level.Items(f).at(0).draw_flags, DRAW_FLASH);
    // The eighth point kills: 10 + 2490, a kill, and a bare destroy request.
    level.Shoot(1, 1);
    level.host.QueueRandom({2});
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill", "SpawnParticles"})),
             "AddScore(1,10) SpawnParticles(19660800,0,0,3,3,65536) AddScore(1,2490) CountKill(1,1)");
    CHECK_EQ(o->status, STATUS_DESTROY);
    CHECK(level.Items(f).empty());  // no draw in the frame it dies

    // Falling over from 30 units up: not a target, no hit test, no credit for
    // a kill mark or a second death.
    o->pos_y = 30 * kUnit;
    level.Shoot(2, 50);
    f = level.Step();
    CHECK_EQ(o->state, FALLING_OVER);
    CHECK_EQ(o->targetable, 0);
    testlib::MarkKilled(o, 0x0F);  // a kill mark for every player, and a destroy request
    o->flags |= FLAG_DESTROY;
    for (i32 k = 0; k < 10 && o->state == FALLING_OVER; ++k) {
        f = level.Step();
        CHECK(level.CallsOf(f, kObj, {"FindHitterInBox", "AddScore", "AddHitVolume"}).empty());
    }
    CHECK_EQ(level.host.Score(2), 0);
    CHECK_EQ(o->state, TOPPLING);
    CHECK_EQ(o->timer, 0);

    // Toppling: a third of a degree more each frame until it lies flat.
    const i32 y = o->pos_y;  // it fell a little below the route
    CHECK(y <= 0);
    i32 frames = 0;
    while (level.Obj(kObj)->type != 0 && frames < 60) {
        f = level.Step();
        ++frames;
    }
    CHECK_EQ(frames, 24);
    const std::vector<Call> all = level.host.CallsInFrame(f);
    std::vector<Call> mine;
    for (const Call& c : all)
        if (c.record == kObj) mine.push_back(c);
    REQUIRE(mine.size() == 1 + 16 * 3 + 2);
    CHECK_EQ(Token(mine[0]), "SinCos(0,-1,-1)");
    const i32 looks[4] = {4, 3, 2, 2};
    for (i32 k = 0; k < 16; ++k) {
        const Call& rx = mine[1 + 3 * k];
        const Call& rz = mine[2 + 3 * k];
        const Call& p = mine[3 + 3 * k];
        CHECK_EQ(rx.name, "Random");
        CHECK_EQ(rz.name, "Random");
        // Along the fallen clock: sin 0 and cos 1.0 at yaw 0.
        CHECK_EQ(Token(p), "SpawnParticles(19660800," + Dec(y) + "," + Dec(rz.result * 0x10000) + ",3," +
                               Dec(looks[k & 3]) + ",140000)");
    }
    CHECK_EQ(mine[49].name, "PlaySound");
    CHECK_EQ(mine[49].args.at(0), level.Handle("AUDIO\\SPOOKY\\L10L11\\GFEXPLO.WAV"));
    CHECK_EQ(Token(mine[50]), "FreeObject(-1)");
    CHECK(level.Clean());
}

TEST(clock_kill_mark_and_capture) {
    // A kill mark credits every marked player with 2500 and sends the clock
    // falling over in the same frame; a capture scores 1000 for byte 62's
    // player and hands it to the host from then on.
    Level level;
    level.Start();
    LevelObject* o = ReadyClock(level, 300);
    testlib::MarkKilled(o, 0x05);  // players 0 and 2
    u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill"})),
             "AddScore(0,2500) CountKill(0,1) AddScore(2,2500) CountKill(2,1)");
    CHECK_EQ(o->state, TOPPLING);  // upright on the route: it topples at once
    CHECK_EQ(o->targetable, 0);

    Level other;
    other.Start();
    LevelObject* c = ReadyClock(other, 300);
    testlib::MarkCaptured(c, 3);
    f = other.Step();
    CHECK_EQ(Joined(other.CallsOf(f, kObj, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"})),
             "AddScore(3,1000) CountKill(3,1) StartCapture(-1) StepCapturedModel(-1," +
                 Dec(other.Handle("gfcltw.3d0")) + ")");
    // Captured: a destroy request and a kill mark change nothing.
    c->flags |= FLAG_DESTROY;
    testlib::MarkKilled(c, 0x0F);
    f = other.Step();
    CHECK_EQ(Joined(other.CallsOf(f, kObj)), "StepCapturedModel(-1," + Dec(other.Handle("gfcltw.3d0")) + ")");
    CHECK_EQ(other.host.Score(3), 1000);
}
