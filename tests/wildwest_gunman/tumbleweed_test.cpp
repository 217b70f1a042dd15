// The tumbleweed (roll, turning, bumps, shots, kill marks, capture) and the tower.
#include "fixture.h"

using namespace gunman;

namespace {

// The test's own view of the object's type_data, which must match the layout the tumbleweed module
// uses. A field moved there would make these reads return other bytes without a build error here.
struct TumbleData {
    i32 speed;
    u16 branch;
    i16 branch_count;
    i32 pad;
    u32 angle;
    i32 flash;
};
TumbleData* Data(LevelObject* o) { return reinterpret_cast<TumbleData*>(o->type_data); }

// Timer 100, speed 2 (10 units a frame), branch count 1, branch 1.
const std::vector<i32> kGait2 = {100, 2, 0, 1};
const i32 kRide = 52 * kUnit;

}  // namespace

// Three levels cover a plain roll, the end of an edge and a speed of 0. Each queues the random
// numbers that the first frame consumes, in the order of kGait2, so another random draw in the
// setup would shift the values.
TEST(tumbleweed_rolls_52_units_above_the_route_turning_its_pitch) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_TUMBLEWEED, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    CHECK_EQ(o->hit_points, 25);
    CHECK_EQ(Data(o)->speed, 2);
    CHECK_EQ(Data(o)->branch, 1);
    CHECK_EQ(o->timer, 100);
    CHECK_EQ(o->pos_x, 510 * kUnit);
    CHECK_EQ(o->pos_y, kRide);
    // The pitch starts at one degree and loses 5 degrees (0x38E38E0) per unit of speed each frame.
    // At speed 2 that is 1 - 10 = -9 degrees, which wraps in unsigned arithmetic.
    const u32 angle = ANGLE_DEGREE - 2 * 0x38E38E0u;
    CHECK_EQ(o->pitch, (i32)angle);
    // The searches are made at route height 0, not at the 52 units where the model rides. The hit
    // volume below is at route height too.
    const std::string box = Dec(510 * kUnit) + ",0,0,10,10,10";
    CHECK_EQ(Tokens(level.host, 1, {"FindPlayerInBox", "FindObjectInBox", "FindHitterInBox"}),
             "FindPlayerInBox(" + box + "," + Dec(ANGLE_QUARTER) + ") FindObjectInBox(" + box +
                 ",-1) FindHitterInBox(" + box + ")");
    REQUIRE(level.host.HitVolumes(1).size() == 1u);
    CHECK_EQ(level.host.HitVolumes(1)[0].pos_y, 0);
    const DrawItem& d = level.host.DrawItems(1).back();
    CHECK_EQ(d.model, level.Handle("tumble.3d0"));
    CHECK_EQ(d.pos_y, kRide);
    CHECK_EQ(d.pitch, -(i32)angle);
    CHECK_EQ(d.render_mode, 0);
    level.Run(1);
    CHECK_EQ(o->pitch, (i32)(angle - 2 * 0x38E38E0u));

    // At the end of its edge it takes a new one from the route point, the
    // overshoot dropped.
    Level on;
    on.Start();
    // 995 plus 10 would be 1005 on an edge that ends at 1000, so the object must stand at 1000
    // with edge_pos 0 and not carry the 5 over.
    LevelObject* n = on.PutOnEdge(100, T_TUMBLEWEED, 995);
    on.host.QueueRandom(kGait2);
    on.Run(1);
    CHECK_EQ(Tokens(on.host, 1, {"PickRouteStep"}),
             "PickRouteStep(1,1,2147483647,63,1," + Dec(ANGLE_QUARTER) + ")");
    CHECK_EQ(n->point_from, 1);
    CHECK_EQ(n->edge_pos, 0);
    CHECK_EQ(n->pos_x, 1000 * kUnit);
    CHECK_EQ(n->pos_y, kRide);

    // Speed 0: the countdown is halved and it stands.
    Level still;
    still.Start();
    LevelObject* s = still.PutOnEdge(100, T_TUMBLEWEED, 500);
    // 101 halves to 50 in whole numbers, and two countdown steps within the three frames leave 48.
    still.host.QueueRandom({101, 0, 0, 1});
    still.Run(3);
    CHECK_EQ(s->timer, 48);
    CHECK_EQ(s->pos_x, 500 * kUnit);
    CHECK_EQ(s->pitch, (i32)ANGLE_DEGREE);
}

// The target heading is half a turn away from the current one, so the frame is spent turning on
// the spot. The shot must still land, taking the 25 hit points to 20.
TEST(tumbleweed_turning_meets_no_players_or_objects_but_takes_shots) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_TUMBLEWEED, 500);
    o->target_yaw = ANGLE_QUARTER + ANGLE_HALF;
    level.host.QueueRandom(kGait2);
    level.Shoot(0, 5);
    level.Run(1);
    // Counts cannot be negative, so a sum of 0 shows that neither search was made.
    CHECK_EQ(CountIn(level.host, 1, "FindPlayerInBox") + CountIn(level.host, 1, "FindObjectInBox"), 0);
    CHECK_EQ(o->hit_points, 20);
    CHECK_EQ(o->pos_x, 500 * kUnit);
    CHECK_EQ(o->pos_y, kRide);
    CHECK(o->yaw != ANGLE_QUARTER);
}

// Player 1 is found by the box search and player 3 through player_bits, as 0x8 is bit 3. Both lose
// the same health amount, but the knock for the second kind is 256 times as strong (2097152
// against 8192).
TEST(tumbleweed_bumps_players_in_its_box_and_in_its_bits_with_two_strengths) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_TUMBLEWEED, 500);
    level.host.QueueRandom(kGait2);
    level.host.Script("FindPlayerInBox", {1});
    o->player_bits = 0x8;
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 1, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(1,-65536) KnockPlayer(1,2,-8192) HitPlayer(3,-65536) KnockPlayer(3,2,-2097152)");
    CHECK_EQ(o->pos_x, 500 * kUnit);  // back where it stood, turned back
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->player_bits, 0);

    // The random number after the gait decides what a blocked tumbleweed does: 0 stops it with its
    // heading kept, 3 sends it back at its old speed. In both cases the step to 510 is undone.
    for (i32 r : {0, 3}) {
        Level blocked;
        blocked.Start();
        LevelObject* t = blocked.PutOnEdge(100, T_TUMBLEWEED, 500);
        blocked.host.PutObject(120, T_TOWER, 5000, 0, 0);
        std::vector<i32> randoms = kGait2;
        randoms.push_back(r);
        blocked.host.QueueRandom(randoms);
        // The tower stands far outside the search box, so it is this scripted answer that makes it
        // an obstacle.
        blocked.host.Script("FindObjectInBox", {120});
        blocked.Run(1);
        CHECK_EQ(t->pos_x, 500 * kUnit);
        CHECK_EQ(Data(t)->speed, r == 0 ? 0 : 2);
        CHECK_EQ(t->target_yaw, r == 0 ? ANGLE_QUARTER : ANGLE_QUARTER + ANGLE_HALF);
    }
}

// Three ways to end a tumbleweed: shots, which burst it one frame after the kill; kill marks,
// which free it in the frame they are scored; and capture, which pays double.
TEST(tumbleweed_shots_kill_marks_and_capture) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_TUMBLEWEED, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // Exactly the 25 hit points, to show that reaching 0 does not kill. The 1-point shot after it
    // does.
    level.Shoot(2, 25);
    level.Run(1);
    const std::string at = Dec(o->pos_x) + ",0,0";
    CHECK_EQ(Tokens(level.host, 2, {"PlaySound", "AddScore", "SpawnParticles"}),
             "PlaySound(" + Dec(level.NthHandle("AUDIO\\WILDWEST\\SIDHIT.WAV")) + ",0," + Dec(o->pos_x) +
                 "," + Dec(kRide) + ",0) AddScore(2,1) SpawnParticles(" + at + ",3,6,32768)");
    CHECK_EQ(o->hit_points, 0);  // still rolls
    CHECK_EQ(level.host.DrawItems(2).back().draw_flags, DRAW_FLASH);
    level.Shoot(2, 1);
    level.Run(1);
    // AddHitVolume is in the filter so that the comparison also proves the killed tumbleweed
    // registers no volume in this frame.
    CHECK_EQ(Tokens(level.host, 3, {"PlaySound", "AddScore", "CountKill", "AddHitVolume"}),
             "AddScore(2,511) CountKill(2,1)");
    CHECK_EQ(level.host.DrawItems(3).size(), 1u);  // not drawn
    // Saved before the next frame, which frees the object.
    const i32 x = o->pos_x;
    level.Run(1);
    // The burst is centred 60 units above the route.
    const std::string burst = "SpawnParticles(" + Dec(x) + "," + Dec(60 * kUnit) + ",0,3,11,65536)";
    CHECK_EQ(CountIn(level.host, 4, "SpawnParticles"), 16);
    // Only the first of the 16 identical-looking calls is compared in full; the count above covers
    // how many there are.
    CHECK_EQ(Tokens(level.host, 4, {"SpawnParticles"}).substr(0, burst.size()), burst);
    // The sound is placed at 112 units, the burst's 60 plus the ride height of 52.
    CHECK_EQ(Tokens(level.host, 4, {"PlaySound", "FreeObject"}),
             "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\EXPLO1.WAV")) + ",0," + Dec(x) + "," +
                 Dec(112 * kUnit) + ",0) FreeObject(-1)");
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.Score(2), 512);

    Level marked;
    marked.Start();
    LevelObject* m = marked.PutOnEdge(100, T_TUMBLEWEED, 500);
    marked.host.QueueRandom(kGait2);
    marked.Run(1);
    // Bits 0 and 1 name two players, and each gets the full 511 rather than a share.
    MarkKill(m, 0x3);
    marked.Run(1);
    CHECK_EQ(Tokens(marked.host, 2, {"AddScore", "CountKill", "FreeObject"}),
             "AddScore(0,511) CountKill(0,1) AddScore(1,511) CountKill(1,1) FreeObject(-1)");

    Level caught;
    caught.Start();
    LevelObject* c = caught.PutOnEdge(100, T_TUMBLEWEED, 500);
    caught.host.QueueRandom(kGait2);
    caught.Run(1);
    MarkCapture(c, 1);
    caught.Run(1);
    // 1022 is twice the 511 of a kill, paid to the capturing player 1 alone.
    CHECK_EQ(Tokens(caught.host, 2, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
             "AddScore(1,1022) CountKill(1,1) StartCapture(-1) StepCapturedModel(-1," +
                 Dec(caught.Handle("tumble.3d0")) + ")");
}

TEST(tower_is_drawn_with_its_sort_key_and_frees_itself_without_a_model) {
    Level level;
    // Fields of a draw item that the tower leaves unwritten then show the fill pattern, which is
    // how the draw_flags check below can tell.
    level.host.SetSentinelFill(true);
    level.Start();
    LevelObject* o = level.Put(100, T_TOWER, 7, 9);
    o->yaw = 0x100;
    level.Run(2);
    const DrawItem& d = level.host.DrawItems(2).back();
    CHECK_EQ(d.sort_key, 0x40000080u);
    CHECK_EQ(d.model, level.Handle("tower1.3d0"));
    CHECK_EQ(d.pos_x, 7 * kUnit);
    CHECK_EQ(d.pos_z, 9 * kUnit);
    CHECK_EQ(d.render_mode, 0);
    CHECK_EQ(d.yaw, 0x100);
    CHECK_EQ(d.scale_x + d.scale_y + d.scale_z, 3 * kUnit);
    CHECK_EQ(d.draw_flags, 0xA5A5A5A5u);  // not written
    // The box is fitted in the first frame only.
    CHECK_EQ(CountIn(level.host, 1, "FitBoxToModel"), 1);
    CHECK_EQ(CountIn(level.host, 2, "FitBoxToModel"), 0);
    CHECK_EQ(level.host.HitVolumes(2).size(), 0u);

    Level missing;
    // With no model to show, the tower must free itself in its first frame, leaving type 0.
    missing.host.SetLoadFails("tower1.3d0");
    missing.Start();
    LevelObject* m = missing.Put(100, T_TOWER);
    missing.Run(1);
    CHECK_EQ(m->type, 0);
}
