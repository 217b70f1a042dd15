// Level 23: the march beat and tempo against the count of invaders, the rows
// with their turn steps, the invaders' looks and blast, and the mothership.
#include "space_fixture.h"

using namespace space;

namespace {

// A straight route of n points `spacing` units apart at depth z.
standin::RouteDesc Line(i32 n, i32 spacing, i32 z = 0) {
    standin::RouteDesc r = testlib::StraightRoute(n, spacing);
    for (auto& p : r.points) p.z = z;
    return r;
}

std::string MarchSound(const Level& level, i32 n) {
    return "PlaySound(" + Dec(level.Handle("AUDIO\\SPACE\\INV" + Dec(n) + ".WAV")) + ",0,-1,-1,-1)";
}

}  // namespace

TEST(invader_march_quickens_as_fewer_are_left) {
    struct Case {
        i32 count;
        i32 speed;                               // from the second frame
        std::vector<std::pair<u32, i32>> beats;  // frame and note over the first 33 frames
    };
    const Case cases[] = {
        {12,
         8,
         {{1, 1},
          {3, 2},
          {5, 1},
          {7, 2},
          {9, 1},
          {11, 2},
          {13, 1},
          {15, 2},
          {17, 1},
          {19, 2},
          {21, 1},
          {23, 2},
          {25, 1},
          {27, 2},
          {29, 1},
          {31, 2},
          {33, 1}}},                                                             // every 2 frames
        {13, 6, {{1, 1}, {6, 2}, {11, 1}, {17, 2}, {22, 1}, {27, 2}, {33, 1}}},  // every 5 or 6
        {24, 6, {{1, 1}, {6, 2}, {11, 1}, {17, 2}, {22, 1}, {27, 2}, {33, 1}}},
        {25, 4, {{1, 1}, {16, 2}, {32, 1}}},  // every 16
        {36, 4, {{1, 1}, {16, 2}, {32, 1}}},
        {37, 4, {{1, 1}, {16, 2}, {32, 1}}},  // more than the tempo formula holds: the slowest
        {0, 0, {{1, 1}}},                     // none left: the beat stops
    };
    for (const Case& c : cases) {
        standin::RouteDesc r = Line(2, 5000);
        Level level("LEVEL23", &r);
        level.Start();
        for (i32 k = 0; k < c.count; ++k) level.PutAtPoint(100 + k, L23_INVADER);
        std::vector<std::pair<u32, i32>> beats;
        for (i32 k = 0; k < 33; ++k) {
            const u32 f = level.Run(1);
            for (i32 n = 1; n <= 2; ++n)
                if (Tokens(level.host, f, {"PlaySound"}).find(MarchSound(level, n)) != std::string::npos)
                    beats.push_back({f, n});
            if (c.count == 0) continue;
            // Each invader shows the frame of the beat.
            const i32 frame = beats.back().second - 1;
            CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("invad20" + Dec(1 + frame) + ".3d0"));
            if (f == 2) CHECK_EQ(level.Obj(100)->edge_pos, c.speed * kUnit);
        }
        std::string got, want;
        for (auto& b : beats) got += Dec(b.first) + ":" + Dec(b.second) + " ";
        for (auto& b : c.beats) want += Dec(b.first) + ":" + Dec(b.second) + " ";
        CHECK_EQ(got, want);
        CHECK(level.Clean());
    }
}

TEST(invader_rows_end_with_two_turn_steps) {
    standin::RouteDesc r = Line(3, 1);
    Level level("LEVEL23", &r);
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L23_INVADER);
    // Rows of 4 edges, then of 3, each closed by two turns; the turn side
    // alternates and its pairing swaps after the seventh row end.
    std::vector<i64> want;
    const i32 turns[9] = {2, 1, 2, 1, 2, 1, 2, 2, 1};
    for (i32 row = 0; row < 9; ++row) {
        for (i32 k = 0; k < (row == 0 ? 4 : 3); ++k) want.push_back(0);
        want.push_back(turns[row]);
        want.push_back(turns[row]);
    }
    std::vector<i64> got;
    for (size_t k = 0; k < want.size(); ++k) {
        const u32 f = level.Run(1);
        std::vector<Call> steps = level.host.CallsInFrame(f);
        for (const Call& c : steps) {
            if (c.name != "NextRouteStep") continue;
            got.push_back(c.args[2]);
            CHECK_EQ(c.args[0], o->point_from);
        }
        // The heading is taken at once.
        CHECK(o->yaw == ANGLE_QUARTER || o->yaw == ANGLE_QUARTER + ANGLE_HALF);
        CHECK_EQ(CountIn(level.host, f, "TurnAngle"), 1);  // the pitch only
    }
    CHECK(got == want);
    CHECK(level.Clean());
}

TEST(invader_looks_by_kind_and_side_and_its_blast) {
    struct Case {
        i16 kind;
        i32 z;  // depth of the route
        const char* model;
        const char* blast;
    };
    const Case cases[] = {
        {0, 10, "invad201.3d0", "invpow.3d0"},  {0, -10, "invad401.3d0", "invpog.3d0"},
        {1, 10, "invad301.3d0", "invpow.3d0"},  {2, -10, "invad501.3d0", "invpog.3d0"},
        {7, 10, "invad101.3d0", "invpow.3d0"},  // kinds held to 0..2
        {-3, 10, "invad201.3d0", "invpow.3d0"},
    };
    for (const Case& c : cases) {
        standin::RouteDesc r = Line(2, 5000, c.z);
        Level level("LEVEL23", &r);
        level.Start();
        LevelObject* o = level.PutAtPoint(100, L23_INVADER);
        o->param_a = c.kind;
        u32 f = level.Run(1);
        CHECK_EQ(o->targetable, 1);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle(c.model));
        CHECK_EQ((u32)d.yaw, ANGLE_HALF);
        CHECK_EQ(d.render_mode, 2);
        // A touching player is hurt every frame and the invader marches on.
        level.host.Script("FindPlayerInBox", {1});
        LevelObject* shot = level.Shoot(3, 1);
        f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer", "PlaySound", "AddScore", "CountKill"}),
                 "HitPlayer(1,-65536) KnockPlayer(1,2,-8192) PlaySound(" +
                     Dec(level.Handle("AUDIO\\SPACE\\INVEXPL.WAV")) + ",0," + Dec(o->pos_x) + ",0," +
                     Dec(o->pos_z) + ") AddScore(3,100) CountKill(3,1)");
        CHECK_EQ(shot->type, 0);
        CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 1);  // still drawn this frame
        // Seven blast frames, then freed.
        for (i32 k = 1; k <= 7; ++k) {
            f = level.Run(1);
            CHECK_EQ(o->targetable, k < 7 ? 0 : o->targetable);
            REQUIRE(level.host.DrawItems(f).size() == 1);
            CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(c.blast));
            CHECK_EQ(level.host.DrawItems(f)[0].render_mode, 0);
            CHECK_EQ(o->type, k < 7 ? L23_INVADER : 0);
        }
        CHECK_EQ(level.host.Score(3), 100);
        CHECK(level.Clean());
    }
}

TEST(mothership_flies_turns_back_after_ten_edges_and_is_shot) {
    standin::RouteDesc r = Line(40, 8);
    Level level("LEVEL23", &r);
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L23_MOTHERSHIP);
    std::vector<u32> yaws;
    i32 frames = 0;
    while (yaws.size() < 22 && frames++ < 100) {
        const u32 f = level.Run(1);
        for (const Call& c : level.host.CallsInFrame(f))
            if (c.name == "NextRouteStep") yaws.push_back((u32)c.args[1]);
    }
    REQUIRE(yaws.size() == 22);
    // Ten edges ahead, then back the way it came (the yaw turned half), ten back, and again.
    for (size_t k = 0; k < 22; ++k) {
        const u32 ahead = (k > 10 && k <= 20) ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER;
        CHECK_EQ(yaws[k], (k == 10 || k == 20) ? ahead + ANGLE_HALF : ahead);
    }
    CHECK_EQ(o->targetable, 1);
    // Touching a player.
    level.host.Script("FindPlayerInBox", {2});
    u32 f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer", "SetPlayerCondition", "PlaySound"}),
             "HitPlayer(2,-655360) KnockPlayer(2,2,-8192) SetPlayerCondition(2,4) PlaySound(" +
                 Dec(level.Handle("AUDIO\\SPACE\\INVMUM.WAV")) + ",0," + Dec(o->pos_x) + ",0,0)");
    // Players the host reports bumping are hurt and knocked, each once.
    o->player_bits = 0x09;
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(0,-65536) KnockPlayer(0,2,-8192) HitPlayer(3,-65536) KnockPlayer(3,2,-8192)");
    CHECK_EQ(o->player_bits, 0);
    // A kill mark gives nothing and stays.
    MarkKilled(o, 0x01);
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill"}), "");
    CHECK(o->status_bytes[1] & KILL_EVENT_MASK);
    // Shot: 500 points and no draw this frame; then 5 blast and 26 sign frames.
    level.Shoot(1, 1);
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill"}), "AddScore(1,500) CountKill(1,1)");
    CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 0);
    for (i32 k = 1; k <= 31; ++k) {
        f = level.Run(1);
        REQUIRE(level.host.DrawItems(f).size() == 1);
        CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(k <= 5 ? "mshexp.3d0" : "500bon.3d0"));
        CHECK_EQ((u32)level.host.DrawItems(f)[0].yaw, ANGLE_HALF);
        CHECK_EQ(o->type, k < 31 ? L23_MOTHERSHIP : 0);
    }
    CHECK_EQ(o->targetable, 0);
    CHECK(level.Clean());
}

TEST(invaders_and_mothership_captured_or_hit_take_no_further_marks) {
    for (i32 type : {L23_INVADER, L23_MOTHERSHIP}) {
        standin::RouteDesc r = Line(2, 5000);
        // Captured: 1000 points once; destroy requests are dropped.
        {
            Level level("LEVEL23", &r);
            level.Start();
            LevelObject* o = level.PutAtPoint(100, type);
            level.Run(1);
            MarkCaptured(o, 1);
            u32 f = level.Run(1);
            CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "StartCapture"}),
                     "AddScore(1,1000) CountKill(1,1) StartCapture(-1)");
            o->flags |= FLAG_DESTROY;
            f = level.Run(1);
            CHECK_EQ(o->state, 2);
            CHECK_EQ(o->flags & FLAG_DESTROY, 0);
            CHECK_EQ(Tokens(level.host, f, {"StepCapturedModel", "NewDrawItem"}).substr(0, 18),
                     "StepCapturedModel(");
            CHECK(level.Clean());
        }
        // Hit: a capture mark or another destroy request changes nothing.
        {
            Level level("LEVEL23", &r);
            level.Start();
            LevelObject* o = level.PutAtPoint(100, type);
            level.Run(1);
            o->flags |= FLAG_DESTROY;
            level.Run(1);
            const i32 timer = o->timer;
            MarkCaptured(o, 1);
            o->flags |= FLAG_DESTROY;
            const u32 f = level.Run(1);
            CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "StartCapture"}), "");
            CHECK_EQ(o->state, 1);
            CHECK_EQ(o->timer, timer - 1);
            CHECK_EQ(o->flags & (FLAG_CAPTURED | FLAG_DESTROY), 0);
            level.Run(40);
            CHECK_EQ(o->type, 0);
            CHECK(level.Clean());
        }
    }
}
