// The pop gun and its cork: roaming, turning, the firing sector, a missing
// cork, shots and marks; the cork's flight and hit.
#include "fixture.h"

using namespace fair;

namespace {

// Byte offsets into the object for Word and SetWord, not indexes of words.
enum { kGunSpeed = 116, kBranch = 120, kRunsLeft = 124, kCooldown = 128, kGunFlash = 136 };

// A gun at the start of a route along +x (points 200 units apart, the second
// `rise` units up), facing along it; its first update draws roaming for 100
// frames at 15 units a frame on branch 1.
LevelObject* StartGun(Level& level, i32 rise = 0) {
    // The first edge is set to 200 whatever the rise, so the sums along it stay the same for a
    // climbing gun: 13 steps of 15 reach 195 and the 14th passes the end.
    standin::RouteDesc route = testlib::StraightRoute(5, 200);
    route.points[1].y = rise;
    route.edges[0].length = 200;
    level.host.SetRoute(route);
    level.StartBare();
    // Far-off players keep the gun from firing unless a test moves one into range.
    level.PlayersAway();
    LevelObject* o = level.Put(T_GUN, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 1;
    o->edge_id = 0;
    // The object holds its edge length as 16.16, while the route above takes whole units.
    o->edge_len = Fix(200);
    // With yaw and target equal the gun moves from its first frame; any difference would make it
    // turn on the spot first.
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    // The first update takes four random numbers; these give a timer of 100, a speed of 15, 3 runs
    // left and branch 1.
    level.host.QueueRandom({99, 5, 2, 1});
    return o;
}

}  // namespace

TEST(gun_roams_along_its_route_taking_its_branch_at_edge_ends) {
    Level level;
    LevelObject* o = StartGun(level, 100);
    level.Run(1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->timer, 100);
    CHECK_EQ(Word(o, kGunSpeed), 15);
    CHECK_EQ(Word(o, kRunsLeft), 3);
    CHECK_EQ(Word(o, kBranch), 1);
    // The cooldown is set to 20 and counted down later in the same frame, so a frame that runs to
    // its end leaves 19.
    CHECK_EQ(Word(o, kCooldown), 19);
    CHECK_EQ(o->edge_pos, Fix(15));
    // Climbing: the climb is turned toward in roll, the pitch stays 0.
    CHECK(o->target_pitch > 0);
    CHECK_EQ(o->pitch, 0);
    const std::vector<Call> turns = level.LastCalls("TurnAngle");
    REQUIRE(turns.size() == 1);
    CHECK(Words(turns[0]) == Args({0, o->target_pitch, 2}));
    CHECK_EQ((i64)o->roll, (i64)(i32)turns[0].result);
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 2);
    CHECK_EQ(d[0].model, level.Handle("pops2.3d0"));
    CHECK(d[0].roll == o->roll && d[0].scale_x == 0x10000 - 0x200 && d[0].render_mode == 0);
    CHECK_EQ(d[1].model, level.Handle("dobcor.3d0"));
    // The cork in the barrel is still drawn when scaled down to nothing, so a gun gives two draw
    // items here as well.
    CHECK(d[1].pos_x == o->pos_x && d[1].scale_x == 0 && d[1].scale_y == 0 && d[1].scale_z == 0);
    CHECK_EQ(level.host.HitVolumes(1).size(), 1u);

    level.Run(12);
    CHECK_EQ(o->edge_pos, Fix(13 * 15));
    CHECK_EQ(o->point_to, 1);
    // The 14th step would reach 210. The 10 units past the end are dropped and not carried over,
    // which puts the gun right on point 1.
    level.Run(1);  // past the end: the edge restarts at 0
    const std::vector<Call> picks = level.LastCalls("PickRouteStep");
    REQUIRE(picks.size() == 1);
    CHECK(Words(picks[0]) == Args({1, 1, 0x7FFFFFFF, 120, 0, (i32)ANGLE_QUARTER}));
    CHECK(o->point_from == 1 && o->point_to == 2 && o->edge_pos == 0);
    CHECK(o->pos_x == Fix(200) && o->pos_y == Fix(100));
}

TEST(gun_turning_toward_its_edge_stays_put_and_cannot_be_hit_or_touched) {
    Level level;
    LevelObject* o = StartGun(level);
    o->yaw = 0;
    level.host.SetDefault("FindHitterInBox", 0);
    level.Run(1);
    // Neither FindPlayerInBox nor FindHitterInBox is among the calls: while the gun turns it asks
    // for no contact at all, yet it still adds its hit volume and draws itself.
    CHECK_EQ(Names(level.LastCalls()),
             "FitBoxToModel Random Random Random Random TurnAngle GetEdgePoint TurnAngle AddHitVolume "
             "NewDrawItem NewDrawItem");
    CHECK(o->yaw != 0 && o->yaw != ANGLE_QUARTER);
    CHECK(o->edge_pos == 0 && o->pos_x == 0);
    while (o->yaw != o->target_yaw && level.Frame() < 40) level.Run(1);
    // The frame that completes the turn does not move the gun; the first step comes one frame
    // later.
    CHECK_EQ(o->edge_pos, 0);
    level.Run(1);
    CHECK_EQ(o->edge_pos, Fix(15));
    CHECK_EQ(level.LastCalls("FindHitterInBox").size(), 1u);
}

TEST(gun_fires_one_cork_at_players_in_the_sector_it_faces_within_range) {
    // Bearings are compared by 1/256 of a turn, about 1.4 degrees, and +x is step 64. An offset of
    // z -5 at 500 units is 90.6 degrees, still step 64; z 5 is 89.4, step 63; z -30 is 93.4, step
    // 66.
    struct Case {
        i32 dx, dz;  // player 0 from the gun (facing +x)
        bool fires;
    } cases[] = {
        {500, 0, true},  {500, -5, true},  // just past the facing: the same 1/256 turn
        {500, 5, false}, {500, -30, false}, {2048, 0, true}, {2049, 0, false},  // 2049.0 is out of range
    };
    for (const Case& c : cases) {
        // A new level for each case, so no cooldown, cork or player position carries over.
        Level level;
        LevelObject* o = StartGun(level);
        level.Run(1);
        // The first update left 19 here; at 0 the gun may fire on its next frame.
        SetWord(o, kCooldown, 0);
        level.MovePlayer(0, 15 + c.dx, 0, c.dz);  // the gun aims from x 15, before this frame's step
        level.MovePlayer(2, 15 + c.dx, 0, c.dz);  // a second player there gives no second cork
        const i32 x = o->pos_x;
        level.Run(1);
        // All four bearings are asked for even when an early player already draws the shot.
        CHECK_EQ(level.LastCalls("GetPlayerBearing").size(), 4u);
        CHECK_EQ(level.LastCalls("NewObject").size(), c.fires ? 1u : 0u);
        // A shot reloads 20 and counts to 19. Without one the countdown simply goes on below zero,
        // so the gun stays ready.
        CHECK_EQ(Word(o, kCooldown), c.fires ? 19 : -1);
        if (!c.fires) continue;
        // The cork lands in the record that StartBare emptied, just before the gun's own.
        const LevelObject* cork = level.host.Object(68);
        CHECK_EQ(cork->type, T_CORK);
        CHECK(cork->pos_x == x && cork->yaw == ANGLE_QUARTER && cork->status == STATUS_FRESH);
        const std::vector<Call> pops = level.LastCalls("PlaySound");
        REQUIRE(pops.size() == 1);
        CHECK(Words(pops[0]) == Args({level.Handle("AUDIO\\FunFair\\POP.WAV"), 0, x, 0, 0}));
    }
}

TEST(gun_without_an_object_for_its_cork_ends_its_frame) {
    Level level;
    LevelObject* o = StartGun(level);
    level.Run(1);
    SetWord(o, kCooldown, 0);
    level.MovePlayer(1, 600, 0, 0);
    level.host.SetObjectLimit(0);
    const i32 x = o->pos_x;
    level.Run(1);
    CHECK_EQ(Names(level.LastCalls()),
             "GetPlayerBearing GetPlayerBearing GetPlayerBearing GetPlayerBearing NewObject");
    // The reload to 20 comes before the request for an object and the count down after it. Ending
    // the frame in between leaves 20, and the gun neither moves nor draws.
    CHECK_EQ(Word(o, kCooldown), 20);
    CHECK_EQ(o->pos_x, x);
    CHECK_EQ(level.LastDraws().size(), 0u);
}

TEST(gun_bumping_a_player_turns_back_from_where_it_was) {
    Level level;
    LevelObject* o = StartGun(level);
    level.Run(1);
    level.host.Script("FindPlayerInBox", {3});
    // Two different players take part: the box test reports player 3, while this bit stands for
    // player 1. The hit goes to the first and the knock to the second, and the bits are then
    // cleared.
    o->player_bits = 0x2;
    level.Run(1);
    CHECK(o->pos_x == Fix(15) && o->pos_y == 0 && o->pos_z == 0);
    // The gun stays at x 15, but its ends are swapped, so the same spot is now 185 units along the
    // edge, measured from point 1.
    CHECK_EQ(o->edge_pos, Fix(200 - 15));
    CHECK(o->point_from == 1 && o->point_to == 0);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK(Words(level.LastCalls("HitPlayer")[0]) == Args({3, -0xA0000}));
    CHECK(Words(level.LastCalls("KnockPlayer")[0]) == Args({1, 2, -0x2000}));
    CHECK_EQ(o->player_bits, 0);
}

TEST(gun_shots_and_the_burst_after_a_kill_or_a_missing_hit_volume) {
    {
        Level level;
        LevelObject* o = StartGun(level);
        level.Run(1);
        LevelObject* shot = level.host.AddShot(1, 10, 0, 0, 0);
        level.host.Script("FindHitterInBox", {level.host.IndexOf(shot)});
        level.Run(1);
        // Exactly 0 is still alive; it takes the next shot, of 1, to bring the gun below zero.
        CHECK_EQ(o->hit_points, 0);
        CHECK_EQ(shot->type, 0);
        CHECK_EQ(level.LastDraws()[0].draw_flags, (u32)DRAW_FLASH);
        shot = level.host.AddShot(1, 1, 0, 0, 0);
        level.host.Script("FindHitterInBox", {level.host.IndexOf(shot)});
        level.Run(1);
        CHECK_EQ(shot->type, 1000);  // the killing shot flies on
        // Each hit scores 1, and the kill adds 999 on top of the last one.
        CHECK(Words(level.LastCalls("AddScore")[1]) == Args({1, 999}));
        CHECK_EQ(level.LastCalls("AddHitVolume").size(), 0u);
        CHECK_EQ(level.LastDraws().size(), 0u);
        level.Run(1);
        CHECK_EQ(level.LastCalls("SpawnParticles").size(), 20u);
        CHECK_EQ(o->type, 0);
        CHECK_EQ(level.host.Score(1), 1 + 1 + 999);
    }
    {
        Level level;
        LevelObject* o = StartGun(level);
        // With no room for its hit volume the gun asks for its own destruction, which is carried
        // out on the next frame.
        level.host.SetHitVolumeCap(0);
        level.Run(1);
        CHECK((o->flags & FLAG_DESTROY) != 0);
        level.Run(1);
        CHECK_EQ(o->type, 0);
    }
}

TEST(gun_kill_mark_and_capture) {
    {
        Level level;
        LevelObject* o = StartGun(level);
        level.Run(1);
        // The bits 0x6 name players 1 and 2. Each is credited with the full 1000; it is not
        // shared.
        MarkKilled(o, 0x6);
        level.Run(1);
        CHECK(level.host.Score(1) == 1000 && level.host.Score(2) == 1000 && level.host.Kills(2) == 1);
        CHECK_EQ(o->type, 0);
    }
    {
        Level level;
        LevelObject* o = StartGun(level);
        level.Run(1);
        MarkCaptured(o, 2);
        level.Run(1);
        CHECK_EQ(Names(level.LastCalls()), "AddScore CountKill StartCapture StepCapturedModel");
        CHECK_EQ(Words(level.LastCalls("StepCapturedModel")[0])[1], level.Handle("pops2.3d0"));
        // Once captured, the gun only steps its captured model. A kill mark and a destroy request
        // together must not score, burst or free it.
        MarkKilled(o, 0x1);
        o->flags |= FLAG_DESTROY;
        level.Run(1);
        CHECK_EQ(Names(level.LastCalls()), "StepCapturedModel");
        CHECK_EQ(o->state, 3);
    }
}

TEST(cork_flies_3500_units_along_its_heading) {
    Level level;
    level.StartBare();
    level.PlayersAway();
    LevelObject* o = level.Put(T_CORK, 0, 100, 0);
    o->yaw = ANGLE_QUARTER;
    level.Run(1);
    CHECK(o->pos_x == Fix(30) && o->pos_y == Fix(100) && o->pos_z == 0);
    // For a cork this field counts the whole units flown, unlike the 16.16 length it holds for a
    // gun.
    CHECK_EQ(o->edge_len, 30);
    CHECK_EQ(o->targetable, 1);
    const DrawItem& d = level.LastDraws()[0];
    CHECK(d.model == level.Handle("dobcor.3d0") && d.draw_flags == DRAW_FIXED && d.render_mode == 0);
    // Shots and marks mean nothing to it; a destroy request only makes it untargetable.
    MarkKilled(o, 0x1);
    o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
    level.Run(116);
    // After 116 frames the cork has flown 3480 units, short of 3500, so it moves once more to
    // 3510. The range is tested at the start of the next frame, which therefore neither moves nor
    // draws it.
    CHECK_EQ(o->pos_x, Fix(117 * 30));
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->status & 0x00F0FF00u, 0u);  // kill bits, capture and destroy cleared
    CHECK_EQ(level.host.Score(0), 0);
    CHECK_EQ(level.host.CallsNamed("AddHitVolume").size(), 0u);
    CHECK_EQ(level.host.CallsNamed("FindHitterInBox").size(), 0u);
    CHECK_EQ(level.LastDraws().size(), 1u);
    level.Run(1);  // its 118th frame
    CHECK_EQ(Names(level.LastCalls()), "FreeObject");
    CHECK_EQ(o->type, 0);
}

TEST(cork_hurts_the_first_player_it_meets_and_is_gone) {
    Level level;
    level.StartBare();
    LevelObject* o = level.Put(T_CORK, 0, 100, 0);
    // The script decides the contact wherever the players stand: nobody on the first frame, player
    // 2 on the second.
    level.host.Script("FindPlayerInBox", {-1, 2});
    level.Run(2);
    // The cork moves before it looks for a player, and the frame of the hit ends without a draw
    // item.
    CHECK_EQ(Names(level.LastCalls()), "SinCos FindPlayerInBox HitPlayer FreeObject");
    CHECK(Words(level.LastCalls("HitPlayer")[0]) == Args({2, -0xA0000}));
    CHECK_EQ(o->type, 0);
}
