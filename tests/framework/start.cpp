// LevelStart: the template's order, the placement variants, the lights and
// the scenery object.
#include <string.h>

#include <algorithm>

#include "fixture.h"

using namespace fw;
using standin::i64;

namespace {

PlacementDesc Placed(u16 type, u16 link, i16 param) {
    PlacementDesc p;
    p.type = type;
    p.link = link;
    p.param = param;
    return p;
}

// One record of each kind that the variants treat differently.
std::vector<PlacementDesc> MixedList() {
    PlacementDesc first = Placed(3, LINK_NONE, 4);
    first.x = 10;
    first.y = -2;
    first.z = 7;
    first.alt_x = -30;
    first.alt_y = 20;
    first.alt_z = -1;
    first.yaw = 0x12345678;
    first.param_a = 5;
    first.param_b = -6;
    PlacementDesc special = Placed(0xFF, 0x4009, 2);
    special.yaw = 0x40000000;
    return {
        first,                    // record 69
        Placed(0, 0xC005, -1),    // 70: kind 11, id 5
        Placed(0, 0x4005, 0),     // 71: kind 01, id 5
        Placed(0, 0x8007, 0),     // 72: kind 10, id 7
        Placed(0, 0x0005, 0),     // 73: kind 00
        special,                  // 74: type 0xFF
        Placed(1, LINK_NONE, 3),  // 75
    };
}

}  // namespace

TEST(start_template_order) {
    Level level;
    level.Start({}, false);
    const char* expected[] = {
        "SetAssetDirectory",  "SetAssetDirectoryB", "LoadModel",  // the level file
        "LoadModel",          "LoadModel",          "LoadModel", "LoadSound",
        "RegisterObjectType",  // loaders
        "LoadModel",          "LoadModel",          "LoadModel", "LoadModel",
        "LoadModel",  // pick-ups, item
        "NewLight",           "NewLight",           "NewObject", "GetPlacements",
    };
    std::vector<std::string> names = level.host.CallNames();
    REQUIRE(names.size() == sizeof(expected) / sizeof(expected[0]));
    for (size_t i = 0; i < names.size(); ++i) CHECK_EQ(names[i], expected[i]);
    const std::vector<Call> dirs = level.host.CallsNamed("SetAssetDirectory");
    REQUIRE(dirs.size() == 1);
    CHECK_EQ(dirs[0].strings.at(0), "TESTLEV");
    CHECK_EQ(level.host.CallsNamed("SetAssetDirectoryB").at(0).strings.at(0), "TESTLEV");
    const std::vector<Call> models = level.host.CallsNamed("LoadModel");
    CHECK_EQ(models.at(0).strings.at(0), "LEVELT0.LEV");
    CHECK_EQ(Joined({std::vector<i64>(models.at(0).args.begin() + 1, models.at(0).args.end())}), "(1,0,0)");
    const char* fixed[] = {"Bonus1.3d0", "Bonus2.3d0", "Bonus3.3d0", "Bonus4.3d0", "Cocon.3d0"};
    const i64 ids[] = {105, 106, 107, 108, 147};
    for (i32 k = 0; k < 5; ++k) {
        const Call& c = models.at(4 + k);
        CHECK_EQ(c.strings.at(0), fixed[k]);
        CHECK_EQ(c.args.at(1), 0);
        CHECK_EQ(c.args.at(2), ids[k]);
        CHECK_EQ(c.args.at(3), 0);
    }
    CHECK_EQ(level.host.AssetDirectoryOf(level.host.HandleOf("walker.3d0")), "TESTLEV");
    // The scenery object: type 1 and nothing else.
    const LevelObject* s = level.Obj(kFirstLevelRecord);
    CHECK_EQ(s->type, 1);
    CHECK_EQ(s->status, 0u);
    CHECK_EQ(s->pos_x, 0);
}

TEST(placement_variants) {
    struct Case {
        const char* form;
        bool alt_position;    // P4, P7
        bool point2_no_edge;  // kind 11 also sets edge_id -1 (P1, P3, P7)
        bool edge_points;     // kind 10 also sets point_from 0, point_to 1 (P3)
        bool boxed;           // extents 50 and targetable (P5, P6, P9)
        bool status_param;    // status = 0x80000000 | param, state untouched (P5, P9)
        int special;          // type 0xFF: 0 an object, 1 skipped, 2 to the host
    };
    const Case cases[] = {
        {"TESTLEVEL_P0", false, false, false, false, false, 0},
        {"TESTLEVEL_P1", false, true, false, false, false, 0},
        {"TESTLEVEL_P3", false, true, true, false, false, 0},
        {"TESTLEVEL_P4", true, false, false, false, false, 0},
        {"TESTLEVEL_P5", false, false, false, true, true, 1},
        {"TESTLEVEL_P6", false, false, false, true, false, 2},
        {"TESTLEVEL_P7", true, true, false, false, false, 0},
        {"TESTLEVEL_P8", false, false, false, false, false, 2},
        {"TESTLEVEL_P9", false, false, false, true, true, 2},
    };
    const std::vector<PlacementDesc> list = MixedList();
    for (const Case& c : cases) {
        const bool failed_before = testlib::CurrentFailed();
        Level level(c.form);
        CHECK_EQ(level.Start(list, false), 0);
        CHECK_EQ(level.host.CallsNamed("SetLevelOption").size(), 1u);  // the tail ran
        CHECK_EQ(level.host.CallsNamed("NewObject").size(), 1u + list.size());
        // Placement k gets the record of the (k + 2)-th NewObject.
        const std::vector<Call> grants = level.host.CallsNamed("NewObject");
        for (size_t k = 0; k < list.size() && k + 1 < grants.size(); ++k) {
            const PlacementDesc& p = list[k];
            const i32 record = (i32)grants[k + 1].result;
            const LevelObject* o = level.Obj(record);
            if (p.type == 0xFF && c.special != 0) {
                // The record taken for it stays as the host handed it out,
                // unless the host hands the untyped record out again.
                bool again = false;
                for (size_t j = k + 2; j < grants.size(); ++j) again = again || grants[j].result == record;
                if (!again) {
                    CHECK_EQ(o->type, 0);
                    CHECK_EQ(o->status, 0u);
                    CHECK_EQ(o->pos_x, 0);
                }
                continue;
            }
            CHECK_EQ(o->type, (i32)p.type + 2);
            CHECK_EQ(o->pos_x, (c.alt_position ? p.alt_x : p.x) * 0x10000);
            CHECK_EQ(o->pos_y, (c.alt_position ? p.alt_y : p.y) * 0x10000);
            CHECK_EQ(o->pos_z, (c.alt_position ? p.alt_z : p.z) * 0x10000);
            CHECK_EQ(o->yaw, p.yaw);
            CHECK_EQ(o->target_yaw, p.yaw);
            CHECK_EQ(o->edge_pos, 0);
            CHECK_EQ(o->edge_len, 0);
            if (c.status_param) {
                const bool tag_only = strcmp(c.form, "TESTLEVEL_P5") == 0;
                CHECK_EQ(o->status, STATUS_FRESH | (tag_only ? (u32)(u16)p.param : (u32)(u16)p.param & 0x0FFFu));
                CHECK_EQ(o->state, 0);
            } else {
                CHECK_EQ(o->status, STATUS_FRESH);
                CHECK_EQ(o->state, (i32)p.param);
            }
            CHECK_EQ(o->param_a, p.param_a);
            CHECK_EQ(o->param_b, p.param_b);
            CHECK_EQ(o->extent_x, c.boxed ? 50 : 0);
            CHECK_EQ(o->extent_y, c.boxed ? 50 : 0);
            CHECK_EQ(o->extent_z, c.boxed ? 50 : 0);
            CHECK_EQ(o->targetable, c.boxed ? 1 : 0);
            i16 point_to = 0, point_from = 0, edge_id = 0;
            const u16 kind = p.link == LINK_NONE ? 0 : (p.link & LINK_KIND_MASK);
            const i16 id = (i16)(p.link & LINK_ID_MASK);
            if (kind == LINK_KIND_POINT || kind == LINK_KIND_POINT2) {
                point_to = point_from = id;
                if (kind == LINK_KIND_POINT2 && c.point2_no_edge) edge_id = -1;
            } else if (kind == LINK_KIND_EDGE) {
                edge_id = id;
                if (c.edge_points) {
                    point_from = 0;
                    point_to = 1;
                }
            }
            CHECK_EQ(o->point_to, point_to);
            CHECK_EQ(o->point_from, point_from);
            CHECK_EQ(o->edge_id, edge_id);
        }
        const std::vector<Call> special = level.host.CallsNamed("AddSpecialPlacement");
        CHECK_EQ(special.size(), c.special == 2 ? 1u : 0u);
        if (c.special == 2 && special.size() == 1) CHECK_EQ(Joined({special[0].args}), "(2,9,1073741824)");
        CHECK(level.host.Errors().empty());
        if (!failed_before && testlib::CurrentFailed()) printf("    (in %s)\n", c.form);
    }
}

TEST(placement_sign_of_param_and_type_widths) {
    // A negative param becomes state -1; the type is widened without sign.
    Level level("TESTLEVEL_P0");
    PlacementDesc p = Placed(0x8000, 0xFFFE, -1);  // a link, not "none"
    level.Start({p});
    const LevelObject* o = level.Obj(69);
    CHECK_EQ(o->type, 0x8002);
    CHECK_EQ(o->state, -1);
    CHECK_EQ(o->point_to, 0x3FFE);
    CHECK_EQ(o->point_from, 0x3FFE);
    CHECK_EQ(o->edge_id, 0);  // kind 11 in P0 leaves edge_id alone
}

TEST(placement_p5_and_p9_param_is_the_tag_only) {
    // The param fills the low 16 bits of status (P5) or its low 12 bits (P9);
    // a negative one sets no player bits, kill event or flags, and state is
    // left alone.
    struct Case {
        const char* form;
        i16 param;
        u32 status;
    };
    const Case cases[] = {
        {"TESTLEVEL_P5", 3, 0x80000003u},     {"TESTLEVEL_P5", -1, 0x8000FFFFu},
        {"TESTLEVEL_P5", -0x8000, 0x80008000u}, {"TESTLEVEL_P5", 0, 0x80000000u},
        {"TESTLEVEL_P9", 3, 0x80000003u},     {"TESTLEVEL_P9", -1, 0x80000FFFu},
        {"TESTLEVEL_P9", 0x3234, 0x80000234u}, {"TESTLEVEL_P9", -0x8000, 0x80000000u},
    };
    for (const Case& c : cases) {
        Level level(c.form);
        level.Start({Placed(0xFF, 0x4001, c.param), Placed(2, LINK_NONE, c.param)}, false);
        // The special record's object stays untyped and is handed out again.
        const LevelObject* o = level.Obj(69);
        CHECK_EQ(o->type, 4);
        CHECK_EQ(o->status, c.status);
        CHECK_EQ(o->state, 0);
        CHECK_EQ(o->player_bits, 0);
        CHECK_EQ(level.Obj(70)->type, 0);
        CHECK_EQ(level.host.CallsNamed("NewObject").size(), 3u);
    }
}

TEST(placement_stops_when_host_has_no_object) {
    struct Case {
        const char* form;
        i32 grants;
        std::vector<PlacementDesc> list;
        i32 typed_objects;   // level records with a type after the start
        size_t new_objects;  // NewObject requests
        size_t specials;     // AddSpecialPlacement calls
        bool tail;
    };
    std::vector<PlacementDesc> twelve(12, Placed(0, LINK_NONE, 0));
    const Case cases[] = {
        // The scenery object and the first 9 records, no tail.
        {"TESTLEVEL_P1", 10, twelve, 10, 11, 0, false},
        // Exactly enough: everything, and the tail.
        {"TESTLEVEL_P1", 13, twelve, 13, 13, 0, true},
        // A special record also takes an object before its type is looked at.
        {"TESTLEVEL_P8",
         3,
         {Placed(0xFF, 0x4001, 0), Placed(0, LINK_NONE, 0), Placed(0, LINK_NONE, 0)},
         2,
         4,
         1,
         false},
        {"TESTLEVEL_P5", 2, {Placed(0xFF, 0x4001, 0), Placed(0, LINK_NONE, 0)}, 1, 3, 0, false},
        // No object for the scenery: nothing more happens.
        {"TESTLEVEL_P1", 0, twelve, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Level level(c.form);
        level.host.SetObjectLimit(c.grants);
        CHECK_EQ(level.Start(c.list, false), 0);
        i32 typed = 0;
        for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
            if (level.Obj(i)->type != 0) ++typed;
        CHECK_EQ(typed, c.typed_objects);
        CHECK_EQ(level.host.CallsNamed("NewObject").size(), c.new_objects);
        CHECK_EQ(level.host.CallsNamed("AddSpecialPlacement").size(), c.specials);
        CHECK_EQ(level.host.CallsNamed("SetLevelOption").size(), c.tail ? 1u : 0u);
        CHECK_EQ(level.host.CallsNamed("GetPlacements").size(), c.grants == 0 ? 0u : 1u);
    }
}

TEST(empty_placement_list_gives_only_the_scenery_object) {
    Level level("TESTLEVEL_P0");
    level.Start({}, false);
    CHECK_EQ(level.Obj(kFirstLevelRecord)->type, 1);
    for (i32 i = kFirstLevelRecord + 1; i <= kLastLevelRecord; ++i) CHECK_EQ(level.Obj(i)->type, 0);
    CHECK_EQ(level.host.CallsNamed("NewObject").size(), 1u);
    CHECK_EQ(level.host.CallsNamed("SetLevelOption").size(), 1u);
}

TEST(lights_form_a) {
    struct Case {
        const char* form;
        i32 ambient;
    };
    const Case cases[] = {{"TESTLEVEL", 0x5500}, {"TESTLEVEL_A6000", 0x6000}};
    for (const Case& c : cases) {
        for (i32 cap : {-1, 1, 0}) {
            Level level(c.form);
            level.host.SetLightCap(cap);
            level.Start({}, false);
            const std::vector<LightRecord>& lights = level.host.Lights();
            const size_t made = cap < 0 ? 2 : (size_t)cap;
            REQUIRE(lights.size() == made);
            CHECK_EQ(level.host.CallsNamed("NewLight").size(), cap < 0 ? 2u : made + 1);
            CHECK(level.host.CallsNamed("SetLight").empty());
            const LightTableEntry want[] = {
                {1, 0, 0, 0, c.ambient, c.ambient, c.ambient, 0},
                {4, 0, -0x10000, 0, 0x10000, 0x10000, 0x10000, 0},
            };
            for (size_t k = 0; k < made; ++k) {
                const LightRecord& q = lights[k];
                CHECK_EQ(q.kind, want[k].kind);
                CHECK_EQ(q.word_4, 0);
                CHECK_EQ(q.pos_x, want[k].x);
                CHECK_EQ(q.pos_y, want[k].y);
                CHECK_EQ(q.pos_z, want[k].z);
                CHECK_EQ(q.red, want[k].red);
                CHECK_EQ(q.green, want[k].green);
                CHECK_EQ(q.blue, want[k].blue);
                CHECK_EQ(q.extra, want[k].extra);
            }
            // The scenery object follows whatever the lights did.
            CHECK_EQ(level.Obj(kFirstLevelRecord)->type, 1);
        }
    }
}

TEST(lights_forms_b_and_s) {
    struct Case {
        const char* form;
        const char* set_lights;  // SetLight arguments after the light pointer
    };
    const Case cases[] = {
        // The y word of the second entry is -65535, not -1.0.
        {"TESTLEVEL_B", "(1,0,0,0,8421504,0)(4,0,-65535,0,8684676,0)"},
        {"TESTLEVEL_B15", "(1,0,0,0,7829367,0)(4,0,-655360,0,8947848,10000)"},
        {"TESTLEVEL_S", "(1,0,0,0,13421772,0)"},
    };
    for (const Case& c : cases) {
        for (i32 cap : {-1, 1, 0}) {
            Level level(c.form);
            level.host.SetLightCap(cap);
            level.Start({}, false);
            std::vector<std::vector<i64>> args;
            for (std::vector<i64> a : ArgsOf(level.host, "SetLight"))
                args.push_back({a.begin() + 1, a.end()});
            std::string want = c.set_lights;
            if (cap >= 0) {
                // Only the first cap entries; then NewLight's null ends the set-up.
                size_t cut = 0;
                for (i32 k = 0; k < cap; ++k) cut = want.find(')', cut) + 1;
                want = want.substr(0, cut);
            }
            CHECK_EQ(Joined(args), want);
            // The first null ends the set-up: no request after it.
            const size_t entries = (size_t)std::count(c.set_lights, c.set_lights + strlen(c.set_lights), '(');
            const size_t requests = cap < 0 ? entries : std::min(entries, (size_t)cap + 1);
            CHECK_EQ(level.host.CallsNamed("NewLight").size(), requests);
            // SetLight gets the record NewLight gave, in order.
            const std::vector<Call> made = level.host.CallsNamed("NewLight");
            const std::vector<Call> set = level.host.CallsNamed("SetLight");
            for (size_t k = 0; k < set.size() && k < made.size(); ++k)
                CHECK_EQ(set[k].text.substr(0, made[k].result_text.size()), made[k].result_text);
            CHECK_EQ(level.Obj(kFirstLevelRecord)->type, 1);
        }
    }
}

TEST(scenery_draws_only_the_level_model) {
    Level level;
    level.host.SetSentinelFill(true);
    level.Start();
    level.host.Frame();
    const std::vector<DrawItem>& items = level.host.DrawItems(1);
    REQUIRE(items.size() == 1);
    const DrawItem& d = items[0];
    CHECK_EQ(d.model, level.host.HandleOf("LEVELT0.LEV"));
    CHECK_EQ(d.draw_flags, (u32)DRAW_LEVEL_MODEL);
    const u8* bytes = reinterpret_cast<const u8*>(&d);
    i32 written = 0;
    for (size_t i = 8; i < sizeof(DrawItem); ++i)
        if (bytes[i] != 0xA5) ++written;
    CHECK_EQ(written, 0);
    // The object itself is never changed.
    const LevelObject* s = level.Obj(kFirstLevelRecord);
    CHECK_EQ(s->type, 1);
    CHECK_EQ(s->status, 0u);
    // No draw item: nothing drawn, nothing else happens.
    level.host.SetDrawItemFailAt(1);
    level.host.Frame();
    CHECK(level.host.DrawItems(2).empty());
    CHECK_EQ(level.Obj(kFirstLevelRecord)->type, 1);
    CHECK(level.host.Errors().empty());
}

TEST(scenery_object_missing_ends_start_at_once) {
    Level level;
    level.host.SetObjectLimit(0);
    std::vector<PlacementDesc> list(3, Placed(0, LINK_NONE, 0));
    CHECK_EQ(level.Start(list, false), 0);
    CHECK(level.host.CallsNamed("GetPlacements").empty());
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) CHECK_EQ(level.Obj(i)->type, 0);
    // The level still runs: frames walk an empty array.
    CHECK_EQ(level.host.Frame(), 0);
    CHECK(level.host.DrawItems(1).empty());
}
