// Level 35's objects: the still ship, the rolling cannon ball (its start,
// roll, turns, bounces, shots, bumps, sounds, capture and burst) and the pogo
// pirate's test for another pirate under type 4.
#include "ghost_fixture.h"

using namespace ghost;

namespace {

const size_t kFixed = 2;  // the ride's two swinging parts
const i32 kEdge = 500;

std::string Path(const char* file) { return std::string("AUDIO\\FunFair\\") + file; }

void StartBalls(Host& h) {
    StartAlone(h, "LEVEL35");
    h.SetModelExtents("canbal01.3d0", 20, 40, 20);
}

// A ball on edge 0, `pos` units along, heading +x, whose first frame draws
// speed 30 + speed_extra and the given model choice.
LevelObject* PutBall(Host& h, i32 index, i32 pos, i32 speed_extra = 0, i32 model_bit = 1) {
    LevelObject* o = testlib::PutOnFirstEdge(h, index, 3, pos, kEdge);
    h.QueueRandom({speed_extra, model_bit});
    return o;
}

}  // namespace

TEST(the_ship_draws_its_three_parts_where_it_was_placed) {
    Host h;
    StartAlone(h, "LEVEL35");
    h.SetSentinelFill(true);
    LevelObject* o = Put(h, 100, 2, 300, 20, -400);
    o->yaw = 0x12345678u;
    h.Frame();
    CHECK(!Flagged(o, FLAG_INIT));
    const std::vector<DrawItem> items = ObjectItems(h, 1, kFixed);
    REQUIRE(items.size() == 3);
    const char* parts[3] = {"pshphul.3d0", "pshpdec.3d0", "pshrai.3d0"};
    for (i32 k = 0; k < 3; ++k) {
        const DrawItem& d = items[k];
        CHECK(d.model == h.HandleOf(parts[k]) && d.pos_x == Fix(300) && d.pos_y == Fix(20) &&
              d.pos_z == Fix(-400));
        CHECK(d.yaw == 0x12345678 && d.render_mode == 0 && d.scale_x == 0 && d.scale_y == 0 &&
              d.scale_z == 0);
        CHECK(d.pitch == (i32)kSentinel && d.roll == (i32)kSentinel && d.draw_flags == kSentinel);
        CHECK_EQ(d.sort_key, k < 2 ? 0x40000080u : kSentinel);
    }
    // Without the deck's item the rail is skipped too.
    h.SetDrawItemFailAt(kFixed + 2);
    h.Frame();
    CHECK_EQ(ObjectItems(h, 2, kFixed).size(), 1u);
    CHECK_EQ(Only(OwnCalls(h, 2, 100), "NewDrawItem").size(), 2u);
}

TEST(a_ball_starts_with_a_random_speed_and_model_and_turns_off_the_z_axis) {
    struct Case {
        u32 yaw, rolls;
    };
    const Case cases[] = {
        {0, ANGLE_QUARTER}, {ANGLE_HALF, 0xC0000000u}, {ANGLE_QUARTER, ANGLE_QUARTER}, {1, 1}};
    for (const Case& c : cases) {
        Host h;
        StartBalls(h);
        LevelObject* o = Put(h, 100, 3, 0, 0, 0);
        o->yaw = c.yaw;
        o->edge_len = Fix(10000);  // far from the edge end
        h.QueueRandom({39 + 40, 2});
        h.Frame();
        CHECK_EQ(o->yaw, c.rolls);
        CHECK(o->param_a == 69 && TypeData<i32>(o)[0] == 69 && o->param_b == h.HandleOf("canbal02.3d0"));
        CHECK(o->hit_points == 30 && o->timer == 0 && o->targetable == 1 && o->state == 0);
        CHECK(o->edge_pos == Fix(69) && o->pitch == 0x0B60B600);
    }
    Host h;
    StartBalls(h);
    LevelObject* o = PutBall(h, 100, 100, 5, 1);
    h.Frame();
    CHECK_EQ(RecordTokens(h, 1, 100, {"FitBoxToModel", "Random"}),
             "FitBoxToModel(-1," + std::to_string(h.HandleOf("canbal01.3d0")) + ") Random() Random()");
    // On the track: the edge point raised by half the ball's height, spinning 16 degrees a frame.
    CHECK(o->param_b == h.HandleOf("canbal01.3d0") && o->pos_x == Fix(135) && o->pos_y == Fix(20));
    const DrawItem d = ObjectItems(h, 1, kFixed).at(0);
    CHECK(d.model == o->param_b && d.pos_y == Fix(20) && d.pitch == 0x0B60B600 &&
          d.yaw == (i32)ANGLE_QUARTER && d.render_mode == 2 && d.draw_flags == 0);
    h.Frame();
    CHECK_EQ(o->pitch, 2 * 0x0B60B600);
}

TEST(a_ball_rolls_on_at_a_gentle_bend_and_turns_round_at_a_dead_end) {
    Host h;
    StartBalls(h);
    LevelObject* o = PutBall(h, 100, 480, 0);
    h.Frame();  // over point 1, straight on
    std::vector<Call> asks = Only(OwnCalls(h, 1, 100), "NextRouteStep");
    REQUIRE(asks.size() == 1);
    CHECK(Words(asks[0]) == Args({1, (i64)(i32)ANGLE_QUARTER, 0, -1}));
    CHECK(o->point_from == 1 && o->point_to == 2 && o->edge_id == 1 && o->edge_pos == Fix(10) &&
          o->yaw == ANGLE_QUARTER);
    // At point 3 the line ends: the host answers the way back with a dead end;
    // the ball turns round and asks again.
    o->point_from = 2;
    o->point_to = 3;
    o->edge_id = 2;
    o->edge_pos = Fix(490);
    h.Frame();
    asks = Only(OwnCalls(h, 2, 100), "NextRouteStep");
    REQUIRE(asks.size() == 2);
    CHECK_EQ((u32)asks[1].args[1], 0xC0000000u);
    CHECK(o->point_from == 3 && o->point_to == 2 && o->yaw == 0xC0000000u && o->edge_pos == Fix(20));
    CHECK_EQ(o->pos_x, Fix(1480));
}

TEST(two_balls_meeting_both_reverse_with_a_metal_hit_each) {
    Host h;
    StartBalls(h);
    h.SetModelExtents("canbal01.3d0", 10, 40, 10);
    LevelObject* a = PutBall(h, 100, 100);
    LevelObject* b = testlib::PutOnFirstEdge(h, 101, 3, 140, kEdge);
    b->point_from = 1;
    b->point_to = 0;
    b->edge_pos = Fix(kEdge - 140);
    b->yaw = b->target_yaw = 0xC0000000u;
    h.QueueRandom({0, 1});
    h.Frame();  // a rolls to 130; b to 110, finds a there and goes back to 140
    CHECK(a->pos_x == Fix(130) && b->pos_x == Fix(140) && b->yaw == ANGLE_QUARTER);
    CHECK(b->point_from == 0 && b->point_to == 1 && b->edge_pos == Fix(140));
    h.Frame();  // a rolls to 160, meets b's box of last frame, goes back to 130
    CHECK(a->pos_x == Fix(130) && a->yaw == 0xC0000000u && a->point_from == 1 && a->edge_pos == Fix(370));
    const std::vector<Call> metal = Only(h.CallsNamed("PlaySound"), "PlaySound");
    std::vector<i64> played;
    for (const Call& c : metal)
        if (c.args[0] == h.HandleOf(Path("metalht1.wav")) || c.args[0] == h.HandleOf(Path("metalht2.wav")))
            played.push_back(c.args[0]);
    CHECK(played == std::vector<i64>({h.HandleOf(Path("metalht1.wav")), h.HandleOf(Path("metalht2.wav"))}));
    // Something that is not a ball turns it round silently.
    h.Script("FindObjectInBox", {120});
    Put(h, 120, 4, 0, 0, 0)->type = 7;
    h.Frame();
    CHECK(Only(OwnCalls(h, 3, 100), "PlaySound").empty());
    CHECK_EQ(a->yaw, ANGLE_QUARTER);
}

TEST(shots_score_one_and_the_killing_shot_flies_on) {
    struct Case {
        i32 damage;
        bool killed;
    };
    const Case cases[] = {{30, false}, {31, true}};
    for (const Case& c : cases) {
        Host h;
        StartBalls(h);
        LevelObject* o = PutBall(h, 100, 100);
        h.Frame();
        LevelObject* shot = h.AddShot(2, c.damage, o->pos_x + Fix(30), o->pos_y, o->pos_z);
        h.Frame();
        const std::string at = std::to_string(o->pos_x) + "," + std::to_string(o->pos_y) + ",0";
        CHECK_EQ(
            RecordTokens(h, 2, 100,
                         {"AddScore", "CountKill", "SpawnParticles", "PlaySound", "FindPlayerInBox"}),
            "AddScore(2,1) SpawnParticles(" + at + ",3,0,32768) PlaySound(" +
                std::to_string(h.HandleOf(Path("ricochet.WAV"))) + ",0," + at + ")" +
                (c.killed ? " AddScore(2,999) CountKill(2,1)"
                          : " FindPlayerInBox(" + std::to_string(o->pos_x) + ",0,0,20,40,20,1073741824)"));
        CHECK_EQ(shot->type, c.killed ? 1000 : 0);  // only a shot that leaves it whole is used up
        CHECK_EQ(Flagged(o, FLAG_DESTROY), c.killed);
        if (!c.killed) CHECK_EQ(ObjectItems(h, 2, kFixed).at(0).draw_flags, (u32)DRAW_FLASH);
        h.Frame();
        CHECK_EQ(o->type, c.killed ? 0 : 3);
    }
}

TEST(a_ball_bumps_players_once_held_and_knocks_bumping_players) {
    for (u8 condition : {0, 4}) {
        Host h;
        StartBalls(h);
        LevelObject* o = PutBall(h, 100, 100);
        h.Frame();
        h.MovePlayer(1, o->pos_x + Fix(30), 0, 0);  // on the track under the ball
        h.Player(1)->condition = condition;
        o->player_bits = 0x4;
        h.Frame();
        CHECK_EQ(RecordTokens(h, 2, 100, {"SetPlayerCondition", "HitPlayer", "KnockPlayer"}),
                 std::string(condition == 4 ? "" : "SetPlayerCondition(1,4) HitPlayer(1,-655360) ") +
                     "KnockPlayer(2,2,-8192)");
        CHECK_EQ(o->player_bits, 0);
    }
}

TEST(near_players_hear_the_ball_roll_at_most_every_fifty_frames) {
    Host h;
    StartBalls(h);
    LevelObject* o = PutBall(h, 100, 100);
    h.MovePlayer(0, Fix(600), 0, 0);  // within 512 units once the ball has rolled on
    h.MovePlayer(2, Fix(400), 0, Fix(300));
    h.MovePlayer(3, Fix(300), 0, 0);
    h.Player(3)->player_mode = PLAYER_MODE_SKIP;
    h.Frame();
    const std::vector<Call> calls = OwnCalls(h, 1, 100);
    CHECK_EQ(Only(calls, "GetPlayer").size(), 4u);
    CHECK_EQ(Only(calls, "GetPlayerBearing").size(), 3u);
    const std::vector<Call> rolls = Only(calls, "PlaySound");
    REQUIRE(rolls.size() == 2);
    CHECK(rolls[0].args[0] == h.HandleOf(Path("CBRoll1.wav")) &&
          rolls[1].args[0] == h.HandleOf(Path("CBRoll2.wav")));
    CHECK_EQ(o->timer, 50);
    for (i32 f = 0; f < 49; ++f) h.Frame();
    CHECK_EQ(Only(h.CallsNamed("PlaySound"), "PlaySound").size(), 2u);
    PlayersAway(h);
    h.Frame();
    CHECK_EQ(o->timer, 0);
    CHECK_EQ(h.CallsNamed("PlaySound").size(), 2u);
}

TEST(a_kill_mark_bursts_the_ball_crediting_every_marked_player) {
    Host h;
    StartBalls(h);
    LevelObject* o = PutBall(h, 100, 100);
    h.Frame();
    MarkKilled(o, 0x5);
    h.QueueRandom({1, 2, 3, 4, 5, 6, 7, 8, 9});
    h.Frame();
    const std::vector<Call> calls = OwnCalls(h, 2, 100);
    REQUIRE(calls.size() == 4 + 9 + 9 + 10 + 2);
    CHECK_EQ(RecordTokens(h, 2, 100, {"AddScore", "CountKill"}),
             "AddScore(0,1000) CountKill(0,1) AddScore(2,1000) CountKill(2,1)");
    const std::vector<Call> parts = Only(calls, "SpawnParticles");
    REQUIRE(parts.size() == 19);
    const i32 a = h.HandleOf("frag2a.bmp"), b = h.HandleOf("frag3a.bmp");
    for (i32 k = 0; k < 9; ++k) {
        const i32 sprite = (k < 4 ? a : b) + (k + 1) % 4;
        CHECK(parts[k].args[3] == 2 && (u32)parts[k].args[4] == (u32)sprite + ANGLE_HALF &&
              parts[k].args[5] == 0x10000);
    }
    for (i32 k = 9; k < 19; ++k) CHECK(parts[k].args[3] == 3 && parts[k].args[4] == 0);
    CHECK(calls[calls.size() - 2].args[0] == h.HandleOf(Path("CBExplod.WAV")) &&
          calls.back().name == "FreeObject");
}

TEST(a_captured_ball_is_the_hosts_and_ignores_later_marks) {
    Host g;
    StartBalls(g);
    LevelObject* q = PutBall(g, 100, 100);
    g.Frame();
    MarkCaptured(q, 3);
    g.Frame();
    CHECK_EQ(RecordTokens(g, 2, 100),
             "AddScore(3,1000) CountKill(3,1) StartCapture(-1) StepCapturedModel(-1," +
                 std::to_string(g.HandleOf("canbal01.3d0")) + ")");
    // Captured, it ignores destroy requests and kill marks.
    q->flags |= FLAG_DESTROY;
    MarkKilled(q, 0x1);
    g.Frame();
    CHECK_EQ(RecordTokens(g, 3, 100),
             "StepCapturedModel(-1," + std::to_string(g.HandleOf("canbal01.3d0")) + ")");
    CHECK_EQ(q->type, 3);
}

TEST(a_pogo_pirate_falls_back_from_another_pirate_of_type_4) {
    for (i32 other_type : {4, 3}) {
        Host h;
        StartLevelOn(h, "LEVEL35", testlib::StraightRoute(4, 500));
        h.SetModelExtents("capsid0.3d0", 30, 40, 20);
        for (i32 p = 0; p < 3; ++p) h.SetPlayerPresent(p, false);
        h.MovePlayer(3, Fix(900), 0, 0);  // a player to hop toward
        LevelObject* o = Put(h, 100, 4, 0, 0, 0);
        h.QueueRandom({100});
        h.Frame();
        o->timer = 1;
        h.QueueRandom({1});
        LevelObject* other = Put(h, 120, other_type, 500, 0, 500);
        other->targetable = 1;
        other->status = 0;
        other->state = 2;  // a captured ball or a pirate standing as it is: left alone by its own frame
        h.Frame();         // the hop starts
        h.Script("FindObjectInBox", {120});
        h.Frame();
        CHECK_EQ(o->state, other_type == 4 ? 3 : 4);  // falling back, or slashing the ball
    }
}
