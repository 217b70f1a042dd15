// The shared behaviour steps, through the test level's walker (type 2, the
// whole common frame, freed at once) and dier (type 3, a dying state).
#include "fixture.h"

using namespace fw;
using standin::i64;

namespace {

enum { WALKER = 100, TYPE_WALKER = 2, TYPE_DIER = 3, WALK_CAPTURED = 5, DIE_DYING = 1 };

// A started test level on the line route, players away, and one object of the
// type at record WALKER standing on route point 0 facing +x (edge 0).
struct Walk : Level {
    i32 model = 0;
    explicit Walk(i32 type = TYPE_WALKER) {
        host.SetRoute(LineRoute());
        NoPlayers(host);
        Start();
        model = host.HandleOf(type == TYPE_WALKER ? "walker.3d0" : "dier.3d0");
        LevelObject* o = host.PutObject(WALKER, type, 0, 0, 0);
        o->yaw = o->target_yaw = ANGLE_QUARTER;
    }
    LevelObject* o() { return Obj(WALKER); }
    // Names of the calls of a frame among the given services, in order.
    std::vector<std::string> Sequence(u32 frame, const std::vector<std::string>& among) {
        std::vector<std::string> out;
        for (const Call& c : host.CallsInFrame(frame))
            for (const std::string& n : among)
                if (c.name == n) out.push_back(c.name);
        return out;
    }
    std::string ArgsInFrame(u32 frame, const std::string& name) {
        std::vector<std::vector<i64>> lists;
        for (const Call& c : host.CallsInFrame(frame))
            if (c.name == name) lists.push_back(c.args);
        return Joined(lists);
    }
    // A shot of player p with the damage, found by the next FindHitterInBox.
    i32 Shoot(i32 p, i32 damage) {
        LevelObject* shot = host.AddShot(p, damage, 0x7000000, 0, 0x7000000);
        REQUIRE(shot);
        const i32 index = host.IndexOf(shot);
        host.Script("FindHitterInBox", {index});
        return index;
    }
};

}  // namespace

TEST(kill_mark_credits_every_marked_player) {
    struct Case {
        u8 mark;  // bits 4 and 5 of byte 61
        u8 player_bits;
        const char* scores;
        const char* kills;
    };
    const Case cases[] = {
        {0x10, 0x05, "(0,500)(2,500)", "(0,1)(2,1)"},
        {0x20, 0x0F, "(0,500)(1,500)(2,500)(3,500)", "(0,1)(1,1)(2,1)(3,1)"},
        {0x30, 0x08, "(3,500)", "(3,1)"},
        {0x10, 0x00, "", ""},  // nobody credited, destroyed all the same
    };
    for (const Case& c : cases) {
        Walk w;
        KillEventByte(w.o()) |= c.mark;
        w.o()->player_bits = c.player_bits;
        w.host.Frame();
        CHECK_EQ(w.ArgsInFrame(1, "AddScore"), c.scores);
        CHECK_EQ(w.ArgsInFrame(1, "CountKill"), c.kills);
        // Destroyed in the same frame: pop-up first, then the debris and the free.
        CHECK_EQ(w.o()->type, 0);
        CHECK_EQ(CallsAbout(w.host, "FreeObject", WALKER).size(), 1u);
        std::vector<std::string> seq = w.Sequence(1, {"NewObject", "SpawnParticles", "FreeObject"});
        CHECK_EQ(seq.size(), 3u);
        if (seq.size() == 3) {
            CHECK_EQ(seq[0], "NewObject");
            CHECK_EQ(seq[2], "FreeObject");
        }
        CHECK_EQ(w.host.LiveCount(4), 1);  // the pop-up
        // Each credit is a score followed by its kill.
        std::vector<std::string> credit = w.Sequence(1, {"AddScore", "CountKill"});
        for (size_t k = 0; k + 1 < credit.size(); k += 2) {
            CHECK_EQ(credit[k], "AddScore");
            CHECK_EQ(credit[k + 1], "CountKill");
        }
    }
}

TEST(kill_mark_on_an_object_with_a_dying_state) {
    Walk w(TYPE_DIER);
    KillEventByte(w.o()) |= 0x30;
    w.o()->player_bits = 0x02;
    w.host.Frame();
    CHECK_EQ(w.ArgsInFrame(1, "AddScore"), "(1,100)");
    CHECK_EQ(w.ArgsInFrame(1, "CountKill"), "(1,1)");
    CHECK_EQ(KillEventByte(w.o()) & KILL_EVENT_MASK, 0);
    CHECK_EQ(w.o()->player_bits, 0);
    CHECK_EQ(w.o()->state, DIE_DYING);
    CHECK_EQ(w.o()->targetable, 0);
    CHECK_EQ(w.o()->flags & FLAG_DESTROY, 0);
    // A mark while dying credits nobody; the dying state lasts three frames.
    KillEventByte(w.o()) |= 0x10;
    w.o()->player_bits = 0x01;
    w.host.Frame();
    CHECK_EQ(w.o()->type, TYPE_DIER);
    CHECK_EQ(KillEventByte(w.o()) & KILL_EVENT_MASK, 0);  // dropped, not kept
    CHECK_EQ(w.o()->player_bits, 0);
    w.host.Frame();
    CHECK_EQ(w.o()->type, 0);
    CHECK_EQ(w.host.CallsNamed("AddScore").size(), 1u);
}

TEST(capture_credits_the_player_in_byte_62_once) {
    struct Case {
        u8 byte62;
        i64 player;
    };
    // An index out of range credits player 0.
    const Case cases[] = {{3, 3}, {0, 0}, {1, 1}, {9, 0}};
    for (const Case& c : cases) {
        Walk w;
        w.host.Frame();  // initialised and walking
        w.host.ClearCalls();
        w.o()->flags |= FLAG_CAPTURED;
        w.o()->player_bits = c.byte62;
        w.host.Frame();
        const std::string p = std::to_string(c.player);
        CHECK_EQ(w.ArgsInFrame(2, "AddScore"), "(" + p + ",1000)");
        CHECK_EQ(w.ArgsInFrame(2, "CountKill"), "(" + p + ",1)");
        std::vector<std::string> seq =
            w.Sequence(2, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"});
        const std::vector<std::string> want = {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"};
        CHECK(seq == want);
        CHECK(ItemsOfModel(w.host, 2, w.model).empty());  // the capture service draws it
        CHECK(w.host.HitVolumes(2).empty());
        CHECK_EQ(w.o()->state, WALK_CAPTURED);
        CHECK_EQ(w.o()->flags & FLAG_CAPTURED, 0);
        const std::vector<Call> model = CallsAbout(w.host, "StepCapturedModel", WALKER);
        CHECK(model.size() == 1 && model[0].args.at(1) == w.model);
        // A second mark while captured: only the capture service runs.
        w.o()->flags |= FLAG_CAPTURED;
        w.host.Frame();
        CHECK(w.ArgsInFrame(3, "AddScore").empty());
        CHECK(w.Sequence(3, {"StartCapture", "CountKill"}).empty());
        CHECK_EQ(w.Sequence(3, {"StepCapturedModel"}).size(), 1u);
    }
}

TEST(hits_take_hit_points_below_zero_to_destroy) {
    Walk w;
    const i32 hit_sound = w.host.HandleOf("AUDIO\\TEST\\HIT.WAV");
    struct Step {
        i16 hit_points;
        const char* scores;
        const char* kills;
        bool destroy_requested;
        bool drawn;
    };
    // 20 hit points, three hits of 10 by player 1: 0 left does not destroy.
    const Step steps[] = {
        {10, "(1,1)", "", false, true},
        {0, "(1,1)", "", false, true},
        {-10, "(1,1)(1,250)", "(1,1)", true, false},
    };
    for (u32 f = 1; f <= 3; ++f) {
        const Step& s = steps[f - 1];
        const i32 shot = w.Shoot(1, 10);
        w.host.Frame();
        CHECK_EQ(w.o()->type, TYPE_WALKER);
        CHECK_EQ(w.o()->hit_points, s.hit_points);
        CHECK_EQ(w.ArgsInFrame(f, "AddScore"), s.scores);
        CHECK_EQ(w.ArgsInFrame(f, "CountKill"), s.kills);
        CHECK_EQ((w.o()->flags & FLAG_DESTROY) != 0, s.destroy_requested);
        CHECK_EQ(ItemsOfModel(w.host, f, w.model).size(), s.drawn ? 1u : 0u);
        // Every hit: particles of kind 3 at 0x8000 and the hit sound.
        bool particles = false;
        for (const Call& c : w.host.CallsInFrame(f))
            if (c.name == "SpawnParticles" && c.args.at(3) == 3 && c.args.at(5) == 0x8000) particles = true;
        CHECK(particles);
        bool sound = false;
        for (const Call& c : w.host.CallsInFrame(f))
            if (c.name == "PlaySound" && c.args.at(0) == hit_sound && c.args.at(1) == 0) sound = true;
        CHECK(sound);
        // The shot was flagged for the host to remove.
        const LevelObject* h = w.Obj(shot);
        CHECK(h->type == 0 || (h->flags & FLAG_DESTROY));
    }
    w.host.Frame();
    CHECK_EQ(w.o()->type, 0);
    CHECK(w.ArgsInFrame(4, "AddScore").empty());
    CHECK_EQ(w.host.Score(1), 253);
    CHECK_EQ(w.host.Kills(1), 1);
}

TEST(hit_effects_only_for_a_surviving_hit) {
    // The dier has 0 hit points and gives the point, particles (look 1) and
    // no sound only when it survives the hit; it scores 50 for the kill.
    struct Case {
        i32 damage;
        const char* scores;
        const char* kills;
        bool particles;
        bool destroy_requested;
    };
    const Case cases[] = {
        {0, "(2,1)", "", true, false},
        {1, "(2,50)", "(2,1)", false, true},
        {-5, "(2,1)", "", true, false},  // a negative damage heals
    };
    for (const Case& c : cases) {
        Walk w(TYPE_DIER);
        w.Shoot(2, c.damage);
        w.host.Frame();
        CHECK_EQ(w.ArgsInFrame(1, "AddScore"), c.scores);
        CHECK_EQ(w.ArgsInFrame(1, "CountKill"), c.kills);
        CHECK_EQ(w.o()->hit_points, (i16)-c.damage);
        bool particles = false;
        for (const Call& c2 : w.host.CallsNamed("SpawnParticles"))
            if (c2.args.at(3) == 3 && c2.args.at(4) == 1 && c2.args.at(5) == 0x8000) particles = true;
        CHECK_EQ(particles, c.particles);
        CHECK(w.host.CallsNamed("PlaySound").empty());
        CHECK_EQ((w.o()->flags & FLAG_DESTROY) != 0, c.destroy_requested);
        w.host.Frame();
        CHECK_EQ(w.o()->state, c.destroy_requested ? DIE_DYING : 0);
    }
}

TEST(flash_for_two_frames_after_a_hit) {
    Walk w;
    w.host.Frame();
    w.Shoot(0, 1);
    for (u32 f = 2; f <= 5; ++f) w.host.Frame();
    const u32 want[] = {0, DRAW_FLASH, DRAW_FLASH, 0, 0};
    for (u32 f = 1; f <= 5; ++f) {
        std::vector<DrawItem> items = ItemsOfModel(w.host, f, w.model);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].draw_flags, want[f - 1]);
    }
}

TEST(frame_without_hit_volume_destroys_next_frame_without_score) {
    struct Case {
        i32 type;
        u32 freed_in;  // frame in which the record is freed
    };
    const Case cases[] = {{TYPE_WALKER, 2}, {TYPE_DIER, 4}};
    for (const Case& c : cases) {
        Walk w(c.type);
        w.host.SetHitVolumeFailAt(1);
        w.host.Frame();
        w.host.SetHitVolumeFailAt(0);
        CHECK_EQ(w.o()->type, c.type);
        CHECK(w.o()->flags & FLAG_DESTROY);
        CHECK_EQ(ItemsOfModel(w.host, 1, w.model).size(), 1u);  // drawing still ran
        for (u32 f = 2; f < c.freed_in; ++f) {
            w.host.Frame();
            CHECK_EQ(w.o()->type, c.type);
        }
        w.host.Frame();
        CHECK_EQ(w.o()->type, 0);
        CHECK_EQ(CallsAbout(w.host, "FreeObject", WALKER).size(), 1u);
        CHECK(w.host.CallsNamed("AddScore").empty());
        CHECK(w.host.CallsNamed("CountKill").empty());
    }
}

TEST(drawing_and_hit_volume_fields) {
    Walk w;
    w.host.SetSentinelFill(true);
    w.o()->pitch = 0x20000000;  // turning toward the flat edge's pitch
    w.o()->roll = 0x123;
    w.host.Frame();
    const LevelObject* o = w.o();
    std::vector<DrawItem> items = ItemsOfModel(w.host, 1, w.model);
    REQUIRE(items.size() == 1);
    const DrawItem& d = items[0];
    CHECK_EQ(d.pos_x, o->pos_x);
    CHECK_EQ(d.pos_y, o->pos_y);
    CHECK_EQ(d.pos_z, o->pos_z);
    CHECK(o->pitch != 0);
    CHECK_EQ(d.pitch, -o->pitch);  // route followers draw minus their pitch
    CHECK_EQ((u32)d.yaw, o->yaw);
    CHECK_EQ(d.roll, 0x123);
    CHECK_EQ(d.render_mode, 2);
    CHECK_EQ(d.scale_x, 0x10000 - 0x200);  // the oscillator's first step
    CHECK_EQ(d.scale_y, d.scale_x);
    CHECK_EQ(d.scale_z, d.scale_x);
    CHECK_EQ(d.draw_flags, 0xA5A5A5A5u);  // not flashing: not written
    CHECK_EQ((u32)d.draw_arg, 0xA5A5A5A5u);
    CHECK_EQ((u16)d.aux_mode, 0xA5A5u);
    CHECK_EQ(d.sort_key, 0xA5A5A5A5u);
    const std::vector<HitVolume>& volumes = w.host.HitVolumes(1);
    REQUIRE(volumes.size() == 1);
    const HitVolume& v = volumes[0];
    CHECK(v.owner == w.host.Object(WALKER));
    CHECK_EQ(v.pos_x, o->pos_x);
    CHECK_EQ(v.pos_y, o->pos_y);
    CHECK_EQ(v.pos_z, o->pos_z);
    CHECK_EQ(v.extent_x, o->extent_x);
    CHECK_EQ(v.extent_y, o->extent_y);
    CHECK_EQ(v.extent_z, o->extent_z);
    CHECK(o->extent_x > 0);
    // No draw item: nothing drawn and the oscillator does not step.
    const i16 wobble = o->wobble;
    w.host.SetDrawItemCap(0);
    w.host.Frame();
    w.host.SetDrawItemCap(-1);
    CHECK(w.host.DrawItems(2).empty());
    CHECK_EQ(w.o()->wobble, wobble);
    CHECK_EQ(w.host.HitVolumes(2).size(), 1u);
}

TEST(wobble_pulses_around_one) {
    Walk w;
    const i32 frames = 200;
    for (i32 f = 0; f < frames; ++f) w.host.Frame();
    std::vector<i32> scale;
    for (u32 f = 1; f <= (u32)frames; ++f) {
        std::vector<DrawItem> items = ItemsOfModel(w.host, f, w.model);
        REQUIRE(items.size() == 1);
        scale.push_back(items[0].scale_x);
    }
    i32 lo = scale[0], hi = scale[0];
    std::vector<i32> downward;  // frames where the scale falls through 1.0
    for (size_t k = 1; k < scale.size(); ++k) {
        if (scale[k] < lo) lo = scale[k];
        if (scale[k] > hi) hi = scale[k];
        if (scale[k - 1] >= 0x10000 && scale[k] < 0x10000) downward.push_back((i32)k);
    }
    CHECK(hi - 0x10000 > 0x780 && hi - 0x10000 < 0x880);
    CHECK(0x10000 - lo > 0x780 && 0x10000 - lo < 0x880);
    REQUIRE(downward.size() >= 6);
    const double period = double(downward.back() - downward.front()) / double(downward.size() - 1);
    CHECK(period > 24.0 && period < 26.5);
}

TEST(route_following_carries_over_and_waits_for_the_turn) {
    Walk w;
    w.host.Frame();
    // The first frame asks for a step from point 0 and walks 2 units of it.
    CHECK_EQ(w.o()->point_from, 0);
    CHECK_EQ(w.o()->point_to, 1);
    CHECK_EQ(w.o()->edge_id, 0);
    CHECK_EQ(w.o()->edge_len, 100 << 16);
    CHECK_EQ(w.o()->edge_pos, 2 << 16);
    CHECK_EQ(w.o()->target_yaw, ANGLE_QUARTER);
    CHECK_EQ(w.o()->pos_x, 2 << 16);
    for (i32 f = 2; f <= 50; ++f) w.host.Frame();
    CHECK_EQ(w.o()->edge_pos, 100 << 16);  // at the end, not past it
    CHECK_EQ(w.o()->point_from, 0);
    CHECK_EQ(w.o()->pos_x, 100 << 16);
    w.host.Frame();
    // Past the end: carried over onto the next edge from point 1.
    CHECK_EQ(w.o()->point_from, 1);
    CHECK_EQ(w.o()->edge_pos, 2 << 16);
    CHECK_EQ(w.o()->edge_len, 100 << 16);
    const bool back = w.o()->point_to == 0;
    CHECK(back || w.o()->point_to == 2);
    CHECK_EQ(w.o()->pos_x, (back ? 98 : 102) << 16);
    if (back) {
        // Turning round: it stands until yaw reaches the new heading.
        CHECK_EQ(w.o()->target_yaw, 3 * ANGLE_QUARTER);
        const i32 x = w.o()->pos_x;
        w.host.Frame();
        CHECK(w.o()->yaw != w.o()->target_yaw);
        CHECK_EQ(w.o()->pos_x, x);
    }
}

TEST(contact_with_players_and_bumps) {
    Walk w;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        w.host.SetPlayerPresent(p, true);
        w.host.MovePlayer(p, 5000 << 16, 0, 5000 << 16);
    }
    w.host.MovePlayer(2, 0, 0, 0);  // in the walker's box
    w.host.Frame();
    CHECK_EQ(w.ArgsInFrame(1, "HitPlayer"), "(2,-65536)");
    CHECK_EQ(w.ArgsInFrame(1, "KnockPlayer"), "(2,2,-8192)");
    // Players that bumped into it (player_bits outside a kill mark).
    w.o()->player_bits = 0x09;
    w.host.Frame();
    CHECK_EQ(w.ArgsInFrame(2, "HitPlayer"), "(2,-65536)(0,-65536)(3,-65536)");
    CHECK_EQ(w.ArgsInFrame(2, "KnockPlayer"), "(2,2,-8192)(0,2,-8192)(3,2,-8192)");
    CHECK_EQ(w.o()->player_bits, 0);
    CHECK_EQ(w.o()->type, TYPE_WALKER);
}

TEST(object_contact_restores_the_route_and_turns_back) {
    Walk w;
    for (i32 f = 0; f < 5; ++f) w.host.Frame();
    const LevelObject before = *w.o();
    w.host.PutObject(70, 99, 0, 0, 0);
    w.host.Script("FindObjectInBox", {70});
    w.host.Frame();
    const LevelObject* o = w.o();
    CHECK_EQ(o->pos_x, before.pos_x);
    CHECK_EQ(o->point_to, before.point_from);
    CHECK_EQ(o->point_from, before.point_to);
    CHECK_EQ(o->edge_pos, before.edge_len - before.edge_pos);
    CHECK_EQ(o->target_yaw, before.yaw + ANGLE_HALF);
    // Next frames: it turns before it walks back.
    w.host.Frame();
    CHECK_EQ(w.o()->pos_x, before.pos_x);
}

TEST(initialisation_on_the_first_update_only) {
    struct Case {
        i32 type;
        i32 ex, ey, ez;  // the model's extents
        i32 want_x, want_z;
        i16 hit_points;
    };
    const Case cases[] = {
        {TYPE_WALKER, 30, 20, 12, 12, 12, 20},  // a square footprint: the smaller of x and z
        {TYPE_WALKER, 7, 5, 9, 7, 7, 20},
        {TYPE_DIER, 30, 20, 12, 30, 12, 0},  // as the model gives them
    };
    for (const Case& c : cases) {
        Level level;
        NoPlayers(level.host);
        level.host.SetRoute(LineRoute());
        level.host.SetModelExtents(c.type == TYPE_WALKER ? "walker.3d0" : "dier.3d0", c.ex, c.ey, c.ez);
        level.Start();
        LevelObject* o = level.host.PutObject(WALKER, c.type, 0, 0, 0);
        o->hit_points = 77;
        level.host.Frame();
        CHECK_EQ(o->flags & FLAG_INIT, 0);
        CHECK_EQ(o->extent_x, c.want_x);
        CHECK_EQ(o->extent_y, c.ey);
        CHECK_EQ(o->extent_z, c.want_z);
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(o->targetable, 1);
        CHECK_EQ(CallsAbout(level.host, "FitBoxToModel", WALKER).size(), 1u);
        // Later frames do not initialise again.
        o->hit_points = 5;
        level.host.Frame();
        CHECK_EQ(o->hit_points, 5);
        CHECK_EQ(CallsAbout(level.host, "FitBoxToModel", WALKER).size(), 1u);
    }
}
