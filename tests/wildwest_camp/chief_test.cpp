// The chief: target, turn, jumps and landings, recoils, shots, knock-away,
// kill event, capture and the squash spring.
#include <algorithm>

#include "fixture.h"

using namespace camp;

namespace {

const i32 kJumpSpeed = 8192000 / 6;  // an eighth of a 1000-unit edge over six frames
const i32 kDegree = (i32)ANGLE_DEGREE;

// A chief on route point 0 after his first frame (eyes open, timer 29), his
// box 30 x 100 x 30.
struct ChiefLevel : Level {
    LevelObject* chief;
    explicit ChiefLevel(const char* module = "LEVEL41") : Level(module) {
        host.SetModelExtents("chief.3d0", 40, 100, 30);
        Start();
        chief = AtPoint(100, T_CHIEF, 0);
        host.QueueRandom({1, 0});
        Run(1);
    }
    i32 Model() const { return Handle("chief.3d0"); }
    i32 JumpSound(i32 n) const { return NthHandle("AUDIO\\WILDWEST\\BOING1.WAV", n); }
    // His decision falls due in the next frame, with these draws after the blink.
    void DecideNext(std::vector<i32> draws) {
        chief->timer = 1;
        draws.insert(draws.begin(), 1);
        host.QueueRandom(draws);
    }
    i32 Target() const { return Field(chief, 116); }
};

std::string At(i32 x, i32 y, i32 z) { return Dec(x) + "," + Dec(y) + "," + Dec(z); }

}  // namespace

TEST(chief_initialises_blinks_and_stands_on_his_point) {
    ChiefLevel level;
    const LevelObject* c = level.chief;
    CHECK(c->state == 0 && c->hit_points == 75 && c->targetable == 1 && c->timer == 29);
    CHECK(c->extent_x == 30 && c->extent_y == 100 && c->extent_z == 30);
    CHECK(c->wobble == 512 && c->wobble_speed == 512 && c->param_a == 0 && c->param_b == 0);
    const std::string eyes =
        "SetMaterial(" + Dec(level.Model()) + "," + Dec(level.Handle("CHIEF01.BMP")) + ",16316664,";
    CHECK_EQ(level.Calls(1, 100, {"SetMaterial"}), eyes + Dec(level.NthHandle("CHIEF01.BMP", 0)) + ")");
    level.host.QueueRandom({0x20});
    level.Run(1);
    CHECK_EQ(level.Calls(2, 100, {"SetMaterial"}), eyes + Dec(level.Handle("CHIEF03.BMP")) + ")");
    const std::vector<DrawItem> d = level.Drawn(2, level.Model());
    REQUIRE(d.size() == 1u);
    CHECK(d[0].pos_x == 0 && d[0].pos_y == 0 && d[0].render_mode == 2 && d[0].draw_flags == 0);
    CHECK(d[0].scale_x == kUnit + 992 && d[0].scale_y == kUnit + 992 && d[0].scale_z == kUnit - 992);
    REQUIRE(level.host.HitVolumes(2).size() == 1u);
    CHECK_EQ(level.host.HitVolumes(2)[0].extent_y, 100);
    CHECK(level.Clean());
}

// The nearest present player within 1024 units, the lower index on a tie;
// the chief turns toward him at rate 4 (16 degrees a frame).
TEST(chief_targets_the_nearest_player_within_reach_and_turns_to_him) {
    struct Player {
        i32 p, x, z;
    };
    struct Case {
        std::vector<Player> players;
        i32 target;
        u32 bearing;
    };
    const Case cases[] = {
        {{{1, 500, 0}, {2, 0, 500}}, 2, ANGLE_QUARTER},
        {{{0, 1100, 0}}, 0, 0},
        {{{0, 900, 0}, {3, 0, -300}}, 4, ANGLE_HALF},
        {{{2, 1024, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        ChiefLevel level;
        for (const Player& p : c.players) level.ShowPlayer(p.p, p.x, 0, p.z);
        level.Run(1);
        CHECK_EQ(level.Target(), c.target);
        CHECK_EQ(level.chief->target_yaw, c.bearing);
        CHECK_EQ(level.chief->yaw, c.target ? 16 * ANGLE_DEGREE : 0u);
        CHECK_EQ(level.chief->state, 0);
        CHECK(level.Clean());
    }
}

// When his timer runs out the draw comes first: one in four, and only with
// nobody near, he turns on the spot; otherwise he jumps, toward the target
// when there is one.
TEST(chief_turns_or_jumps_when_his_timer_runs_out) {
    struct Case {
        bool target;
        std::vector<i32> draws;
        i32 state;
        const char* mode;  // NextRouteStep's mode, or null for a turn
        u32 turn_step;     // +20 or -20 degrees
    };
    const Case cases[] = {
        {false, {4, 1, 0x50}, 2, nullptr, 0x0E38E380u},
        {false, {8, 0, 0x50}, 2, nullptr, 0xF1C71C80u},
        {false, {1}, 1, "4", 0},
        {true, {4}, 1, "6", 0},
    };
    for (const Case& c : cases) {
        ChiefLevel level;
        if (c.target) level.ShowPlayer(1, 500, 0, 200);
        level.DecideNext(c.draws);
        level.Run(1);
        CHECK_EQ(level.chief->state, c.state);
        const std::string random = level.Calls(2, 100, {"Random"});
        CHECK_EQ((i32)std::count(random.begin(), random.end(), 'R'), 1 + (i32)c.draws.size());
        if (c.mode) {
            CHECK_EQ(level.Calls(2, 100, {"NextRouteStep"}),
                     "NextRouteStep(0,0," + std::string(c.mode) + ",-1)");
            continue;
        }
        CHECK_EQ((u32)level.chief->vel_y, c.turn_step);
        CHECK_EQ(level.chief->timer, 20);
        CHECK_EQ(level.chief->target_yaw, 0u);
        level.host.QueueRandom(std::vector<i32>(19, 1));
        level.Run(19);
        CHECK_EQ(level.chief->target_yaw, (u32)level.chief->vel_y * 19u);
        CHECK_EQ(level.chief->state, 2);
        level.host.QueueRandom({1, 0x20});
        level.Run(1);
        CHECK(level.chief->state == 0 && level.chief->timer == 17);
        CHECK(level.Clean());
    }
}

// Without a target: an eighth of the edge over seven frames in the air, up
// 27.5 units and down on the seventh; he waits, then jumps on along the edge
// with the next of the four jump sounds.
TEST(chief_jumps_along_his_edge_and_lands) {
    ChiefLevel level;
    level.DecideNext({1});
    level.Run(1);
    LevelObject* c = level.chief;
    CHECK_EQ(level.Calls(2, 100, {"PlaySound"}), "PlaySound(" + Dec(level.JumpSound(0)) + ",0,0,0,0)");
    CHECK(c->point_to == 1 && c->edge_id == 0 && c->edge_len == 1000 * kUnit &&
          c->target_yaw == ANGLE_QUARTER);
    CHECK(c->vel_z == kJumpSpeed && c->vel_y == 900000 && c->timer == 6);
    // The take-off squash after its first spring step stretches him.
    CHECK(c->param_a == -5376 && c->param_b == -5376);
    const DrawItem take_off = level.Drawn(2, level.Model())[0];
    CHECK(take_off.scale_x == kUnit - 10752 + 992 && take_off.scale_y == kUnit + 10752 + 992 &&
          take_off.scale_z == kUnit - 10752 - 992);
    const i32 heights[7] = {900000, 1500000, 1800000, 1800000, 1500000, 900000, 0};
    for (i32 k = 0; k < 7; ++k) {
        if (k == 6) level.host.QueueRandom({1, 0x30});
        level.Run(1);
        const u32 f = 3 + k;
        CHECK_EQ(c->pos_y, heights[k]);
        CHECK_EQ(c->pos_x, (k + 1) * kJumpSpeed);
        CHECK_EQ(level.Calls(f, 100, {"FindPlayerInBox"}),
                 "FindPlayerInBox(" + At(c->pos_x, 0, 0) + ",30,300,30," + Dec(c->yaw) + ")");
        REQUIRE(level.host.HitVolumes(f).size() == 1u);
        CHECK_EQ(level.host.HitVolumes(f)[0].pos_y, 0);  // the box stays on the ground
        CHECK_EQ(level.Drawn(f, level.Model())[0].pos_y, heights[k]);
        CHECK_EQ(c->state, k < 6 ? 1 : 0);
    }
    CHECK(c->timer == 7 && c->edge_pos == 7 * kJumpSpeed && c->point_from == 0);
    // The landing squash, then its first spring step.
    CHECK(c->param_a == -1458 && c->param_b == 6216);
    level.DecideNext({1});
    level.Run(1);
    CHECK_EQ(level.Calls(10, 100, {"NextRouteStep", "PlaySound"}),
             "PlaySound(" + Dec(level.JumpSound(1)) + ",0," + Dec(7 * kJumpSpeed) + ",0,0)");
    CHECK_EQ(c->vel_z, kJumpSpeed);
    CHECK(level.Clean());
}

// With a target: half the edge, then, landed, another jump the next frame
// that carries him past the edge's end onto its far point.
TEST(chief_with_a_target_jumps_again_at_once_and_lands_on_the_point) {
    ChiefLevel level;
    level.ShowPlayer(1, 500, 0, 200);
    level.DecideNext({1});
    level.Run(8);
    LevelObject* c = level.chief;
    const i32 first = 32768000 / 6;
    CHECK(c->state == 0 && c->timer == 1 && c->edge_pos == 7 * first);
    level.host.QueueRandom({1, 1});
    level.Run(1);
    CHECK_EQ(c->state, 1);
    CHECK_EQ(c->vel_z, (1000 * kUnit - 7 * first) / 6);
    CHECK_EQ(level.Calls(10, 100, {"NextRouteStep"}), "");
    level.Run(7);
    CHECK(c->state == 0 && c->point_from == 1 && c->edge_pos == 0 && c->timer == 1);
    CHECK(level.Clean());
}

// Landing on a player hurts and throws him; the chief goes back to where the
// frame began, turned round on his edge, and drops straight to the ground.
TEST(chief_landing_on_a_player_throws_him_and_drops_back) {
    ChiefLevel level;
    level.DecideNext({1});
    level.Run(3);
    level.host.Script("FindPlayerInBox", {2});
    level.Run(1);
    LevelObject* c = level.chief;
    CHECK_EQ(level.Calls(5, 100, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(2,-1310720) KnockPlayer(2,2,-2097152)");
    CHECK(c->state == 3 && c->vel_z == 0 && c->vel_y == 300000);
    CHECK(c->pos_x == 2 * kJumpSpeed && c->pos_y == 1500000);
    CHECK(c->point_from == 1 && c->point_to == 0 && c->edge_pos == 1000 * kUnit - 2 * kJumpSpeed);
    CHECK_EQ(c->target_yaw, ANGLE_QUARTER);
    const i32 heights[5] = {1800000, 1800000, 1500000, 900000, 0};
    for (i32 k = 0; k < 5; ++k) {
        if (k == 4) level.host.QueueRandom({1, 0x40});
        level.Run(1);
        CHECK(c->pos_y == heights[k] && c->pos_x == 2 * kJumpSpeed);
        CHECK_EQ(c->state, k < 4 ? 3 : 0);
    }
    CHECK(c->timer == 19 && c->point_from == 1 && c->param_b > 0);
    CHECK(level.Clean());
}

// Any object in his box but the star makes him recoil and drop; the star does not stop him.
TEST(chief_recoils_from_objects_in_his_way_but_not_from_the_star) {
    for (const i32 type : {T_INDIAN, T_BARREL, T_STAR}) {
        ChiefLevel level;
        level.AtPoint(150, type, 2);
        level.DecideNext({1});
        level.Run(3);
        level.host.Script("FindObjectInBox", {150});
        level.Run(1);
        LevelObject* c = level.chief;
        CHECK_EQ(level.Calls(5, 100, {"HitPlayer", "KnockPlayer"}), "");
        if (type == T_STAR) {
            CHECK(c->state == 1 && c->pos_y == 1800000 && c->pos_x == 3 * kJumpSpeed);
            level.Run(4);
            CHECK(c->state == 0 && c->pos_y == 0 && c->edge_pos == 7 * kJumpSpeed);
        } else {
            CHECK(c->state == 3 && c->vel_z == 0 && c->pos_x == 2 * kJumpSpeed && c->point_from == 1);
            level.Run(5);
            CHECK(c->state == 0 && c->pos_y == 0 && c->pos_x == 2 * kJumpSpeed);
        }
        CHECK(level.Clean());
    }
}

// Shots flash him and score 1; the one that takes him to 0 scores 5111 and a
// kill and ends his frame; next frame he is knocked spinning into the air,
// and he bursts once he falls below height 0.
TEST(chief_shot_down_is_knocked_away_and_bursts_below_the_ground) {
    ChiefLevel level;
    LevelObject* c = level.chief;
    level.Shoot(1, 30);
    level.Run(1);
    const std::string hit =
        "PlaySound(" + Dec(level.NthHandle("AUDIO\\WILDWEST\\SIDHIT.WAV", 0)) + ",0,0,0,0)";
    const std::vector<std::string> among = {"PlaySound", "SpawnParticles", "AddScore", "CountKill"};
    CHECK_EQ(level.Calls(2, 100, among), hit + " SpawnParticles(0,0,0,3,6,32768) AddScore(1,1)");
    CHECK_EQ(c->hit_points, 45);
    level.Run(2);
    CHECK_EQ(level.Drawn(2, level.Model())[0].draw_flags, DRAW_FLASH);
    CHECK_EQ(level.Drawn(3, level.Model())[0].draw_flags, DRAW_FLASH);
    CHECK_EQ(level.Drawn(4, level.Model())[0].draw_flags, 0u);
    level.Shoot(3, 45);
    level.Run(1);
    CHECK_EQ(level.Calls(5, 100, among),
             hit + " SpawnParticles(0,0,0,3,6,32768) AddScore(3,5111) CountKill(3,1)");
    CHECK(c->hit_points == 0 && HasFlag(c, FLAG_DESTROY));
    CHECK(level.Drawn(5, level.Model()).empty() && level.host.HitVolumes(5).empty());

    level.host.QueueRandom({1, 15, 0, 63, 0, 32});
    level.Run(1);
    CHECK_EQ(level.Calls(6, 100, {"PlaySound"}),
             "PlaySound(" + Dec(level.NthHandle("AUDIO\\WILDWEST\\SIDDIE.WAV", 0)) + ",0,0,655360,0)");
    CHECK(c->state == 4 && c->targetable == 0 && !HasFlag(c, FLAG_DESTROY));
    CHECK(c->vel_x == 7 * kUnit && c->vel_z == -8 * kUnit && c->vel_y == 38 * kUnit);
    CHECK(c->extent_x == 31 * kDegree && c->extent_y == -32 * kDegree && c->extent_z == 0);
    CHECK(c->pos_x == 7 * kUnit && c->pos_y == 50 * kUnit && c->pos_z == -8 * kUnit);
    const DrawItem spin = level.Drawn(6, level.Model())[0];
    CHECK(spin.pitch == 31 * kDegree && spin.yaw == -32 * kDegree && spin.scale_x == 0);
    // Height 10 + 40n - n(n - 1) units after n steps: below 0 at the 42nd.
    level.Run(40);
    CHECK_EQ(c->type, T_CHIEF);
    CHECK_EQ(level.Calls(46, 100, {"FindHitterInBox", "AddHitVolume"}), "");
    level.Run(1);
    CHECK_EQ(c->type, 0);
    std::string burst;
    for (i32 k = 0; k < 16; ++k)
        burst += "SpawnParticles(" + At(294 * kUnit, 0, -336 * kUnit) + ",4,6,65536) ";
    CHECK_EQ(level.Calls(47, 100, {"SpawnParticles", "PlaySound", "FreeObject"}),
             burst + "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\CDIE3.WAV")) + ",0," +
                 At(294 * kUnit, -32 * kUnit, -336 * kUnit) + ") FreeObject(-1)");
    CHECK(level.host.Score(3) == 5111 && level.host.Kills(3) == 1 && level.host.Score(1) == 1);
    CHECK(level.Clean());
}

// A kill event knocks him away in the same frame, crediting every player; a
// capture scores 10222 and a kill and hands him to the host; without a box
// he is knocked away the next frame, unscored.
TEST(chief_kill_event_capture_and_missing_box) {
    {
        ChiefLevel level;
        MarkKill(level.chief, 0x05);
        level.Run(1);
        CHECK_EQ(level.Calls(2, 100, {"AddScore", "CountKill", "PlaySound"}),
                 "AddScore(0,5111) CountKill(0,1) AddScore(2,5111) CountKill(2,1) PlaySound(" +
                     Dec(level.NthHandle("AUDIO\\WILDWEST\\SIDDIE.WAV", 0)) + ",0,0,655360,0)");
        CHECK(level.chief->state == 4 && level.chief->player_bits == 0);
        CHECK(level.Clean());
    }
    {
        ChiefLevel level;
        MarkCapture(level.chief, 1);
        level.Run(1);
        const std::string step = "StepCapturedModel(-1," + Dec(level.Model()) + ")";
        CHECK_EQ(level.Calls(2, 100, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
                 "AddScore(1,10222) CountKill(1,1) StartCapture(-1) " + step);
        MarkKill(level.chief, 0x01);
        level.Run(1);
        CHECK_EQ(level.Calls(3, 100, {"AddScore", "CountKill", "SetMaterial"}).find("AddScore"),
                 std::string::npos);
        CHECK_EQ(level.chief->state, 5);
        CHECK(level.Clean());
    }
    {
        ChiefLevel level;
        level.host.SetHitVolumeFailAt(1);
        level.Run(1);
        CHECK(HasFlag(level.chief, FLAG_DESTROY) && level.chief->state == 0);
        level.Run(1);
        CHECK_EQ(level.chief->state, 4);
        for (i32 p = 0; p < kPlayerCount; ++p) CHECK_EQ(level.host.Score(p), 0);
        CHECK(level.Clean());
    }
}

TEST(chief_bumped_by_players_hurts_each_of_them) {
    ChiefLevel level;
    level.chief->player_bits = 0x09;
    level.Run(1);
    CHECK_EQ(level.Calls(2, 100, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(0,-262144) KnockPlayer(0,2,-8192) HitPlayer(3,-262144) KnockPlayer(3,2,-8192)");
    CHECK_EQ(level.chief->player_bits, 0);
    CHECK(level.Clean());
}
