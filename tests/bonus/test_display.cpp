// The display of the held keys and missiles, and the dropping of the keys of a
// player who has lost them.
#include "bonus_fixture.h"

using namespace bonus;

namespace {

const i32 kSpin = 0x2222220;

// A started level with keys of the given colours waiting at route point 3,
// collected by player p in frame 33 (keys grow from 0x400 and are collectable
// above 0x8000).
struct Keys : BonusLevel {
    std::vector<i32> colours;
    Keys(i32 p, const std::vector<i32>& key_colours, std::vector<PlacementDesc> more = {})
        : colours(key_colours) {
        std::vector<PlacementDesc> placed;
        for (i32 c : colours) placed.push_back(AtPoint(PLACE_KEY, 3, (i16)c));
        for (const PlacementDesc& d : more) placed.push_back(d);
        Start(placed);
        host.MovePlayer(p, 200 * UNIT, 0, 200 * UNIT);
        Frames(32);
        for (size_t k = 0; k < colours.size(); ++k) CHECK_EQ(Obj(FIRST + (i32)k)->state, 1);
        Frames(1);
        for (size_t k = 0; k < colours.size(); ++k) CHECK_EQ(Obj(FIRST + (i32)k)->state, 4);
        Park(p);
    }
};

struct HudCase {
    i32 x;  // whole units
    const char* model;
};

void CheckHudItem(const DrawItem& d, const HudCase& c, const BonusLevel& level, i32 yaw) {
    CHECK_EQ(d.model, level.Handle(c.model));
    CHECK_EQ(d.draw_flags, 0x8000u);
    CHECK_EQ(d.pos_x, c.x * UNIT);
    CHECK_EQ(d.pos_y, 188 * UNIT);
    CHECK_EQ(d.render_mode, 2);
    CHECK_EQ(d.yaw, yaw);
    CHECK_EQ(d.scale_x, 0x8000);
    CHECK_EQ(d.scale_y, 0x8000);
    CHECK_EQ(d.scale_z, 0x8000);
    // Not written: the host's fill shows.
    CHECK_EQ((u32)d.pos_z, 0xA5A5A5A5u);
    CHECK_EQ((u32)d.pitch, 0xA5A5A5A5u);
    CHECK_EQ((u32)d.roll, 0xA5A5A5A5u);
}

}  // namespace

TEST(display_shows_held_keys_then_missiles_and_spins) {
    Keys level(2, {0, 2});
    level.host.SetHudPlayer(2);
    level.host.SetSentinelFill(true);
    level.host.Player(2)->inventory = 0x80 | 2;
    const u32 f = level.Frames(2);
    const HudCase want[4] = {
        {172, "vkeyR.3d0"}, {204, "vkeyB.3d0"}, {-268, "rocbon.3d0"}, {-236, "rocbon.3d0"}};
    for (u32 frame = f - 1; frame <= f; ++frame) {
        const std::vector<DrawItem>& items = level.host.DrawItems(frame);
        REQUIRE(items.size() >= 5);
        const i32 yaw = items[0].yaw;
        for (i32 k = 0; k < 4; ++k) CheckHudItem(items[k], want[k], level, yaw);
        CHECK_EQ(items[4].model, level.Handle("LEVEL09.LEV"));
    }
    // Three degrees less every frame.
    CHECK_EQ(level.host.DrawItems(f)[0].yaw, (i32)((u32)level.host.DrawItems(f - 1)[0].yaw - (u32)kSpin));
    // Another player's display: nothing held, nothing shown but his missiles.
    level.host.SetHudPlayer(1);
    level.host.Player(1)->inventory = 1;
    const u32 g = level.Frames(1);
    const std::vector<DrawItem>& items = level.host.DrawItems(g);
    REQUIRE(items.size() >= 2);
    CHECK_EQ(items[0].model, level.Handle("rocbon.3d0"));
    CHECK_EQ(items[0].pos_x, -268 * UNIT);
    CHECK_EQ(items[1].model, level.Handle("LEVEL09.LEV"));
}

TEST(display_missiles_use_only_the_low_four_bits) {
    BonusLevel level;
    level.Start({});
    level.host.SetHudPlayer(3);
    level.Frames(1);  // the grant
    level.host.Player(3)->inventory = 0x80 | 0x10 | 5;
    const u32 f = level.Frames(1);
    CHECK_EQ(ItemsOfModel(level.host, f, level.Handle("rocbon.3d0")).size(), 5u);
}

TEST(display_without_a_draw_item_stops_the_round_for_the_frame) {
    Keys level(0, {1, 3});
    level.host.SetHudPlayer(0);
    level.host.Player(0)->inventory = 2;
    const u32 before = level.Frames(1);
    const i32 yaw_before = level.host.DrawItems(before)[0].yaw;
    // Second display item refused: one key drawn, no missiles, no key drop, no spin.
    level.host.SetDrawItemFailAt(2);
    level.host.Player(0)->condition = 7;
    level.host.Player(0)->edge_id = 4;
    const u32 f = level.Frames(1);
    const std::vector<DrawItem>& items = level.host.DrawItems(f);
    REQUIRE(items.size() >= 2);
    CHECK_EQ(items[0].model, level.Handle("vkeyG.3d0"));
    CHECK_EQ(items[0].yaw, (i32)((u32)yaw_before - (u32)kSpin));
    CHECK_EQ(items[1].model, level.Handle("LEVEL09.LEV"));  // the level model still drawn
    CHECK(ItemsOfModel(level.host, f, level.Handle("rocbon.3d0")).empty());
    CHECK(CallsIn(level.host, f, "GetRouteEdge").empty());
    CHECK(CallsIn(level.host, f, "NewObject").empty());
    // Next frame: everything again, the spin where it was left.
    level.host.SetDrawItemFailAt(0);
    const u32 g = level.Frames(1);
    CHECK_EQ(level.host.DrawItems(g)[0].yaw, items[0].yaw);
    CHECK_EQ(CallsIn(level.host, g, "NewObject").size(), 2u);
}

TEST(display_player_outside_zero_to_three_draws_nothing) {
    Keys level(0, {0});
    level.host.SetHudPlayer(0);
    level.Frames(1);
    level.host.SetHudPlayer(4);
    level.host.Player(0)->condition = 7;
    level.host.Player(0)->edge_id = 4;
    const u32 f = level.Frames(1);
    const std::vector<DrawItem>& items = level.host.DrawItems(f);
    REQUIRE(!items.empty());
    CHECK_EQ(items[0].model, level.Handle("LEVEL09.LEV"));
    for (const DrawItem& d : items) CHECK(d.draw_flags != 0x8000u);
    // The key drop still runs.
    CHECK_EQ(CallsIn(level.host, f, "NewObject").size(), 1u);
    CHECK(level.host.Errors().empty());
}

TEST(key_drop_scatters_the_keys_to_the_route_points_around_the_player) {
    Keys level(1, {1, 3});  // green and yellow
    level.host.SetModelExtents("bonus1.3d0", 12, 30, 20);
    PlayerRecord* q = level.host.Player(1);
    level.host.MovePlayer(1, 300 * UNIT, 10 * UNIT, 100 * UNIT);
    q->edge_id = 4;  // point 2 to point 5: the list is 1 (around point 2), then 2 and 5
    q->condition = 7;
    const u32 f = level.Frames(1);
    CHECK_EQ(CallsIn(level.host, f, "NewObject").size(), 2u);
    struct Dropped {
        i32 record, colour, point, px, py, pz;  // target point in whole units
    };
    const i32 second = FIRST + 2;
    const Dropped want[2] = {{second, 1, 1, 200, 0, 0}, {second + 1, 3, 2, 400, 0, 0}};
    for (const Dropped& w : want) {
        const LevelObject* o = level.Obj(w.record);
        CHECK_EQ(o->type, 3);
        CHECK_EQ(o->state, 5);
        CHECK_EQ(o->param_a, w.colour);
        CHECK_EQ(o->param_b, 3);
        CHECK_EQ(o->status, 0u);
        CHECK_EQ(o->point_to, w.point);
        CHECK_EQ(o->point_from, w.point);
        CHECK_EQ(o->extent_x, 12);
        CHECK_EQ(o->extent_z, 12);
        const i32 vx = (w.px * UNIT - 300 * UNIT) / 45;
        const i32 vz = (w.pz * UNIT - 100 * UNIT) / 45;
        const i32 vy0 = (w.py * UNIT - 10 * UNIT + 151875000) / 45;
        // Its record lies above the scenery object's, so it has flown one frame already.
        CHECK_EQ(o->vel_x, vx);
        CHECK_EQ(o->vel_z, vz);
        CHECK_EQ(o->vel_y, vy0 - 150000);
        CHECK_EQ(o->pos_x, 300 * UNIT + vx);
        CHECK_EQ(o->pos_y, 10 * UNIT + vy0);
        CHECK_EQ(o->pos_z, 100 * UNIT + vz);
        CHECK_EQ(o->timer, 44);
        CHECK_EQ(Word(o, 124), 0x400 + 5120);  // draw_scale
    }
    // The keys are gone from the display and dropped only once.
    level.host.SetHudPlayer(1);
    const u32 g = level.Frames(1);
    CHECK(CallsIn(level.host, g, "NewObject").empty());
    CHECK(ItemsOfModel(level.host, g, level.Handle("vkeyG.3d0")).empty());

    // 45 frames of flight in all, then the key waits on its point, full size.
    level.Frames(42);
    CHECK_EQ(level.Obj(second)->state, 5);
    CHECK_EQ(Word(level.Obj(second), 124), 0x20000);
    level.Frames(1);
    const LevelObject* landed = level.Obj(second);
    CHECK_EQ(landed->state, 2);
    CHECK_EQ(landed->pos_x, 200 * UNIT);
    CHECK_EQ(landed->pos_y, 0);
    CHECK_EQ(landed->pos_z, 0);

    // Collected again by player 0, then gone for good.
    level.StandOn(0, landed);
    const u32 c = level.Frames(1);
    CHECK_EQ(level.Obj(second)->state, 4);
    CHECK_EQ(Joined(CallsIn(level.host, c, "AddScore")), "(0,500)");
    level.Park(0);
    level.host.SetHudPlayer(0);
    const u32 d = level.Frames(1);
    CHECK_EQ(ItemsOfModel(level.host, d, level.Handle("vkeyG.3d0")).size(), 1u);
    level.Frames(200);
    CHECK_EQ(level.Obj(second)->type, 0);
    CHECK_EQ(level.Obj(second + 1)->type, 3);  // the yellow one is still waiting
}

TEST(key_drop_shares_few_points_and_loses_keys_without_objects) {
    struct Case {
        i32 object_grants;   // NewObject grants left at the drop
        const char* points;  // point_to of the dropped keys, in record order
    };
    // Four keys, three gathered points (1, then 2 and 5): the fourth goes to the first again.
    const Case cases[] = {{-1, "1 2 5 1 "}, {2, "1 2 "}};
    for (const Case& c : cases) {
        Keys level(0, {0, 1, 2, 3});
        level.host.Player(0)->edge_id = 4;
        level.host.Player(0)->condition = 7;
        level.host.SetObjectLimit(c.object_grants);
        const u32 f = level.Frames(1);
        std::string got;
        for (i32 i = FIRST + 4; i < FIRST + 8; ++i)
            if (level.Obj(i)->type == 3) got += std::to_string(level.Obj(i)->point_to) + " ";
        CHECK_EQ(got, c.points);
        CHECK_EQ(CallsIn(level.host, f, "NewObject").size(), 4u);
        // Every key left the table, dropped or lost.
        level.host.SetHudPlayer(0);
        const u32 g = level.Frames(1);
        for (const char* m : {"vkeyR.3d0", "vkeyG.3d0", "vkeyB.3d0", "vkeyY.3d0"})
            CHECK(ItemsOfModel(level.host, g, level.Handle(m)).empty());
    }
}

TEST(a_new_start_empties_the_held_key_table) {
    Keys level(0, {2});
    level.host.SetHudPlayer(0);
    const u32 f = level.Frames(1);
    CHECK_EQ(ItemsOfModel(level.host, f, level.Handle("vkeyB.3d0")).size(), 1u);
    level.Start({});
    const u32 g = level.Frames(1);
    CHECK(ItemsOfModel(level.host, g, level.Handle("vkeyB.3d0")).empty());
}

TEST(absent_players_are_skipped_by_the_grant_display_and_key_drop) {
    BonusLevel level;
    level.Start({});
    level.host.SetPlayerPresent(1, false);
    level.host.SetHudPlayer(1);
    level.host.Player(1)->inventory = 0x47;
    level.host.Player(1)->condition = 7;
    const u32 f = level.Frames(1);
    for (i32 p : {0, 2, 3}) CHECK_EQ(level.host.Player(p)->inventory, 3);
    CHECK_EQ(level.host.Player(1)->inventory, 0x47);
    CHECK(ItemsOfModel(level.host, f, level.Handle("rocbon.3d0")).empty());
    CHECK(CallsIn(level.host, f, "GetRouteEdge").empty());
    CHECK(level.host.Errors().empty());
}
