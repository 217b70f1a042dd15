// The blue creature: its walk in alternate 4-frame blocks with the stretch,
// turning only in those blocks, the silent stop at an edge end, stops after
// meeting a player or another blue creature with the fidget and the turn back
// after it, other objects, the blink, and its death and capture.
#include "fixture.h"

using namespace forest;

namespace {

struct BlueyData {
    i32 gait;
    u32 step_count;
    i32 model;
    i32 idle;
    i32 blink_count;
    i32 blink;
    u32 stop_count;
    u16 branch;
    i16 branch_count;
    i32 flash;
};
BlueyData* Data(LevelObject* o) { return reinterpret_cast<BlueyData*>(o->type_data); }

const char* const kBlueSounds[] = {"AUDIO\\SPACE\\BLUE1.WAV", "AUDIO\\SPACE\\BLUE2.WAV",
                                   "AUDIO\\SPACE\\BLUE3.WAV"};

// The sounds a frame played, by name.
std::string Played(const Level& level, u32 frame) {
    std::string out;
    for (const Call& c : level.host.CallsNamed("PlaySound")) {
        if (c.frame != frame) continue;
        std::string which = "?";
        for (const char* n : {kBlueSounds[0], kBlueSounds[1], kBlueSounds[2], "AUDIO\\SPACE\\BLUEDIE.WAV"})
            if (c.args[0] == level.Handle(n)) which = n;
        out += (out.empty() ? "" : " ") + which;
    }
    return out;
}

// A blue creature at `index` through its first frame (off along edge 0 at
// once), then set to walk from `pos` units; its blink put far off.
LevelObject* Walking(Level& level, i32 index, i32 pos, i32 gait, u32 step_count) {
    LevelObject* o = level.PutAtPoint(index, BLUEY);
    level.host.QueueRandom({0, 0});
    level.Run(1);
    o->edge_pos = pos * kUnit;
    o->pos_x = pos * kUnit;
    Data(o)->gait = gait;
    Data(o)->step_count = step_count;
    Data(o)->blink_count = 1000;
    return o;
}

i32 Model(const Level& level, u32 frame, size_t item = 0) { return level.host.DrawItems(frame)[item].model; }

}  // namespace

TEST(blue_creature_walks_in_alternate_blocks_and_stretches_while_walking) {
    Level level("LEVEL25");
    level.Start();
    LevelObject* o = Walking(level, 100, 100, 1, 0);
    const char* moves = "....xxxx....xxxx";
    i32 last = o->edge_pos;
    for (u32 k = 0; k < 16; ++k) {
        const u32 f = level.Run(1);
        CHECK_EQ(o->edge_pos - last, moves[k] == 'x' ? 6 * kUnit : 0);
        last = o->edge_pos;
        const DrawItem& d = level.host.DrawItems(f)[0];
        const i32 w = 0x10000 - d.scale_x;
        CHECK(w != 0);
        CHECK_EQ(d.scale_y, d.scale_x);
        CHECK_EQ(d.scale_z, 0x10000 + 3 * w);
        CHECK_EQ(d.model, level.Handle("bluey1.3d0"));
        if (testlib::CurrentFailed()) {
            printf("      at frame %u of the walk\n", k);
            return;
        }
    }
    CHECK_EQ(o->pos_x, 148 * kUnit);
    // Gait 3: 12 units a frame in its blocks.
    Data(o)->gait = 3;
    level.Run(8);
    CHECK_EQ(o->pos_x, 196 * kUnit);
    // Stopped, it stands unstretched.
    o->state = 0, o->timer = 50;
    const u32 f = level.Run(1);
    CHECK_EQ(level.host.DrawItems(f)[0].scale_z, level.host.DrawItems(f)[0].scale_x);
    CHECK(level.Clean());
}

TEST(blue_creature_turns_only_in_its_moving_blocks_and_does_not_advance_meanwhile) {
    Level level("LEVEL25");
    level.Start();
    LevelObject* o = Walking(level, 100, 300, 3, 0);
    o->target_yaw = ANGLE_QUARTER + ANGLE_HALF;
    for (u32 k = 0; k < 8; ++k) {
        const u32 f = level.Run(1);
        const std::vector<std::string> turns = TokenList(level.host, f, {"TurnAngle"});
        // The pitch always; the turn (rate 3) in frames 4 to 7 of the counter.
        CHECK_EQ(turns.size(), k >= 4 ? 2u : 1u);
        if (k >= 4) CHECK_EQ(turns[0].substr(turns[0].size() - 3), ",3)");
        CHECK_EQ(o->edge_pos, 300 * kUnit);
        if (testlib::CurrentFailed()) {
            printf("      at frame %u\n", k);
            return;
        }
    }
    CHECK(o->yaw != ANGLE_QUARTER);
    CHECK(level.Clean());
}

TEST(blue_creature_stops_silently_at_an_edge_end_and_takes_a_new_gait_after) {
    for (const bool pause : {false, true}) {
        Level level("LEVEL25");
        level.Start();
        LevelObject* o = Walking(level, 100, 995, 1, 4);
        level.host.QueueRandom(pause ? std::vector<i32>{1, 7} : std::vector<i32>{0});
        u32 f = level.Run(1);
        CHECK_EQ(o->state, 0);
        CHECK_EQ(o->timer, pause ? 24 : 1);
        CHECK_EQ(o->edge_pos, 0);
        CHECK_EQ(o->point_from, 1);
        CHECK_EQ(CountIn(level.host, f, "PlaySound"), 0);
        if (pause) {
            level.Run(23);
            CHECK_EQ(Data(o)->stop_count, 23u);
            CHECK_EQ(Model(level, level.host.FrameNumber()), level.Handle("bluey1.3d0"));  // no fidget
        }
        // The decision on the route point: the route step (branch 1: on to
        // point 2), then a new gait only after a stop that lasted; the walk
        // starts next frame then.
        Data(o)->branch = 1;
        level.host.QueueRandom({3, 0, 0});
        f = level.Run(1);
        CHECK_EQ(o->state, 1);
        CHECK_EQ(o->point_to, 2);
        CHECK_EQ(Data(o)->gait, pause ? 3 : 1);
        CHECK_EQ(Data(o)->stop_count, 0u);
        CHECK_EQ(Data(o)->step_count, pause ? 5u : 6u);
        CHECK(level.Clean());
    }
}

TEST(blue_creature_meeting_a_player_hurts_them_fidgets_and_turns_back) {
    Level level("LEVEL25");
    level.Start();
    LevelObject* o = Walking(level, 100, 300, 1, 4);
    level.host.Script("FindPlayerInBox", {2});
    level.host.QueueRandom({3});
    u32 f = level.Run(1);
    CHECK_EQ(o->edge_pos, 300 * kUnit);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->timer, 16);
    CHECK_EQ(Data(o)->idle, 1);
    CHECK_EQ(
        Tokens(level.host, f, {"PlaySound", "HitPlayer", "KnockPlayer"}),
        Sound(level, kBlueSounds[0], 300 * kUnit, 0, 0) + " HitPlayer(2,-262144) KnockPlayer(2,2,-8192)");
    // Fidgeting: bluey3 and bluey4 every 8 frames of the stop; the blink does not show on them.
    Data(o)->blink = 1;
    for (u32 n = 1; n <= 15; ++n) {
        f = level.Run(1);
        CHECK_EQ(Model(level, f), level.Handle(n < 8 ? "bluey3.3d0" : "bluey4.3d0"));
    }
    // The decision off a route point: the draw is made, and after a meeting it
    // turns back whatever it gives. A new gait, and (the count ran out) a new
    // branch; the walk starts next frame.
    level.host.QueueRandom({0, 2, 0, 0});
    f = level.Run(1);
    CHECK_EQ(CountIn(level.host, f, "Random"), 4);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->edge_pos, 700 * kUnit);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(Data(o)->gait, 2);
    CHECK_EQ(Data(o)->idle, 0);
    f = level.Run(1);
    CHECK_EQ(Model(level, f), level.Handle("bluey2.3d0"));  // walking: bluey1, blinking
    CHECK(level.Clean());
}

TEST(two_blue_creatures_meeting_both_stop_fidget_with_a_sound_and_turn_back) {
    Level level("LEVEL25");
    level.Start();
    LevelObject* a = level.PutAtPoint(100, BLUEY);
    LevelObject* b = level.PutAtPoint(101, BLUEY);
    level.host.QueueRandom({0, 0, 0, 0});
    level.Run(1);
    for (LevelObject* o : {a, b}) {
        Data(o)->gait = 1;
        Data(o)->step_count = 4;
        Data(o)->blink_count = 1000;
    }
    a->edge_pos = 300 * kUnit, b->edge_pos = 310 * kUnit;
    // Each finds the other; each draw (1 and 2) would turn a walker back from
    // anything else.
    level.host.Script("FindObjectInBox", {101, 100});
    level.host.QueueRandom({1, 5, 2, 6});
    u32 f = level.Run(1);
    CHECK_EQ(Played(level, f), std::string(kBlueSounds[0]) + " " + kBlueSounds[1]);
    CHECK_EQ(a->state, 0);
    CHECK_EQ(a->timer, 20);
    CHECK_EQ(b->state, 0);
    CHECK_EQ(b->timer, 22);
    CHECK_EQ(a->edge_pos, 300 * kUnit);
    CHECK_EQ(b->edge_pos, 310 * kUnit);
    CHECK_EQ(Data(a)->idle, 1);
    CHECK_EQ(Data(b)->idle, 1);
    f = level.Run(1);
    CHECK_EQ(Model(level, f, 0), level.Handle("bluey3.3d0"));
    CHECK_EQ(Model(level, f, 1), level.Handle("bluey3.3d0"));
    level.host.QueueRandom({0, 0});
    level.Run(19);  // a decides
    CHECK_EQ(a->state, 1);
    CHECK_EQ(a->point_to, 0);
    level.host.QueueRandom({0, 0});
    level.Run(2);  // b decides
    CHECK_EQ(b->state, 1);
    CHECK_EQ(b->point_to, 0);
    CHECK(level.Clean());
}

TEST(blue_creature_meeting_another_object_stops_one_time_in_four_without_fidgeting) {
    for (const i32 draw : {1, 0}) {
        Level level("LEVEL25");
        level.Start();
        LevelObject* o = Walking(level, 100, 300, 1, 4);
        level.host.PutObject(150, CRATER, 0, 0, 0);
        level.host.Script("FindObjectInBox", {150});
        level.host.QueueRandom({draw, 5});
        u32 f = level.Run(1);
        CHECK_EQ(Data(o)->idle, 0);
        if (draw != 0) {
            CHECK_EQ(Played(level, f), "");
            CHECK_EQ(o->state, 1);
            CHECK_EQ(o->edge_pos, 700 * kUnit);
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
        } else {
            CHECK_EQ(Played(level, f), kBlueSounds[0]);
            CHECK_EQ(o->state, 0);
            CHECK_EQ(o->timer, 20);
            f = level.Run(1);
            CHECK_EQ(Model(level, f), level.Handle("bluey1.3d0"));
            // A draw of 0 at its decision lets it go on along its edge.
            level.host.QueueRandom({0, 0});
            level.Run(19);
            CHECK_EQ(o->state, 1);
            CHECK_EQ(o->point_to, 1);
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
        }
        CHECK(level.Clean());
    }
}

TEST(blue_creature_blinks_with_the_model_after_bluey1) {
    Level level("LEVEL25");
    level.Start();
    level.PutAtPoint(100, BLUEY);
    level.host.QueueRandom({0, 0});
    const i32 bluey1 = level.Handle("bluey1.3d0");
    REQUIRE(level.Handle("bluey2.3d0") == bluey1 + 1);
    std::string shown;
    for (u32 f = 1; f <= 32; ++f) {
        if (f == 5) level.host.QueueRandom({10});  // open for 10 + 15 frames after the toggle
        level.Run(1);
        shown += Model(level, f) == bluey1 ? '.' : Model(level, f) == bluey1 + 1 ? 'b' : '?';
    }
    CHECK_EQ(shown, ".bbb" + std::string(26, '.') + "bb");
    CHECK(level.Clean());
}

TEST(blue_creature_dies_captured_or_shot_as_the_space_creatures_do) {
    Level level("LEVEL25");
    level.Start();
    LevelObject* o = Walking(level, 100, 300, 1, 0);
    const i32 x = 300 * kUnit;
    // A kill mark: 1000 each, the burst and the sound in the same frame.
    MarkKilled(o, 0x05);
    o->flags |= FLAG_CAPTURED;
    u32 f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "SpawnParticles", "PlaySound", "FreeObject"}),
             "AddScore(0,1000) CountKill(0,1) AddScore(2,1000) CountKill(2,1) " +
                 Debris(level, 3, x, 0, 0, 4, "bluey5.3d0", 0x10000) + " " +
                 Debris(level, 10, x, 0, 0, 3, "bluey6.3d0", 0x10000) + " " +
                 Sound(level, "AUDIO\\SPACE\\BLUEDIE.WAV", x, 0, 0) + " FreeObject(-1)");
    CHECK_EQ(o->type, 0);

    // A shot leaving exactly 0 does not kill; one more does, for 1 + 999.
    o = Walking(level, 101, 300, 1, 0);
    level.Shoot(1, 25);
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "SpawnParticles"}),
             "AddScore(1,1) SpawnParticles(" + Dec(x) + ",0,0,3,1,32768)");
    CHECK(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH);
    level.Shoot(1, 1);
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill"}),
             "AddScore(1,1) AddScore(1,999) CountKill(1,1)");
    CHECK_EQ(level.host.DrawItems(f).size(), 0u);
    f = level.Run(1);
    CHECK_EQ(o->type, 0);

    // Captured: 1000 and a kill, then the host's; marks pass it by.
    o = Walking(level, 102, 300, 1, 0);
    MarkCaptured(o, 3);
    f = level.Run(1);
    const std::string captured = "StepCapturedModel(-1," + Dec(level.Handle("bluey1.3d0")) + ")";
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
             "AddScore(3,1000) CountKill(3,1) StartCapture(-1) " + captured);
    MarkKilled(o, 0x01);
    o->flags |= FLAG_DESTROY;
    f = level.Run(1);
    CHECK_EQ(testlib::Joined(testlib::Tokens(level.host, f, {}, 102)), captured);
    CHECK_EQ(o->state, 3);
    CHECK(level.Clean());
}
