// The Tudor lady: her gait, her pauses, her bumps and her death.
#include "fixture.h"

using namespace house;

namespace {

enum { PAUSING = 0, WALKING = 1, CAPTURED = 3 };
enum { STRIDE = 116, STEP_COUNT = 120, PAUSE_COUNT = 128, BRANCH = 132, BRANCH_COUNTDOWN = 134 };

// A lady initialised on edge 0 at `pos` units, walking along it (+x).
LevelObject* WalkingLady(Level& l, i32 pos, i32 stride) {
    LevelObject* o = l.PutOnEdge(kObj, L12_TUDOR, pos);
    l.Step();  // her first pause of one frame ends at once
    o->state = WALKING;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    o->edge_pos = pos * kUnit;
    o->point_from = 0;
    o->point_to = 1;
    o->edge_len = 1000 * kUnit;
    SetField32(o, STRIDE, stride);
    SetField32(o, STEP_COUNT, 0);
    l.host.ClearCalls();
    return o;
}

}  // namespace

TEST(tudor_lady_moves_eight_frames_and_stands_eight) {
    for (i32 stride : {0, 1}) {
        Level level;
        level.Start();
        LevelObject* o = WalkingLady(level, 100, stride);
        std::string steps;
        for (i32 k = 0; k < 32; ++k) {
            const i32 before = o->edge_pos;
            level.Step();
            steps += Dec((o->edge_pos - before) / kUnit);
        }
        const std::string s = Dec((stride + 1) * 3);
        std::string want;
        // Step counts 1 to 32: (count >> 2) & 3 of 3 or 0 moves.
        for (i32 count = 1; count <= 32; ++count) {
            const i32 phase = (count >> 2) & 3;
            want += phase == 3 || phase == 0 ? s : "0";
        }
        CHECK_EQ(steps, want);
        CHECK_EQ(o->pos_x, o->edge_pos);
    }
}

TEST(tudor_lady_pauses_at_route_points) {
    // Past the end of the edge the overshoot is dropped and she pauses: one
    // frame (Random & 1 = 0), after which she walks on in the same frame, or
    // 10 to 72 frames, after which she takes the frame to set off.
    for (bool long_pause : {false, true}) {
        Level level;
        level.Start();
        LevelObject* o = WalkingLady(level, 999, 0);
        level.host.QueueRandom(long_pause ? std::vector<i32>{1, 5} : std::vector<i32>{0});
        level.Step();
        CHECK_EQ(o->state, PAUSING);
        CHECK_EQ(o->edge_pos, 0);
        CHECK_EQ(o->point_from, 1);
        CHECK_EQ(o->timer, long_pause ? 5 * 2 + 10 : 1);
        const i32 waits = long_pause ? 19 : 0;
        for (i32 k = 0; k < waits; ++k) level.Step();
        CHECK_EQ(Field32(o, PAUSE_COUNT), waits);
        CHECK_EQ(o->state, PAUSING);
        // The frame the pause ends: a step from her point with her branch,
        // then (after a real pause) a new stride; the branch countdown.
        SetField32(o, STEP_COUNT, 0);  // a moving frame next
        SetField16(o, BRANCH, 3);
        SetField16(o, BRANCH_COUNTDOWN, 1);  // the branch is drawn again now
        level.host.QueueRandom(long_pause ? std::vector<i32>{1, 6, 2} : std::vector<i32>{6, 2});
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PickRouteStep", "Random"})),
                 std::string("PickRouteStep(1,3,2147483647,63,1,1073741824) ") +
                     (long_pause ? "Random() " : "") + "Random() Random()");
        CHECK_EQ(o->state, WALKING);
        CHECK_EQ(Field32(o, PAUSE_COUNT), 0);
        CHECK_EQ(Field16(o, BRANCH), 2);
        CHECK_EQ(Field16(o, BRANCH_COUNTDOWN), 7);
        CHECK_EQ(Field32(o, STRIDE), long_pause ? 1 : 0);
        CHECK_EQ(o->edge_pos, long_pause ? 0 : 3 * kUnit);
    }
}

TEST(tudor_lady_bumps_players_and_objects) {
    struct Case {
        const char* what;
        bool player;
        i32 random;  // Random & 3 for an object; (Random & 0xF) for a player
        i32 state;
        i32 timer;
        bool reversed;
    };
    const Case cases[] = {
        {"a player: pushed, and she pauses 10 to 40 frames", true, 7, PAUSING, 7 * 2 + 10, false},
        {"an object, Random & 3 = 0: a pause", false, 0, PAUSING, 9 * 2 + 10, false},
        {"an object otherwise: she turns back", false, 1, WALKING, -1, true},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = WalkingLady(level, 500, 0);
        const i32 x0 = o->pos_x;
        if (c.player) {
            level.ShowPlayer(1, 503, 0, 0);
        } else {
            level.host.PutObject(120, 7, 0, 0, 0);
            level.host.Script("FindObjectInBox", {120});
        }
        level.host.QueueRandom({c.random, 9});
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"HitPlayer", "KnockPlayer"})),
                 c.player ? "HitPlayer(1,-262144) KnockPlayer(1,2,-8192)" : "");
        CHECK_EQ(o->pos_x, x0);  // back where the frame began
        CHECK_EQ(o->state, c.state);
        if (c.timer >= 0) CHECK_EQ(o->timer, c.timer);
        CHECK_EQ(o->point_to, c.reversed ? 0 : 1);
        CHECK_EQ(o->edge_pos, (c.reversed ? 500 : 500) * kUnit);
        CHECK_EQ(o->target_yaw, c.reversed ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER);
        if (testlib::CurrentFailed()) {
            printf("    (%s)\n", c.what);
            return;
        }
    }
}

TEST(tudor_lady_dies_below_0_hit_points) {
    // 25 hit points: 25 points of damage leave 0 and she lives; the 26th kills
    // (1 + 999 and a kill), and she bursts in the next frame.
    struct Case {
        std::vector<i32> hits;
        bool dies;
    };
    const Case cases[] = {{{25}, false}, {{26}, true}, {{10, 10, 5}, false}, {{10, 10, 6}, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = WalkingLady(level, 500, 0);
        u32 f = 0;
        for (i32 damage : c.hits) {
            level.Shoot(2, damage);
            f = level.Step();
        }
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill", "SpawnParticles"})),
                 "AddScore(2,1) SpawnParticles(" + Dec(o->pos_x) + ",0,0,3,4,32768)" +
                     (c.dies ? " AddScore(2,999) CountKill(2,1)" : ""));
        CHECK_EQ(level.Items(f).size(), c.dies ? 0u : 1u);
        const i32 x = o->pos_x;
        f = level.Step();
        if (c.dies) {
            const std::string at = Dec(x) + ",0,0,";
            std::vector<std::string> want = {"SpawnParticles(" + at + "4," +
                                             Dec(Piece(level.host, "tudor3.3d0")) + ",65536)"};
            for (i32 k = 0; k < 10; ++k) want.push_back("SpawnParticles(" + at + "4,6,32768)");
            for (i32 k = 0; k < 10; ++k) want.push_back("SpawnParticles(" + at + "3,7,32768)");
            want.push_back("PlaySound(" + Dec(level.Handle("AUDIO\\SPOOKY\\L10L11\\TUDORDIE.WAV")) + ",0," +
                           Dec(x) + ",0,0)");
            want.push_back("FreeObject(-1)");
            CHECK_EQ(Joined(level.CallsOf(f, kObj)), Joined(want));
            CHECK_EQ(level.host.Score(2), (i32)c.hits.size() + 999);
        } else {
            CHECK_EQ(level.Obj(kObj)->type, L12_TUDOR);
        }
    }
}

TEST(tudor_lady_captured_is_the_hosts) {
    Level level;
    level.Start();
    LevelObject* o = WalkingLady(level, 500, 0);
    // A capture mark: 1000 for byte 62's player, and from then on only the
    // host's step runs, whatever marks follow.
    testlib::MarkCaptured(o, 1);
    u32 f = level.Step();
    const std::string step = "StepCapturedModel(-1," + Dec(level.Handle("tudor.3d0")) + ")";
    CHECK_EQ(Joined(level.CallsOf(f, kObj)), "AddScore(1,1000) CountKill(1,1) StartCapture(-1) " + step);
    o->flags |= FLAG_DESTROY;
    testlib::MarkKilled(o, 0x0F);
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj)), step);
    CHECK_EQ(o->state, CAPTURED);
    CHECK_EQ(level.host.Score(1), 1000);
}

TEST(tudor_lady_debris_adds_the_piece_bit_to_the_handle) {
    // Her debris is handle + 0x80000000, wrapping: a failed load (-1) gives 0x7FFFFFFF.
    Level level;
    level.host.SetLoadFails("tudor3.3d0");
    level.Start();
    LevelObject* o = WalkingLady(level, 500, 0);
    o->flags |= FLAG_DESTROY;
    const i32 x = o->pos_x;
    const u32 f = level.Step();
    const std::vector<std::string> calls = level.CallsOf(f, kObj, {"SpawnParticles"});
    REQUIRE(!calls.empty());
    CHECK_EQ(calls[0], "SpawnParticles(" + Dec(x) + ",0,0,4,2147483647,65536)");
}
