// The crossing gates: zones by facing, the rise and fall with their sounds,
// gates raised by a destroy request, an object, a player and a passing car
// train, and which states are solid.
#include "funfair_fixture.h"

using namespace funfair;

namespace {

const i32 kGate = 100;

// LEVEL30 and LEVEL33 number the gate type differently, 3 and 6. Wrapping the literal in
// std::string makes the comparison go by text instead of by pointer.
LevelObject* PutGate(Host& h, const char* module, i16 facing) {
    StartOn(h, module, testlib::StraightRoute(3, 500));
    PlayersAway(h);
    LevelObject* o = Put(h, kGate, module == std::string("LEVEL30") ? 3 : 6, 1000, 0, 1000);
    o->param_a = facing;
    return o;
}

const char* const kGateModels[4] = {"gate01.3d0", "gate02.3d0", "gate03.3d0", "gate04.3d0"};

// The index doubles as the height of the gate: 0 is down, 3 is fully up. With no gate model drawn
// the result is -1, which fails the comparisons below.
i32 ShownFrame(const Host& h, u32 frame) {
    for (i32 k = 0; k < 4; ++k)
        if (!ItemsOf(h, frame, kGateModels[k]).empty()) return k;
    return -1;
}

// Any sound other than BarierUp.WAV is listed as "down", so the list checks the count and timing
// of the sounds but not the name of the second asset.
std::vector<std::string> SoundsOf(const Host& h, u32 frame) {
    std::vector<std::string> out;
    for (const Call& c : Only(RecordCalls(h, frame, kGate), "PlaySound"))
        out.push_back(Words(c)[0] == h.HandleOf("AUDIO\\FunFair\\BarierUp.WAV") ? "up" : "down");
    return out;
}

}  // namespace

TEST(gates_set_their_box_and_zones_by_facing) {
    struct Case {
        i16 facing;
        i32 ex, ez;            // extents (extent_y 200)
        i32 ax, az, ahx, ahz;  // zone A centre (whole units) and half sizes
    };
    for (const char* module : {"LEVEL33", "LEVEL30"}) {
        // Half the gate's width, shared by its box and both zones.
        const i32 w = module == std::string("LEVEL30") ? 500 : 475;
        // Zone A is centred 206 units out on the facing side with a half depth of 412, so it also
        // covers ground behind the gate. Facing 0 gives 1000 + 206 = 1206, that is z 794 to 1618;
        // facing 2 mirrors it to 382 to 1206. Facings 1 and 3 do the same along x.
        const Case cases[] = {{0, w, 50, 1000, 1206, w, 412},
                              {1, 50, w, 1206, 1000, 412, w},
                              {2, w, 50, 1000, 794, w, 412},
                              {3, 50, w, 794, 1000, 412, w}};
        for (const Case& c : cases) {
            Host h;
            LevelObject* o = PutGate(h, module, c.facing);
            h.Frame();
            CHECK(o->extent_x == c.ex && o->extent_y == 200 && o->extent_z == c.ez);
            const std::vector<Call> q = Only(RecordCalls(h, 1, kGate), "FindObjectInBox");
            REQUIRE(!q.empty());
            // Zone A is the first box the gate asks about. Centres are 16.16 fixed point, half
            // sizes whole units.
            CHECK(Words(q[0]) == Args({Fix(c.ax), 0, Fix(c.az), c.ahx, 200, c.ahz, -1}));
            // Zone B: 93 units out and 637 deep.
            const i32* zb = reinterpret_cast<const i32*>(o->type_data + 16);
            // Even facings shift the zone along z, odd ones along x; 0 and 1 go the positive way.
            // Facing 3 puts the centre at x 1000 - 93 = 907.
            const bool across_z = c.facing % 2 == 0;
            const i32 sign = c.facing < 2 ? 1 : -1;
            CHECK_EQ(zb[0], Fix(1000 + (across_z ? 0 : sign * 93)));
            CHECK_EQ(zb[1], Fix(1000 + (across_z ? sign * 93 : 0)));
            CHECK(zb[2] == (across_z ? w : 637) && zb[3] == (across_z ? 637 : w));
        }
        // Another facing keeps the fitted box and zones of zero size.
        Host h;
        LevelObject* o = PutGate(h, module, 4);
        h.Frame();
        CHECK(o->extent_x == 10 && o->extent_y == 10 && o->extent_z == 10);
        const std::vector<Call> q = Only(RecordCalls(h, 1, kGate), "FindObjectInBox");
        REQUIRE(!q.empty());
        // Only the half height is non-zero; it matches the box's extent_y, as the 200 does above.
        CHECK(Words(q[0]) == Args({0, 0, 0, 0, 10, 0, -1}));
    }
}

TEST(gate_rises_while_told_a_car_is_near_and_falls_with_the_down_sound_at_frame_1) {
    Host h;
    LevelObject* o = PutGate(h, "LEVEL33", 0);
    std::vector<i32> shown;
    std::vector<std::vector<std::string>> sounds;
    for (u32 f = 1; f <= 11; ++f) {
        // The gate clears the request each frame, so it has to be set again before every frame
        // that should keep the gate up.
        if (f >= 2 && f <= 6) o->flags |= FLAG_DESTROY;  // a passing car's box, frame after frame
        h.Frame();
        shown.push_back(ShownFrame(h, f));
        sounds.push_back(SoundsOf(h, f));
        CHECK_EQ(h.HitVolumes(f).size(), (size_t)1);  // solid up and down
        CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    }
    // Entry 0 is frame 1. The drawn model trails the request by a frame: asked first in frame 2,
    // it moves in frame 3; last asked in frame 6, it still shows 3 in frame 7 and drops from frame
    // 8. The down sound comes in frame 10, as model 0 returns.
    CHECK(shown == std::vector<i32>({0, 0, 1, 2, 3, 3, 3, 2, 1, 0, 0}));
    const std::vector<std::vector<std::string>> want = {{}, {"up"}, {}, {}, {}, {}, {}, {}, {}, {"down"}, {}};
    CHECK(sounds == want);
    const HitVolume& v = h.HitVolumes(1)[0];
    CHECK(v.pos_x == Fix(1000) && v.pos_z == Fix(1000) && v.extent_x == 475 && v.extent_y == 200 &&
          v.extent_z == 50 && h.IndexOf(v.owner) == kGate);
}

TEST(gates_rise_for_an_object_in_zone_a_and_stay_up_while_one_is_in_zone_b) {
    for (const char* module : {"LEVEL33", "LEVEL30"}) {
        Host h;
        LevelObject* o = PutGate(h, module, 0);
        LevelObject* thing = Put(h, 150, 9, 1000, 0, 1500);  // in zone A (z 794 .. 1618)
        thing->targetable = 1;
        thing->extent_x = thing->extent_y = thing->extent_z = 10;
        h.Frame();
        // Level 30 keeps a separate state, 2, for a gate raised by an object; its state 1 means
        // raised for a player.
        CHECK_EQ(o->state, module == std::string("LEVEL30") ? 2 : 1);
        thing->pos_z = Fix(1700);  // out of zone A, still in zone B (up to 1730)
        for (i32 k = 0; k < 5; ++k) h.Frame();
        CHECK_EQ(ShownFrame(h, 6), 3);
        CHECK(o->state != 0);
        // Even with its extent of 10 the object now starts at 1790, past zone B's end at 1730.
        thing->pos_z = Fix(1800);
        h.Frame();
        CHECK_EQ(o->state, 0);
        // Raised for an object, the gate stays solid in both levels, unlike the player case in the
        // next test.
        for (u32 f = 1; f <= 7; ++f) CHECK_EQ(h.HitVolumes(f).size(), (size_t)1);
    }
}

TEST(level_30_gate_lets_a_player_through_while_up_for_him) {
    Host h;
    LevelObject* o = PutGate(h, "LEVEL30", 0);
    h.MovePlayer(2, Fix(1000), 0, Fix(1300));
    h.Frame();
    CHECK_EQ(o->state, 1);
    CHECK(SoundsOf(h, 1) == std::vector<std::string>({"up"}));
    // The gate stops being solid in the very frame it starts to rise, before the model has moved.
    CHECK(h.HitVolumes(1).empty());
    for (i32 k = 0; k < 4; ++k) h.Frame();
    CHECK_EQ(ShownFrame(h, 5), 3);
    for (u32 f = 2; f <= 5; ++f) CHECK(h.HitVolumes(f).empty());
    h.MovePlayer(2, Fix(1000), 0, Fix(1800));  // beyond zone B
    h.Frame();
    CHECK_EQ(o->state, 0);
    // The state is back to 0 but the hit volume returns only in the next frame.
    CHECK(h.HitVolumes(6).empty());
    h.Frame();
    CHECK_EQ(h.HitVolumes(7).size(), (size_t)1);
    // A level-33 gate does not rise for players.
    Host g;
    LevelObject* plain = PutGate(g, "LEVEL33", 0);
    g.MovePlayer(2, Fix(1000), 0, Fix(1300));
    g.Frame();
    CHECK_EQ(plain->state, 0);
}

TEST(a_passing_car_train_raises_a_gate_beside_the_track) {
    Host h;
    StartOn(h, "LEVEL33", testlib::StraightRoute(6, 500));
    PlayersAway(h);
    LevelObject* gate = Put(h, 69, 6, 1500, 0, 150);  // its box reaches the cars' boxes beside the track
    gate->param_a = 0;
    LevelObject* train = Put(h, 68, 2, 0, 0, 0);
    train->point_to = train->point_from = 0;
    train->yaw = train->target_yaw = ANGLE_QUARTER;
    train->param_a = 40;
    train->param_b = 2;
    bool rose = false;
    for (u32 f = 1; f <= 60; ++f) {
        h.Frame();
        // Latched, since the gate may have fallen again by the last frame.
        if (gate->state == 1) rose = true;
    }
    CHECK(rose);
    bool up = false;
    // SoundsOf reads record kGate, but this gate is record 69; the filter also keeps out sounds
    // the train makes.
    for (const Call& c : h.CallsNamed("PlaySound"))
        up = up || (c.record == 69 && Words(c)[0] == h.HandleOf("AUDIO\\FunFair\\BarierUp.WAV"));
    CHECK(up);
}
