// Natives: bumps, objects in the way, dancing, a frame without a hit volume.
#include "fixture.h"

using namespace creatures;

namespace {

// View of a native's type_data; field order and sizes have to match what the behaviour writes.
struct NativeData {
    i32 gait;
    u16 branch;
    i16 branch_count;
    u32 spin;
    u16 anim, dancing;
    i32 flash;
};
NativeData* Data(LevelObject* o) { return reinterpret_cast<NativeData*>(o->type_data); }

// Timer 100, gait 2 (10 units a frame), branch count 1, branch 0.
const std::vector<i32> kGait2 = {99, 2, 0, 0};

}  // namespace

// The native's step is undone by the bump: at gait 2 it would have gone from 500 to 510, yet it
// stays at 500 while its route is turned toward point 0.
TEST(native_bumping_a_player_hurts_shouts_and_turns_back) {
    struct Case {
        i32 random;
        const char* sound;
    };
    const Case cases[] = {{1, "AUDIO\\OCEANIC\\NATIVE1.WAV"},
                          {0, "AUDIO\\OCEANIC\\NATIVE2.WAV"},
                          {3, "AUDIO\\OCEANIC\\NATIVE1.WAV"}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_NATIVE, 500);
        std::vector<i32> randoms = kGait2;
        // The first four draws set the native up in its first frame, so the shout's draw has to be
        // the fifth.
        randoms.push_back(c.random);
        level.host.QueueRandom(randoms);
        level.host.Script("FindPlayerInBox", {3});
        level.Run(1);
        // The damage is in fixed point: -458752 is -7 * kUnit.
        CHECK_EQ(Join(Tokens(level.host, 1, {"HitPlayer", "KnockPlayer", "PlaySound"})),
                 "HitPlayer(3,-458752) KnockPlayer(3,2,-8192) PlaySound(" + Dec(level.Handle(c.sound)) +
                     ",0," + Dec(500 * kUnit) + ",0,0) ");
        CHECK_EQ(o->pos_x, 500 * kUnit);
        CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
        CHECK_EQ(o->point_to, 0);
    }
}

TEST(native_meeting_an_object_stops_or_turns_back) {
    struct Case {
        i32 state;   // 1: a dancer, which always turns back without a draw
        i32 random;  // the draw, where one is made
        bool reverses;
    };
    const Case cases[] = {{0, 1, false}, {0, 3, false}, {0, 4, true}, {1, -1, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        // Type 99 falls to the level's default branch, so the object merely fills record 120; the
        // scripted answer makes the meeting, not its position.
        level.host.PutObject(120, 99, 0, 0, 0);
        LevelObject* o = level.PutOnEdge(100, T_NATIVE, 400);
        o->state = c.state;
        std::vector<i32> randoms = {99, 2, 0, 0};
        if (c.random >= 0) randoms.push_back(c.random);
        level.host.QueueRandom(randoms);
        level.host.Script("FindObjectInBox", {120});
        level.Run(1);
        // A dancer's gait is the draw plus one, so 3 here, where a walker keeps the 2.
        const i32 gait = 2 + c.state;
        CHECK_EQ(o->pos_x, 400 * kUnit);
        CHECK_EQ(o->target_yaw, c.reverses ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER);
        // Turning back measures the place from the other end of the edge: 1000 - 400 = 600.
        CHECK_EQ(o->edge_pos, (c.reverses ? 600 : 400) * kUnit);
        CHECK_EQ(Data(o)->gait, c.reverses ? gait : 0);
        // Counting the draws shows that a dancer made none beyond the four of its set-up.
        CHECK_EQ(CountIn(level.host, 1, "Random"), (i32)randoms.size());
    }
}

// Dancing comes either from state 1 or from attribute 9 of the edge; 8 is the neighbouring value
// that must not set it off.
TEST(native_dances_and_chants_once_while_dancing) {
    struct Case {
        i32 state;
        i32 attribute;  // of the edge under it
        bool dances;
    };
    const Case cases[] = {{0, 0, false}, {0, 9, true}, {1, 0, true}, {0, 8, false}};
    for (const Case& c : cases) {
        Level level;
        standin::RouteDesc r;
        r.points = {{0, 0, 0}, {1000, 0, 0}};
        standin::EdgeDesc e;
        e.from = 0, e.to = 1, e.length = 1000, e.attribute = c.attribute;
        r.edges = {e};
        // Replaces the branching route before the native is placed, so that it stands on an edge
        // with the attribute under test.
        level.host.SetRoute(r);
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_NATIVE, 400);
        o->state = c.state;
        level.host.QueueRandom({99, 0, 0, 0});
        level.Run(40);
        const std::string chant = Dec(level.Handle("AUDIO\\OCEANIC\\NATIVE3.WAV"));
        i32 chants = 0;
        for (const Call& call : level.host.CallsNamed("PlaySound"))
            if (Dec(call.args[0]) == chant) ++chants;
        CHECK_EQ(chants, c.dances ? 1 : 0);
        CHECK_EQ(Data(o)->dancing, c.dances ? 1 : 0);
        // Dance models change every 16 frames, walk models every 4.
        const i32 m1 = level.host.DrawItems(1).back().model, m17 = level.host.DrawItems(17).back().model;
        // Frame 5 tells the two rates apart: a walker has changed to its second model there, while
        // a dancer holds native4 through frame 16.
        const i32 m5 = level.host.DrawItems(5).back().model;
        if (c.dances) {
            CHECK_EQ(m1, level.Handle("native4.3d0"));
            CHECK_EQ(m5, level.Handle("native4.3d0"));
            CHECK_EQ(m17, level.Handle("native2.3d0"));
        } else {
            CHECK_EQ(m1, level.Handle("native1.3d0"));
            CHECK_EQ(m5, level.Handle("native2.3d0"));
        }
    }
}

// When the hit volume cannot be had, the native only flags itself; the death with its debris
// happens a frame later, and no score is given.
TEST(native_without_a_hit_volume_dies_next_frame_unscored) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_NATIVE, 500);
    level.host.SetHitVolumeFailAt(1);
    level.Run(1);
    CHECK(o->flags & FLAG_DESTROY);
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.CallsNamed("AddScore").size(), 0u);
    const std::string at = Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z);
    auto part = [&](const char* name, i32 kind) {
        return "SpawnParticles(" + Dec(500 * kUnit) + ",0,0," + Dec(kind) + "," +
               Dec((i32)(level.Handle(name) + 0x80000000)) + ",65536) ";
    };
    // The order of the pieces matters to the comparison: 1, 2, 3 and 10 make sixteen, all before
    // the sound.
    std::string debris = part("natives.3d0", 5);
    for (int i = 0; i < 2; ++i) debris += part("nativea.3d0", 3);
    for (int i = 0; i < 3; ++i) debris += part("nativef.3d0", 4);
    for (int i = 0; i < 10; ++i) debris += part("nativeb.3d0", 4);
    debris += "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\NATIVEBL.WAV")) + ",0," + Dec(500 * kUnit) +
              ",0,0) ";
    CHECK_EQ(Join(Tokens(level.host, 2, {"SpawnParticles", "PlaySound"})), debris);
    (void)at;
}
