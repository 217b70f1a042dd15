// The pogo hopper: decisions by set, the jump and its landing, falling back,
// the spin, the tumble, the spring and the hit volume at ground height.
#include "space_fixture.h"

using namespace space;

namespace {

struct Set {
    const char* module;
    i32 type;
    const char* land_sound;
};
const Set kPogo = {"LEVEL28", L28_POGO, "AUDIO\\SPACE\\POGO1.WAV"};
const Set kHopper = {kTestModule, T_HOPPER, "AUDIO\\SPACE\\HOPPER1.WAV"};

const i32 kGravity = 300000;

struct HopperData {
    u8 unused[28];
    i32 blink_count, blink;
    u32 heading;
    i32 flash;
};
HopperData* Data(LevelObject* o) { return reinterpret_cast<HopperData*>(o->type_data); }

// A hopper through its first frame, then due to decide on the next.
LevelObject* Ready(Level& level, LevelObject* o) {
    level.Run(1);
    o->timer = 1;
    return o;
}

// Jump from its place: the decision frame with a queued "jump" for the pogo set.
void TakeOff(Level& level) {
    level.host.QueueRandom({1});
    level.Run(1);
}

}  // namespace

TEST(hopper_decides_by_its_set) {
    struct Case {
        Set set;
        i32 random;
        i32 state;
    };
    // The pogo set spins one decision in four (Random() & 3 = 0); the hopper set always jumps.
    for (const Case c : {Case{kPogo, 0, 2}, Case{kPogo, 1, 1}, Case{kPogo, 3, 1}, Case{kHopper, 0, 1}}) {
        Level level(c.set.module);
        level.Start();
        LevelObject* o = Ready(level, level.PutAtPoint(100, c.set.type));
        level.host.QueueRandom({c.random, 1, 32});
        const u32 f = level.Run(1);
        CHECK_EQ(o->state, c.state);
        if (c.state == 1) {
            // From the route point: the first edge, mask 0; an eighth of it over 6 a frame.
            CHECK_EQ(Tokens(level.host, f, {"PickRouteStep"}),
                     "PickRouteStep(0,0,2147483647,0,1," + Dec(ANGLE_QUARTER) + ")");
            CHECK_EQ(o->edge_len, 1000 * kUnit);
            CHECK_EQ(o->vel_z, (125 * kUnit) / 6);
            CHECK_EQ(o->vel_y, 3 * kGravity);
            CHECK_EQ(Data(o)->heading, ANGLE_QUARTER);
            // The stretch kick, one spring step on: v = -6144 + 768, s = v.
            CHECK_EQ(o->param_b, -5376);
            CHECK_EQ(o->param_a, -5376);
        } else {
            CHECK_EQ(CountIn(level.host, f, "PickRouteStep"), 0);
            CHECK_EQ((u32)o->vel_y, 0x0E38E380u);  // Random() & 1 = 1: +20 degrees
            CHECK_EQ(o->timer, 32 / 16 + 15);
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
            // It spins on the spot at rate 1 for 17 frames, then waits again.
            for (i32 k = 1; k <= 17; ++k) {
                const u32 g = level.Run(1);
                CHECK_EQ(Tokens(level.host, g, {"TurnAngle"}).substr(0, 10), "TurnAngle(");
                CHECK_EQ(o->target_yaw, ANGLE_QUARTER + (u32)k * 0x0E38E380u);
            }
            CHECK_EQ(o->state, 0);
            CHECK_EQ(o->edge_pos, 0);
        }
        CHECK(level.Clean());
    }
}

TEST(hopper_jumps_lands_after_seven_frames_and_sounds_near_a_player) {
    Level level(kPogo.module);
    level.Start();
    level.ShowPlayer(2, 0, 0, 300);  // within 512 units, outside the box
    LevelObject* o = Ready(level, level.PutAtPoint(100, kPogo.type));
    TakeOff(level);
    const i32 heights[7] = {900000, 1500000, 1800000, 1800000, 1500000, 900000, 0};
    for (i32 k = 0; k < 7; ++k) {
        const u32 f = level.Run(1);
        CHECK_EQ(o->pos_y, heights[k]);
        // The hit volume stays on the ground.
        REQUIRE(level.host.HitVolumes(f).size() == 1);
        CHECK_EQ(level.host.HitVolumes(f)[0].pos_y, 0);
        CHECK_EQ(level.host.HitVolumes(f)[0].pos_x, o->pos_x);
        // Drawn squashed and stretched by the spring, pulsed by the wobble.
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.scale_x, 0x10000 + 2 * o->param_a + o->wobble);
        CHECK_EQ(d.scale_y, 0x10000 - 2 * o->param_a + o->wobble);
        CHECK_EQ(d.scale_z, 0x10000 + 2 * o->param_a - o->wobble);
        CHECK_EQ(d.pitch, o->pitch);
        if (k < 6) CHECK_EQ(o->state, 1);
    }
    const u32 f = level.host.FrameNumber();
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->edge_pos, 7 * ((125 * kUnit) / 6));
    CHECK_EQ(o->point_from, 0);
    CHECK_EQ(Tokens(level.host, f, {"PlaySound"}), "PlaySound(" + Dec(level.Handle(kPogo.land_sound)) +
                                                       ",0," + Dec(o->pos_x) + "," +
                                                       Dec(heights[5] - kGravity * 3) + ",0)");
    // The next landing plays the next of the four sounds.
    o->timer = 1;
    TakeOff(level);
    level.Run(7);
    const std::string pogo2 = "PlaySound(" + Dec(level.Handle("AUDIO\\SPACE\\POGO2.WAV")) + ",";
    CHECK_EQ(Tokens(level.host, level.host.FrameNumber(), {"PlaySound"}).substr(0, pogo2.size()), pogo2);
    CHECK(level.Clean());
}

TEST(hopper_landing_within_a_unit_of_the_edge_end_takes_the_point) {
    Level level(kPogo.module);
    level.Start();
    LevelObject* o = Ready(level, level.PutOnEdge(100, kPogo.type, 995));
    TakeOff(level);
    CHECK_EQ(o->vel_z, (5 * kUnit) / 6);  // the rest of the edge is shorter than an eighth
    level.Run(7);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->edge_pos, 0);
    // Nobody near: no landing sound.
    CHECK_EQ(CountIn(level.host, level.host.FrameNumber(), "PlaySound"), 0);
    CHECK(level.Clean());
}

TEST(hopper_blocked_in_the_air_falls_back_and_turns_about) {
    struct Case {
        i32 pos;           // units along the 1000-unit edge
        bool turns_about;  // else it takes the route point
        bool by_object;    // else a player is in the way
    };
    for (const Case c : {Case{500, true, false}, Case{1000, false, false}, Case{500, true, true}}) {
        Level level(kPogo.module);
        level.Start();
        LevelObject* o = Ready(level, level.PutOnEdge(100, kPogo.type, c.pos));
        TakeOff(level);
        const i32 vel_z = o->vel_z;
        if (c.by_object)
            level.host.Script("FindObjectInBox", {150});
        else
            level.host.Script("FindPlayerInBox", {1});
        u32 f = level.Run(1);
        // The player box three times as tall, the object box the hopper's own,
        // both at ground height.
        const std::string x = Dec(c.pos * kUnit + vel_z);
        CHECK_EQ(Tokens(level.host, f, {"FindPlayerInBox", "FindObjectInBox", "HitPlayer"}),
                 "FindPlayerInBox(" + x + ",0,0,10,30,10," + Dec(ANGLE_QUARTER) + ")" +
                     (c.by_object ? " FindObjectInBox(" + x + ",0,0,10,10,10,-1)" : ""));
        CHECK_EQ(o->state, 3);
        CHECK_EQ(o->edge_pos, c.pos * kUnit);
        CHECK_EQ(o->pos_y, 0);
        CHECK_EQ(o->vel_y, 3 * kGravity);
        // It rises and falls on the spot.
        for (i32 k = 0; k < 6; ++k) {
            f = level.Run(1);
            CHECK_EQ(o->edge_pos, c.pos * kUnit);
            CHECK_EQ(o->state, 3);
        }
        level.Run(1);
        CHECK_EQ(o->state, 0);
        if (c.turns_about) {
            CHECK_EQ(o->edge_pos, 500 * kUnit);
            CHECK_EQ(o->point_from, 1);
            CHECK_EQ(o->point_to, 0);
            CHECK_EQ(Data(o)->heading, ANGLE_QUARTER + ANGLE_HALF);
        } else {
            CHECK_EQ(o->edge_pos, 0);
            CHECK_EQ(o->point_from, 1);
            CHECK_EQ(Data(o)->heading, ANGLE_QUARTER);
        }
        CHECK_EQ(level.host.Score(1), 0);
        CHECK(level.Clean());
    }
}

TEST(hopper_tumbles_away_and_bursts_below_height_zero) {
    struct Case {
        i32 ground;       // height of the route, units
        i32 burst_frame;  // dying frame that bursts (1: the frame of the kill)
    };
    for (const Case c : {Case{0, 42}, Case{-100, 1}}) {
        standin::RouteDesc r = testlib::StraightRoute(2, 1000);
        for (auto& p : r.points) p.y = c.ground;
        Level level(kPogo.module, &r);
        level.Start();
        LevelObject* o = level.PutAtPoint(100, kPogo.type);
        level.Run(1);
        MarkKilled(o, 0x01);
        // vel_x 3, vel_z -2 units; spins of +1, 0 and -1 degree.
        level.host.QueueRandom({11, 6, 33, 32, 31});
        for (i32 k = 1; k <= c.burst_frame; ++k) {
            const u32 f = level.Run(1);
            if (k < c.burst_frame) {
                CHECK_EQ(o->pos_y, (c.ground + 10 + 40 * k - k * (k - 1)) * kUnit);
                CHECK_EQ(o->pos_x, 3 * k * kUnit);
                CHECK_EQ(o->pos_z, -2 * k * kUnit);
                CHECK_EQ(o->pitch, k * (i32)ANGLE_DEGREE);
                CHECK_EQ(o->roll, -k * (i32)ANGLE_DEGREE);
                CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), 0);
                REQUIRE(level.host.DrawItems(f).size() == 1);
                CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("pink201.3d0"));
                CHECK_EQ(level.host.DrawItems(f)[0].render_mode, 1);
                CHECK_EQ(o->type, L28_POGO);
            } else {
                const std::string burst =
                    "SpawnParticles(" + Dec(3 * k * kUnit) + ",0," + Dec(-2 * k * kUnit) + ",4,3,65536)";
                std::string want;
                for (i32 n = 0; n < 24; ++n) want += burst + " ";
                const i32 pogob1 = level.Handle("AUDIO\\SPACE\\POGOB1.WAV");
                CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "FreeObject"}), want + "FreeObject(-1)");
                CHECK_EQ(TokenList(level.host, f, {"PlaySound"}).back().substr(0, 10 + Dec(pogob1).size()),
                         "PlaySound(" + Dec(pogob1));
                CHECK_EQ(o->type, 0);
            }
        }
        CHECK(level.Clean());
    }
}

TEST(hopper_without_an_edge_point_registers_its_box_at_height_zero) {
    Level level(kPogo.module);
    level.Start();
    LevelObject* o = level.PutAtPoint(100, kPogo.type);
    level.Run(1);
    o->state = 4;
    o->pos_y = 50 * kUnit;
    const u32 f = level.Run(1);
    CHECK_EQ(CountIn(level.host, f, "GetEdgePoint"), 0);
    REQUIRE(level.host.HitVolumes(f).size() == 1);
    CHECK_EQ(level.host.HitVolumes(f)[0].pos_y, 0);
    CHECK_EQ(level.host.DrawItems(f)[0].pos_y, 50 * kUnit);
    CHECK(level.Clean());
}

TEST(hopper_blinks_for_three_frames) {
    Level level(kPogo.module);
    level.Start();
    LevelObject* o = level.PutAtPoint(100, kPogo.type);
    level.Run(1);
    o->timer = 100;  // no decision meanwhile
    // Eyes shut on frames 2 to 4, open from frame 5 for (Random() & 31) + 15 + 1 frames, shut again.
    std::string got, want;
    for (u32 f = 2; f <= 23; ++f) {
        if (f == 5) level.host.QueueRandom({33});
        level.Run(1);
        got += level.host.DrawItems(f)[0].model == level.Handle("pink202.3d0") ? "1" : "0";
        want += (f <= 4 || f >= 22) ? "1" : "0";
    }
    CHECK_EQ(got, want);
    CHECK(level.Clean());
}
