// The four pick-ups: one shape, with a table of what differs.
#include "bonus_fixture.h"

using namespace bonus;

namespace {

// One row holds everything that differs between the pick-ups, so a single test body can run all
// four. The effects text must match the output of Effects exactly, including the order of the
// calls and the trailing space.
struct Kind {
    u16 placement;
    const char* model;
    const char* sound;  // null: none
    i32 start_scale;
    i16 render_mode;
    // Frame 1 calls of the touching player 2 among AddScore, AddLife, AddTime, PlaySound.
    const char* effects;
    u32 freed_in;  // 64 frames rising, then shrinking by 0x400 a frame
};

// The touch takes frame 1, the rise 64 frames, and the shrinking start_scale / 0x400 frames. For
// the extra life that is 0x20000 / 0x400 = 128, so it is gone in frame 193; the others need 64 and
// are gone in frame 129.
const Kind kKinds[4] = {
    {PLACE_ONE_UP, "1up.3d0", 0, 0x20000, 2, "AddScore(2,1000) AddLife(2) ", 1 + 64 + 128},
    {PLACE_CLOCK, "clock.3d0", "TIME.WAV", 0x10000, 2, "AddScore(2,500) AddTime(15) PlaySound ", 1 + 64 + 64},
    {PLACE_SPEED, "speed.3d0", "SPEED.WAV", 0x10000, 1, "AddScore(2,500) PlaySound ", 1 + 64 + 64},
    {PLACE_MISSILE, "missile.3d0", "MISSILE.WAV", 0x10000, 1, "AddScore(2,500) PlaySound ", 1 + 64 + 64},
};

// Calls are joined in the order they were made, so comparing the text also checks that order.
// PlaySound appears without arguments because its handle and position are checked separately.
std::string Effects(const Host& host, u32 frame) {
    std::string s;
    for (const Call& c : host.CallsInFrame(frame)) {
        if (c.name == "PlaySound") s += "PlaySound ";
        if (c.name == "AddScore" || c.name == "AddLife" || c.name == "AddTime") {
            s += c.name + "(";
            for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + std::to_string(c.args[i]);
            s += ") ";
        }
    }
    return s;
}

}  // namespace

TEST(pickup_touch_effect_draw_and_float_away) {
    for (const Kind& k : kKinds) {
        BonusLevel level;
        level.Start({AtPoint(k.placement, 1)});
        level.host.MovePlayer(2, 200 * UNIT, 10 * UNIT, 0);
        const u32 f = level.Frames(1);
        const LevelObject* o = level.Obj(FIRST);
        CHECK_EQ(o->state, 1);
        CHECK_EQ(o->pos_y, 10 * UNIT);
        CHECK_EQ(Effects(level.host, f), k.effects);
        if (k.sound) {
            const std::vector<Call> s = CallsIn(level.host, f, "PlaySound");
            REQUIRE(s.size() == 1);
            CHECK_EQ(s[0].args[0], level.Handle(std::string("AUDIO\\BONUSLEV\\") + k.sound));
            CHECK_EQ(s[0].args[1], 0);
            CHECK_EQ(s[0].args[3], 10 * UNIT);
        }
        const std::vector<DrawItem> d = ItemsOfModel(level.host, f, level.Handle(k.model));
        REQUIRE(d.size() == 1);
        CHECK_EQ(d[0].render_mode, k.render_mode);
        // The extra life pulses: one oscillator step of 0x400, eight times.
        CHECK_EQ(d[0].scale_x, k.start_scale + (k.placement == PLACE_ONE_UP ? 0x2000 : 0));
        CHECK_EQ(d[0].pos_x, 200 * UNIT);
        // A full turn is 2^32, so 0x2222220 is about 3 degrees, the turn made in one frame.
        CHECK_EQ((u32)d[0].yaw, 0x2222220u);

        // No second touch; rises, spins up and is given back.
        level.host.MovePlayer(3, 200 * UNIT, 10 * UNIT, 0);
        level.Frames(1);
        CHECK_EQ(o->pos_y, 10 * UNIT + 0x80000);
        CHECK_EQ(Word(o, 120), 0x2222220 + 0x4444440);
        while (level.host.FrameNumber() < k.freed_in - 1) level.Frames(1);
        // The record must still be in use one frame before freed_in and be free one frame later,
        // which pins the exact frame of release.
        CHECK(o->type != 0);
        level.Frames(1);
        CHECK_EQ(o->type, 0);
        CHECK_EQ(level.host.CallsNamed("AddScore").size(), 1u);
    }
}

TEST(pickup_effects_on_the_player_record) {
    struct Case {
        u16 placement;
        u8 inventory_before;  // set after the first frame's grant
        u8 inventory_after;
        u8 boost_after;
    };
    const Case cases[] = {
        {PLACE_MISSILE, 0x83, 0x84, 0}, {PLACE_MISSILE, 0x0E, 0x0F, 0},
        {PLACE_MISSILE, 0x8F, 0x8F, 0},  // full: never carries into bit 4
        {PLACE_SPEED, 0x03, 0x03, 1},   {PLACE_ONE_UP, 0x03, 0x03, 0},
    };
    for (const Case& c : cases) {
        BonusLevel level;
        level.Start({AtPoint(c.placement, 4)});
        // The first frame runs with no player on the pick-up, so the starting grant of 3 is over
        // before the test writes its own inventory value. Otherwise the grant would overwrite it.
        level.Frames(1);
        PlayerRecord* p = level.host.Player(1);
        p->inventory = c.inventory_before;
        level.host.MovePlayer(1, 0, 10 * UNIT, -200 * UNIT);
        level.Frames(1);
        CHECK_EQ(level.Obj(FIRST)->state, 1);
        // Only the low four bits count missiles: 0x83 becomes 0x84 with the high bit kept, and
        // 0x8F stays as it is because the count is already 15.
        CHECK_EQ(p->inventory, c.inventory_after);
        CHECK_EQ(p->speed_boost, c.boost_after);
    }
}

TEST(speed_boost_lasts_while_the_pickup_floats_away) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_SPEED, 2)});
    level.host.MovePlayer(3, 400 * UNIT, 10 * UNIT, 0);
    level.Frames(1);
    PlayerRecord* p = level.host.Player(3);
    CHECK_EQ(p->speed_boost, 1);
    // The player is moved away right after the touch, so the boost seen from here on depends on
    // the floating pick-up and not on contact.
    level.Park(3);
    for (i32 k = 0; k < 100; ++k) {
        p->speed_boost = 0;  // the host may clear it; the pick-up sets it again every frame
        level.Frames(1);
        CHECK_EQ(p->speed_boost, 1);
    }
    while (level.Obj(FIRST)->type != 0 && level.host.FrameNumber() < 400) level.Frames(1);
    CHECK_EQ(level.host.FrameNumber(), 129u);
    // The test last zeroes the boost before frame 101 and sees it set again after that frame, so
    // the 0 found here was written while the pick-up finished.
    CHECK_EQ(p->speed_boost, 0);
    for (i32 q = 0; q < 3; ++q) CHECK_EQ(level.host.Player(q)->speed_boost, 0);
}

TEST(level_end_clears_speed_boost_while_the_pickup_floats) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_SPEED, 2)});
    level.host.MovePlayer(0, 400 * UNIT, 10 * UNIT, 0);
    level.Frames(10);
    CHECK_EQ(level.host.Player(0)->speed_boost, 1);
    // The pick-up is still alive after 10 frames, so the boost has not run out by itself and only
    // End can have cleared it.
    CHECK_EQ(level.Obj(FIRST)->type, 6);
    level.host.End();
    CHECK_EQ(level.host.Player(0)->speed_boost, 0);
}

TEST(pickup_goes_to_the_first_player_the_box_finds) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_CLOCK, 0)});
    // Player 3 is moved there before player 1, yet player 1 gets the reward, so the order of
    // arrival does not decide who wins.
    level.host.MovePlayer(3, 0, 10 * UNIT, 0);
    level.host.MovePlayer(1, 0, 10 * UNIT, 0);
    level.Frames(3);
    CHECK_EQ(Joined(level.host.CallsNamed("AddScore")), "(1,500)");
    CHECK_EQ(level.host.CallsNamed("AddTime").size(), 1u);
}

TEST(pickup_spot_point_or_middle_of_edge_never_edge_minus_one) {
    struct Case {
        PlacementDesc placed;
        i32 x, z;            // whole units
        size_t route_edges;  // GetRouteEdge calls
    };
    const Case cases[] = {
        {AtPoint(PLACE_CLOCK, 5), 400, 200, 0},
        {AtPoint11(PLACE_MISSILE, 3), 200, 200, 0},  // edge_id -1: the point all the same
        {OnEdge(PLACE_ONE_UP, 2), 200, 100, 1},
        {OnEdge(PLACE_SPEED, 0), 100, 0, 1},  // edge 0 is an edge, not "no edge"
    };
    for (const Case& c : cases) {
        BonusLevel level;
        level.Start({c.placed});
        level.Frames(1);
        const LevelObject* o = level.Obj(FIRST);
        CHECK_EQ(o->pos_x, c.x * UNIT);
        CHECK_EQ(o->pos_y, 10 * UNIT);
        CHECK_EQ(o->pos_z, c.z * UNIT);
        CHECK_EQ(level.host.CallsNamed("GetRouteEdge").size(), c.route_edges);
        for (const Call& e : level.host.CallsNamed("GetRouteEdge")) CHECK(e.args[0] >= 0);
        CHECK(level.host.Errors().empty());
    }
}

TEST(extra_life_pulses_between_about_one_and_three) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_ONE_UP, 4)});
    const i32 model = level.Handle("1up.3d0");
    level.Frames(120);
    // The extreme starting values make the first frame's scale replace both of them.
    i32 lo = 0x7FFFFFFF, hi = 0;
    for (u32 f = 1; f <= 120; ++f) {
        const std::vector<DrawItem> d = ItemsOfModel(level.host, f, model);
        REQUIRE(d.size() == 1);
        lo = d[0].scale_x < lo ? d[0].scale_x : lo;
        hi = d[0].scale_x > hi ? d[0].scale_x : hi;
    }
    // The pulse is centred on 0x20000 and reaches about 0x10000 either way. Each bound allows
    // 0x2000 of slack, which equals the change seen in the first frame.
    CHECK(lo >= 0xE000 && lo <= 0x12000);
    CHECK(hi >= 0x2E000 && hi <= 0x32000);
}

TEST(positions_near_the_top_of_the_range_wrap) {
    // Objects high up float past the top of the 16.16 range: the position
    // words wrap rather than overflow.
    struct Case {
        u16 placement;
        i32 float_state;
        i32 rise_byte;  // rise_speed in the type data
    };
    const Case cases[] = {{PLACE_STAR, 4, 124}, {PLACE_KEY, 4, 120}, {PLACE_ONE_UP, 1, 124}};
    for (const Case& c : cases) {
        BonusLevel level;
        standin::RouteDesc route = BonusRoute();
        // This leaves 768 units up to 32768, where the signed 16.16 word turns negative. The
        // floating object has to cross that border before it is freed or placed again.
        route.points[0].y = 32000;
        level.host.SetRoute(route);
        level.host.QueueRandom({0, 0});
        level.Start({AtPoint(c.placement, 0)});
        level.Frames(1);
        const LevelObject* o = level.Obj(FIRST);
        level.StandOn(0, o);
        REQUIRE(level.RunUntilState(FIRST, c.float_state, 300) != 0);
        level.Park(0);
        bool wrapped = false;
        for (i32 k = 0; k < 400 && o->type != 0 && o->state == c.float_state; ++k) {
            // The expected value is worked out before the frame runs, because the object moves by
            // the speed it holds at that moment. The sum is unsigned since unsigned wrapping is
            // well defined, while signed overflow is undefined behaviour in C++.
            const u32 want = (u32)o->pos_y + (u32)Word(o, c.rise_byte);
            level.Frames(1);
            if (o->type == 0 || o->state != c.float_state) break;  // gone or placed again
            CHECK_EQ((u32)o->pos_y, want);
            wrapped = wrapped || o->pos_y < 0;
        }
        // Without this check the test would also pass if no object ever reached the top of the
        // range.
        CHECK(wrapped);
    }
    // A barrier at the edge of the range: its side box lies past it.
    BonusLevel level;
    PlacementDesc d = AtPoint(PLACE_BARRIER, 1);
    d.x = 32767;
    level.Start({d});
    level.Frames(1);
    const std::vector<HitVolume>& v = level.host.HitVolumes(1);
    REQUIRE(v.size() == 2);
    // The two boxes lie 0x800000, or 128 units, on either side of the barrier. The first sum is
    // 0x807F0000, which is negative as a signed word, while the second, 0x7F7F0000, stays in
    // range.
    CHECK_EQ((u32)v[0].pos_x, 0x7FFF0000u + 0x800000u);
    CHECK_EQ((u32)v[1].pos_x, 0x7FFF0000u - 0x800000u);
}
