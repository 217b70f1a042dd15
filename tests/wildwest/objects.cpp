// The barrel and lid, the mine-cart train and the boulder with its spawner.
#include "fixture.h"

using namespace wildwest;

namespace {

std::string N(i64 v) { return std::to_string((long long)v); }

}  // namespace

// ---------------------------------------------------------------------------
// Barrel and lid (level 43: barrel 3, lid 4).

TEST(barrel_opens_once_on_its_trigger_throwing_its_lid_and_eight_bonuses) {
    Level l("LEVEL43");
    l.Start();
    LevelObject* b = l.host.PutObject(100, T_BARREL, 100, 0, 200);
    b->point_to = 7;
    b->yaw = ANGLE_QUARTER;
    l.host.SetTriggerFiresAt(7, 2);
    std::vector<i32> r;
    for (i32 k = 0; k < 8; ++k) r.insert(r.end(), {13 + k, 6 + k, k == 0 ? 4095 : 9 * k});
    l.host.QueueRandom(r);
    l.Run(1);
    CHECK_EQ(Joined(Names(l.Calls(1))), "PollTrigger NewDrawItem");
    CHECK_EQ(l.host.DrawItems(1)[0].model, l.Handle("barrel01.3d0"));
    CHECK_EQ(b->targetable, 0);

    l.Run(1);
    CHECK_EQ(b->state, 1);
    const std::vector<Call> calls = l.Calls(2);
    // The boulder loads "POP.WAV" too: the barrel's handles follow its lid model.
    const i32 pop = l.Handle("barrlid.3d0") + 1;
    CHECK_EQ(Tokens(calls, {"PlaySound"}),
             "PlaySound(" + N(pop) + ",0," + N(100 << 16) + ",0," + N(200 << 16) + ")");
    const LevelObject* lid = l.Obj(68);
    REQUIRE(lid->type == T_LID);
    const i32 lx = 160 << 16, ly = 100 << 16, lz = 200 << 16;
    CHECK(lid->pos_x == lx && lid->pos_y == ly && lid->pos_z == lz);
    CHECK(lid->status == STATUS_FRESH && lid->pitch == 0x19999980 && lid->roll == 0 && lid->targetable == 0);
    CHECK(lid->yaw == ANGLE_QUARTER && lid->target_yaw == ANGLE_QUARTER);
    // 80 units a frame 36 degrees up; the level part truncated to 64 whole units.
    CHECK(lid->vel_x == 64 << 16 && lid->vel_z == 0 && lid->vel_y % 80 == 0);
    const std::vector<Call> bonuses = Only(calls, "ThrowBonus");
    REQUIRE(bonuses.size() == 8);
    for (i32 k = 0; k < 8; ++k) {
        // The speed is not masked: 4096 << 19 wraps to 0x80000000.
        const i32 speed = k == 0 ? (i32)0x80000000u : (9 * k + 1) << 19;
        CHECK(Words(bonuses[k]) ==
              Args({lx, ly, lz, (i32)ANGLE_QUARTER, 0x19999980, speed, (6 + k) & 3, (13 + k) & 7}));
    }
    CHECK_EQ(l.host.DrawItems(2)[0].model, l.Handle("barrel02.3d0"));

    // The lid flies, tumbling 70 degrees a frame, and bursts at height 0.
    const i32 vy = lid->vel_y;
    l.Run(1);
    CHECK(lid->pos_y == ly + vy && lid->vel_y == vy - 0x10000 &&
          lid->pitch == (i32)(0x19999980u + 0x31C71C40u));
    CHECK(Only(l.Calls(3), "PollTrigger").empty() && Only(l.Calls(3), "NewObject").empty());
    u32 f = 3;
    while (l.Obj(68)->type == T_LID && f < 200) f = l.Run(1);
    const std::vector<Call> burst = l.Calls(f);
    const std::vector<Call> sounds = Only(burst, "PlaySound");
    REQUIRE(sounds.size() == 1);
    // The second of the two "BARREL02.WAV" handles, at height 0.
    CHECK(Words(sounds[0])[0] == pop + 2 && Words(sounds[0])[3] == 0);
    CHECK_EQ(l.Handle("AUDIO\\WILDWEST\\BARREL02.WAV"), pop + 2);
    const std::vector<Call> bits = Only(burst, "SpawnParticles");
    REQUIRE(bits.size() == 5);
    CHECK(Words(bits[0])[1] == 0 && Words(bits[0])[3] == 2 && Words(bits[0])[4] == 0 &&
          Words(bits[0])[5] == 0x8000);
    CHECK(l.Clean());
}

TEST(barrel_without_a_free_object_opens_silently_and_its_model_stays_in_its_table) {
    Level l("LEVEL43");
    l.Start();
    l.host.PutObject(100, T_BARREL, 0, 0, 0)->point_to = 1;
    l.host.SetTriggerFiresAt(1, 1);
    l.host.SetObjectLimit(0);
    l.Run(1);
    CHECK_EQ(l.Obj(100)->state, 1);
    CHECK_EQ(Joined(Names(l.Calls(1))), "PollTrigger NewObject NewDrawItem");
    CHECK_EQ(l.host.DrawItems(1)[0].model, l.Handle("barrel02.3d0"));
    l.Run(1);
    CHECK_EQ(Joined(Names(l.Calls(2))), "NewDrawItem");

    // Placed states outside the two models: negative as closed, above 1 as open.
    for (i32 state : {-3, 5}) {
        Level m("LEVEL43");
        m.Start();
        m.host.PutObject(100, T_BARREL, 0, 0, 0)->state = state;
        m.Run(1);
        CHECK_EQ(m.host.DrawItems(1)[0].model, m.Handle(state < 0 ? "barrel01.3d0" : "barrel02.3d0"));
        CHECK(Only(m.Calls(1), "PollTrigger").empty());
    }
}

// ---------------------------------------------------------------------------
// Mine-cart train (level 47, type 23).

namespace {

// Point 0 at the origin; edge 0 climbs to point 1 (300 across, 400 up: 500 of
// slope); edges 1 and 2 run level for 1000 units each to points 2 and 3.
standin::RouteDesc Track() {
    standin::RouteDesc r;
    r.points = {{0, 0, 0}, {300, 400, 0}, {1300, 400, 0}, {2300, 400, 0}};
    for (i32 k = 0; k < 3; ++k) {
        standin::EdgeDesc e;
        e.from = k, e.to = k + 1, e.length = k == 0 ? 300 : 1000;
        r.edges.push_back(e);
    }
    return r;
}

// A train at point 0 (as placed), speed and cart count given.
LevelObject* PutTrain(Level& l, i16 speed, i16 carts) {
    LevelObject* o = l.host.PutObject(100, T_TRAIN, 0, 0, 0);
    o->point_to = o->point_from = 0;
    o->param_a = speed;
    o->param_b = carts;
    return o;
}

}  // namespace

TEST(train_runs_along_slopes_at_its_slope_speed_changing_edges_at_once) {
    Level l("LEVEL47", Track());
    l.Start();
    LevelObject* o = PutTrain(l, 100, 1);
    // Whole units along the edge each frame. The first edge is the placed
    // point itself (256 units); the overshoot of 44 onto the climbing edge is
    // converted with that edge's slope length: 300 x 44 / 500 = 26.
    const i32 want[] = {100, 200, 26, 85, 144, 204, 264, 40};
    const i16 edges_to[] = {0, 0, 1, 1, 1, 1, 1, 2};
    for (i32 k = 0; k < 8; ++k) {
        l.Run(1);
        CHECK_EQ(o->edge_pos, want[k] << 16);
        CHECK_EQ(o->point_to, edges_to[k]);
    }
    CHECK(o->yaw == ANGLE_QUARTER && o->edge_id == 1 && o->edge_len == 1000 << 16 && o->point_from == 1);
    CHECK(o->hit_points == 30 && o->extent_x == 266 && o->targetable == 1 && Word(o, 116) == 100);
    // On the climb the lead leans back: minus the host's climb.
    Level m("LEVEL47", Track());
    m.Start();
    LevelObject* p = PutTrain(m, 100, 1);
    m.Run(4);
    const std::vector<Call> points = Only(m.Calls(4), "GetEdgePoint");
    REQUIRE(points.size() == 1);
    CHECK(p->pos_x == 85 << 16 && p->pos_y == (i32)((i64)(85 * 400) * 65536 / 300));
    CHECK(p->pitch < 0);
    CHECK_EQ(m.host.DrawItems(4)[0].pitch, p->pitch);
    CHECK_EQ(m.host.DrawItems(4)[0].model, m.Handle("helcar01.3d0"));  // frame 0 after 1
    CHECK_EQ(m.host.DrawItems(3)[0].model, m.Handle("helcar04.3d0"));
    CHECK(l.Clean() && m.Clean());
}

TEST(train_draws_param_b_carts_306_slope_units_apart_walking_back_over_edges) {
    struct Case {
        i16 carts;
        size_t drawn;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{-1, 1}, Case{4, 4}}) {
        Level l("LEVEL47", Track());
        l.Start();
        LevelObject* o = PutTrain(l, 0, c.carts);
        l.Run(1);
        // Put the lead on the level edge from 1 to 2, 700 units along, standing.
        o->point_from = 1, o->point_to = 2, o->edge_id = 1, o->edge_len = 1000 << 16, o->edge_pos = 700 << 16;
        o->yaw = ANGLE_QUARTER;
        l.Run(1);
        const std::vector<DrawItem> d = l.host.DrawItems(2);
        REQUIRE(d.size() == c.drawn);
        CHECK_EQ(d[0].pos_x, 1000 << 16);
        if (c.drawn < 4) continue;
        // Carts 1 and 2 on the same edge, cart 3 back on the climb 218 slope
        // units from point 1: 300 x 218 / 500 = 130 across.
        CHECK(d[1].pos_x == 694 << 16 && d[2].pos_x == 388 << 16 && d[3].pos_x == 170 << 16);
        CHECK(d[1].model == l.Handle("helcar03.3d0") && d[2].model == l.Handle("helcar02.3d0") &&
              d[3].model == l.Handle("helcar03.3d0"));
        CHECK(d[1].yaw == (i32)ANGLE_QUARTER && d[3].yaw == (i32)ANGLE_QUARTER && d[1].render_mode == 0);
        CHECK(d[1].pitch == 0 && d[3].pitch < 0);  // the climb seen going back down
        const std::vector<Call> steps = Only(l.Calls(2), "NextRouteStep");
        REQUIRE(steps.size() == 1);
        CHECK(Words(steps[0])[0] == 1 && (u32)Words(steps[0])[1] == ANGLE_QUARTER + ANGLE_HALF);
        CHECK(Words(Only(l.Calls(2), "GetEdgePoint")[3]) == Args({1, 0, 0, 300 << 16, 130 << 16, -1}));
        // Every cart has its own contact box.
        CHECK_EQ(Only(l.Calls(2), "FindPlayerInBox").size(), (size_t)4);
        CHECK(l.Clean());
    }
}

TEST(train_on_a_zero_length_edge_counts_it_as_256_and_keeps_running) {
    Level l("LEVEL47", Track());
    l.Start();
    LevelObject* o = PutTrain(l, 100, 3);
    l.Run(1);
    o->edge_len = 0;  // the placed point itself, with no length at all
    o->edge_pos = 0;
    l.Run(1);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(l.host.DrawItems(2).size(), (size_t)3);
    o->edge_len = 0;
    o->param_a = 0;
    TypeData<i32>(o)[0] = 300;  // faster than the 256 it counts as: onto edge 0
    l.Run(1);
    CHECK(o->point_to == 1 && o->edge_pos == (300 * 44 / 500) << 16);
    CHECK(l.Clean());
}

TEST(train_runs_down_players_scores_kills_without_counting_and_never_stops) {
    Level l("LEVEL47", Track());
    l.Start();
    LevelObject* o = PutTrain(l, 0, 1);
    l.Run(1);
    l.ShowPlayer(1, 0, 0, 0);
    l.ShowPlayer(2, 0, 0, 0);
    for (u8 condition : {0, 1}) {
        l.host.Player(1)->condition = condition;
        l.host.Script("FindPlayerInBox", {1});
        o->player_bits = 0x04;
        l.Run(1);
        const std::vector<Call> calls = l.Calls(l.host.FrameNumber());
        const std::string box = Tokens(calls, {"FindPlayerInBox"});
        // Half the train's length off the lead, along its heading less 90 degrees.
        CHECK_EQ(box, "FindPlayerInBox(" + N(-133 * 65536) + ",0,0,266,10,10,0)");
        CHECK_EQ(Tokens(calls, {"SetPlayerCondition", "HitPlayer", "KnockPlayer"}),
                 std::string(condition == 0 ? "SetPlayerCondition(1,1) HitPlayer(1,-1310720) " : "") +
                     "HitPlayer(2,-1310720) KnockPlayer(2,2,-8192)");
    }
    // An object in the lead's box is destroyed.
    LevelObject* other = l.host.PutObject(120, -1, 0, 0, 0);
    l.host.Script("FindObjectInBox", {120});
    l.Run(1);
    CHECK(other->flags & FLAG_DESTROY);
    MarkKilled(o, 0x03);
    o->flags |= FLAG_DESTROY;
    l.Run(1);
    const std::vector<Call> calls = l.Calls(l.host.FrameNumber());
    CHECK_EQ(Tokens(calls, {"AddScore", "CountKill", "PlaySound"}), "AddScore(0,1000) AddScore(1,1000)");
    CHECK(o->type == T_TRAIN && o->targetable == 0 && !(o->flags & FLAG_DESTROY));
    CHECK(!l.host.DrawItems(l.host.FrameNumber()).empty());
    CHECK(l.Clean());
}

// ---------------------------------------------------------------------------
// Boulder and spawner (level 43, type 25).

namespace {

LevelObject* PutBoulder(Level& l, i32 index, i16 param_a) {
    LevelObject* o = l.host.PutObject(index, T_BOULDER, 0, 0, 0);
    o->point_from = 0, o->point_to = 1, o->edge_id = 0, o->edge_len = 1000 << 16;
    o->yaw = o->target_yaw = ANGLE_QUARTER;
    o->param_a = param_a;
    return o;
}

}  // namespace

TEST(boulder_falls_bounces_three_times_rolls_and_bursts_where_its_route_ends) {
    Level l("LEVEL43");
    l.Start();
    LevelObject* o = PutBoulder(l, 100, 1);
    i32 gravity = 0x10000, fall = 0x200000, height = 0x4000000, bounces = 0, pos = 0;
    u32 f = 0;
    while (bounces < 3 && f < 200) {
        const i32 before = o->pos_y;
        f = l.Run(1);
        gravity += 0x8000;
        fall += gravity;
        height -= fall;
        const bool bounce = height < 0;
        if (bounce) height = 0, fall = -(fall / 2 + fall / 4), ++bounces;
        pos += 21;
        CHECK_EQ(o->pos_y, height);
        CHECK_EQ(o->edge_pos, pos << 16);
        const std::vector<Call> calls = l.Calls(f);
        CHECK_EQ(Only(calls, "PlaySound").size(), (size_t)(bounce ? 1 : 0));
        // Where it stood before this frame's roll.
        const std::string at = N((pos - 21) << 16) + "," + N(f == 1 ? 0 : before) + ",0";
        if (bounce)
            CHECK_EQ(Tokens(calls, {"SpawnParticles", "PlaySound"}),
                     "SpawnParticles(" + at + ",2,11,98304) SpawnParticles(" + at +
                         ",2,11,65536) SpawnParticles(" + at + ",3,11,32768) PlaySound(" +
                         N(l.Handle("AUDIO\\WILDWEST\\BUMP.WAV")) + ",0," + at + ")");
    }
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->pitch, (i32)(0u - f * 0x0E38E380u));
    const DrawItem& d = l.host.DrawItems(f)[0];
    CHECK(d.pos_y == o->pos_y + (80 << 16) && d.pitch == -o->pitch && d.render_mode == 2);
    // Rolling: 32 units a frame, the height stays 0, over the points to the end.
    l.Run(1);
    CHECK_EQ(o->edge_pos, (pos + 32) << 16);
    CHECK_EQ(o->state, 1);
    while (!(o->flags & FLAG_DESTROY) && f < 400) f = l.Run(1);
    CHECK(o->point_from == 3 && o->edge_len == 1000 << 16);
    CHECK(Only(l.Calls(f), "NewDrawItem").empty());
    const i32 end_x = o->pos_x;
    f = l.Run(1);
    const std::vector<Call> calls = l.Calls(f);
    CHECK_EQ(Tokens(calls, {"PlaySound", "FreeObject"}),
             "PlaySound(" + N(l.Handle("AUDIO\\WILDWEST\\EXPLO1.WAV")) + ",0," + N(end_x) + "," +
                 N(60 << 16) + ",0) FreeObject(-1)");
    CHECK_EQ(Only(calls, "SpawnParticles").size(), (size_t)16);
    CHECK_EQ(Words(Only(calls, "SpawnParticles")[0])[5], 0x60000);
    CHECK(l.Clean());
}

TEST(boulder_shots_kill_marks_and_capture_score_as_given) {
    // Exactly 0 hit points: it rolls on; below 0: 999 and a kill.
    for (i32 damage : {100, 101}) {
        Level l("LEVEL43");
        l.Start();
        LevelObject* o = PutBoulder(l, 100, 1);
        l.Shoot(1, damage);
        l.Run(1);
        const std::vector<Call> calls = l.Calls(1);
        if (damage == 100) {
            CHECK_EQ(Tokens(calls, {"AddScore", "CountKill"}), "AddScore(1,1)");
            CHECK(!(o->flags & FLAG_DESTROY) && !Only(calls, "NewDrawItem").empty());
            CHECK_EQ(l.host.DrawItems(1)[0].draw_flags, (u32)DRAW_FLASH);
            CHECK_EQ(Word(o, 140), 0x10000);  // one of the two flash frames left
        } else {
            CHECK_EQ(Tokens(calls, {"AddScore", "CountKill"}), "AddScore(1,999) CountKill(1,1)");
            CHECK((o->flags & FLAG_DESTROY) && Only(calls, "AddHitVolume").empty());
        }
    }
    // A kill mark credits everyone marked; a capture scores once and then the
    // boulder ignores marks and destroy requests.
    Level l("LEVEL43");
    l.Start();
    LevelObject* a = PutBoulder(l, 100, 1);
    LevelObject* b = PutBoulder(l, 101, 1);
    MarkKilled(a, 0x06);
    MarkCaptured(b, 3);
    l.Run(1);
    CHECK_EQ(
        Tokens(l.Calls(1), {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
        "AddScore(1,1000) CountKill(1,1) AddScore(2,1000) CountKill(2,1) AddScore(3,1000) CountKill(3,1) "
        "StartCapture(-1) StepCapturedModel(-1," +
            N(l.Handle("Boulder.3d0")) + ")");
    CHECK_EQ(a->type, 0);  // destroyed and burst in the same frame
    MarkKilled(b, 0x01);
    b->flags |= FLAG_DESTROY;
    l.Run(1);
    CHECK_EQ(a->type, 0);
    CHECK(b->type == T_BOULDER && b->state == 3 && l.host.Score(0) == 0);
    CHECK(l.Clean());
}

TEST(boulder_runs_over_players_in_its_box_strikes_objects_and_pushes_touching_players) {
    Level l("LEVEL43");
    l.Start();
    l.host.SetSentinelFill(true);
    LevelObject* o = PutBoulder(l, 100, 1);
    l.ShowPlayer(0, 3000, 0, 3000);
    l.ShowPlayer(2, 3000, 0, 3000);
    LevelObject* other = l.host.PutObject(120, -1, 500, 0, 0);
    l.host.Script("FindPlayerInBox", {2});
    l.host.Script("FindObjectInBox", {120});
    o->player_bits = 0x01;
    l.Run(1);
    const std::vector<Call> calls = l.Calls(1);
    const std::string at = N(o->pos_x) + "," + N(o->pos_y) + "," + N(o->pos_z);
    // The runner-over gets no knock; the touching player does.
    CHECK_EQ(Tokens(calls, {"SetPlayerCondition", "HitPlayer", "KnockPlayer", "PlaySound"}),
             "SetPlayerCondition(2,1) HitPlayer(2,-65536) PlaySound(" +
                 N(l.Handle("AUDIO\\WILDWEST\\RASP.WAV")) + ",0," + at +
                 ") HitPlayer(0,-65536) KnockPlayer(0,2,-8192)");
    CHECK(other->flags & FLAG_DESTROY);
    CHECK_EQ(o->player_bits, 0);
    // The run-over adds to the low half of the flash word: no flash shows.
    CHECK_EQ(Word(o, 140), 0x5000);
    const std::vector<DrawItem> d = l.host.DrawItems(1);
    REQUIRE(d.size() == 1);
    CHECK(d[0].model == l.Handle("Boulder.3d0") && d[0].yaw == (i32)ANGLE_QUARTER && d[0].roll == 0);
    CHECK_EQ(d[0].draw_flags, 0xA5A5A5A5u);
    CHECK(l.Clean());
}

TEST(boulder_spawner_leaves_on_a_destroy_request_or_a_capture_unless_idle) {
    struct Case {
        u8 flag;
        i32 state;
        bool freed;
    };
    const Case cases[] = {{FLAG_DESTROY, 6, true},
                          {FLAG_CAPTURED, 6, true},
                          {FLAG_DESTROY, 3, true},
                          {FLAG_CAPTURED, 3, false}};
    for (const Case& c : cases) {
        Level l("LEVEL43");
        l.Start();
        LevelObject* s = PutBoulder(l, 100, 0);
        s->status = 0;
        s->state = c.state;
        s->timer = 10;
        s->flags = c.flag;
        l.Run(1);
        CHECK_EQ(Joined(Names(l.Calls(1))), c.freed ? "FreeObject" : "");
        CHECK_EQ(s->type, c.freed ? 0 : T_BOULDER);
        if (!c.freed) CHECK(s->state == 3 && s->timer == 10);
        CHECK(l.Clean());
    }
}

TEST(boulder_spawner_waits_and_releases_while_fewer_than_7_exist) {
    for (i64 existing : {7, 6}) {
        Level l("LEVEL43");
        l.Start();
        LevelObject* s = PutBoulder(l, 100, 0);
        s->edge_pos = 250 << 16;
        s->yaw = 0x12345678;
        l.host.QueueRandom({0});
        l.Run(1);
        CHECK(s->state == 6 && s->timer == 30);
        l.Run(29);
        CHECK_EQ(s->state, 6);
        l.Run(1);
        CHECK_EQ(s->state, 4);
        l.host.Script("CountObjectsOfType", {existing});
        l.Run(1);
        CHECK_EQ(Tokens(l.Calls(32), {"CountObjectsOfType", "NewObject"}),
                 std::string("CountObjectsOfType(25)") + (existing == 7 ? "" : " NewObject()"));
        CHECK_EQ(s->state, 5);
        CHECK(l.host.DrawItems(32).empty() && l.host.HitVolumes(32).empty());
        if (existing == 7) {
            CHECK_EQ(l.host.LiveCount(T_BOULDER), 1);
            continue;
        }
        const LevelObject* b = l.Obj(68);
        REQUIRE(b->type == T_BOULDER);
        CHECK(b->param_a == 1 && b->state == 0 && (b->flags & FLAG_INIT));
        CHECK(b->edge_pos == 250 << 16 && b->edge_len == 1000 << 16 && b->point_to == 1 && b->edge_id == 0);
        CHECK(b->yaw == 0x12345678u && b->target_yaw == ANGLE_QUARTER);
        CHECK(l.Clean());
    }
}
