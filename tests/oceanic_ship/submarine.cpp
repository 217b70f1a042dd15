// The submarine: cruising, ramming, being shot, killed and captured.
#include "ship_fixture.h"

using namespace ship;

namespace {

enum { SUB = 100 };

struct SubData {
    i32 speed;
    u16 branch;
    i16 branch_count;
    u8 unused[12];
    i32 depth;
    i32 flash;
};

// A submarine on the line route at point 0, heading +x, whose first frame
// has run: timer 10, speed 3, five speed changes to the next branch choice,
// branch 1.
struct Sub : Level {
    Sub() {
        host.SetRoute(LineRoute());
        host.SetModelExtents("sub01.3d0", 40, 15, 25);
        NoPlayers();
        Start();
        LevelObject* o = host.PutObject(SUB, T_SUBMARINE, 0, 0, 0);
        o->yaw = o->target_yaw = ANGLE_QUARTER;
        host.QueueRandom({9, 2, 4, 1});
        host.Frame();
    }
    LevelObject* o() { return Obj(SUB); }
    SubData* d() { return reinterpret_cast<SubData*>(o()->type_data); }
    std::string Sound(const char* name, const LevelObject* at) const {
        return "(" + std::to_string(H(std::string("AUDIO\\OCEANIC\\") + name)) + ",0," +
               std::to_string(at->pos_x) + "," + std::to_string(at->pos_y) + "," + std::to_string(at->pos_z) +
               ")";
    }
};

}  // namespace

TEST(submarine_first_frame_sets_up_and_takes_its_edge) {
    Sub s;
    LevelObject* o = s.o();
    CHECK_EQ(Args(CallsIn(s.host, "FitBoxToModel", 1)), "(-1," + std::to_string(s.H("sub01.3d0")) + ")");
    CHECK_EQ(o->extent_x, 25);
    CHECK_EQ(o->extent_z, 25);
    CHECK_EQ(o->hit_points, 25);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->timer, 10);
    CHECK_EQ(s.d()->speed, 3);
    CHECK_EQ(s.d()->branch_count, 5);
    CHECK_EQ(s.d()->branch, 1);
    CHECK_EQ(Args(CallsIn(s.host, "PickRouteStep", 1)), "(0,1,2147483647,63,1,1073741824)");
    CHECK_EQ(o->point_to, 1);
    CHECK_EQ(o->edge_len, 100 << 16);
    CHECK_EQ(o->edge_pos, 0);
    // Heading already the edge's: no engine sound.
    CHECK_EQ(CallsIn(s.host, "PlaySound", 1).size(), 0u);
    s.host.Frame();
    CHECK_EQ(o->edge_pos, 6 << 16);
    CHECK_EQ(o->pos_x, 6 << 16);
}

TEST(submarine_rises_and_turns_its_propeller_as_it_is_drawn) {
    Sub s;
    const char* props[] = {"sub02.3d0", "sub02.3d0", "sub03.3d0", "sub03.3d0",
                           "sub04.3d0", "sub04.3d0", "sub02.3d0"};
    for (u32 f = 1; f <= 60; ++f) {
        if (f > 1) s.host.Frame();
        std::vector<DrawItem> items = ItemsIn(s.host, f);
        REQUIRE(items.size() == 2);
        const i32 depth = f * 0x8000 < 0x190000 ? (i32)f * 0x8000 : 0x190000;  // 25 units over 50 frames
        CHECK_EQ(items[0].model, s.H("sub01.3d0"));
        for (const DrawItem& it : items) {
            CHECK_EQ(it.pos_y, s.o()->pos_y + depth);
            CHECK_EQ(it.pos_x, s.o()->pos_x);
            CHECK_EQ((u32)it.yaw, s.o()->yaw + ANGLE_HALF);
            CHECK_EQ(it.pitch, s.o()->pitch);
            CHECK_EQ(it.render_mode, 2);
            CHECK_EQ(it.draw_flags, 0u);
        }
        if (f <= 7) CHECK_EQ(items[1].model, s.H(props[f - 1]));
    }
    CHECK_EQ(s.d()->depth, 0x190000);
}

TEST(submarine_engine_sounds_only_when_the_new_edge_turns) {
    // From point 1 branch 0 leads back to point 0 (a turn), branch 1 on to
    // point 2 (straight on).
    const u16 branches[] = {0, 1};
    for (u16 b : branches) {
        Sub s;
        LevelObject* o = s.o();
        o->edge_pos = 99 << 16;
        s.d()->branch = b;
        s.host.Frame();
        CHECK_EQ(o->point_from, 1);
        CHECK_EQ(o->point_to, b == 0 ? 0 : 2);
        CHECK_EQ(o->edge_pos, 0);
        // Played where it stood before it moves on along the new edge.
        const std::string engine = "(" + std::to_string(s.H("AUDIO\\OCEANIC\\SUBENG.WAV")) + ",0,0,0,0)";
        CHECK_EQ(Args(CallsIn(s.host, "PlaySound", 2)), b == 0 ? engine : "");
    }
}

TEST(submarine_ram_turns_back_pings_and_hurts) {
    Sub s;
    LevelObject* o = s.o();
    s.host.Frame();  // 6 units along
    s.host.Script("FindPlayerInBox", {2});
    s.host.QueueRandom({1});  // the second sonar sound
    s.host.Frame();
    // Back where the frame began, turned round.
    CHECK_EQ(o->pos_x, 6 << 16);
    CHECK_EQ(o->edge_pos, (100 - 6) << 16);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(Args(CallsIn(s.host, "PlaySound", 3)), s.Sound("SONAR2.WAV", o));
    CHECK_EQ(Args(CallsIn(s.host, "HitPlayer", 3)), "(2,-327680)");
    CHECK_EQ(Args(CallsIn(s.host, "KnockPlayer", 3)), "(2,2,-8192)");
    // A player marked as touching it gets the contact hurt as well.
    s.host.Script("FindPlayerInBox", {2});
    s.host.QueueRandom({0});
    o->player_bits = 0x4;
    s.host.Frame();
    CHECK_EQ(Args(CallsIn(s.host, "HitPlayer", 4)), "(2,-327680)(2,-65536)");
    CHECK_EQ(o->player_bits, 0);
}

TEST(submarine_shots_flash_it_and_sink_it) {
    Sub s;
    LevelObject* o = s.o();
    Shoot(s.host, 1, 10);
    s.host.Frame();
    CHECK_EQ(o->hit_points, 15);
    CHECK_EQ(Args(CallsIn(s.host, "AddScore", 2)), "(1,1)");
    std::vector<Call> hit = CallsIn(s.host, "PlaySound", 2);
    REQUIRE(hit.size() == 1);
    CHECK_EQ(hit[0].args[0], s.H("AUDIO\\OCEANIC\\SUBHIT.WAV"));
    std::vector<Call> sparks = CallsIn(s.host, "SpawnParticles", 2);
    REQUIRE(sparks.size() == 1);
    CHECK_EQ(sparks[0].args[3], 3);
    CHECK_EQ(sparks[0].args[4], 6);
    CHECK_EQ(sparks[0].args[5], 0x8000);
    // The hull flashes while the counter runs; the propeller counts it down.
    for (u32 f = 2; f <= 4; ++f) {
        if (f > 2) s.host.Frame();
        std::vector<DrawItem> items = ItemsIn(s.host, f);
        REQUIRE(items.size() == 2);
        CHECK_EQ(items[0].draw_flags, f <= 3 ? DRAW_FLASH : 0u);
        CHECK_EQ(items[1].draw_flags, f <= 3 ? DRAW_FLASH : 0u);
    }
    // Without the propeller's item the flash does not count down.
    Shoot(s.host, 1, 10);
    s.host.SetDrawItemFailAt(3);  // scenery, hull, then none
    const i32 turns = s.o()->vel_x;
    s.host.Frame();
    CHECK_EQ(s.d()->flash, 2);
    CHECK_EQ(s.o()->vel_x, turns);  // nor does the propeller turn
    s.host.SetDrawItemFailAt(0);
    // The third hit sinks it: 1 + 999 points and a kill, gone the next frame.
    Shoot(s.host, 1, 10);
    s.host.Frame();
    const u32 f = s.host.FrameNumber();
    CHECK_EQ(Args(CallsIn(s.host, "AddScore", f)), "(1,1)(1,999)");
    CHECK_EQ(Args(CallsIn(s.host, "CountKill", f)), "(1,1)");
    CHECK_EQ(ItemsIn(s.host, f).size(), 0u);
    s.host.Frame();
    CHECK_EQ(o->type, 0);
    std::vector<Call> debris = CallsIn(s.host, "SpawnParticles", f + 1);
    REQUIRE(debris.size() == 20);
    for (size_t k = 0; k < 20; ++k) {
        CHECK_EQ(debris[k].args[3], k < 10 ? 4 : 5);
        CHECK_EQ(debris[k].args[4], 6);
        CHECK_EQ(debris[k].args[5], k < 10 ? 0x20000 : 0x10000);
    }
    std::vector<Call> die = CallsIn(s.host, "PlaySound", f + 1);
    REQUIRE(die.size() == 1);
    CHECK_EQ(die[0].args[0], s.H("AUDIO\\OCEANIC\\SUBDIE.WAV"));
}

TEST(submarine_kill_mark_and_capture) {
    {
        Sub s;
        KillEventByte(s.o()) |= 0x10;
        s.o()->player_bits = 0x9;
        s.host.Frame();
        CHECK_EQ(Args(s.host.CallsNamed("AddScore")), "(0,1000)(3,1000)");
        CHECK_EQ(Args(s.host.CallsNamed("CountKill")), "(0,1)(3,1)");
        CHECK_EQ(s.o()->type, 0);
        CHECK_EQ(s.host.CallsNamed("SpawnParticles").size(), 20u);
    }
    {
        Sub s;
        LevelObject* o = s.o();
        o->flags |= FLAG_CAPTURED;
        o->player_bits = 1;
        s.host.Frame();
        CHECK_EQ(Args(s.host.CallsNamed("AddScore")), "(1,1000)");
        CHECK_EQ(Args(s.host.CallsNamed("CountKill")), "(1,1)");
        CHECK_EQ(CallsIn(s.host, "StartCapture", 2).size(), 1u);
        CHECK_EQ(Args(CallsIn(s.host, "StepCapturedModel", 2)),
                 "(-1," + std::to_string(s.H("sub01.3d0")) + ")");
        CHECK_EQ(o->state, 1);
        CHECK_EQ(ItemsIn(s.host, 2).size(), 0u);
        // Captured for good: later marks change nothing.
        KillEventByte(o) |= 0x10;
        o->player_bits = 2;
        o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
        s.host.Frame();
        CHECK_EQ(o->type, T_SUBMARINE);
        CHECK_EQ(s.host.CallsNamed("AddScore").size(), 1u);
        CHECK_EQ(s.host.CallsNamed("StartCapture").size(), 1u);
        CHECK_EQ(CallsIn(s.host, "StepCapturedModel", 3).size(), 1u);
    }
}
