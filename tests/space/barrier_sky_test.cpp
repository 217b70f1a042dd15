// The barrier of level 28 (placement and stages) and the sky backdrops with
// the satellite's cells.
#include "space_fixture.h"

using namespace space;

namespace {

// The placement's type number is two below the type the object has in the level, which a later
// test reads back as L28_BARRIER. Positions are given in whole units; the object's are these times
// kUnit.
PlacementDesc Barrier(u16 link, i32 x, i32 y, i32 z) {
    PlacementDesc p;
    p.type = L28_BARRIER - 2;
    p.link = link;
    p.x = x, p.y = y, p.z = z;
    p.yaw = ANGLE_QUARTER;
    return p;
}

}  // namespace

TEST(barrier_stands_at_the_middle_of_its_edge) {
    struct Case {
        u16 link;
        bool asks_edge;
        i32 x;  // units, after the first frame
    };
    // Edge 1 runs from point 1 (1000, 0, 0) to point 2 (2000, 0, 0); a
    // kind-11 link gives no edge and keeps the placed position.
    for (const Case c : {Case{LINK_KIND_EDGE | 1, true, 1500}, Case{LINK_KIND_POINT2 | 1, false, 7}}) {
        Level level("LEVEL28");
        level.Start({Barrier(c.link, 7, 8, 9)});
        // Record 69 holds the first placement, here the barrier.
        LevelObject* o = level.Obj(69);
        const u32 f = level.Run(1);
        // The fifth argument, 8388608, is half of the fourth, 16777216, and so asks for the
        // middle: 1000 + (2000 - 1000) / 2 = 1500. The kind-11 link must make neither call.
        CHECK_EQ(Tokens(level.host, f, {"GetRouteEdge", "GetEdgePoint"}),
                 c.asks_edge ? "GetRouteEdge(1) GetEdgePoint(1,2,1,16777216,8388608,-1)" : "");
        CHECK_EQ(o->pos_x, c.x * kUnit);
        // The edge lies at height 0 and replaces the placed 8; without an edge the 8 stays.
        CHECK_EQ(o->pos_y, c.asks_edge ? 0 : 8 * kUnit);
        CHECK_EQ(o->targetable, 1);
        CHECK_EQ(o->hit_points, 3);
        // Must hold before the volume is read by index below.
        REQUIRE(level.host.HitVolumes(f).size() == 1);
        const HitVolume& v = level.host.HitVolumes(f)[0];
        CHECK_EQ(v.extent_x, 16);
        CHECK_EQ(v.extent_y, 256);
        CHECK_EQ(v.extent_z, 328);
        // The volume has to follow the barrier to the edge, not stay at the placed position.
        CHECK_EQ(v.pos_x, o->pos_x);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle("barrier1.3d0"));
        CHECK_EQ(d.render_mode, 1);
        CHECK_EQ((u32)d.yaw, ANGLE_QUARTER);
        CHECK(level.Clean());
    }
}

TEST(barrier_opens_after_twelve_hits_through_four_stages) {
    Level level("LEVEL28");
    level.Start({Barrier(LINK_KIND_EDGE | 1, 0, 0, 0)});
    LevelObject* o = level.Obj(69);
    level.Run(1);
    // Marks from the host change nothing.
    MarkKilled(o, 0x01);
    o->flags |= FLAG_CAPTURED;
    // Built from the position after the first frame, as the barrier has moved to its edge by then.
    // The edge runs along x, so the other coordinates are 0.
    const std::string hit = "SpawnParticles(" + Dec(o->pos_x) + ",0,0,2,2,32768) SpawnParticles(" +
                            Dec(o->pos_x) + ",0,0,2,6,32768) PlaySound(" +
                            Dec(level.Handle("AUDIO\\SPACE\\BARHIT.WAV")) + ",0," + Dec(o->pos_x) +
                            ",0,0) AddScore(1,1)";
    // Begins with a space because it is appended to the hit's calls on every fourth hit. Its 499
    // points come on top of the 1 for the hit.
    const std::string stage = " PlaySound(" + Dec(level.Handle("AUDIO\\SPACE\\BARTHUNK.WAV")) + ",0," +
                              Dec(o->pos_x) + ",0,0) AddScore(1,499)";
    for (i32 n = 1; n <= 12; ++n) {
        LevelObject* shot = level.Shoot(1, 100);  // one counted hit whatever the damage
        const u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "PlaySound", "AddScore"}),
                 hit + (n % 4 == 0 ? stage : ""));
        // The shot that hit is used up: its record has type 0 after the frame.
        CHECK_EQ(shot->type, 0);
        // Hits 1, 2 and 3 leave 2, 1 and 0 points. The fourth would go below 0, so it changes the
        // stage and sets the points back to 3.
        CHECK_EQ(o->hit_points, n % 4 == 0 ? 3 : 3 - n % 4);  // exactly 0 is not yet a stage
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK(d.draw_flags & DRAW_FLASH);
        // The integer division picks the stage: hits 1 to 3 show barrier1, 4 to 7 barrier2, 8 to
        // 11 barrier3, and hit 12 barrier4.
        CHECK_EQ(d.model, level.Handle("barrier" + Dec(n / 4 + 1) + ".3d0"));
        // The twelfth hit opens the barrier, and already in that frame it adds no volume.
        CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), n < 12 ? 1 : 0);
    }
    // Twelve hits at 1 point and three stages at 499 make 1509.
    CHECK_EQ(level.host.Score(1), 12 + 3 * 499);
    // Open: shots fly on, no box, not targetable.
    LevelObject* shot = level.Shoot(1, 100);
    const u32 f = level.Run(1);
    // The type is still 1000, where a shot that hit would have 0.
    CHECK_EQ(shot->type, 1000);
    CHECK_EQ(CountIn(level.host, f, "AddScore") + CountIn(level.host, f, "AddHitVolume"), 0);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->type, L28_BARRIER);
    CHECK(level.Clean());
}

TEST(sky_is_drawn_top_then_bottom_at_the_origin) {
    struct Case {
        const char* module;
        i32 type;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {"LEVEL28", L28_BACKDROP, "dstart.3d0", "dstarb.3d0"},
        {kTestModule, T_SKY, "sattop.3d0", "satbot.3d0"},
        {kTestModule, T_L20_SKY, "l20top.3d0", "l20bot.3d0"},
        {kTestModule, T_ASTER_SKY, "astert.3d0", "asterb.3d0"},
        {kTestModule, T_DSTAR_SKY, "dstart.3d0", "dstarb.3d0"},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        // The object stands away from the origin and is turned, so an item that copied its
        // position or angles would give a sum other than 0 below.
        LevelObject* o = level.host.PutObject(100, c.type, 50, 60, 70);
        o->yaw = ANGLE_QUARTER;
        o->pitch = 5;
        u32 f = level.Run(1);
        CHECK_EQ(o->flags & FLAG_INIT, 0);
        REQUIRE(level.host.DrawItems(f).size() == 2);
        for (i32 k = 0; k < 2; ++k) {
            const DrawItem& d = level.host.DrawItems(f)[k];
            CHECK_EQ(d.model, level.Handle(k == 0 ? c.top : c.bottom));
            CHECK_EQ(d.draw_flags, 0x4000u);
            CHECK_EQ(d.pos_x + d.pos_y + d.pos_z + d.pitch + d.yaw + d.roll + d.render_mode, 0);
        }
        CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), 0);
        // Without an item for the top, the bottom is not drawn either.
        level.host.SetDrawItemFailAt(1);
        f = level.Run(1);
        // One request shows that the bottom was not even asked for once the top was refused.
        CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 1);
        CHECK(level.Clean());
    }
}

// The backdrops share one counter that each of them advances every frame. With one backdrop the
// textures swap at frame 64; with two the count reaches 64 at the second backdrop of frame 32, so
// they swap twice as often.
TEST(satellite_textures_swap_every_64_frames_of_all_backdrops) {
    struct Case {
        const char* module;
        i32 backdrops;
    };
    for (const Case c : {Case{"LEVEL28", 1}, Case{kTestModule, 1}, Case{kTestModule, 2}}) {
        Level level(c.module);
        level.Start();
        for (i32 k = 0; k < c.backdrops; ++k) level.host.PutObject(100 + k, T_SKY, 0, 0, 0);
        // Level 28 is given the same object type but must make no SetMaterial call, so the
        // expected text stays empty there.
        const bool satellite = std::string(c.module) == kTestModule;
        const i32 top = level.Handle("sattop.3d0");
        const i32 tex[2] = {level.Handle("sat07.bmp"), level.Handle("sat08.bmp")};
        u32 counter = 0;
        // 140 frames take a single backdrop past its second swap, at frame 128, and so back to the
        // first order.
        for (i32 f = 1; f <= 140; ++f) {
            level.Run(1);
            std::string want;
            for (i32 k = 0; satellite && k < c.backdrops; ++k) {
                // The counter goes up before it is used: 1 to 63 give 0, 64 to 127 give 1. The
                // lowest bit chooses the order, and s + 1 gives the other texture to the second
                // material.
                const u32 s = ++counter >> 6;
                want += std::string(want.empty() ? "" : " ") + "SetMaterial(" + Dec(top) + "," +
                        Dec(level.Handle("SAT07.BMP")) + ",16316664," + Dec(tex[s & 1]) + ") SetMaterial(" +
                        Dec(top) + "," + Dec(level.Handle("SAT08.BMP")) + ",16316664," +
                        Dec(tex[(s + 1) & 1]) + ")";
            }
            CHECK_EQ(Tokens(level.host, (u32)f, {"SetMaterial"}), want);
            // One wrong frame would most likely make the following ones wrong too, so the first is
            // enough.
            if (testlib::CurrentFailed()) break;
        }
    }
}

TEST(satellite_cells_are_drawn_where_they_stand) {
    Level level(kTestModule);
    level.Start();
    LevelObject* o = level.host.PutObject(100, T_CELLS, 50, 60, 70);
    o->pitch = 0x1000;
    o->yaw = ANGLE_QUARTER;
    o->roll = 0x2000;
    // Several frames with equal results show that the cells neither move nor turn by themselves.
    for (i32 k = 0; k < 3; ++k) {
        const u32 f = level.Run(1);
        REQUIRE(level.host.DrawItems(f).size() == 1);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle("satcels.3d0"));
        CHECK_EQ(d.pos_x, 50 * kUnit);
        CHECK_EQ(d.pos_y, 60 * kUnit);
        CHECK_EQ(d.pos_z, 70 * kUnit);
        // The pitch is drawn with its sign reversed, while yaw and roll are passed on unchanged.
        CHECK_EQ(d.pitch, -0x1000);
        CHECK_EQ((u32)d.yaw, ANGLE_QUARTER);
        CHECK_EQ(d.roll, 0x2000);
        CHECK_EQ(d.render_mode, 0);
        CHECK_EQ(o->pos_x, 50 * kUnit);
    }
    CHECK(level.Clean());
}
