// Round stars: growth, the frame parity of the contact test, scoring and the
// chime round robin, the 32-star limit, re-placement and top stars.
#include "bonus_fixture.h"

using namespace bonus;

namespace {

enum { DRAW_SCALE = 128, REPLACE_COUNT = 132 };

// Index 0..3 of the chime a PlaySound call used, or -1.
i32 ChimeOf(const BonusLevel& level, const Call& c) {
    for (i32 k = 0; k < 4; ++k)
        if (c.args[0] == level.Handle("AUDIO\\BONUSLEV\\SDING" + std::to_string(k + 1) + ".WAV")) return k;
    return -1;
}

// FindPlayerInBox calls of a frame at the given x.
size_t ContactTestsAt(const Host& host, u32 frame, i32 x) {
    size_t n = 0;
    for (const Call& c : CallsIn(host, frame, "FindPlayerInBox"))
        if (c.args[0] == x) ++n;
    return n;
}

}  // namespace

TEST(star_grows_and_is_collected_only_in_its_parity_frames_above_half_size) {
    BonusLevel level;
    level.host.QueueRandom({0, 0, 0, 0, 0, 0});  // every star: colour 0, wait 1 frame
    level.Start({AtPoint(PLACE_STAR, 1), AtPoint(PLACE_STAR, 2)});
    // A third star far up the array: the counter also steps over free records.
    LevelObject* far = level.host.PutObject(100, 2, 0, 0, 0);
    far->point_to = far->point_from = 5;
    level.host.MovePlayer(0, 200 * UNIT, 0, 0);  // on the star of record 69
    level.host.MovePlayer(1, 400 * UNIT, 0, 0);  // on the star of record 70
    const u8 stars0 = level.host.Player(0)->star_count;
    level.Frames(32);
    // Record 69 tests in odd frames, record 70 in even ones (none while waiting in frame 1).
    CHECK(level.host.CallsNamed("FindPlayerInBox").front().frame == 2);
    for (u32 f = 2; f <= 32; ++f) {
        CHECK_EQ(ContactTestsAt(level.host, f, 200 * UNIT), f % 2 == 1 ? 1u : 0u);
        CHECK_EQ(ContactTestsAt(level.host, f, 400 * UNIT), f % 2 == 0 ? 2u : 0u);  // records 70 and 100
    }
    // Frame 32: 0x8000 is half size, not above it.
    CHECK_EQ(Word(level.Obj(FIRST + 1), DRAW_SCALE), 0x8000);
    CHECK_EQ(level.Obj(FIRST + 1)->state, 1);
    CHECK(level.host.CallsNamed("AddScore").empty());

    level.Frames(1);  // frame 33: record 69 at 0x8400 in its frame
    CHECK_EQ(level.Obj(FIRST)->state, 4);
    CHECK_EQ(level.Obj(FIRST + 1)->state, 1);
    level.Frames(1);  // frame 34: record 70's turn
    CHECK_EQ(level.Obj(FIRST + 1)->state, 4);

    CHECK_EQ(Joined(CallsIn(level.host, 33, "AddScore")), "(0,100)");
    CHECK_EQ(Joined(CallsIn(level.host, 34, "AddScore")), "(1,100)");
    CHECK_EQ(level.host.Player(0)->star_count, (u8)(stars0 + 1));
    const std::vector<Call> a = CallsIn(level.host, 33, "PlaySound");
    const std::vector<Call> b = CallsIn(level.host, 34, "PlaySound");
    REQUIRE(a.size() == 1 && b.size() == 1);
    CHECK(ChimeOf(level, a[0]) >= 0);
    CHECK_EQ(ChimeOf(level, b[0]), (ChimeOf(level, a[0]) + 1) & 3);
    CHECK_EQ(a[0].args[1], 0);
    CHECK_EQ(a[0].args[2], 200 * UNIT);
    CHECK_EQ(a[0].args[3], 0);
    CHECK_EQ(a[0].args[4], 0);
}

TEST(star_lifecycle_wait_grow_show_shrink_wait) {
    BonusLevel level;
    // colour 2, wait 5; shown (10 + 30) >> 1 = 20 frames; then a wait of 7 * 2 + 2.
    level.host.QueueRandom({2, 4, 10, 7});
    level.Start({AtPoint(PLACE_STAR, 1)});
    const LevelObject* o = level.Obj(FIRST);
    const i32 model = level.Handle("bonus3.3d0");
    level.Frames(4);
    CHECK_EQ(o->state, 0);
    CHECK(ItemsOfModel(level.host, 4, model).empty());
    level.Frames(1);  // frame 5
    CHECK_EQ(o->state, 1);
    const std::vector<DrawItem> first = ItemsOfModel(level.host, 5, model);
    REQUIRE(first.size() == 1);
    CHECK_EQ(first[0].scale_x, 0x400);
    CHECK_EQ(first[0].scale_z, 0x400);
    CHECK_EQ(first[0].render_mode, 1);
    CHECK_EQ(first[0].pos_x, 200 * UNIT);
    CHECK_EQ((u32)first[0].yaw, 5u * 0x2222220u);
    CHECK_EQ(level.RunUntilState(FIRST, 2, 200), 132u);  // 127 growth steps to 2.0
    CHECK_EQ(Word(o, DRAW_SCALE), 0x20000);
    CHECK_EQ(o->timer, 20);
    CHECK_EQ(level.RunUntilState(FIRST, 3, 100), 152u);
    CHECK_EQ(level.RunUntilState(FIRST, 0, 200), 280u);  // 128 frames of shrinking
    CHECK_EQ(Word(o, DRAW_SCALE), 0x400);
    CHECK_EQ(o->timer, 16);
    CHECK(ItemsOfModel(level.host, 280, model).empty());
    // Spins 3 degrees a frame all along.
    CHECK_EQ(o->yaw, 280u * 0x2222220u);
}

TEST(star_waits_150_frames_longer_when_placed_in_state_4) {
    struct Case {
        i16 param;
        u32 appears;  // frame of state 1
    };
    const Case cases[] = {{0, 3}, {4, 153}};
    for (const Case& c : cases) {
        BonusLevel level;
        level.host.QueueRandom({0, 2});  // wait 3 (+150)
        level.Start({AtPoint(PLACE_STAR, 1, 0, 0, c.param)});
        CHECK_EQ(level.RunUntilState(FIRST, 1, 200), c.appears);
    }
}

TEST(star_collected_when_shown_rises_without_growing_and_shrinks_at_once) {
    BonusLevel level;
    level.host.QueueRandom({0, 0, 170});  // shown for (170 + 30) >> 1 = 100 frames
    level.Start({AtPoint(PLACE_STAR, 1)});
    const LevelObject* o = level.Obj(FIRST);
    CHECK_EQ(level.RunUntilState(FIRST, 2, 200), 128u);
    CHECK_EQ(o->timer, 100);
    level.Frames(4);  // frame 132; record 69 tests in odd frames
    level.StandOn(2, o);
    const i32 y = o->pos_y;
    level.Frames(1);  // 133
    CHECK_EQ(o->state, 4);
    CHECK_EQ(Joined(CallsIn(level.host, 133, "AddScore")), "(2,100)");
    level.Park(2);
    level.Frames(1);
    CHECK_EQ(Word(o, DRAW_SCALE), 0x20000 - 0x400);
    CHECK_EQ(o->pos_y, y + 0x80000);
    level.Frames(1);
    CHECK_EQ(o->pos_y, y + 0x80000 + 0x88000);
}

TEST(ordinary_star_is_collected_four_times_then_removed) {
    BonusLevel level;
    level.host.QueueRandom(std::vector<i32>(20, 1));  // colour 1, wait 2, every time
    level.Start({AtPoint(PLACE_STAR, 3)});
    level.host.MovePlayer(3, 200 * UNIT, 0, 200 * UNIT);
    std::vector<i32> replaced;
    for (i32 f = 0; f < 1200 && level.Obj(FIRST)->type != 0; ++f) {
        level.Frames(1);
        if (level.Obj(FIRST)->state == 5) replaced.push_back(Word(level.Obj(FIRST), REPLACE_COUNT));
    }
    CHECK_EQ(level.Obj(FIRST)->type, 0);
    CHECK_EQ(Joined(level.host.CallsNamed("AddScore")), "(3,100)(3,100)(3,100)(3,100)");
    CHECK_EQ(replaced.size(), 3u);
    for (size_t k = 0; k < replaced.size(); ++k) CHECK_EQ(replaced[k], (i32)k + 1);
    CHECK_EQ(level.host.CallsNamed("FreeObject").size(), 1u);
}

TEST(only_32_ordinary_stars_are_out_and_top_stars_do_not_count) {
    BonusLevel level;
    level.host.QueueRandom(std::vector<i32>(68, 0));
    std::vector<PlacementDesc> placed(33, AtPoint(PLACE_STAR, 4));
    placed.push_back(AtPoint(PLACE_STAR, 4, 1));  // a top star
    level.Start(placed);
    level.Frames(3);
    for (i32 i = 0; i < 32; ++i) CHECK_EQ(level.Obj(FIRST + i)->state, 1);
    CHECK_EQ(level.Obj(FIRST + 32)->state, 0);
    CHECK_EQ(level.Obj(FIRST + 32)->timer, 1);  // does not count down while 32 are out
    CHECK_EQ(level.Obj(FIRST + 33)->state, 1);
    const std::vector<DrawItem> top = ItemsOfModel(level.host, 3, level.Handle("topstar.3d0"));
    REQUIRE(top.size() == 1);
    CHECK_EQ(top[0].render_mode, 2);
}

TEST(top_star_stays_until_collected_is_worth_five_and_is_removed) {
    BonusLevel level;
    level.host.QueueRandom({0, 0});
    level.Start({AtPoint(PLACE_STAR, 1, 1)});
    const LevelObject* o = level.Obj(FIRST);
    level.Frames(400);
    CHECK_EQ(o->state, 2);
    const u8 before = level.host.Player(1)->star_count;
    level.host.MovePlayer(1, 200 * UNIT, 0, 0);
    level.Frames(2);
    CHECK_EQ(o->state, 4);
    CHECK_EQ(level.host.Player(1)->star_count, (u8)(before + 5));
    level.Park(1);
    level.Frames(300);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.CallsNamed("AddScore").size(), 1u);
}

TEST(star_on_an_edge_sits_at_its_middle) {
    BonusLevel level;
    level.host.QueueRandom({0, 0});
    level.Start({OnEdge(PLACE_STAR, 1)});
    level.Frames(1);
    const std::vector<Call> at = level.host.CallsNamed("GetEdgePoint");
    REQUIRE(at.size() == 1);
    CHECK_EQ(Joined({at[0]}), "(1,2,1,16777216,8388608,-1)");
    CHECK_EQ(level.Obj(FIRST)->pos_x, 300 * UNIT);
    CHECK_EQ(level.host.CallsNamed("GetRouteEdge").size(), 1u);
}

TEST(shown_timer_at_or_below_zero_ends_the_show_in_the_next_frame) {
    // The show lasts (Random() + 30) >> 1 frames for a star, >> 3 for a key
    // that times out; a Random() below -30 gives a timer already past 0.
    struct Case {
        u16 placement;
        i16 param_b;
        std::vector<i32> randoms;  // colour, wait (stars only), show
        u32 shown;                 // frame of state 2
    };
    const Case cases[] = {
        {PLACE_STAR, 0, {0, 0, -40}, 128},
        {PLACE_KEY, 2, {1, -40}, 187},
    };
    for (const Case& c : cases) {
        BonusLevel level;
        level.host.QueueRandom(c.randoms);
        level.Start({AtPoint(c.placement, 4, 0, c.param_b)});
        CHECK_EQ(level.RunUntilState(FIRST, 2, 300), c.shown);
        CHECK(level.Obj(FIRST)->timer <= 0);
        level.Frames(1);
        CHECK_EQ(level.Obj(FIRST)->state, 3);
    }
}
