// The haunted tree's arms, shots and stump; the crow's perch, take-off,
// climb, flight, landing, turn back and death.
#include <math.h>

#include "fixture.h"

using namespace graveyard;

namespace {

enum { kTreeType = 6, kCrowType = 4 };
enum { kArmState = 116, kArmBend = 124 };
enum { kCrowHeight = 132, kCrowLift = 130, kCrowClimb = 148 };

// A tree on trigger 1 (route point 1 at x = 1000), facing +z.
LevelObject* Tree(Host& h) {
    LevelObject* t = h.PutObject(kObject, kTreeType, 0, 0, 0);
    t->point_to = 1;
    return t;
}

// A player `units` away from (1000, 0, 0) at the bearing in degrees.
void PlaceAt(Host& h, i32 p, double degrees, double units) {
    const double a = degrees * 3.14159265358979 / 180.0;
    h.MovePlayer(p, (i32)lround((1000 + units * sin(a)) * U), 0, (i32)lround(units * cos(a) * U));
}

}  // namespace

TEST(tree_arms_swing_and_strike_only_in_the_narrow_arc) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* t = Tree(h);
    PlaceAt(h, 0, 270, 100);  // arm 0's strike arc
    PlaceAt(h, 1, 245, 100);  // arm 0's reach, outside its strike arc
    PlaceAt(h, 2, 90, 100);   // arm 1's strike arc
    h.Frame();
    CHECK_EQ(t->pos_x, 1000 * U);
    CHECK_EQ(Field<i32>(t, kArmState), 1);
    CHECK_EQ(Field<i32>(t, kArmState + 4), 1);
    h.Frame();
    // The left arm moves with arm 1, the right with arm 0; each 40 and 47 units aside.
    const std::vector<DrawItem>& d = h.DrawItems(2);
    REQUIRE(d.size() == 3u);
    CHECK_EQ(d[0].model, h.HandleOf("trevil1.3d0"));
    CHECK_EQ(d[1].model, h.HandleOf("trevilla.3d0"));
    CHECK_EQ(d[1].draw_arg, 27001);
    CHECK_EQ(d[1].draw_flags, (u32)DRAW_ARG_B);
    CHECK_EQ(d[1].scale_x, 0x10000 - 11000);
    CHECK_EQ(d[1].scale_y, 0x10000);
    CHECK_EQ(d[1].pos_x, 1040 * U);
    CHECK_EQ(d[1].pos_y, 178 * U);
    CHECK_EQ(d[2].draw_arg, -27001);
    CHECK_EQ(d[2].pos_x, 953 * U);
    h.Frame();
    CHECK_EQ(h.CallCount("HitPlayer"), 0);
    h.Frame();  // third swing frame: the strike
    const std::vector<Call> hits = h.CallsNamed("HitPlayer");
    REQUIRE(hits.size() == 2u);
    CHECK(Words(hits[0]) == Args({0, -0xA0000}));
    CHECK(Words(hits[1]) == Args({2, -0xA0000}));
    CHECK(Words(h.CallsNamed("SetPlayerCondition")[0]) == Args({0, 4}));
    CHECK_EQ(h.CallsNamed("PlaySound").size(), 2u);
    CHECK_EQ(Field<i32>(t, kArmState), 2);
    // Back at rest 82 frames after the strike, then ready to swing again.
    for (i32 f = 0; f < 81; ++f) h.Frame();
    CHECK_EQ(Field<i32>(t, kArmState), 2);
    h.Frame();
    CHECK_EQ(Field<i32>(t, kArmState), 0);
    CHECK_EQ(Field<i32>(t, kArmBend), 0);
    CHECK_EQ(h.CallCount("HitPlayer"), 2);
}

TEST(tree_sprays_on_its_trigger_and_dies_to_a_shot_into_a_stump) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* t = Tree(h);
    h.SetTriggerFiresAt(1, 2);
    h.Frame();
    h.Frame();
    const std::vector<Call> sprays = h.CallsNamed("EmitSpray");
    REQUIRE(sprays.size() == 4u);
    CHECK(Words(sprays[0]) == Args({1000 * U, 300 * U, 0, 1, 0, 24, 70, 20}));
    CHECK_EQ(t->state, 1);
    h.Frame();
    CHECK_EQ(h.CallCount("EmitSpray"), 4);

    ShootAt(h, t, 1, 50);  // exactly 0 left
    h.Frame();
    CHECK_EQ(h.Score(1), 10);
    ShootAt(h, t, 1, 1);
    h.Frame();
    CHECK_EQ(h.Score(1), 10 + 10 + 2490);
    CHECK_EQ(h.Kills(1), 1);
    h.ClearCalls();
    h.Frame();
    const std::vector<Call> calls = ObjectCalls(h, h.FrameNumber());
    const std::vector<Call> bits = Only(calls, "SpawnParticles");
    REQUIRE(bits.size() == 24u);
    // 250 is added to the raw 16.16 height: 16 of look 11, then 8 of look 0.
    CHECK(Words(bits[0]) == Args({1000 * U, 250, 0, 4, 11, 0x30D40}));
    CHECK(Words(bits[16]) == Args({1000 * U, 250, 0, 4, 0, 0x30D40}));
    CHECK_EQ(h.DrawItems(h.FrameNumber())[0].model, h.HandleOf("trevil3.3d0"));
    CHECK_EQ(t->targetable, 0);
    // A stump takes no shots and a second destroy request only clears the flag.
    ShootAt(h, t, 1, 5);
    t->flags |= FLAG_DESTROY;
    h.ClearCalls();
    h.Frame();
    CHECK_EQ(Joined(ObjectCalls(h, h.FrameNumber())), "NewDrawItem");
    CHECK_EQ(h.Score(1), 2510);
}

namespace {

LevelObject* Crow(Host& h, i32 perch_random) {
    LevelObject* c = PutOnEdge(h, kObject, kCrowType, 0, 1000, 0);
    h.QueueRandom({perch_random});
    return c;
}

}  // namespace

TEST(crow_takes_off_when_its_perch_time_runs_out_and_climbs_after_five_frames) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* c = Crow(h, 2);  // perched 3 frames
    h.Frame();
    h.Frame();
    CHECK_EQ(c->state, 0);
    h.Frame();
    CHECK_EQ(c->state, 1);
    CHECK_EQ(Field<u16>(c, kCrowClimb), 2);
    CHECK_EQ(h.CallCount("PlaySound"), 0);  // not startled: silent
    const std::vector<Call> picks = h.CallsNamed("PickRouteStep");
    REQUIRE(picks.size() == 1u);
    CHECK(Words(picks[0]) == Args({0, 0, 0x7FFFFFFF, 127, 1, (i32)ANGLE_QUARTER}));
    for (i32 f = 0; f < 5; ++f) h.Frame();
    CHECK_EQ(Field<i32>(c, kCrowHeight), 0);
    h.Frame();
    CHECK_EQ(Field<i32>(c, kCrowHeight), 2);
    CHECK_EQ(c->pos_y, 2 * U);
    CHECK_EQ(c->pitch, 0);  // 2 / 3 units: no degree yet
    // 61 climbing frames level it off above 120 units, flying.
    for (i32 f = 0; f < 59; ++f) h.Frame();
    CHECK_EQ(c->state, 1);
    h.Frame();
    CHECK_EQ(Field<i32>(c, kCrowHeight), 122);
    CHECK_EQ(c->state, 3);
    CHECK(c->timer >= 1 && c->timer <= 4);
}

TEST(crow_startled_by_a_player_flies_its_edges_and_perches_again) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* c = Crow(h, 100);
    h.MovePlayer(0, 0, 0, 0);  // in the crow's box
    h.Frame();
    CHECK(Words(h.CallsNamed("HitPlayer")[0]) == Args({0, -0x10000}));
    CHECK_EQ(c->state, 1);
    CHECK_EQ(Field<u16>(c, kCrowLift), 5);
    CHECK_EQ(Field<u16>(c, kCrowClimb), 12);
    CHECK(SoundsPlayed(h, 1) == std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PARDIST.WAV")}));
    CHECK_EQ(Only(ObjectCalls(h, 1), "SpawnParticles").size(), 2u);
    PlayersAway(h);
    h.Frame();
    CHECK_EQ(Field<i32>(c, kCrowHeight), 12);  // climbing at once
    // Rising, flying one to four edges, descending, perched at a route point.
    std::vector<i32> states = {1};
    for (i32 f = 0; f < 2000 && !(c->state == 0 && states.size() > 1); ++f) {
        const i32 before = c->state;
        h.Frame();
        if (states.back() != c->state) states.push_back(c->state);
        // Flying: -40 degrees each frame, turned 8 toward level before the draw.
        if (before == 3 && c->state == 3) CHECK_EQ(c->pitch, (i32)(0xE38E3900u + 8 * ANGLE_DEGREE));
    }
    CHECK(states == std::vector<i32>({1, 3, 2, 0}));
    CHECK_EQ(Field<i32>(c, kCrowHeight), 0);
    CHECK_EQ(c->pitch, 0);
    CHECK_EQ(c->pos_x % (1000 * U), 0);
    CHECK_EQ(c->pos_y, 0);
    CHECK(!h.Failed());
}

TEST(crow_turns_back_along_its_edge_when_it_meets_an_object_in_flight) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* c = Crow(h, 100);
    h.Frame();
    LevelObject* other = h.PutObject(kObject + 1, 2, 0, 0, 0);
    other->status = 0;
    c->state = 3;
    c->timer = 2;
    Field<i32>(c, kCrowHeight) = 121;
    c->edge_pos = 400 * U;
    c->point_to = 1;
    c->target_yaw = c->yaw;
    h.Script("FindObjectInBox", {kObject + 1});
    h.Frame();
    CHECK_EQ(c->edge_pos, 600 * U);  // the start of the frame's 400, reversed
    CHECK_EQ(c->point_to, 0);
    CHECK_EQ(c->point_from, 1);
    CHECK_EQ(c->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(c->state, 3);
}

TEST(crow_dies_on_its_sixteenth_point_of_damage) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* c = Crow(h, 100);
    h.Frame();
    LevelObject* first = ShootAt(h, c, 2, 15);
    h.Frame();
    CHECK_EQ(c->hit_points, 0);
    CHECK_EQ(first->type, 0);
    CHECK_EQ(h.Score(2), 1);
    CHECK(SoundsPlayed(h, 2) == std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PARHIT.WAV")}));
    CHECK_EQ(h.DrawItems(2)[0].draw_flags, (u32)DRAW_FLASH);
    LevelObject* killer = ShootAt(h, c, 2, 1);
    h.Frame();
    CHECK_EQ(h.Score(2), 1 + 1 + 1999);
    CHECK_EQ(h.Kills(2), 1);
    CHECK_EQ(killer->type, 1000);  // the killing shot flies on
    CHECK(h.DrawItems(3).empty());
    h.Frame();
    CHECK_EQ(c->type, 0);
    CHECK_EQ(Only(ObjectCalls(h, 4), "SpawnParticles").size(), 20u);
    CHECK(SoundsPlayed(h, 4) == std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PARDIES.WAV")}));
}

TEST(crow_captured_is_handed_to_the_host_and_stays) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* c = Crow(h, 100);
    h.Frame();
    MarkCaptured(c, 3);
    h.Frame();
    CHECK_EQ(h.Score(3), 2000);
    CHECK_EQ(c->state, 4);
    CHECK_EQ(h.CallCount("StartCapture"), 1);
    // Kill marks and destroy requests no longer count or free it.
    MarkKilled(c, 1);
    c->flags |= FLAG_DESTROY;
    h.Frame();
    CHECK_EQ(c->type, kCrowType);
    CHECK_EQ(h.Score(0), 0);
    CHECK_EQ(h.CallCount("StepCapturedModel"), 2);
    CHECK(Words(h.CallsNamed("StepCapturedModel")[0]) == Args({-1, h.HandleOf("crow04.3d0")}));
}
