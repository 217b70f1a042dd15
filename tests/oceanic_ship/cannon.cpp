// The ship cannon (aim, shot, smoke) and its cannon balls and fireballs.
#include "ship_fixture.h"

using namespace ship;

namespace {

// Fixed record numbers for objects placed by hand. A ball that the cannon fires gets its record
// from the host instead, so Shot() has to search for it.
enum { CANNON = 100, SHOT = 150, OTHER = 160 };

struct Cannon : Level {
    explicit Cannon(const char* module = kShipModule) : Level(module) {
        NoPlayers();
        Start();
    }
    // Queues just the one number that sets the first timer. Numbers for aiming must be queued
    // after this call, since they are drawn later in the same frame.
    LevelObject* Put(i16 height, i16 mount, u32 timer_random) {
        LevelObject* o = host.PutObject(CANNON, T_CANNON, 50, 7, 60);
        o->param_a = height;
        o->param_b = mount;
        host.QueueRandom({(i32)timer_random});
        return o;
    }
    // Returns the first shot in the level's record range, or null if none was fired, so callers
    // check it before use.
    LevelObject* Shot() {
        for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
            if (Obj(i)->type == T_SHOT) return Obj(i);
        return nullptr;
    }
};

// A shot placed by hand, flying with the given velocity for `timer` frames.
struct Flying : Level {
    explicit Flying(const char* module = kShipModule) : Level(module) {
        // Three different extents, so that a mixed-up axis shows. Both models get them because
        // which one is used depends on the module.
        host.SetModelExtents("canball.3d0", 8, 6, 4);
        host.SetModelExtents("firebal3.3d0", 8, 6, 4);
        NoPlayers();
        Start();
        LevelObject* o = host.PutObject(SHOT, T_SHOT, 1000, 500, 2000);
        // Velocities are 16.16 units a frame: 3 along x, 5 up, and -1 along z.
        o->vel_x = 0x30000;
        o->vel_y = 0x50000;
        o->vel_z = -0x10000;
        o->timer = 4;
        o->yaw = 0x1000;
        o->pitch = 0x200;
        // Because of this frame, the first one a test runs is frame 2, and the timer is still 4
        // when the test begins.
        host.Frame();  // the first frame: set up and drawn, not moved
    }
    LevelObject* o() { return Obj(SHOT); }
};

}  // namespace

TEST(cannon_mount_table) {
    struct Case {
        i16 height, mount;
        i32 x, y, z;  // whole units after the first frame
    };
    // Mounts 1 and 2 shift the cannon by a fixed offset and the others leave it alone. The height
    // replaces the y of 7 it was placed with.
    const Case cases[] = {
        {300, 0, 50, 300, 60},
        {300, 1, 50 - 160, 300 + 462, 60 - 35},
        {300, 2, 50 - 15, 300 + 462, 60 - 180},
        {300, 3, 50, 300, 60},
        {-300, 0, 50, -300, 60},
        {32700, 2, 50 - 15, 32700 + 462, 60 - 180},  // past the top of the range: wraps
    };
    for (const Case& c : cases) {
        Cannon k;
        LevelObject* o = k.Put(c.height, c.mount, 0x37);
        k.host.Frame();
        // Shifted as unsigned so that it wraps like the position itself. In the last case 32700 +
        // 462 = 33162 is above 32767, so the expected y comes out negative.
        CHECK_EQ(o->pos_x, (i32)((u32)c.x << 16));
        CHECK_EQ(o->pos_y, (i32)((u32)c.y << 16));
        CHECK_EQ(o->pos_z, (i32)((u32)c.z << 16));
        // The timer starts at the draw plus one and is already counted down once in the first
        // frame.
        CHECK_EQ(o->timer, 0x37 + 1 - 1);
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ(ItemsIn(k.host, 1).size(), 0u);  // the cannon is never drawn
    }
}

TEST(cannon_fires_a_shot_and_shows_its_smoke) {
    Cannon k;
    // A draw of 0 gives a timer of 1, which the same frame counts down to 0.
    LevelObject* o = k.Put(300, 0, 0);  // fires in its first frame
    // speed, elevation, heading, sound
    k.host.QueueRandom({5, 20, 200, 3});
    k.host.Frame();
    CHECK_EQ(o->state, 1);
    std::vector<Call> launch = CallsIn(k.host, "LaunchObject", 1);
    REQUIRE(launch.size() == 1);
    // 230 degrees is past a half turn and so negative as a signed angle. The cast to i32 comes
    // before the widening so that the text matches the argument that was passed.
    const i64 heading = (i64)(i32)(140 * ANGLE_DEGREE + ANGLE_QUARTER);
    const i64 elevation = 30 * (i64)ANGLE_DEGREE;
    // The ball starts 40 units below the cannon's own height, at 260 instead of 300.
    CHECK_EQ(Args(launch), "(3276800," + std::to_string((300 - 40) * 65536) + ",3932160," +
                               std::to_string(heading) + "," + std::to_string(elevation) + "," +
                               std::to_string(2048 * 65536) + ",-1)");
    LevelObject* shot = k.Shot();
    REQUIRE(shot != nullptr);
    CHECK_EQ(shot->status, 0x80000000u);
    // The host's flight time, plus one.
    CHECK(shot->timer > 1);
    // The fourth firing sound is the second one again; one-shot, not positional.
    CHECK_EQ(Args(CallsIn(k.host, "PlaySound", 1)),
             "(" + std::to_string(k.H("AUDIO\\OCEANIC\\CANNONF2.WAV")) + ",0,-1,-1,-1)");
    // The smoke: 23 frames, each sprite for 4 (the first for 3).
    for (i32 t = 1; t <= 23; ++t) {
        k.host.Frame();
        // The last argument leaves the flying ball out, so only the smoke is counted.
        std::vector<DrawItem> items = ItemsIn(k.host, k.host.FrameNumber(), k.H("canball.3d0"));
        REQUIRE(items.size() == 1);
        // t from 1 to 3 gives sprite 1, 4 to 7 gives sprite 2, and 20 to 23 gives sprite 6, the
        // last.
        CHECK_EQ(items[0].model, k.H("cansm" + std::to_string((t >> 2) + 1) + ".bmp"));
        CHECK_EQ(items[0].draw_flags, 0x2000000u);
        CHECK_EQ(items[0].pos_x, 50 << 16);
        CHECK_EQ(items[0].pos_y, 300 << 16);
        CHECK_EQ(items[0].pos_z, 60 << 16);
    }
    k.host.QueueRandom({0x10});
    k.host.Frame();
    CHECK_EQ(ItemsIn(k.host, k.host.FrameNumber(), k.H("canball.3d0")).size(), 0u);
    CHECK_EQ(o->state, 0);
    // Reloading adds 31 to the draw where the first timer adds only 1, so 0x10 gives 47 frames.
    // The timer is not counted down in the frame that sets it.
    CHECK_EQ(o->timer, 0x10 + 31);
    CHECK_EQ(k.host.CallsNamed("LaunchObject").size(), 1u);
}

TEST(cannon_aim_range_table) {
    // Elevation 10 to 73 degrees; heading 90 degrees and more (7/10 of a
    // degree per random step on top).
    struct Case {
        i32 elevation_random, heading_random;
        u32 elevation_degrees, heading_extra_degrees;
    };
    // Only the low six bits of the elevation draw count: 0x40 acts as 0 and 0xFF as 63. The
    // heading is cut to whole degrees: 255 * 7 / 10 = 178 and 1 * 7 / 10 = 0.
    const Case cases[] = {{0, 0, 10, 0}, {63, 255, 73, 178}, {0x40, 10, 10, 7}, {0xFF, 1, 73, 0}};
    for (const Case& c : cases) {
        Cannon k;
        k.Put(0, 0, 0);
        k.host.QueueRandom({0, c.elevation_random, c.heading_random, 0});
        k.host.Frame();
        std::vector<Call> launch = k.host.CallsNamed("LaunchObject");
        REQUIRE(launch.size() == 1);
        CHECK_EQ((u32)launch[0].args[3], c.heading_extra_degrees * ANGLE_DEGREE + ANGLE_QUARTER);
        CHECK_EQ((u32)launch[0].args[4], c.elevation_degrees * ANGLE_DEGREE);
        // A speed draw of 0 gives the slowest shot.
        CHECK_EQ(launch[0].args[5], 768 * 65536);
    }
}

TEST(cannon_without_a_free_object_tries_again_next_frame) {
    Cannon k;
    LevelObject* o = k.Put(0, 1, 0);
    k.host.SetObjectLimit(0);
    k.host.Frame();
    CHECK_EQ(o->state, 0);
    // Left at 1, the timer runs out again in the very next frame. Nothing is heard or launched
    // until a record is available.
    CHECK_EQ(o->timer, 1);
    CHECK_EQ(k.host.CallsNamed("PlaySound").size(), 0u);
    CHECK_EQ(k.host.CallsNamed("LaunchObject").size(), 0u);
    k.host.SetObjectLimit(-1);
    k.host.Frame();
    CHECK_EQ(o->state, 1);
    CHECK_EQ(k.host.CallsNamed("LaunchObject").size(), 1u);
    // A shifted mount shows no smoke.
    k.host.Frame();
    CHECK_EQ(ItemsIn(k.host, 3, k.H("canball.3d0")).size(), 0u);
}

TEST(fireball_cannon_draws_its_smoke_with_handle_0) {
    Cannon k(kFireModule);
    k.Put(0, 0, 0);
    k.host.Frame();
    // The smoke first appears in the frame after the shot, so a second frame is needed.
    k.host.Frame();
    std::vector<DrawItem> items = ItemsIn(k.host, 2, k.H("firebal3.3d0"));
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, 0);
    CHECK_EQ(k.H("cansm1.bmp"), 0);  // never loaded
}

TEST(shot_first_frame_sets_up_and_is_drawn_in_place) {
    const char* modules[] = {kShipModule, kFireModule};
    for (const char* m : modules) {
        Flying s(m);
        LevelObject* o = s.o();
        // Comparing pointers is enough, because the list holds the same constants.
        const bool fire = m == kFireModule;
        CHECK_EQ(Args(CallsIn(s.host, "FitBoxToModel", 1)),
                 "(-1," + std::to_string(s.H(fire ? "firebal3.3d0" : "canball.3d0")) + ")");
        CHECK_EQ(o->extent_x, 4);  // extent_x = extent_z
        CHECK_EQ(o->hit_points, 50);
        CHECK_EQ(o->targetable, 1);
        // The first frame neither moves the shot nor counts its timer, nor does it test for
        // players.
        CHECK_EQ(o->pos_x, 1000 << 16);
        CHECK_EQ(o->timer, 4);
        CHECK_EQ(CallsIn(s.host, "FindPlayerInBox", 1).size(), 0u);
        std::vector<DrawItem> items = ItemsIn(s.host, 1);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].model, s.H(fire ? "firebal3.3d0" : "canball.3d0"));
        CHECK_EQ((u32)items[0].yaw, 0x1000 + ANGLE_HALF + (fire ? 0x1FFFFFE0u : 0u));
        CHECK_EQ(items[0].pitch, 0x200);
        CHECK_EQ(items[0].render_mode, 0);
    }
}

TEST(shot_flies_then_bursts_where_it_lands) {
    const char* modules[] = {kShipModule, kFireModule};
    for (const char* m : modules) {
        Flying s(m);
        LevelObject* o = s.o();
        for (i32 n = 1; n <= 3; ++n) {
            s.host.Frame();
            CHECK_EQ(o->timer, 4 - n);
            CHECK_EQ(o->pos_x, (1000 << 16) + n * 0x30000);
            // Each frame moves by the old speed and then takes 2 units off it. The rises are 5, 3
            // and 1, so after three frames the shot is 9 units higher: 15 - 6.
            CHECK_EQ(o->pos_y, (500 << 16) + n * 0x50000 - 0x20000 * (n - 1) * n / 2);
            CHECK_EQ(o->vel_y, 0x50000 - n * 0x20000);
        }
        s.host.QueueRandom({3});
        s.host.Frame();  // timer 0: landed
        CHECK_EQ(o->type, 0);
        const u32 f = s.host.FrameNumber();
        std::vector<Call> bursts = CallsIn(s.host, "SpawnParticles", f);
        // The burst is 16 particles plus the number drawn, here 3.
        REQUIRE(bursts.size() == 3 + 16);
        // The landing frame still makes its move before the burst, so there are four steps: y
        // rises by 5 + 3 + 1 - 1 = 8 units.
        const i32 x = (1000 << 16) + 4 * 0x30000, y = (500 << 16) + 4 * 0x50000 - 0x20000 * 6,
                  z = (2000 << 16) - 4 * 0x10000;
        for (const Call& c : bursts)
            CHECK_EQ(Args({c}), "(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) +
                                    ",1," + (m == kFireModule ? "2" : "0") + ",65536)");
        CHECK_EQ(Args(CallsIn(s.host, "PlaySound", f)),
                 "(" + std::to_string(s.H("AUDIO\\OCEANIC\\CANNONSM.WAV")) + ",0," + std::to_string(x) + "," +
                     std::to_string(y) + "," + std::to_string(z) + ")");
        CHECK_EQ(CallsIn(s.host, "FreeObject").size(), 1u);
        CHECK_EQ(s.host.CallsNamed("AddScore").size(), 0u);
    }
}

TEST(shot_that_meets_a_player_hurts_and_bursts_without_points) {
    Flying s;
    s.host.Script("FindPlayerInBox", {1});
    s.host.QueueRandom({0});
    s.host.Frame();
    // The damage is 16.16 as well: -1048576 is -16.
    CHECK_EQ(Args(s.host.CallsNamed("HitPlayer")), "(1,-1048576)");
    CHECK_EQ(Args(s.host.CallsNamed("KnockPlayer")), "(1,1,-8192)");
    CHECK_EQ(Args(s.host.CallsNamed("SetPlayerCondition")), "(1,1)");
    CHECK_EQ(s.o()->type, 0);
    CHECK_EQ(CallsIn(s.host, "SpawnParticles", 2).size(), 16u);
    CHECK_EQ(s.host.CallsNamed("AddScore").size(), 0u);
}

TEST(shot_shot_down_or_hit_table) {
    struct Case {
        i32 damage;
        const char* scores;
        const char* kills;
        bool burst;
        i16 hit_points;
    };
    // The shot starts with 50 hit points and dies only below zero, so 51 damage is the least that
    // destroys it. That pays 1 for the hit and 499 for the kill, 500 in all.
    const Case cases[] = {
        {51, "(2,1)(2,499)", "(2,1)", true, -1},
        {50, "(2,1)", "", false, 0},  // exactly 0 left: it flies on
        {20, "(2,1)", "", false, 30},
    };
    for (const Case& c : cases) {
        Flying s;
        const i32 shot = Shoot(s.host, 2, c.damage);
        s.host.QueueRandom({7});
        s.host.Frame();
        CHECK_EQ(Args(s.host.CallsNamed("AddScore")), c.scores);
        CHECK_EQ(Args(s.host.CallsNamed("CountKill")), c.kills);
        // The player's shot is used up by any hit, whether or not it destroys the ball. Either the
        // host has already removed it or it is flagged for removal.
        CHECK(s.Obj(shot)->type == 0 || (s.Obj(shot)->flags & FLAG_DESTROY) != 0);
        CHECK_EQ(s.o()->type, c.burst ? 0 : T_SHOT);
        // The hit sparks, then the burst.
        CHECK_EQ(CallsIn(s.host, "SpawnParticles", 2).size(), c.burst ? 1u + 23u : 1u);
        if (!c.burst) CHECK_EQ(s.o()->hit_points, c.hit_points);
    }
}

TEST(shot_destroys_an_object_it_meets_and_flies_on) {
    Flying s;
    LevelObject* other = s.host.PutObject(OTHER, 40, 0, 0, 0);
    other->targetable = 1;
    s.host.Script("FindObjectInBox", {OTHER});
    s.host.Frame();
    CHECK_EQ(other->status, 0x40000000u);
    // Meeting an object does not use the shot up: it keeps its type and is still drawn, unlike
    // after meeting a player.
    CHECK_EQ(s.o()->type, T_SHOT);
    CHECK_EQ(ItemsIn(s.host, 2).size(), 1u);
}

TEST(shot_flying_off_the_edge_of_the_range_wraps) {
    // A long flight at cannon speeds leaves the 16.16 range: the position
    // words wrap rather than overflow.
    Flying s;
    LevelObject* o = s.o();
    o->pos_x = 0x7FF00000;
    o->vel_x = 0x7D00000;  // 2000 units a frame
    o->vel_y = (i32)0x80010000u;
    // Long enough that the shot cannot land in this frame, so the wrapped values can still be
    // read.
    o->timer = 100;
    s.host.Frame();
    // The sum is 0x87C00000, past the largest signed value. It is compared as unsigned because the
    // signed addition would overflow in the test itself.
    CHECK_EQ((u32)o->pos_x, 0x7FF00000u + 0x7D00000u);
    // The speed wraps the other way: taking 0x20000 from 0x80010000 gives 0x7FFF0000, so a steep
    // fall becomes a rise.
    CHECK_EQ((u32)o->vel_y, 0x80010000u - 0x20000u);
    CHECK_EQ(o->type, T_SHOT);
}
