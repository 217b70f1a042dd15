// The splitter walker core through its looks: gait, route steps, sway,
// bumps, shots, kill events, capture, voices, death into halves and the
// 500-point marker.
#include "fixture.h"

using namespace wildwest;

namespace {

const u32 kQuarter = ANGLE_QUARTER;

// A walker of the type on edge 0 at 100 units, facing +x, its first frame to come.
struct Walker {
    Level l;
    LevelObject* o;
    explicit Walker(i32 type = T_MINER, const char* module = "LEVEL43") : l(module) {
        l.Start();
        o = l.PutOnEdge(100, type, 100);
    }
};

// One walking frame of a blinking look: the blink, then a gait change of
// timer, speed and (when the branch count runs out) branch count and branch.
std::vector<i32> Gait(i32 timer, i32 speed, i32 count = -1, i32 branch = -1) {
    std::vector<i32> r = {1, timer, speed};
    if (count >= 0) r.push_back(count), r.push_back(branch);
    return r;
}

}  // namespace

TEST(walker_first_frame_sets_up_draws_a_gait_and_walks) {
    Walker w;
    w.l.host.QueueRandom(Gait(40, 3, 5, 2));
    w.l.Run(1);
    const LevelObject* o = w.o;
    CHECK(o->hit_points == 25 && o->targetable == 1 && o->state == 0 && o->wobble_speed != 0);
    CHECK_EQ(o->extent_x, o->extent_z);
    CHECK_EQ(o->timer, 40);
    CHECK_EQ(Word(o, 116), 3);   // speed
    CHECK_EQ(Half(o, 120), 2);   // branch
    CHECK_EQ(Half(o, 122), 6);   // branch count, drawn + 1
    CHECK_EQ(Half(o, 130), 6);   // sway rate, twice the speed
    CHECK_EQ(Half(o, 128), 38);  // sway from the centre
    CHECK_EQ(o->edge_pos, 115 * kUnit);
    CHECK_EQ(o->pos_x, 115 * kUnit);
    CHECK_EQ(Tokens(w.l.Calls(1), {"FitBoxToModel", "GetEdgePoint", "AddHitVolume"}),
             "FitBoxToModel(-1," + std::to_string(w.l.Handle("minesd.3d0")) +
                 ") GetEdgePoint(0,1,0,65536000,7536640,-1) AddHitVolume()");

    // Timer counts down; no gait change, no new branch while it runs.
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK(o->timer == 39 && Half(o, 122) == 6 && o->edge_pos == 130 * kUnit);
    CHECK_EQ(Only(w.l.Calls(2), "Random").size(), (size_t)1);
    CHECK(w.l.Clean());
}

TEST(walker_gait_changes_speed_zero_halves_the_wait_and_branch_count_runs_out) {
    struct Case {
        i32 speed, timer_drawn, branch_count_before;
        i32 timer_after, branch_count_after, randoms;
    };
    const Case cases[] = {
        {0, 41, 2, 20, 1, 3},  // speed 0: half the drawn wait; count still running
        {2, 41, 0, 41, 8, 5},  // count ran out: a new count (7 + 1) and branch
        {0, 0, 3, 0, 2, 3},    // drawn 0 stays 0: next frame draws again
    };
    for (const Case& c : cases) {
        Walker w;
        w.o->flags &= (u8)~FLAG_INIT;
        w.o->hit_points = 25;
        w.o->extent_x = w.o->extent_y = w.o->extent_z = 10;
        memcpy(w.o->type_data + 122 - 116, &c.branch_count_before, 2);
        w.l.host.QueueRandom({1, c.timer_drawn, c.speed, 7, 3});
        w.l.Run(1);
        CHECK_EQ(w.o->timer, c.timer_after);
        CHECK_EQ(Word(w.o, 116), c.speed);
        CHECK_EQ(Half(w.o, 122), (i16)c.branch_count_after);
        CHECK_EQ(Only(w.l.Calls(1), "Random").size(), (size_t)c.randoms);
        CHECK_EQ(w.o->edge_pos, (100 + 5 * c.speed) * kUnit);
    }
}

TEST(walker_takes_the_branch_at_the_end_of_its_edge_and_turns_onto_it) {
    Walker w;
    w.o->edge_pos = 995 * kUnit;
    w.o->yaw = 0;  // heading +z, the new edge turns it toward +x
    w.o->target_yaw = 0;
    w.l.host.QueueRandom(Gait(40, 3, 0, 1));
    w.l.Run(1);
    const LevelObject* o = w.o;
    CHECK_EQ(Tokens(w.l.Calls(1), {"PickRouteStep"}), "PickRouteStep(1,1,2147483647,63,1,0)");
    CHECK(o->point_from == 1 && o->point_to == 2 && o->edge_id == 1);
    CHECK_EQ(o->edge_pos, 0);  // the overshoot is dropped
    CHECK_EQ(o->edge_len, 1000 * kUnit);
    CHECK_EQ(o->target_yaw, kQuarter);
    CHECK_EQ(o->pos_x, 1000 * kUnit);
    // Turning at rate 2 and standing straight while it turns.
    CHECK(o->yaw != 0 && o->yaw != kQuarter);
    CHECK_EQ(Half(o, 128), 32);
    CHECK_EQ(Tokens(w.l.Calls(1), {"TurnAngle"}).substr(0, 24), "TurnAngle(0,1073741824,2");
}

TEST(walker_sways_when_bit_0_of_param_a_is_set_and_cowboys_always) {
    struct Case {
        i32 type;
        i16 param_a;
        bool sways;
    };
    const Case cases[] = {{T_INDIAN, 1, true},   {T_INDIAN, 3, true}, {T_INDIAN, 2, false},
                          {T_INDIAN, 0, false},  {T_COWBOY, 0, true}, {T_SOLDIER, 1, true},
                          {T_SHERIFF, 0, false}, {T_SHERIFF, 1, true}};
    for (const Case& c : cases) {
        Walker w(c.type, kSkins);
        w.o->param_a = c.param_a;
        // The sheriff does not blink: no blink draw.
        std::vector<i32> r = Gait(40, 3, 5, 2);
        if (c.type == T_SHERIFF) r.erase(r.begin());
        w.l.host.QueueRandom(r);
        w.l.Run(1);
        REQUIRE(w.l.host.DrawItems(1).size() == 1);
        const DrawItem& d = w.l.host.DrawItems(1)[0];
        CHECK_EQ((u32)d.yaw, c.sways ? kQuarter + 6 * ANGLE_DEGREE : kQuarter);
        CHECK_EQ(d.render_mode, 2);
        CHECK_EQ(d.draw_flags, 0u);
        CHECK(w.l.Clean());
    }
}

TEST(walker_draw_leans_breathes_and_skips_the_breath_without_a_draw_item) {
    Walker w;
    w.l.host.SetSentinelFill(true);
    w.l.host.QueueRandom(Gait(40, 0, 5, 2));
    w.l.Run(1);
    // Leaning back 45 degrees on a level edge: the pitch turns toward 0 and
    // is drawn negated; the breath pulses the scale from 1.0.
    w.o->pitch = 0x20000000;
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    const LevelObject* o = w.o;
    CHECK(o->pitch != 0 && o->pitch < 0x20000000);
    const std::vector<DrawItem> d1 = w.l.host.DrawItems(1);
    const std::vector<DrawItem> d2 = w.l.host.DrawItems(2);
    REQUIRE(d1.size() == 1 && d2.size() == 1);
    CHECK(d1[0].scale_x == 0xFE00 && d1[0].scale_y == 0xFE00 && d1[0].scale_z == 0xFE00);
    CHECK(d2[0].scale_x == 0xFC20 && d2[0].scale_z == 0xFC20);
    CHECK_EQ(d2[0].pitch, -o->pitch);
    CHECK(d2[0].model == w.l.Handle("minesd.3d0") && d2[0].roll == 0 && d2[0].render_mode == 2);
    CHECK_EQ(d2[0].draw_flags, 0xA5A5A5A5u);  // not written without a flash
    CHECK(o->wobble == 0x3E0 && o->wobble_speed == 0x1E0);

    // No draw item: the breath holds. No hit volume: the walker destroys
    // itself and splits the next frame with nobody scoring.
    w.l.host.SetDrawItemFailAt(1);
    w.l.host.SetHitVolumeFailAt(1);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK(o->wobble == 0x3E0 && o->wobble_speed == 0x1E0);
    CHECK(w.l.host.DrawItems(3).empty());
    CHECK(o->flags & FLAG_DESTROY);
    w.l.host.SetDrawItemFailAt(0);
    w.l.host.SetHitVolumeFailAt(0);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK_EQ(w.o->type, 0);
    CHECK_EQ(w.l.host.LiveCount(T_HALF), 2);
    CHECK(Only(w.l.Calls(4), "AddScore").empty());
    CHECK(w.l.Clean());
}

TEST(walker_bumping_a_player_turns_back_from_where_it_stood) {
    Walker w;
    w.l.host.QueueRandom(Gait(40, 3, 5, 2));
    w.l.Run(1);
    w.l.ShowPlayer(1, 130, 0, 0);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    const LevelObject* o = w.o;
    // Restored to the start of the frame (115), then reversed along the edge.
    CHECK_EQ(o->pos_x, 115 * kUnit);
    CHECK_EQ(o->edge_pos, 885 * kUnit);
    CHECK(o->point_from == 1 && o->point_to == 0);
    CHECK_EQ(o->target_yaw, kQuarter + ANGLE_HALF);
    CHECK_EQ(Tokens(w.l.Calls(2), {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(1,-65536) KnockPlayer(1,2,-8192)");
    CHECK(w.l.Clean());
}

TEST(walker_meeting_an_object_stops_one_time_in_eight_or_turns_back) {
    for (i32 r : {8, 3}) {
        Walker w;
        w.l.host.QueueRandom(Gait(40, 3, 5, 2));
        w.l.Run(1);
        w.l.host.PutObject(120, 99, 500, 0, 0);
        w.l.host.Script("FindObjectInBox", {120});
        w.l.host.QueueRandom({1, r});
        w.l.Run(1);
        const LevelObject* o = w.o;
        CHECK_EQ(o->pos_x, 115 * kUnit);
        if (r == 8) {
            CHECK(Word(o, 116) == 0 && Half(o, 130) == 0);
            CHECK_EQ(o->edge_pos, 115 * kUnit);
            CHECK_EQ(o->target_yaw, kQuarter);
        } else {
            CHECK_EQ(Word(o, 116), 3);
            CHECK_EQ(o->edge_pos, 885 * kUnit);
            CHECK_EQ(o->target_yaw, kQuarter + ANGLE_HALF);
        }
    }
}

TEST(walker_shots_flash_and_score_and_the_killing_shot_splits_it_next_frame) {
    Walker w;
    w.l.host.QueueRandom(Gait(40, 0, 5, 2));
    w.l.Run(1);
    LevelObject* shot = w.l.Shoot(2, 10);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    const LevelObject* o = w.o;
    CHECK_EQ(o->hit_points, 15);
    CHECK(shot->type == 0);  // removed by the host at the end of the frame
    const i32 x = o->pos_x;
    CHECK_EQ(Tokens(w.l.Calls(2), {"PlaySound", "AddScore", "SpawnParticles", "CountKill"}),
             "PlaySound(" + std::to_string(w.l.Handle("AUDIO\\WILDWEST\\SIDHIT.WAV")) + ",0," +
                 std::to_string(x) + ",0,0) AddScore(2,1) SpawnParticles(" + std::to_string(x) +
                 ",0,0,3,6,32768)");
    REQUIRE(w.l.host.DrawItems(2).size() == 1);
    CHECK_EQ(w.l.host.DrawItems(2)[0].draw_flags, (u32)DRAW_FLASH);

    // Exactly 0 hit points kills: marker, 500 and a kill, no volume, no draw.
    w.l.Shoot(3, 15);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    const std::vector<Call> calls = w.l.Calls(3);
    CHECK_EQ(Tokens(calls, {"NewObject", "AddScore", "CountKill", "AddHitVolume", "NewDrawItem"}),
             "NewObject() AddScore(3,500) CountKill(3,1)");
    const LevelObject* popup = w.l.Obj(68);
    CHECK_EQ(popup->type, T_POPUP);
    CHECK(popup->pos_y == 32 * kUnit && popup->pos_x == x && popup->yaw == ANGLE_DEGREE &&
          popup->param_a == 1);
    CHECK(o->flags & FLAG_DESTROY);

    // Next frame: the die sound, the two halves, and the walker is gone.
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK_EQ(Tokens(w.l.Calls(4), {"PlaySound", "NewObject", "FreeObject"}),
             "PlaySound(" + std::to_string(w.l.Handle("AUDIO\\WILDWEST\\SIDDIE.WAV")) + ",0," +
                 std::to_string(x) + ",0,0) NewObject() NewObject() FreeObject(-1)");
    CHECK_EQ(w.o->type, 0);
    CHECK_EQ(w.l.host.LiveCount(T_HALF), 2);
    CHECK(w.l.host.Score(3) == 500 && w.l.host.Kills(3) == 1 && w.l.host.Score(2) == 1);
    CHECK(w.l.Clean());
}

TEST(walker_kill_event_shows_a_marker_per_credited_player_and_splits_at_once) {
    Walker w;
    w.l.host.QueueRandom(Gait(40, 0, 5, 2));
    w.l.Run(1);
    MarkKilled(w.o, 0x05);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK_EQ(
        Tokens(w.l.Calls(2), {"NewObject", "AddScore", "CountKill", "PlaySound", "FreeObject"}),
        "NewObject() AddScore(0,500) CountKill(0,1) NewObject() AddScore(2,500) CountKill(2,1) PlaySound(" +
            std::to_string(w.l.Handle("AUDIO\\WILDWEST\\SIDDIE.WAV")) +
            ",0,6553600,0,0) NewObject() NewObject() FreeObject(-1)");
    CHECK_EQ(w.l.host.LiveCount(T_POPUP), 2);
    CHECK_EQ(w.l.host.LiveCount(T_HALF), 2);

    // A kill mark on a walker whose death is already pending credits nobody.
    Walker v;
    v.l.host.QueueRandom(Gait(40, 0, 5, 2));
    v.l.Run(1);
    v.l.Shoot(0, 30);
    v.l.host.QueueRandom({1});
    v.l.Run(1);
    MarkKilled(v.o, 0x02);
    v.l.host.QueueRandom({1});
    v.l.Run(1);
    CHECK(v.l.host.Score(0) == 500 && v.l.host.Score(1) == 0 && v.l.host.Kills(1) == 0);
    CHECK_EQ(v.l.host.LiveCount(T_POPUP), 1);
}

TEST(walker_capture_scores_and_hands_it_to_the_host_with_its_body_model) {
    Walker w(T_MINER, "LEVEL43");
    w.l.host.QueueRandom(Gait(40, 0, 5, 2));
    w.l.Run(1);
    MarkCaptured(w.o, 1);
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    const std::string body = std::to_string(w.l.Handle("minesd.3d0"));
    CHECK_EQ(
        Tokens(w.l.Calls(2), {"AddScore", "CountKill", "StartCapture", "StepCapturedModel", "NewDrawItem"}),
        "AddScore(1,1000) CountKill(1,1) StartCapture(-1) StepCapturedModel(-1," + body + ")");
    CHECK(w.o->state == 2 && w.o->targetable == 0);
    // From then on the host drives it; a kill mark or destroy request is ignored.
    MarkKilled(w.o, 0x01);
    w.o->flags |= FLAG_DESTROY;
    w.l.host.QueueRandom({1});
    w.l.Run(1);
    CHECK_EQ(Tokens(w.l.Calls(3), {"AddScore", "StepCapturedModel", "NewObject", "FreeObject"}),
             "StepCapturedModel(-1," + body + ")");
    CHECK_EQ(w.o->type, T_MINER);
    CHECK(w.l.Clean());
}

TEST(walker_voices_come_in_turn_across_walkers_with_a_30_frame_gap) {
    Level l(kSkins);
    l.Start();
    LevelObject* a = l.PutOnEdge(100, T_INDIAN, 100);
    LevelObject* b = l.PutOnEdge(101, T_INDIAN, 600);
    l.ShowPlayer(0, 3000, 0, 3000);
    std::vector<std::string> heard;
    for (i32 f = 1; f <= 33; ++f) {
        a->player_bits = 1;
        if (f >= 2) b->player_bits = 1;
        l.host.QueueRandom({1, 200, 0, 5, 2, 1, 200, 0, 5, 2});
        l.Run(1);
        for (const Call& c : Only(l.Calls((u32)f), "PlaySound"))
            heard.push_back(std::to_string(f) + ":" + std::to_string(c.record) + ":" +
                            std::to_string(c.args[0]));
    }
    // Frame 1: a's voices are still -1 (first frame): the turn moves on, silent.
    // Frame 2: a speaks voice 2, b voice 3; both then wait 30 frames.
    const auto v = [&](const char* n) {
        return std::to_string(l.Handle(std::string("AUDIO\\WILDWEST\\") + n));
    };
    const std::vector<std::string> want = {"2:100:" + v("INDIAN3.WAV"), "2:101:" + v("INDIAN6.WAV"),
                                           "32:100:" + v("INDIAN1.WAV"), "32:101:" + v("INDIAN2.WAV")};
    CHECK_EQ(heard.size(), want.size());
    for (size_t k = 0; k < want.size() && k < heard.size(); ++k) CHECK_EQ(heard[k], want[k]);
    CHECK(l.Clean());
}

TEST(walker_halves_fly_apart_and_burst_out_of_bounds_or_after_60_frames) {
    struct Case {
        i32 level_extent;  // whole units of the level model's box
        u32 burst_update;  // the half's update that bursts it
    };
    // Bounds are half the extents: 500 units are passed on the 9th update
    // (540); 30,000 units are never reached in 60 frames.
    for (const Case& c : {Case{1000, 9}, Case{60000, 61}}) {
        Level l(kSkins);
        l.host.SetModelExtents("SKINS.LEV", c.level_extent, c.level_extent, c.level_extent);
        l.Start();
        LevelObject* o = l.PutOnEdge(100, T_INDIAN, 0);
        o->roll = 0x1000;
        l.host.QueueRandom(Gait(40, 0, 5, 2));
        l.Run(1);
        o->flags |= FLAG_DESTROY;
        o->pitch = 0x1234;
        l.host.QueueRandom({1});
        l.Run(1);
        // Left half in 68, right half in 69: 60 units up, across the heading (+x).
        LevelObject* left = l.Obj(68);
        LevelObject* right = l.Obj(69);
        REQUIRE(left->type == T_HALF && right->type == T_HALF);
        CHECK_EQ(left->extent_x, c.level_extent << 15);
        CHECK(left->pos_y == 60 * kUnit && left->roll == 0x1000 && left->yaw == kQuarter &&
              left->targetable == 0);
        CHECK(Word(left, 116) == 0 && Word(left, 120) == 60 * kUnit && (u32)Word(left, 132) == 0xF1C71C80u);
        CHECK(Word(right, 116) == 0 && Word(right, 120) == -60 * kUnit && Word(right, 132) == 0x0E38E380);
        CHECK_EQ(Word(left, 124), l.Handle("indianl.3d0"));
        CHECK_EQ(Word(right, 124), l.Handle("indianr.3d0"));
        CHECK(l.host.HitVolumes(2).empty());
        // Pitched against the walker, and drawn with its own pitch.
        CHECK(left->pitch == -0x1234 && right->pitch == -0x1234);
        for (u32 k = 1; k < c.burst_update; ++k) {
            l.Run(1);
            CHECK_EQ(left->pos_z, (i32)k * 60 * kUnit);
            const std::vector<DrawItem> d = l.host.DrawItems(l.host.FrameNumber());
            REQUIRE(d.size() == 2);
            CHECK(d[0].model == l.Handle("indianl.3d0") && d[0].pitch == -0x1234 &&
                  d[0].yaw == (i32)kQuarter && d[0].roll == left->roll && d[0].render_mode == 2);
        }
        CHECK_EQ(right->roll, (i32)(0x1000u + (c.burst_update - 1) * 0x0E38E380u));
        CHECK(l.host.HitVolumes(l.host.FrameNumber()).empty());
        l.Run(1);
        const std::vector<Call> burst = Only(l.Calls(l.host.FrameNumber()), "SpawnParticles");
        REQUIRE(burst.size() == 6);
        CHECK(Words(burst[0]) == Args({0, 60 * kUnit, (i32)c.burst_update * 60 * kUnit, 3, 6, 0x80000}));
        CHECK_EQ(l.host.LiveCount(T_HALF), 0);
        CHECK(l.Clean());
    }
}

TEST(popup_rises_ever_faster_is_drawn_45_times_and_freed_on_its_46th_update) {
    Walker w;
    w.l.host.QueueRandom(Gait(40, 0, 5, 2));
    w.l.Run(1);
    w.o->pos_y = 200 * kUnit;
    w.o->type = 0;  // only the marker runs
    LevelObject* p = w.l.host.PutObject(120, T_POPUP, 10, 200, 30);
    i32 rise = 0, speed = 0, y = 200 * kUnit;
    for (i32 k = 1; k <= 45; ++k) {
        w.l.Run(1);
        speed += 0x1000;
        rise += speed;
        y += rise;
        CHECK_EQ(p->pos_y, y);
        const std::vector<DrawItem> d = w.l.host.DrawItems(w.l.host.FrameNumber());
        REQUIRE(d.size() == 1);
        CHECK(d[0].model == w.l.Handle("500_3.3d0") && d[0].scale_x == 0x18000 && d[0].scale_y == 0 &&
              d[0].render_mode == 2 && (u32)d[0].yaw == (u32)k * 0x71C71C0u && d[0].pos_y == y);
    }
    CHECK_EQ(Word(p, 116), 200 * kUnit);
    w.l.Run(1);
    CHECK_EQ(p->type, 0);
    CHECK(w.l.host.DrawItems(w.l.host.FrameNumber()).empty());
    CHECK(y + rise + speed + 0x1000 > (200 + 1024) * kUnit);
}

TEST(each_look_loads_in_its_own_order_and_blinks_except_the_sheriff) {
    Host h;
    OpenOrFail(h, kSkins);
    h.SetPlacements({});
    REQUIRE(h.Start() == 0);
    std::vector<std::string> loads;
    for (const Call& c : h.CallsInFrame(0))
        if (c.name.rfind("Load", 0) == 0 || c.name == "FindMaterial") loads.push_back(Token(c));
    const auto S = [](const char* n) { return "LoadSound(AUDIO\\WILDWEST\\" + std::string(n) + ",0)"; };
    const auto M = [](const char* n) { return "LoadModel(" + std::string(n) + ",0,0,0)"; };
    const auto T = [](const char* n) { return "LoadTexture(" + std::string(n) + ")"; };
    const auto F = [&](const char* n, const char* body) {
        return "FindMaterial(" + std::string(n) + "," + std::to_string(h.HandleOf(body)) + ")";
    };
    const std::vector<std::string> sounds = {S("SIDHIT.WAV"), S("SIDDIE.WAV"), S("DIT2.WAV")};
    std::vector<std::string> want = {"LoadModel(WILDWEST\\)"};
    want.clear();
    want.push_back("LoadModel(SKINS.LEV,1,0,0)");
    want.push_back(M("500_3.3d0"));
    auto add = [&](std::vector<std::string> v) { want.insert(want.end(), v.begin(), v.end()); };
    add({M("cowsid.3d0"), M("cowsidl.3d0"), M("cowsidr.3d0")});
    add(sounds);
    add({S("COWBOY01.WAV"), S("COWBOY02.WAV"), S("COWBOY05.WAV"), S("COWBOY06.WAV")});
    add({T("COWSID01.BMP"), T("COWSID03.BMP"), F("COWSID01.BMP", "cowsid.3d0")});
    add({M("shersd.3d0"), M("shersdl.3d0"), M("shersdr.3d0")});
    add(sounds);
    add({S("SHERIF01.WAV"), S("SHERIF02.WAV"), S("SHERIF03.WAV"), S("SHERIF04.WAV")});
    add({M("indian.3d0"), M("indianl.3d0"), M("indianr.3d0")});
    add(sounds);
    add({S("INDIAN1.WAV"), S("INDIAN2.WAV"), S("INDIAN3.WAV"), S("INDIAN6.WAV")});
    add({T("INDIAN01.BMP"), T("INDIAN03.BMP"), F("INDIAN01.BMP", "indian.3d0")});
    add({M("soldsd.3d0"), M("soldsdl.3d0"), M("soldsdr.3d0")});
    add({T("SOLDSD01.BMP"), T("SOLDSD03.BMP"), F("SOLDSD01.BMP", "soldsd.3d0")});
    add(sounds);
    add({S("CAVSID01.WAV"), S("CAVSID03.WAV"), S("CAVSID05.WAV"), S("CAVSID06.WAV")});
    REQUIRE(loads.size() >= want.size());
    for (size_t k = 0; k < want.size(); ++k) CHECK_EQ(loads[k], want[k]);

    // The wrapper's blink: eyes shut when the low five bits are 0.
    struct Case {
        i32 type;
        const char* body;
        const char* shut;
    };
    for (const Case& c :
         {Case{T_COWBOY, "cowsid.3d0", "COWSID03.BMP"}, Case{T_INDIAN, "indian.3d0", "INDIAN03.BMP"},
          Case{T_SOLDIER, "soldsd.3d0", "SOLDSD03.BMP"}}) {
        for (i32 r : {0x20, 0x21}) {
            Walker w(c.type, kSkins);
            w.l.host.QueueRandom({r, 40, 0, 5, 2});
            w.l.Run(1);
            const std::vector<Call> set = Only(w.l.Calls(1), "SetMaterial");
            REQUIRE(set.size() == 1);
            // The eyes-open texture is loaded just before the eyes-shut one
            // (its name also names the material found after them).
            const i32 shut = w.l.Handle(c.shut);
            CHECK(Words(set[0]) ==
                  Args({w.l.Handle(c.body), shut + 1, 0xF8F8F8, r == 0x20 ? shut : shut - 1}));
        }
    }
    Walker s(T_SHERIFF, kSkins);
    s.l.host.QueueRandom({40, 0, 5, 2});
    s.l.Run(1);
    CHECK(Only(s.l.Calls(1), "SetMaterial").empty());
    CHECK_EQ(s.o->timer, 20);  // speed 0: half the drawn wait
}
