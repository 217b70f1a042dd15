// The bug-eye and the green slug on its frame: the decision with and without
// the idle animation, the walk cycles, the pauses at edge ends, player and
// object bumps, the slug's stop and hurt pose, the deaths.
#include "fixture.h"

using namespace creatures;

namespace {

struct BugData {
    i32 gait;
    u32 walk_count;
    i32 model;
    u32 idle_count;
    u16 branch;
    i16 branch_count;
    i32 flash;
};
BugData* Data(LevelObject* o) { return reinterpret_cast<BugData*>(o->type_data); }

const char* const kBugSounds[] = {"AUDIO\\SPACE\\BUGEYE1.WAV", "AUDIO\\SPACE\\BUGEYE2.WAV",
                                  "AUDIO\\SPACE\\BUGEYE3.WAV", "AUDIO\\SPACE\\BUGEYE4.WAV"};

// A walker through its first frame (off along edge 0), then set to walk
// from `pos` units with the counters given.
LevelObject* Walking(Level& level, i32 type, i32 pos, i32 gait, u32 walk_count) {
    level.Start();
    LevelObject* o = level.PutAtPoint(100, type);
    level.Run(1);
    o->edge_pos = pos * kUnit;
    o->pos_x = pos * kUnit;
    Data(o)->gait = gait;
    Data(o)->walk_count = walk_count;
    return o;
}

}  // namespace

TEST(bug_eye_decides_at_once_with_a_timer_of_1) {
    Level level("LEVEL21");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L21_BUG_EYE);
    level.host.QueueRandom({5, 2});
    level.Run(1);
    // Route step from its point; no new gait; a new branch (the count ran out); it walks in this frame.
    CHECK_EQ(Tokens(level.host, 1, {"PickRouteStep", "Random"}),
             "PickRouteStep(0,0,2147483647,63,1," + Dec(ANGLE_QUARTER) + ") Random() Random()");
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Data(o)->gait, 0);
    CHECK_EQ(Data(o)->branch_count, 5 + 1);
    CHECK_EQ(Data(o)->branch, 2);
    CHECK_EQ(Data(o)->walk_count, 1u);
    CHECK_EQ(level.host.DrawItems(1)[0].model, level.Handle("eyeb101.3d0"));
    CHECK(level.Clean());
}

TEST(bug_eye_idle_animation_plays_32_frames_then_decides) {
    Level level("LEVEL21");
    LevelObject* o = Walking(level, L21_BUG_EYE, 500, 0, 0);
    o->state = 0;
    o->timer = 40;
    const char* const idle[8] = {"eyeb107.3d0", "eyeb108.3d0", "eyeb109.3d0", "eyeb109.3d0",
                                 "eyeb109.3d0", "eyeb109.3d0", "eyeb108.3d0", "eyeb107.3d0"};
    for (u32 n = 1; n <= 31; ++n) {
        const u32 f = level.Run(1);
        CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(idle[(n >> 2) & 7]));
        CHECK_EQ(o->timer, 40);  // stands still while the animation plays
        CHECK_EQ(o->state, 0);
        if (testlib::CurrentFailed()) return;
    }
    // The 32nd frame: on its edge it turns back three times in four; a new
    // gait after the pause; the walk starts next frame.
    level.host.QueueRandom({1, 1});
    u32 f = level.Run(1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Data(o)->gait, 1);
    CHECK_EQ(Data(o)->idle_count, 0u);
    CHECK_EQ(o->edge_pos, 500 * kUnit);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(CountIn(level.host, f, "TurnAngle"), 1);  // the pitch only
    f = level.Run(1);
    CHECK_EQ(Data(o)->walk_count, 1u);
    CHECK(level.Clean());
}

TEST(walk_cycles_move_in_their_half_of_the_cycle) {
    struct Case {
        const char* module;
        i32 type;
        i32 gait;
        const char* frames[8];  // model of each 4-frame block of one cycle
        u32 cycle;              // frames in a cycle
        i32 units;              // covered in one cycle
        const char* moves;      // per frame of the cycle: 'x' moves
    };
    const Case cases[] = {
        {"LEVEL21",
         L21_BUG_EYE,
         1,
         {"eyeb101.3d0", "eyeb102.3d0", "eyeb103.3d0", "eyeb104.3d0", "eyeb104.3d0", "eyeb103.3d0",
          "eyeb102.3d0", "eyeb101.3d0"},
         32,
         96,
         "...............xxxxxxxxxxxxxxxx"},
        {"LEVEL21", L21_BUG_EYE, 0, {}, 32, 48, nullptr},
        {"LEVEL20",
         L20_SLUG,
         1,
         {"green201.3d0", "green202.3d0", "green203.3d0", "green202.3d0"},
         16,
         48,
         "xxx........xxxxx"},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        LevelObject* o = Walking(level, c.type, 100, c.gait, 0);
        i32 last = o->edge_pos;
        for (u32 k = 0; k < c.cycle; ++k) {
            const u32 f = level.Run(1);
            const bool moved = o->edge_pos != last;
            last = o->edge_pos;
            if (c.moves) CHECK_EQ(moved, c.moves[k] == 'x');
            if (c.frames[0]) CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(c.frames[k >> 2]));
            if (testlib::CurrentFailed()) {
                printf("      %s gait %d, frame %u of the cycle\n", c.module, c.gait, k);
                return;
            }
        }
        CHECK_EQ(o->edge_pos, (100 + c.units) * kUnit);
        CHECK_EQ(o->pos_x, o->edge_pos);
        CHECK(level.Clean());
    }
}

TEST(bug_eye_pauses_at_one_edge_end_in_two_with_the_next_sound) {
    Level level("LEVEL21");
    level.Start();
    LevelObject* a = level.PutAtPoint(100, L21_BUG_EYE);
    LevelObject* b = level.PutAtPoint(101, L21_BUG_EYE);
    level.Run(1);
    for (LevelObject* o : {a, b}) {
        o->state = 1;
        o->edge_pos = 995 * kUnit;
        Data(o)->gait = 1;
        Data(o)->walk_count = 16;
    }
    // The first pauses (Random() & 1 = 1) for 7 * 2 + 10 frames; the second goes on.
    level.host.QueueRandom({1, 7, 0});
    const u32 f = level.Run(1);
    CHECK_EQ(a->state, 0);
    CHECK_EQ(a->timer, 24);
    CHECK_EQ(a->edge_pos, 0);
    CHECK_EQ(a->point_from, 1);
    CHECK_EQ(a->pos_x, 1000 * kUnit);
    CHECK_EQ(b->state, 0);
    CHECK_EQ(b->timer, 1);
    CHECK_EQ(SoundsPlayed(level, f, {kBugSounds[0], kBugSounds[1]}), kBugSounds[0]);
    // The next pause of any bug-eye plays the second sound.
    b->state = 1, b->edge_pos = 995 * kUnit, b->point_from = 0;
    level.host.QueueRandom({1, 0});
    const u32 g = level.Run(1);
    CHECK_EQ(SoundsPlayed(level, g, {kBugSounds[0], kBugSounds[1]}), kBugSounds[1]);
    CHECK(level.Clean());
}

TEST(walkers_stop_for_a_player_and_hurt_them) {
    struct Case {
        const char* module;
        i32 type;
        const char* sound;  // or null
    };
    for (const Case c : {Case{"LEVEL21", L21_BUG_EYE, kBugSounds[0]}, Case{"LEVEL20", L20_SLUG, nullptr}}) {
        Level level(c.module);
        LevelObject* o = Walking(level, c.type, 300, 1, 16);
        level.host.Script("FindPlayerInBox", {2});
        level.host.QueueRandom({6});
        const u32 f = level.Run(1);
        CHECK_EQ(o->edge_pos, 300 * kUnit);  // back where the frame began
        CHECK_EQ(o->state, 0);
        CHECK_EQ(o->timer, 6 * 2 + 10);
        const std::string sound = c.sound ? Sound(level, c.sound, 300 * kUnit, 0, 0) + " " : "";
        CHECK_EQ(Tokens(level.host, f, {"PlaySound", "HitPlayer", "KnockPlayer"}),
                 sound + "HitPlayer(2,-262144) KnockPlayer(2,2,-8192)");
        CHECK(level.Clean());
    }
}

TEST(walkers_meeting_an_object_stop_one_time_in_four_or_turn_back) {
    struct Case {
        const char* module;
        i32 type;
        const char* sound;
        bool player_too;  // a player in the box as well
        i32 random;       // Random() & 3
    };
    const Case cases[] = {
        {"LEVEL21", L21_BUG_EYE, kBugSounds[0], false, 0},
        {"LEVEL21", L21_BUG_EYE, nullptr, false, 1},
        // The object test restores again and decides; the player was hurt all the same.
        {"LEVEL21", L21_BUG_EYE, kBugSounds[1], true, 3},
        {"LEVEL20", L20_SLUG, nullptr, false, 0},
        {"LEVEL20", L20_SLUG, nullptr, true, 2},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        LevelObject* o = Walking(level, c.type, 300, 1, 16);
        if (c.player_too) level.host.Script("FindPlayerInBox", {1});
        level.host.Script("FindObjectInBox", {kScenery + 5});
        level.host.PutObject(kScenery + 5, 30, 0, 0, 0);
        if (c.player_too)
            level.host.QueueRandom({4, c.random, 9});
        else
            level.host.QueueRandom({c.random, 9});
        const u32 f = level.Run(1);
        const bool stops = c.random == 0;
        CHECK_EQ(o->state, c.player_too || stops ? 0 : 1);
        if (stops) CHECK_EQ(o->timer, 9 * 2 + 10);
        if (c.player_too && !stops) CHECK_EQ(o->timer, 4 * 2 + 10);
        CHECK_EQ(o->edge_pos, stops ? 300 * kUnit : 700 * kUnit);
        CHECK_EQ(o->point_to, stops ? 1 : 0);
        CHECK_EQ(CountIn(level.host, f, "HitPlayer"), c.player_too ? 1 : 0);
        const i32 sounds = c.type == L21_BUG_EYE ? (c.player_too ? 1 : 0) + (stops ? 1 : 0) : 0;
        CHECK_EQ(CountIn(level.host, f, "PlaySound"), sounds);
        if (testlib::CurrentFailed())
            printf("      %s random %d player %d\n", c.module, c.random, c.player_too);
        CHECK(level.Clean());
    }
}

TEST(death_bursts_fly_the_creatures_pieces) {
    struct Case {
        const char* module;
        i32 type;
        std::vector<std::pair<const char*, i32>> pieces;  // model and kind, one per call
        const char* sound;
    };
    std::vector<std::pair<const char*, i32>> bug, slug;
    for (i32 k = 0; k < 15; ++k) bug.push_back({k < 10 ? "eyeb105.3d0#1" : "eyeb105.3d0", 4});
    for (i32 k = 0; k < 14; ++k)
        slug.push_back({k < 2 ? "gr2ant.3d0" : k < 4 ? "gr2eye.3d0" : "gr2fra.3d0", k < 4 ? 4 : 3});
    const Case cases[] = {{"LEVEL21", L21_BUG_EYE, bug, "AUDIO\\SPACE\\BUGDIE.WAV"},
                          {"LEVEL20", L20_SLUG, slug, "AUDIO\\SPACE\\SLUGDIE.WAV"}};
    for (const Case& c : cases) {
        Level level(c.module);
        LevelObject* o = Walking(level, c.type, 300, 1, 16);
        o->flags |= FLAG_DESTROY;
        const u32 f = level.Run(1);
        // The two loads of "eyeb105.3d0" are two handles: the first has the handle below the last.
        std::string want;
        for (auto& p : c.pieces) {
            std::string name = p.first;
            i32 handle = level.Handle(name.substr(0, name.find('#')));
            if (name.find('#') != std::string::npos) handle -= 1;
            want += "SpawnParticles(" + Dec(300 * kUnit) + ",0,0," + Dec(p.second) + "," +
                    Dec((i32)((u32)handle | 0x80000000u)) + ",65536) ";
        }
        want += Sound(level, c.sound, 300 * kUnit, 0, 0) + " FreeObject(-1)";
        CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "PlaySound", "FreeObject"}), want);
        CHECK(level.Clean());
    }
}

TEST(slug_stops_without_an_idle_animation) {
    Level level("LEVEL20");
    LevelObject* o = Walking(level, L20_SLUG, 300, 0, 6);
    o->state = 0;
    o->timer = 5;
    const i32 model = Data(o)->model;
    for (i32 k = 1; k <= 4; ++k) {
        const u32 f = level.Run(1);
        CHECK_EQ(o->timer, 5 - k);
        CHECK_EQ(Data(o)->idle_count, (u32)k);
        CHECK_EQ(level.host.DrawItems(f)[0].model, model);
    }
    // The timer runs out: the decision, a new gait, no walk in this frame.
    level.host.QueueRandom({1, 1});
    level.Run(1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Data(o)->gait, 1);
    CHECK_EQ(Data(o)->walk_count, 6u);
    CHECK_EQ(o->point_to, 0);  // turned back
    CHECK(level.Clean());
}

TEST(slug_hurt_pose_sounds_only_on_the_first_hit) {
    Level level("LEVEL20");
    LevelObject* o = Walking(level, L20_SLUG, 300, 0, 6);
    o->state = 0;
    o->timer = 50;
    const char* const slith[] = {"AUDIO\\SPACE\\SLITH1.WAV", "AUDIO\\SPACE\\SLITH2.WAV"};
    level.Shoot(0, 5);
    u32 f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"PlaySound", "AddScore"}),
             Sound(level, slith[0], 300 * kUnit, 0, 0) + " AddScore(0,1)");
    CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("green204.3d0"));
    level.Shoot(1, 5);
    f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"PlaySound", "AddScore"}), "AddScore(1,1)");
    CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("green204.3d0"));
    // The pose stays until a walking frame.
    o->state = 1;
    f = level.Run(1);
    CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("green202.3d0"));
    // Hurt again: the next slither sound.
    level.Shoot(1, 5);
    f = level.Run(1);
    CHECK_EQ(SoundsPlayed(level, f, {slith[0], slith[1]}), slith[1]);
    CHECK(level.Clean());
}

TEST(slug_pauses_at_edge_ends_silently) {
    Level level("LEVEL20");
    LevelObject* o = Walking(level, L20_SLUG, 999, 1, 0);
    level.host.QueueRandom({1, 3});
    const u32 f = level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->timer, 3 * 2 + 10);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(CountIn(level.host, f, "PlaySound"), 0);
    CHECK(level.Clean());
}
