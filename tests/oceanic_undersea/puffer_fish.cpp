// Puffer fish: blowing up and deflating with bubbles, the level-05 build that
// never inflates, bumping players, hits, death and capture.
#include "fixture.h"

using namespace undersea;

namespace {

const std::string kAudio = "AUDIO\\OCEANIC\\";
enum { FISH = 100, GREEN = 5, PINK = 11, ORANGE = 12 };
enum { INFLATION = 128, SPEED = 116, SWELL = 136 };

// Random values of the first frame's timer expiry: timer 10, the speed draw,
// a new branch choice (count 1, branch 0).
std::vector<i32> FirstFrame(i32 speed_draw) { return {9, speed_draw, 0, 0}; }

// The position is read when this is called, so the text matches a sound only if the object stands
// where it stood when the sound was played.
std::string Play(const Host& host, const std::string& sound, const LevelObject* o) {
    return "PlaySound(" + Dec(H(host, kAudio + sound)) + ",0," + Dec(o->pos_x) + "," + Dec(o->pos_y) + "," +
           Dec(o->pos_z) + ")";
}

}  // namespace

// Follows one fish through a whole cycle: state 1 while it blows up, 2 while it drifts back and
// deflates, 3 while it recovers and 0 once it is swimming again. The queued random values are used
// in order, so a step that draws one more or one fewer shifts every later choice.
TEST(puffer_blows_up_drifts_back_and_deflates_with_bubbles) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(FISH, GREEN);
    // Positions are 16.16 fixed point, so this is 500 units along an edge 1000 units long.
    o->edge_pos = 500 << 16;  // half way along edge 0
    o->pos_x = 500 << 16;
    std::vector<i32> random = FirstFrame(2);  // speed 3: blow up
    random.push_back(0);                      // frame 18: a bubble (Random & 7 == 0)
    random.push_back(1);                      // its speed: 2 tens
    l.host.QueueRandom(random);
    l.host.Frame();
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Field32(o, SPEED), 7);
    CHECK_EQ(Field32(o, INFLATION), 4056);
    CHECK_EQ(Joined(l.host, 1, "PlaySound"), Play(l.host, "PUFINF1.WAV", o));
    // Drawn larger by the inflation, less the wobble (512 after one step).
    std::vector<DrawItem> items = l.ItemsOf(1, "pufferg0.3d0");
    REQUIRE(items.size() == 1u);
    // 65536 + 4056 - 512 = 69080, slightly above the normal scale of 65536.
    CHECK_EQ(items[0].scale_x, 0x10000 + 4056 - 512);
    CHECK_EQ(items[0].render_mode, 2);
    // After 16 frames the inflation is 16 x 4056 = 64896, still short of 65536, so the state must
    // not have changed yet.
    for (i32 f = 2; f <= 16; ++f) l.host.Frame();
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->pos_x, 500 << 16);  // blowing up, it does not move
    CHECK_EQ(Joined(l.host, 16, "PlaySound"), "");
    // Built before the frame runs because the fish moves 14 units in frame 17, and the sound is
    // expected at the place it had before that move.
    const std::string deflate = Play(l.host, "PUFDEF1.WAV", o);
    l.host.Frame();  // frame 17: 17 x 4056 >= 1.0; turned round, it drifts back at once
    CHECK_EQ(o->state, 2);
    CHECK_EQ(Field32(o, INFLATION), 17 * 4056);
    CHECK_EQ(Joined(l.host, 17, "PlaySound"), deflate);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    // Turning round swaps the end points, and edge_pos is then measured from the other end: 1000 -
    // 500 = 500, plus 14 for this frame's move. Seen from the old start, that is 1000 - 514 = 486,
    // the pos_x checked next.
    CHECK_EQ(o->edge_pos, 514 << 16);  // 2 x 7 units a frame
    CHECK_EQ(o->pos_x, 486 << 16);
    CHECK_EQ(o->pos_y, 17 * 0x8000);  // risen above the route
    CHECK_EQ(o->yaw, ANGLE_QUARTER);  // facing as before
    // This field holds the gap between target_yaw (three quarters) and yaw (one quarter), so the
    // fish can drift backwards without turning its body. It is back to 0 when the deflating ends.
    CHECK_EQ((u32)Field32(o, 124), ANGLE_HALF);
    l.host.Frame();  // frame 18: deflating, one bubble
    CHECK_EQ(Field32(o, INFLATION), 17 * 4056 - 512);
    std::vector<Call> spawned = l.host.CallsNamed("NewObject");
    REQUIRE(spawned.size() == 1u);
    LevelObject* b = l.Obj((i32)spawned[0].result);
    CHECK_EQ(b->type, 3);
    CHECK_EQ(b->status, 0x80000001u);
    // The bubble is placed from the fish's position before this frame's move: 486 here, while the
    // fish itself has gone on to 486 - 14 = 472 by the end of the frame.
    CHECK_EQ(b->pos_x, (486 + 20) << 16);  // 20 x sin of a quarter turn
    // The height uses the inflation after this frame's step of 512, so a bubble starts lower as
    // the fish shrinks.
    CHECK_EQ(b->pos_y, 17 * 0x8000 + 40 * (17 * 4056 - 512) + 0x50);
    CHECK_EQ(b->pos_z, 0);
    CHECK_EQ(b->vel_y, 20);
    CHECK_EQ(o->pos_x, 472 << 16);
    CHECK_EQ(o->yaw, ANGLE_QUARTER);
    // It deflates to 0 (135 steps of 512), then recovers onto its course.
    i32 f = 19;
    // The limit of 400 frames ends the loop even if the fish never leaves state 2; the frame count
    // check below then fails instead of the test hanging.
    while (o->state == 2 && f < 400) {
        l.host.Frame();
        ++f;
    }
    // f is already one past the last frame run, hence f - 1. The inflation of 68952 is not a
    // multiple of 512 (134 steps leave 344), so the last step has to stop at 0 and not go below
    // it.
    CHECK_EQ(f - 1, 18 + 135);
    CHECK_EQ(o->state, 3);
    CHECK_EQ(Field32(o, INFLATION), 0);
    CHECK_EQ((u32)Field32(o, 124), 0u);
    l.host.QueueRandom({5});  // the recovering timer: 6 frames
    l.host.Frame();
    CHECK_EQ(o->state, 0);
    CHECK_EQ(Field32(o, SPEED), 1);
    CHECK(l.host.Errors().empty());
}

TEST(puffer_bump_hurts_by_five_then_one_and_turns_round) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(FISH, GREEN);
    l.host.QueueRandom(FirstFrame(0));  // speed 1
    // Makes the box search find player 2, which is why the calls below name that player.
    l.host.Script("FindPlayerInBox", {2});
    l.host.Frame();
    // Damage is 16.16 too: -327680 is five points and -65536 is one. Both hits land in the same
    // frame.
    CHECK_EQ(Joined(l.host, 1, "HitPlayer"), "HitPlayer(2,-327680)HitPlayer(2,-65536)");
    CHECK_EQ(Joined(l.host, 1, "KnockPlayer"), "KnockPlayer(2,2,-8192)");
    // Back where it was and turned round on its edge.
    CHECK_EQ(o->pos_x, 0);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    // The fish was at the very start of its edge, so once turned round it has the full 1000 units
    // behind it on the reversed edge, and pos_x stays 0.
    CHECK_EQ(o->edge_pos, 1000 << 16);
    CHECK_EQ(o->point_to, 0);
    // A player marked in player_bits is hurt by one and knocked.
    l.host.ClearCalls();
    // Bits 0 and 3 are set, so players 0 and 3 are hurt. The bits must be cleared in the same
    // frame, or the marks would count again in the next one.
    o->player_bits = 0x09;
    l.host.Frame();
    CHECK_EQ(Joined(l.host, 2, "HitPlayer"), "HitPlayer(0,-65536)HitPlayer(3,-65536)");
    CHECK_EQ(o->player_bits, 0);
}

TEST(puffer_hits_by_damage) {
    struct Case {
        i32 damage;
        i32 hit_points;     // left
        const char* sound;  // played at the hit
        bool flash;
        i32 swell;  // in the frame's scale
    };
    // Damage 9 is the special case: the fish puffs up, loses only 2 points and does not flash. The
    // other two rows take the full damage from 25. The last leaves exactly 0, which is not yet
    // death: only a result below zero kills.
    const Case cases[] = {
        {9, 23, "PUFINF1.WAV", false, 0x2000},
        {5, 20, "PUFHIT.WAV", true, 0},
        {25, 0, "PUFHIT.WAV", true, 0},
    };
    for (const Case& c : cases) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(FISH, PINK);
        l.host.QueueRandom(FirstFrame(0));
        l.Shoot(1, c.damage);
        l.host.Frame();
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(Joined(l.host, 1, "PlaySound"), Play(l.host, c.sound, o));
        CHECK_EQ(Joined(l.host, 1, "AddScore"), "AddScore(1,1)");
        CHECK_EQ(Joined(l.host, 1, "SpawnParticles"), "SpawnParticles(" + Dec(o->pos_x) + "," +
                                                          Dec(o->pos_y) + "," + Dec(o->pos_z) + ",3," +
                                                          Dec(Debris(l.host, "pufpfr.3d0")) + ",32768)");
        std::vector<DrawItem> items = l.ItemsOf(1, "pufferp0.3d0");
        REQUIRE(items.size() == 1u);
        CHECK_EQ(items[0].draw_flags == DRAW_FLASH, c.flash);
        CHECK_EQ(items[0].scale_x, 0x10000 + c.swell - 512);
        // The swell is drawn first and reduced afterwards: the frame shows 0x2000, and 0x1E00 is
        // left for the next one.
        CHECK_EQ(Field32(o, SWELL), c.swell ? c.swell - 0x200 : 0);
        CHECK_EQ(l.host.CallsNamed("FreeObject").size(), 0u);
    }
}

TEST(puffer_shot_below_zero_dies_with_debris_next_frame) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(FISH, ORANGE);
    l.host.QueueRandom(FirstFrame(0));
    // One more than the 25 points the fish has, so the result is below zero.
    l.Shoot(3, 26);
    l.host.Frame();
    // One point for the hit and 499 for the kill add up to the 500 that a kill mark gives at once.
    CHECK_EQ(Joined(l.host, 1, "AddScore"), "AddScore(3,1)AddScore(3,499)");
    CHECK_EQ(Joined(l.host, 1, "CountKill"), "CountKill(3,1)");
    CHECK(l.ItemsOf(1, "puffero0.3d0").empty());  // no draw after the fatal hit
    CHECK(l.host.CallsNamed("AddHitVolume").empty());
    // Saved now, because the next frame frees the fish and the debris is expected at the place
    // where it was shot.
    const std::string at = Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z);
    // A kill mark on the fish already shot down scores nothing more.
    o->status_bytes[1] |= 0x10;
    o->player_bits = 0x01;
    l.host.Frame();
    CHECK(Tokens(l.host, 2, {"AddScore", "CountKill"}).empty());
    std::vector<std::string> debris = Tokens(l.host, 2, {"SpawnParticles"});
    REQUIRE(debris.size() == 20u);
    CHECK_EQ(debris[0], "SpawnParticles(" + at + ",3," + Dec(Debris(l.host, "pufofr.3d0")) + ",65536)");
    CHECK_EQ(debris[19], "SpawnParticles(" + at + ",4," + Dec(Debris(l.host, "pufosp.3d0")) + ",65536)");
    CHECK_EQ(Tokens(l.host, 2, {"PlaySound"}).size(), 1u);
    CHECK_EQ(l.host.CallsNamed("PlaySound").back().args[0], H(l.host, kAudio + "PUFEXPLO.WAV"));
    CHECK_EQ(o->type, 0);
}

TEST(puffer_kill_mark_credits_each_marked_player) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(FISH, GREEN);
    o->status_bytes[1] |= 0x10;
    // A mask with bits 0 and 2, so players 0 and 2 each get the full 500 and a kill; the score is
    // not shared. Unlike a fish that is shot, a marked one bursts and is freed in the same frame.
    o->player_bits = 0x05;
    l.host.Frame();
    CHECK_EQ(Joined(l.host, 1, "AddScore"), "AddScore(0,500)AddScore(2,500)");
    CHECK_EQ(Joined(l.host, 1, "CountKill"), "CountKill(0,1)CountKill(2,1)");
    CHECK_EQ(Tokens(l.host, 1, {"SpawnParticles"}).size(), 20u);
    CHECK_EQ(o->type, 0);
}

TEST(puffer_capture_starts_before_scoring_and_then_ignores_marks) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(FISH, GREEN);
    o->flags |= FLAG_CAPTURED;
    // Read as a mask, 3 would credit players 0 and 1; the expected AddScore(3,500) shows that a
    // captured fish reads it as an index.
    o->player_bits = 3;  // byte 62: the capturing player's index
    l.host.Frame();
    // PickRouteStep is in the filter but not in the expected list, so the comparison also proves
    // that a captured fish takes no route step.
    const std::vector<std::string> order = Tokens(
        l.host, 1, {"StartCapture", "AddScore", "CountKill", "StepCaptured", "NewDrawItem", "PickRouteStep"});
    // The scenery's draw item comes first.
    const std::vector<std::string> expected = {"NewDrawItem(0)", "StartCapture(-1)", "AddScore(3,500)",
                                               "CountKill(3,1)", "StepCaptured(-1)", "NewDrawItem(0)"};
    CHECK(order == expected);
    CHECK_EQ(o->state, 4);
    CHECK_EQ(o->flags & FLAG_CAPTURED, 0);
    // While the host carries it off, byte 62 keeps the capturing player.
    l.host.Frame();
    CHECK_EQ(o->player_bits, 3);
    // Captured: kill marks, destroy requests and capture marks change nothing.
    o->status_bytes[1] |= 0x10;
    o->player_bits = 1;
    o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
    l.host.Frame();
    // Shows that the frame really ran, since the empty list expected next would also come from a
    // frame with no calls.
    CHECK(l.host.CallsInFrame(3).size() > 0);
    CHECK(
        Tokens(l.host, 3, {"AddScore", "CountKill", "StartCapture", "FreeObject", "SpawnParticles"}).empty());
    CHECK_EQ(Tokens(l.host, 3, {"StepCaptured"}).size(), 1u);
    CHECK_EQ(l.ItemsOf(3, "pufferg0.3d0").size(), 1u);
    CHECK_EQ(o->type, GREEN);
}

TEST(boxes_come_from_one_model_with_a_square_footprint) {
    struct Case {
        i32 type;
        const char* sized_by;
        bool hit_volume;
    };
    const Case cases[] = {
        {GREEN, "pufferg0.3d0", true}, {PINK, "pufferg0.3d0", true}, {ORANGE, "pufferg0.3d0", true},
        {9, "clam01.3d0", true},       {10, "mine1.3d0", false},
    };
    for (const Case& c : cases) {
        Level l;
        // The models that must not be used get a tiny box of 3, so sizing a type by its own drawn
        // model, such as pink by pufferp0, would show up.
        for (const char* m : {"pufferp0.3d0", "puffero0.3d0", "clam02.3d0", "mine2.3d0"})
            l.host.SetModelExtents(m, 3, 3, 3);
        // The sides 30 and 20 differ on purpose: the square footprint takes 20 for both x and z,
        // and the height stays 12.
        l.host.SetModelExtents(c.sized_by, 30, 12, 20);
        l.Start();
        LevelObject* o = l.PutOnEdge(FISH, c.type);
        l.host.QueueRandom(FirstFrame(0));
        l.host.Frame();
        CHECK_EQ(o->extent_x, 20);
        CHECK_EQ(o->extent_y, 12);
        CHECK_EQ(o->extent_z, 20);
        const std::vector<HitVolume>& volumes = l.host.HitVolumes(1);
        CHECK_EQ(volumes.size(), c.hit_volume ? 1u : 0u);
        if (!volumes.empty()) {
            CHECK_EQ(volumes[0].extent_x, 20);
            CHECK_EQ(volumes[0].pos_x, o->pos_x);
            CHECK(volumes[0].owner == o);
        }
    }
}

TEST(no_hit_volume_means_death_without_score) {
    struct Case {
        i32 type;
        u32 debris;
        const char* sound;
    };
    const Case cases[] = {{GREEN, 20, "PUFEXPLO.WAV"}, {9, 10, "CLAMBLOW.WAV"}};
    for (const Case& c : cases) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(FISH, c.type);
        l.host.QueueRandom(FirstFrame(0));
        // Makes the hit volume request of the first frame fail. The object is only marked with
        // FLAG_DESTROY in that frame; debris, sound and freeing follow in the next.
        l.host.SetHitVolumeFailAt(1);
        l.host.Frame();
        CHECK_EQ(o->flags & FLAG_DESTROY, FLAG_DESTROY);
        l.host.SetHitVolumeFailAt(0);
        l.host.Frame();
        CHECK_EQ(Tokens(l.host, 2, {"SpawnParticles"}).size(), c.debris);
        CHECK_EQ(l.host.CallsNamed("PlaySound").back().args[0], H(l.host, kAudio + c.sound));
        // No player caused this death, so neither frame may add a score.
        CHECK(l.host.CallsNamed("AddScore").empty());
        CHECK_EQ(o->type, 0);
    }
}
