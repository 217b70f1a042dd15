// The knight: standing, charging and patrolling, its limbs, its four draw
// items and its burst.
#include "fixture.h"

using namespace house;

namespace {

enum { STANDING = 0, WALKING = 2, CAPTURED = 4 };
// Private fields.
enum {
    SPEED = 116,
    FLASH = 128,
    LEFT_ARM = 132,
    RIGHT_ARM = 136,
    HEAD = 152,
    HEAD_PHASE = 160,
    TARGET = 164
};

LevelObject* ReadyKnight(Level& l) {
    LevelObject* o = l.PutAtPoint(kObj, L12_KNIGHT);
    l.host.QueueRandom({0, 10});  // the first wait runs out: another of 41 frames
    l.Step();
    l.host.ClearCalls();
    return o;
}

std::string Pieces(const Level& l, const LevelObject* o) {
    const std::string at = Dec(o->pos_x) + "," + Dec(o->pos_y + 120 * kUnit) + "," + Dec(o->pos_z) + ",3,";
    const std::string arm = "SpawnParticles(" + at + Dec(Piece(l.host, "KNIGHT2.3d0")) + ",0)";
    return arm + " " + arm + " SpawnParticles(" + at + Dec(Piece(l.host, "KNIGHT3.3d0")) + ",0)";
}

}  // namespace

TEST(knight_charges_a_player_within_512_units) {
    Level level;
    level.Start();
    LevelObject* o = ReadyKnight(level);
    CHECK_EQ(o->timer, 41);
    CHECK_EQ(o->hit_points, 100);
    CHECK_EQ(o->extent_x, o->extent_z);
    // Player 2 at 400 units: the first of 0..3 nearer than 512.
    level.ShowPlayer(2, 400, 0, 0);
    u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"DistanceToPlayer", "PickRouteStep"})),
             "DistanceToPlayer(0,0,0) DistanceToPlayer(0,0,1) DistanceToPlayer(0,0,2) "
             "PickRouteStep(0,2,2147483647,255,0,0) DistanceToPlayer(0,0,2)");
    CHECK_EQ(o->state, WALKING);
    CHECK_EQ(Field32(o, SPEED), 10 * kUnit);
    CHECK_EQ(Field32(o, TARGET), 2);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    // The arms swing by (512 - 400) >> 3 = 14 degrees a frame, the head's
    // phase by 7; the head nods from its sine.
    CHECK_EQ((u32)Field32(o, LEFT_ARM), 14 * ANGLE_DEGREE);
    CHECK_EQ((u32)Field32(o, RIGHT_ARM), 0u - 14 * ANGLE_DEGREE);
    CHECK_EQ((u32)Field32(o, HEAD_PHASE), 7 * ANGLE_DEGREE);
    long s = 0, c = 0;
    const std::vector<Call> sincos = level.host.CallsNamed("SinCos");
    REQUIRE(sincos.size() == 1);
    REQUIRE(sscanf(sincos[0].result_text.c_str(), "-> sin %ld, cos %ld", &s, &c) == 2 ||
            sscanf(sincos[0].result_text.c_str(), "sin %ld, cos %ld", &s, &c) == 2);
    CHECK_EQ((u32)Field32(o, HEAD), (u32)(s + 0xFFFA > 0 ? s + 0xFFFA : 0) << 12);

    // It turns toward the edge first; meanwhile it is drawn, registered and hit-tested.
    i32 turning = 0;
    while (o->yaw != o->target_yaw && turning < 30) {
        f = level.Step();
        ++turning;
        CHECK_EQ(o->edge_pos, 0);
        CHECK_EQ(level.Items(f).size(), 4u);
        CHECK_EQ(level.host.HitVolumes(f).size(), 1u);
        CHECK_EQ(level.CallsOf(f, kObj, {"FindHitterInBox"}).size(), 1u);
    }
    CHECK(turning > 1);
    level.host.SetPlayerPresent(2, false);
    level.Step();
    CHECK_EQ(o->edge_pos, 10 * kUnit);
    CHECK_EQ(o->pos_x, 10 * kUnit);
}

TEST(knight_patrols_and_turns_round_at_players_and_objects) {
    for (bool player : {true, false}) {
        Level level;
        level.Start();
        LevelObject* o = ReadyKnight(level);
        o->timer = 1;
        level.host.QueueRandom({1});
        u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"PickRouteStep"})), "PickRouteStep(0,0,2147483647,0,0,0)");
        CHECK_EQ(Field32(o, SPEED), 5 * kUnit);
        for (i32 k = 0; k < 30 && o->yaw != o->target_yaw; ++k) level.Step();
        level.Step();
        level.Step();
        CHECK_EQ(o->edge_pos, 10 * kUnit);
        // The limbs rest while it patrols.
        CHECK_EQ(Field32(o, LEFT_ARM), 0);
        if (player) {
            level.ShowPlayer(3, 15, 0, 0);
        } else {
            level.host.PutObject(120, 7, 0, 0, 0);
            level.host.Script("FindObjectInBox", {120});
        }
        f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, kObj, {"HitPlayer", "KnockPlayer"})),
                 player ? "HitPlayer(3,-327680) KnockPlayer(3,2,-8192)" : "");
        // Back where the frame began, the edge walked the other way.
        CHECK_EQ(o->pos_x, 10 * kUnit);
        CHECK_EQ(o->edge_pos, 990 * kUnit);
        CHECK_EQ(o->point_to, 0);
        CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    }
}

TEST(knight_draws_body_arms_and_head) {
    Level level;
    level.host.SetSentinelFill(true);
    level.Start();
    LevelObject* o = ReadyKnight(level);
    SetField32(o, FLASH, 2);
    // Limbs away from rest: they turn back 12 degrees a frame.
    SetField32(o, LEFT_ARM, 0x20000000);
    SetField32(o, RIGHT_ARM, (i32)0xE0000000u);
    SetField32(o, HEAD, 0x20000000);
    u32 f = level.Step();
    const std::vector<DrawItem> items = level.Items(f);
    REQUIRE(items.size() == 4);
    CHECK_EQ(items[0].model, level.Handle("KNIGHT1.3d0"));
    CHECK_EQ(items[0].render_mode, 2);
    CHECK_EQ(items[0].scale_y, 0x10000 - o->wobble);
    struct Limb {
        const char* model;
        i32 x, y;
        i32 pitch;
    };
    const Limb limbs[3] = {{"KNIGHT2.3d0", 50, 120, (i32)((u32)Field32(o, LEFT_ARM) + ANGLE_HALF)},
                           {"KNIGHT2.3d0", -50, 120, (i32)((u32)Field32(o, RIGHT_ARM) + ANGLE_HALF)},
                           {"KNIGHT3.3d0", 0, 125, Field32(o, HEAD)}};
    CHECK_EQ((u32)Field32(o, LEFT_ARM), 0x20000000u - 12 * ANGLE_DEGREE);
    for (i32 k = 0; k < 3; ++k) {
        const DrawItem& d = items[1 + k];
        CHECK_EQ(d.model, level.Handle(limbs[k].model));
        CHECK_EQ(d.pos_x, limbs[k].x * kUnit);
        CHECK_EQ(d.pos_y, limbs[k].y * kUnit);
        CHECK_EQ(d.pos_z, 0);
        CHECK_EQ(d.aux_mode, 1);
        CHECK_EQ(d.pitch, limbs[k].pitch);
        CHECK_EQ(d.render_mode, 2);
        // Relative items carry nothing more.
        CHECK_EQ(d.yaw, (i32)0xA5A5A5A5);
        CHECK_EQ(d.scale_x, (i32)0xA5A5A5A5);
    }
    for (const DrawItem& d : items) CHECK_EQ(d.draw_flags, DRAW_FLASH);
    CHECK_EQ(Field32(o, FLASH), 1);  // once for the four
    // Two items only (after the level model's): the rest skipped, the flash
    // not counted down.
    level.host.SetDrawItemCap(3);
    f = level.Step();
    CHECK_EQ(level.Items(f).size(), 2u);
    CHECK_EQ(Field32(o, FLASH), 1);
}

TEST(knight_bursts_throwing_its_limbs) {
    // Shot dead (100 hit points, then below 0): 10 + 990 and a kill; the
    // burst comes in its next frame.
    Level level;
    level.Start();
    LevelObject* o = ReadyKnight(level);
    level.Shoot(0, 101);
    u32 f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, kObj, {"AddScore", "CountKill", "SpawnParticles"})),
             "AddScore(0,10) SpawnParticles(0,0,0,3,1,65536) AddScore(0,990) CountKill(0,1)");
    CHECK_EQ(o->status, STATUS_DESTROY);
    f = level.Step();
    std::vector<std::string> want(32, "SpawnParticles(0," + Dec(100 * kUnit) + ",0,3,1,140000)");
    want.push_back(Pieces(level, o));
    want.push_back("PlaySound(" + Dec(level.Handle("AUDIO\\SPOOKY\\L10L11\\KNEXPLO.WAV")) + ",0,0,0,0)");
    want.push_back("FreeObject(-1)");
    CHECK_EQ(Joined(level.CallsOf(f, kObj)), Joined(want));
    CHECK_EQ(level.host.Score(0), 1000);

    // A kill mark credits 1000 to every marked player and bursts at once.
    Level marked;
    marked.Start();
    LevelObject* m = ReadyKnight(marked);
    testlib::MarkKilled(m, 0x0A);  // players 1 and 3
    f = marked.Step();
    CHECK_EQ(Joined(marked.CallsOf(f, kObj, {"AddScore", "CountKill", "FreeObject"})),
             "AddScore(1,1000) CountKill(1,1) AddScore(3,1000) CountKill(3,1) FreeObject(-1)");

    // Captured: 1000 for byte 62's player, the limbs thrown, then the host's.
    Level captured;
    captured.Start();
    LevelObject* c = ReadyKnight(captured);
    testlib::MarkCaptured(c, 2);
    f = captured.Step();
    const std::string step = "StepCapturedModel(-1," + Dec(captured.Handle("KNIGHT1.3d0")) + ")";
    CHECK_EQ(Joined(captured.CallsOf(f, kObj)),
             "AddScore(2,1000) CountKill(2,1) " + Pieces(captured, c) + " StartCapture(-1) " + step);
    c->flags |= FLAG_DESTROY;
    testlib::MarkKilled(c, 0x0F);
    f = captured.Step();
    CHECK_EQ(Joined(captured.CallsOf(f, kObj)), step);
    CHECK_EQ(c->state, CAPTURED);
}

TEST(knight_pieces_add_the_piece_bit_to_the_handle) {
    // The thrown pieces are handle + 0x80000000, wrapping: a limb model that
    // failed to load (-1) is thrown as 0x7FFFFFFF.
    Level level;
    level.host.SetLoadFails("KNIGHT2.3d0");
    level.host.SetLoadFails("KNIGHT3.3d0");
    level.Start();
    LevelObject* o = ReadyKnight(level);
    o->flags |= FLAG_DESTROY;
    const u32 f = level.Step();
    const std::vector<std::string> calls = level.CallsOf(f, kObj, {"SpawnParticles"});
    REQUIRE(calls.size() == 35u);
    const std::string piece = "SpawnParticles(0," + Dec(120 * kUnit) + ",0,3,2147483647,0)";
    CHECK_EQ(Joined({calls[32], calls[33], calls[34]}), Joined({piece, piece, piece}));
}
