// The pumpkin: its hop (with the climb to the point it hops to), spin, bump
// and fall back, shots, tumble and burst, capture; the gravestone's look.
#include "fixture.h"

using namespace graveyard;

namespace {

enum { kPumpkinType = 5, kGravestoneType = 2 };

// Point 1 stands 100 units higher than points 0 and 2.
RouteDesc Hill() {
    RouteDesc r = testlib::StraightRoute(3, 1000);
    r.points[1].y = 100;
    r.edges[0].length = 1000;
    r.edges[1].length = 1000;
    return r;
}

// A pumpkin resting at point 0, about to move (timer 1) after its first frame.
LevelObject* Pumpkin(Host& h) {
    LevelObject* o = h.PutObject(kObject, kPumpkinType, 0, 0, 0);
    o->point_to = 0;
    o->point_from = 0;
    h.Frame();
    o->timer = 1;
    h.ClearCalls();
    return o;
}

}  // namespace

TEST(pumpkin_hops_onto_a_new_edge_climbing_to_its_far_point) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    h.QueueRandom({1});  // not a spin
    h.Frame();
    const std::vector<Call> calls = ObjectCalls(h, h.FrameNumber());
    // The new edge first, then the height of its far point.
    const std::vector<Call> picks = Only(calls, "PickRouteStep");
    REQUIRE(picks.size() == 1u);
    const std::vector<i64> pick = Words(picks[0]);
    CHECK(std::vector<i64>(pick.begin(), pick.begin() + 5) == Args({0, 0, 0x7FFFFFFF, 0, 0}));
    const std::vector<Call> points = Only(calls, "GetEdgePoint");
    REQUIRE(points.size() == 2u);
    CHECK(Words(points[1]) == Args({1, 1, 0, 0, 0, -1}));
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->vel_z, 1000 * U / 16);
    CHECK_EQ(o->vel_y, (100 * U + 0x249F000) / 16);
    CHECK_EQ(o->timer, 16);
    CHECK(SoundsPlayed(h, h.FrameNumber()) ==
          std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PUMPKIN1.WAV")}));
    // It hops along the edge with its top lifted and lands at the far point.
    i32 frames = 0;
    i32 highest_lift = 0;
    while (o->state == 1 && frames < 40) {
        h.Frame();
        ++frames;
        const std::vector<DrawItem>& d = h.DrawItems(h.FrameNumber());
        if (o->state == 1 && d.size() == 2u) {
            const i32 lift = d[1].pos_y - d[0].pos_y;
            if (lift > highest_lift) highest_lift = lift;
        }
    }
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(highest_lift, 8 << 18);
    // Resting, it stands on the point it hopped to.
    h.Frame();
    CHECK_EQ(o->pos_x, 1000 * U);
    CHECK_EQ(o->pos_y, 100 * U);
    // The next hop plays the next sound of the round robin.
    o->timer = 1;
    h.QueueRandom({1});
    h.Frame();
    CHECK(SoundsPlayed(h, h.FrameNumber()) ==
          std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PUMPKIN2.WAV")}));
}

TEST(pumpkin_spins_on_the_spot) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    h.QueueRandom({0, 1, 32});  // a spin, to the left, 32 >> 4 + 15 frames
    h.Frame();
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->vel_y, 0x0E38E380);
    CHECK_EQ(o->timer, 17);
    const u32 target = o->target_yaw;
    h.Frame();
    CHECK_EQ(o->target_yaw, target + 0x0E38E380u);
    CHECK_EQ(o->pos_x, 0);
    for (i32 f = 0; f < 16; ++f) h.Frame();
    CHECK_EQ(o->state, 0);
}

TEST(pumpkin_bumped_while_hopping_falls_back_onto_its_reversed_edge) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    h.QueueRandom({1});
    h.Frame();
    h.Frame();
    const i32 edge_pos = o->edge_pos;
    h.MovePlayer(2, o->pos_x + o->vel_z, o->pos_y + o->vel_y, 0);  // where the next hop frame goes
    h.Frame();
    CHECK_EQ(o->state, 3);
    CHECK_EQ(o->vel_z, 0);
    CHECK_EQ(o->edge_pos, o->edge_len - edge_pos);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    const std::vector<Call> hits = h.CallsNamed("HitPlayer");
    REQUIRE(!hits.empty());
    CHECK(Words(hits[0]) == Args({2, -0x50000}));
    PlayersAway(h);
    for (i32 f = 0; f < 40 && o->state == 3; ++f) h.Frame();
    // Down mid-edge, where it stands; its next hop covers only the rest.
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->edge_pos, o->edge_len - edge_pos);
    o->timer = 1;
    h.QueueRandom({1});
    h.Frame();
    CHECK_EQ(o->vel_z, edge_pos / 16);
}

TEST(pumpkin_pushes_players_that_touch_it_and_hops) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    o->timer = 50;
    o->player_bits = 0x2;  // player 1 touched it, not in its box
    h.Frame();
    CHECK_EQ(o->state, 1);
    CHECK(Words(h.CallsNamed("HitPlayer")[0]) == Args({1, -0x50000}));
    CHECK_EQ(h.CallCount("KnockPlayer"), 0);
    CHECK_EQ(o->player_bits, 0);
}

TEST(pumpkin_shots_kill_below_zero_and_it_tumbles_and_bursts) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    o->timer = 500;
    ShootAt(h, o, 0, 25);
    h.Frame();
    CHECK_EQ(o->hit_points, 0);  // exactly 0: alive
    CHECK_EQ(h.Score(0), 1);
    CHECK_EQ(h.DrawItems(h.FrameNumber())[0].draw_flags, (u32)DRAW_FLASH);
    ShootAt(h, o, 0, 1);
    h.Frame();
    CHECK_EQ(h.Score(0), 1 + 1 + 999);
    CHECK_EQ(h.Kills(0), 1);
    CHECK_EQ(o->status, 0x40000000u);
    h.ClearCalls();
    h.Frame();
    CHECK_EQ(o->state, 4);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->vel_y, 0x280000 - 0x20000);
    CHECK(SoundsPlayed(h, h.FrameNumber()) ==
          std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\PUMPKINE.WAV")}));
    // Further shots, marks and destroy requests change nothing while it tumbles.
    ShootAt(h, o, 0, 1);
    MarkKilled(o, 1);
    o->flags |= FLAG_DESTROY;
    h.Frame();
    CHECK_EQ(h.Score(0), 1001);
    CHECK_EQ(h.Score(1), 0);
    CHECK_EQ(h.CallCount("PlaySound"), 1);
    i32 frames = 0;
    while (o->type != 0 && frames < 200) {
        h.Frame();
        ++frames;
    }
    REQUIRE(o->type == 0);
    const std::vector<Call> burst = Only(ObjectCalls(h, h.FrameNumber()), "SpawnParticles");
    REQUIRE(burst.size() == 24u);
    CHECK_EQ(Words(burst[0])[1], 0);  // at height 0
    CHECK_EQ(Words(burst[0])[4], 8);
    CHECK_EQ(Words(burst[1])[4], 11);
    CHECK_EQ(Words(burst[23])[4], 11);
}

TEST(pumpkin_captured_stays_with_the_host) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    o->timer = 500;
    MarkCaptured(o, 2);
    h.Frame();
    CHECK_EQ(h.Score(2), 1000);
    CHECK_EQ(o->state, 5);
    o->flags |= FLAG_DESTROY;
    h.Frame();
    CHECK_EQ(o->state, 5);
    CHECK_EQ(o->type, kPumpkinType);
    CHECK_EQ(h.CallCount("StepCapturedModel"), 2);
    CHECK_EQ(h.CallCount("PlaySound"), 0);
}

TEST(pumpkin_without_a_hit_volume_destroys_itself) {
    Host h;
    StartBare(h, "LEVEL10", Hill());
    LevelObject* o = Pumpkin(h);
    o->timer = 500;
    h.SetHitVolumeFailAt(1);
    h.Frame();
    CHECK(o->flags & FLAG_DESTROY);
    h.SetHitVolumeFailAt(0);
    h.Frame();
    CHECK_EQ(o->state, 4);
}

TEST(gravestone_picks_its_look_once_and_latches_its_trigger) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* g = h.PutObject(kObject, kGravestoneType, 0, 0, 0);
    g->point_to = 2;
    h.SetTriggerFiresAt(2, 3);
    h.QueueRandom({1});
    for (i32 f = 0; f < 5; ++f) h.Frame();
    CHECK_EQ(h.CallCount("Random"), 1);
    CHECK_EQ(h.CallCount("PollTrigger"), 3);
    CHECK_EQ(g->status, 1u);
    CHECK_EQ(h.DrawItems(5)[0].model, h.HandleOf("Sidgv2.3d0"));
    CHECK_EQ(h.DrawItems(5)[0].render_mode, 1);
}

// The host's kill mark credits every marked player and ends the object: the
// crow bursts into feathers at once, the pumpkin tumbles.
TEST(kill_marks_credit_every_marked_player) {
    struct Case {
        i32 type;
        i32 points;
    };
    for (const Case& c : {Case{4, 2000}, Case{kPumpkinType, 1000}}) {
        Host h;
        StartBare(h, "LEVEL10", Hill());
        LevelObject* o = PutOnEdge(h, kObject, c.type, 0, 1000, 0);
        h.QueueRandom({100, 100});
        h.Frame();
        MarkKilled(o, 0x5);
        h.Frame();
        CHECK_EQ(h.Score(0), c.points);
        CHECK_EQ(h.Score(2), c.points);
        CHECK_EQ(h.Score(1), 0);
        CHECK_EQ(h.Kills(0) + h.Kills(2), 2);
        CHECK_EQ(o->player_bits, 0);
        if (c.type == 4)
            CHECK_EQ(o->type, 0);
        else
            CHECK_EQ(o->state, 4);
    }
}
