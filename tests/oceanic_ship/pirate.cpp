// The pogo pirate: standing, hopping, slashing players and objects, falling
// back, dying and being captured.
#include "ship_fixture.h"

using namespace ship;

namespace {

enum { PIRATE = 100, OTHER = 120 };
enum { STANDING = 0, HOPPING = 1, FALLING_BACK = 3, SLASHING = 4, DEAD = 5, CAPTURED = 6 };
const i32 kG = 300000;

struct PirateData {
    i32 target, slashed_type, victim, last_victim, victim_cooldown, slash_frame;
    u32 slashed_object;
    i32 flash;
};

// A started level on the line route with nobody about, and a pirate standing
// on route point 0 whose first frame has run. With `hop_next` his timer runs
// out in the next frame and he hops (no spin).
struct Pirate : Level {
    explicit Pirate(bool hop_next = true, const char* module = kShipModule) : Level(module) {
        host.SetRoute(LineRoute());
        host.SetModelExtents("capsid0.3d0", 30, 40, 20);
        NoPlayers();
        Start();
        host.PutObject(PIRATE, T_PIRATE, 0, 0, 0);
        host.QueueRandom({100});
        host.Frame();
        if (hop_next) {
            o()->timer = 1;
            host.QueueRandom({1});  // not a spin
        }
    }
    LevelObject* o() { return Obj(PIRATE); }
    PirateData* d() { return reinterpret_cast<PirateData*>(o()->type_data); }
    i32 model(i32 k) const { return H(k == 0 ? "capsid0.3d0" : "capsidl" + std::to_string(k) + ".3d0"); }
};

}  // namespace

TEST(pirate_first_frame_sets_up_and_stands) {
    Pirate p(false);
    LevelObject* o = p.o();
    CHECK_EQ(Args(CallsIn(p.host, "FitBoxToModel", 1)), "(-1," + std::to_string(p.model(0)) + ")");
    CHECK_EQ(o->extent_x, 20);  // square footprint: the smaller extent
    CHECK_EQ(o->extent_z, 20);
    CHECK_EQ(o->extent_y, 40);
    CHECK_EQ(o->hit_points, 50);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->timer, (100 >> 2) + 30 - 1);  // counted down once already
    CHECK_EQ(p.d()->last_victim, -1);
    CHECK_EQ(p.d()->victim, -1);
    CHECK_EQ(p.host.HitVolumes(1).size(), 1u);
    std::vector<DrawItem> items = ItemsIn(p.host, 1);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, p.model(0));
    CHECK_EQ(items[0].render_mode, 1);
    // The spring is at rest; the oscillator has made its first step.
    CHECK_EQ(items[0].scale_x, 0x10200);
    CHECK_EQ(items[0].scale_y, 0x10200);
    CHECK_EQ(items[0].scale_z, 0xFE00);
}

TEST(pirate_hop_from_a_point_takes_an_edge_and_lands_after_seven_frames) {
    Pirate p;
    p.host.Frame();  // the hop starts
    LevelObject* o = p.o();
    CHECK_EQ(o->state, HOPPING);
    // From a route point he first takes the next edge, at random with no target.
    std::vector<Call> next = CallsIn(p.host, "NextRouteStep", 2);
    REQUIRE(next.size() == 2);
    CHECK_EQ(next[0].args[2], 4);
    CHECK_EQ(next[1].args[2], 4);  // the facing step
    CHECK_EQ(o->point_to, 1);
    CHECK_EQ(o->edge_len, 100 << 16);
    CHECK_EQ(Args(CallsIn(p.host, "PlaySound", 2)),
             "(" + std::to_string(p.H("AUDIO\\OCEANIC\\PIRPOGO1.WAV")) + ",0,0,0,0)");
    // An eighth of the edge over six frames.
    const i32 step = (100 << 16) / 8 / 6;
    CHECK_EQ(o->vel_z, step);
    CHECK_EQ(o->vel_y, 3 * kG);
    CHECK_EQ(o->timer, 6);
    // The flight: three gravity steps up, back down on the seventh frame.
    const i32 heights[7] = {3 * kG, 5 * kG, 6 * kG, 6 * kG, 5 * kG, 3 * kG, 0};
    p.host.QueueRandom({0x50});  // the wait after landing
    for (i32 k = 0; k < 7; ++k) {
        p.host.Frame();
        CHECK_EQ(o->pos_y, heights[k]);
        CHECK_EQ(o->edge_pos, (k + 1) * step);
        CHECK_EQ(o->pos_x, (k + 1) * step);
        CHECK_EQ(o->state, k < 6 ? HOPPING : STANDING);
    }
    CHECK_EQ(o->timer, (0x50 >> 4) + 4);
    CHECK_EQ(p.host.Errors().size(), 0u);
}

TEST(pirate_hop_limits_table) {
    // The hop covers an eighth of the edge with nobody near, half with a
    // target, never more than what is left; 0 becomes one unit.
    struct Case {
        bool target;
        i32 edge_pos;  // where he stands on edge 0 (16.16)
        i32 vel_z;
    };
    const Case cases[] = {
        {false, 0x100000, (100 << 16) / 8 / 6},
        {true, 0x100000, (100 << 16) / 2 / 6},
        {true, 0x600000, ((100 << 16) - 0x600000) / 6},
        {false, 100 << 16, 0x10000},
    };
    for (const Case& c : cases) {
        Pirate p;
        LevelObject* o = p.o();
        o->point_from = 0;
        o->point_to = 1;
        o->edge_id = 0;
        o->edge_len = 100 << 16;
        o->edge_pos = c.edge_pos;
        if (c.target) {
            p.host.SetPlayerPresent(1, true);
            p.host.MovePlayer(1, 900 << 16, 0, 0);  // within 1024 units, far from the box
        }
        p.host.Frame();
        CHECK_EQ(o->state, HOPPING);
        CHECK_EQ(o->vel_z, c.vel_z);
        CHECK_EQ(p.d()->target, c.target ? 2 : 0);
        CHECK_EQ(CallsIn(p.host, "NextRouteStep", 2).size(), 1u);  // mid-edge: the edge is kept
    }
}

TEST(pirate_slashes_the_player_he_hops_into) {
    Pirate p;
    p.host.SetPlayerPresent(0, true);
    p.host.MovePlayer(0, 50 << 16, 0, 0);  // his target, 50 units along the edge
    LevelObject* o = p.o();
    u32 bump_frame = 0;
    for (i32 k = 0; k < 8 && o->state != SLASHING; ++k) {
        p.host.Frame();
        bump_frame = p.host.FrameNumber();
    }
    REQUIRE(o->state == SLASHING);
    CHECK_EQ(p.d()->target, 1);
    // Half the edge over six frames: the box (20 units) meets him on the fourth frame.
    CHECK_EQ(bump_frame, 2u + 4u);
    CHECK_EQ(p.d()->victim, 0);
    CHECK_EQ(p.d()->slash_frame, 0);
    CHECK_EQ(o->vel_z, 0);
    // Put back where the frame began and turned round on the edge.
    const i32 step = (100 << 16) / 2 / 6;
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->edge_pos, (100 << 16) - 3 * step);
    CHECK_EQ(o->pos_y, 6 * kG);
    CHECK_EQ(Args(CallsIn(p.host, "PlaySound", bump_frame)),
             "(" + std::to_string(p.H("AUDIO\\OCEANIC\\PIRSLSH1.WAV")) + ",0," + std::to_string(3 * step) +
                 "," + std::to_string(6 * kG) + ",0)");
    CHECK_EQ(CallsIn(p.host, "HitPlayer", bump_frame).size(), 0u);
    // The hurt comes on slash frame 1, the next frame.
    p.host.Frame();
    CHECK_EQ(Args(CallsIn(p.host, "HitPlayer", bump_frame + 1)), "(0,-1310720)");
    CHECK_EQ(Args(CallsIn(p.host, "SetPlayerCondition", bump_frame + 1)), "(0,4)");
    std::vector<Call> line = CallsIn(p.host, "PlaySound", bump_frame + 1);
    REQUIRE(line.size() == 1);
    CHECK_EQ(line[0].args[0], p.H("AUDIO\\OCEANIC\\PIRATEL1.WAV"));
    CHECK_EQ(p.d()->last_victim, 0);
    CHECK_EQ(p.d()->victim_cooldown, 60);
    CHECK_EQ(p.d()->victim, -1);
    // He started the slash 27.5 units up: he lands on slash frame 4, and the
    // slash poses run to frame 12 before he stands again.
    const i16 poses[13] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 5};
    std::vector<DrawItem> items = ItemsIn(p.host, bump_frame + 1);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, p.model(1 + poses[1]));
    for (i32 k = 2; k <= 12; ++k) {
        p.host.Frame();
        items = ItemsIn(p.host, p.host.FrameNumber());
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].model, p.model(1 + poses[k]));
        CHECK_EQ(o->state, SLASHING);
        if (k >= 4) CHECK_EQ(o->pos_y, 0);
    }
    p.host.QueueRandom({0x20});
    p.host.Frame();  // slash frame 13: on the ground, so he stands
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->timer, (0x20 >> 4) + 15);
    CHECK_EQ(o->param_b != 0, true);  // the landing squash
    CHECK_EQ(p.host.CallsNamed("HitPlayer").size(), 1u);
    // The player just slashed is no target while the cool-down runs.
    p.host.Frame();
    CHECK_EQ(p.d()->target, 0);
}

TEST(pirate_slash_started_high_holds_the_last_pose_until_down) {
    Pirate p;
    LevelObject* o = p.o();
    p.host.Frame();  // the hop starts
    p.host.Frame();  // first hop frame: 900000 up
    p.host.Script("FindPlayerInBox", {2});
    p.host.Frame();  // the bump, at the frame's start height
    REQUIRE(o->state == SLASHING);
    o->vel_y = 0x1000000;  // thrown far up: still in the air at slash frame 13
    for (i32 k = 1; k <= 14; ++k) p.host.Frame();
    CHECK_EQ(o->state, SLASHING);
    CHECK_EQ(p.d()->slash_frame, 12);
    CHECK(o->pos_y > 0);
    std::vector<DrawItem> items = ItemsIn(p.host, p.host.FrameNumber());
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, p.model(6));
}

TEST(pirate_bumping_his_last_victim_falls_back_without_hurting) {
    Pirate p;
    LevelObject* o = p.o();
    p.d()->last_victim = 2;
    p.d()->victim_cooldown = 30;
    p.host.Frame();  // the hop starts
    p.host.Script("FindPlayerInBox", {2});
    p.host.Frame();
    CHECK_EQ(o->state, FALLING_BACK);
    CHECK_EQ(p.host.CallsNamed("HitPlayer").size(), 0u);
    CHECK_EQ(CallsIn(p.host, "FindObjectInBox", 3).size(), 0u);
    // He came down from the frame's start height with the gravity step undone.
    CHECK_EQ(o->pos_y, 0);
    CHECK_EQ(o->vel_y, 3 * kG);
    CHECK_EQ(o->edge_pos, 100 << 16);  // reversed at the start of the edge
    p.host.QueueRandom({0x40});
    for (i32 k = 0; k < 8 && o->state == FALLING_BACK; ++k) p.host.Frame();
    CHECK_EQ(o->state, STANDING);
    CHECK_EQ(o->pos_y, 0);
    CHECK_EQ(o->timer, (0x40 >> 4) + 15);
    CHECK_EQ(p.host.CallsNamed("HitPlayer").size(), 0u);
}

TEST(pirate_hop_into_an_object_table) {
    struct Case {
        const char* what;
        bool target;
        i32 other_type;
        i16 other_targetable;
        bool replaced;  // the bumped record is freed and reused before slash frame 1
        i32 state;
        bool destroyed;
    };
    const Case cases[] = {
        {"slashed away", true, 40, 1, false, SLASHING, true},
        {"untargetable", true, 40, 0, false, SLASHING, false},
        {"reused record", true, 40, 1, true, SLASHING, false},
        {"another pirate", true, T_PIRATE, 1, false, FALLING_BACK, false},
        {"no target", false, 40, 1, false, FALLING_BACK, false},
    };
    for (const Case& c : cases) {
        Pirate p;
        LevelObject* o = p.o();
        if (c.target) {
            p.host.SetPlayerPresent(3, true);
            p.host.MovePlayer(3, 900 << 16, 0, 0);
        }
        LevelObject* other = p.host.PutObject(OTHER, c.other_type, 500, 0, 500);
        other->targetable = c.other_targetable;
        if (c.other_type == T_PIRATE) other->status = 0;  // left standing as it is
        p.host.Frame();                                   // the hop starts
        p.host.Script("FindObjectInBox", {OTHER});
        p.host.Frame();
        CHECK_EQ(o->state, c.state);
        CHECK_EQ(o->vel_z, 0);
        const u32 slash_sounds = (u32)CallsIn(p.host, "PlaySound", 3).size();
        CHECK_EQ(slash_sounds, c.state == SLASHING ? 1u : 0u);
        if (c.replaced) {
            other->type = 0;
            p.host.PutObject(OTHER, 41, 500, 0, 500)->targetable = 1;
        }
        const u32 before = p.Obj(OTHER)->status;
        p.host.Frame();
        if (c.destroyed)
            CHECK_EQ(p.Obj(OTHER)->status, 0x40000000u);
        else if (c.other_type != T_PIRATE)
            CHECK_EQ(p.Obj(OTHER)->status, before);
        CHECK_EQ(p.d()->slashed_object, 0u);
        CHECK_EQ(p.host.CallsNamed("HitPlayer").size(), 0u);
        // Only a slashed player draws the pirate's line and the cool-down.
        CHECK_EQ(CallsIn(p.host, "PlaySound", 4).size(), 0u);
        CHECK_EQ(p.d()->last_victim, -1);
        CHECK_EQ(p.d()->victim_cooldown, 0);
        if (testlib::CurrentFailed()) {
            testlib::Fail(__FILE__, __LINE__, std::string("case: ") + c.what);
            break;
        }
    }
}

TEST(pirate_shot_down_dies_and_falls_into_the_sea) {
    Pirate p(false);
    LevelObject* o = p.o();
    const i32 shot = Shoot(p.host, 2, 51);
    p.host.Frame();
    CHECK_EQ(Args(CallsIn(p.host, "AddScore", 2)), "(2,1)(2,4999)");
    CHECK_EQ(Args(CallsIn(p.host, "CountKill", 2)), "(2,1)");
    CHECK_EQ(Args(CallsIn(p.host, "SpawnParticles", 2)), "(0,0,0,3,0,32768)(0,0,0,3,0,32768)");
    CHECK((p.Obj(shot)->flags & FLAG_DESTROY) != 0 || p.Obj(shot)->type == 0);
    CHECK_EQ(ItemsIn(p.host, 2).size(), 0u);  // not drawn in the frame of the kill
    CHECK_EQ(p.host.HitVolumes(2).size(), 0u);
    // Thrown up tumbling the next frame: vel x, vel z, then the three rates.
    p.host.QueueRandom({11, 6, 40, 32, 0});
    p.host.Frame();
    CHECK_EQ(o->state, DEAD);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->vel_x, 3 * 65536);
    CHECK_EQ(o->vel_z, -2 * 0x10000);
    CHECK_EQ(o->extent_x, 8 * (i32)ANGLE_DEGREE);
    CHECK_EQ(o->extent_y, 0);
    CHECK_EQ(o->extent_z, -32 * (i32)ANGLE_DEGREE);
    // Its first falling step runs in the same frame: 10 + 40 units up.
    CHECK_EQ(o->pos_y, 50 << 16);
    CHECK_EQ(o->vel_y, 38 << 16);
    CHECK_EQ(o->pitch, 8 * (i32)ANGLE_DEGREE);
    std::vector<DrawItem> items = ItemsIn(p.host, 3);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, p.model(0));
    CHECK_EQ(items[0].render_mode, 1);
    CHECK_EQ(items[0].pitch, 8 * (i32)ANGLE_DEGREE);
    // A kill mark on the falling body is ignored.
    KillEventByte(o) |= 0x10;
    o->player_bits = 1;
    // 10 + 40n - n(n - 1) units: still up after 41 steps, below 0 after 42.
    for (i32 n = 2; n <= 41; ++n) p.host.Frame();
    CHECK_EQ(o->type, T_PIRATE);
    CHECK_EQ(o->pos_y, 10 << 16);
    p.host.Frame();
    CHECK_EQ(o->type, 0);
    std::vector<Call> bursts = CallsIn(p.host, "SpawnParticles", p.host.FrameNumber());
    REQUIRE(bursts.size() == 24);
    const i64 x = 42 * 3 * 65536, z = -42 * 2 * 65536;
    for (size_t k = 0; k < bursts.size(); ++k) {
        CHECK_EQ(bursts[k].args[0], x);
        CHECK_EQ(bursts[k].args[1], 0);
        CHECK_EQ(bursts[k].args[2], z);
        CHECK_EQ(bursts[k].args[3], 4);
        CHECK_EQ(bursts[k].args[4], k % 2 ? 11 : 8);
    }
    CHECK_EQ(CallsIn(p.host, "FreeObject").size(), 1u);
    CHECK_EQ(p.host.CallsNamed("AddScore").size(), 2u);  // nothing for the ignored mark
}

TEST(pirate_kill_mark_and_capture) {
    {
        Pirate p(false);
        LevelObject* o = p.o();
        KillEventByte(o) |= 0x20;
        o->player_bits = 0x5;
        p.host.Frame();
        CHECK_EQ(Args(CallsIn(p.host, "AddScore", 2)), "(0,5000)(2,5000)");
        CHECK_EQ(Args(CallsIn(p.host, "CountKill", 2)), "(0,1)(2,1)");
        CHECK_EQ(o->state, DEAD);  // falling from this frame on
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ(o->player_bits, 0);
    }
    {
        Pirate p(false);
        LevelObject* o = p.o();
        o->flags |= FLAG_CAPTURED;
        o->player_bits = 3;  // the capturing player's index
        p.host.Frame();
        CHECK_EQ(Args(CallsIn(p.host, "AddScore", 2)), "(3,5000)");
        CHECK_EQ(Args(CallsIn(p.host, "CountKill", 2)), "(3,1)");
        CHECK_EQ(CallsIn(p.host, "StartCapture", 2).size(), 1u);
        CHECK_EQ(o->state, CAPTURED);
        CHECK_EQ(Args(CallsIn(p.host, "StepCapturedModel", 2)), "(-1," + std::to_string(p.model(0)) + ")");
        CHECK_EQ(ItemsIn(p.host, 2).size(), 0u);
        // Captured: later marks change nothing, the host drives him.
        o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
        KillEventByte(o) |= 0x10;
        o->player_bits = 1;
        p.host.Frame();
        CHECK_EQ(p.host.CallsNamed("AddScore").size(), 1u);
        CHECK_EQ(p.host.CallsNamed("StartCapture").size(), 1u);
        CHECK_EQ(o->state, CAPTURED);
        CHECK_EQ(CallsIn(p.host, "StepCapturedModel", 3).size(), 1u);
    }
}

TEST(pirate_hurts_players_who_bump_him_and_flashes_when_shot) {
    Pirate p(false);
    LevelObject* o = p.o();
    o->player_bits = 0x6;
    Shoot(p.host, 1, 10);
    p.host.Frame();
    CHECK_EQ(Args(CallsIn(p.host, "HitPlayer", 2)), "(1,-262144)(2,-262144)");
    CHECK_EQ(Args(CallsIn(p.host, "KnockPlayer", 2)), "(1,2,-8192)(2,2,-8192)");
    CHECK_EQ(o->player_bits, 0);
    CHECK_EQ(o->hit_points, 40);
    CHECK_EQ(Args(CallsIn(p.host, "AddScore", 2)), "(1,1)");
    // Flashing in the frame of the hit and the next one.
    for (u32 f = 2; f <= 4; ++f) {
        if (f > 2) p.host.Frame();
        std::vector<DrawItem> items = ItemsIn(p.host, f);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].draw_flags, f <= 3 ? DRAW_FLASH : 0u);
    }
}
