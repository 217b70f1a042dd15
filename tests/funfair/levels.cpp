// Levels 30 and 33: LevelStart in order and its cut-off, the fixed scenery
// items field by field and the frame cut short without a draw item, and the
// dispatcher tables.
#include <string.h>

#include <map>

#include "funfair_fixture.h"

using namespace funfair;

namespace {

// One expected host call. An empty words list works as a wildcard: the start test then compares
// just the name and the string, as it does for NewLight, NewObject and GetPlacements.
struct Expect {
    std::string name;
    std::string str;         // the string argument, or ""
    std::vector<i64> words;  // every argument as a 32-bit word (string pointers -1)
};

// The cast makes 0x80000000 the word -2147483648. Left as u32 it would widen to +2147483648 in the
// 64-bit list and no longer stand for a signed 32-bit word.
Expect Model(const std::string& name, i32 id = 0, u32 flags = 0) {
    return {"LoadModel", name, {-1, 0, id, (i32)flags}};
}
Expect Sound(const std::string& path) { return {"LoadSound", path, {-1, 0}}; }

// Both levels load this block, but at different points: level 30 after its four scenery models,
// level 33 straight after the level model. The car order 01, 04, 02, 03, 05 is part of the
// expectation, because calls are compared by index.
void AddCoasterCars(std::vector<Expect>& e) {
    for (const char* m : {"nhcar01.3d0", "nhcar04.3d0", "nhcar02.3d0", "nhcar03.3d0", "nhcar05.3d0"})
        e.push_back(Model(m, 0, 0x80000000u));
    for (const char* s : {"RCScrm1.wav", "RCScrm2.wav", "RCScrm3.wav", "RCScrm4.wav", "RCPass.wav"})
        e.push_back(Sound(std::string("AUDIO\\FunFair\\") + s));
}

// Level 30 has this block right after the cars, level 33 only after the sweets, so the position of
// the call in each list matters.
void AddGates(std::vector<Expect>& e) {
    for (const char* m : {"gate01.3d0", "gate02.3d0", "gate03.3d0", "gate04.3d0"}) e.push_back(Model(m));
    e.push_back(Sound("AUDIO\\FunFair\\BarierUp.WAV"));
    e.push_back(Sound("AUDIO\\FunFair\\BarierDn.WAV"));
}

// Calls are listed in exactly the order LevelStart makes them. An asset added to the level has to
// go in at its own place here, or every later index is compared with the wrong call.
std::vector<Expect> Level30Start() {
    std::vector<Expect> e = {{"SetAssetDirectory", "FunFair", {-1}},
                             {"SetAssetDirectoryB", "FunFair", {-1}},
                             {"LoadModel", "level30.lev", {-1, 1, 0, 0}}};
    for (const char* m : {"support.3d0", "rolsig.3d0", "rolhor03.3d0", "filler.3d0"}) e.push_back(Model(m));
    AddCoasterCars(e);
    AddGates(e);
    e.push_back(Model("icecre.3d0"));
    // One model is loaded four times under four ids, 147 to 150; level 33 gives the same ids to
    // four different models.
    for (i32 id = 147; id <= 150; ++id) e.push_back(Model("icefruit.3d0", id));
    // The id follows from the number in the name: Bonus1 gets 105 and Bonus4 gets 108.
    for (i32 b = 1; b <= 4; ++b) e.push_back(Model("Bonus" + std::to_string(b) + ".3d0", 104 + b));
    return e;
}

std::vector<Expect> Level33Start() {
    std::vector<Expect> e = {{"SetAssetDirectory", "FunFair", {-1}},
                             {"SetAssetDirectoryB", "FunFair", {-1}},
                             {"LoadModel", "level33.lev", {-1, 1, 0, 0}}};
    AddCoasterCars(e);
    e.push_back(Model("nduck01.3d0"));
    e.push_back(Model("nduck02.3d0"));
    for (const char* s :
         {"quack1.wav", "DuckSht1.wav", "DuckSht2.wav", "DuckSht3.wav", "DuckDie1.wav", "DuckDie2.wav"})
        e.push_back(Sound(std::string("AUDIO\\FunFair\\") + s));
    for (const char* m : {"toftre.3d0", "toftre01.3d0", "toftre02.3d0"}) e.push_back(Model(m));
    e.push_back(Model("Sweet1.3d0", 147));
    e.push_back(Model("Sweet2.3d0", 148));
    e.push_back(Model("Sweet3.3d0", 149));
    e.push_back(Model("Sweet5.3d0", 150));
    AddGates(e);
    e.push_back(Model("roller.3d0"));
    return e;
}

// One fixed item: the fields it writes; every other field keeps the sentinel.
struct Item {
    const char* model;
    // Whole units; Expected() passes them through Fix before comparing.
    i32 x, y, z;
    u32 yaw;
    // When false, sx, sy and sz are not used and the three scale fields must still hold the
    // sentinel. The keyed flag does the same for sort_key.
    bool scaled;
    i32 sx, sy, sz;
    bool keyed;
    u32 sort_key;
};

// The items stand in the order the level draws them. The tests use that position both to match
// drawn items and to choose which item is missing.
struct LevelCase {
    const char* module;
    std::vector<Expect> start;
    std::vector<Item> items;
};

// Built on first use and then shared by the tests that loop over both levels, each of which opens
// a new Host per level, so no host state carries over.
const std::vector<LevelCase>& Levels() {
    static const std::vector<LevelCase> levels = {
        {"LEVEL30",
         Level30Start(),
         {{"rolsig.3d0", 2952, 0, -128, 0, false, 0, 0, 0, false, 0},
          {"support.3d0", 4468, 0, -168, 0x0B60B600u, false, 0, 0, 0, false, 0},
          {"support.3d0", 5100, 0, -532, 0x20000000u, false, 0, 0, 0, false, 0},
          {"support.3d0", 5464, 0, -1164, 0x349F4A00u, false, 0, 0, 0, false, 0},
          {"support.3d0", 1536, 0, -3200, 0, true, 0x10000, 0x1500, 0xA000, true, 0x1FFD},
          {"rolhor03.3d0", 0, 0, 0, 0, false, 0, 0, 0, true, 0x1FFF},
          {"filler.3d0", 0, 0, 0, 0x80000000u, false, 0, 0, 0, false, 0}}},
        {"LEVEL33", Level33Start(), {{"roller.3d0", 0, 0, 0, 0, false, 0, 0, 0, false, 0}}},
    };
    return levels;
}

// Builds the whole item an exact byte comparison should find. Position, the three angles, model
// and render_mode are written for every fixed item; scale and sort key only where the row says so.
DrawItem Expected(const Host& h, const Item& it) {
    DrawItem d;
    // Same fill byte as the host's sentinel. Bytes that neither side writes therefore match, while
    // a field the level writes without a row asking for it shows up as a difference.
    memset(&d, 0xA5, sizeof d);
    d.model = h.HandleOf(it.model);
    d.pos_x = Fix(it.x);
    d.pos_y = Fix(it.y);
    d.pos_z = Fix(it.z);
    d.pitch = 0;
    d.yaw = (i32)it.yaw;
    d.roll = 0;
    if (it.scaled) {
        d.scale_x = it.sx;
        d.scale_y = it.sy;
        d.scale_z = it.sz;
    }
    if (it.keyed) d.sort_key = it.sort_key;
    d.render_mode = 0;
    return d;
}

// Used only for failure messages. The u16 casts print an untouched 16-bit field as 0xa5a5 without
// sign extension.
std::string Describe(const DrawItem& d) {
    char buf[256];
    snprintf(buf, sizeof buf,
             "model %d flags %#x pos %d %d %d ang %#x %#x %#x scale %#x %#x %#x aux %#x rm %#x key %#x",
             d.model, d.draw_flags, d.pos_x, d.pos_y, d.pos_z, d.pitch, d.yaw, d.roll, d.scale_x, d.scale_y,
             d.scale_z, (u16)d.aux_mode, (u16)d.render_mode, d.sort_key);
    return buf;
}

}  // namespace

// Compares the complete call list of LevelStart with the level's own loads followed by a common
// tail of lights, scenery object and placements, then looks at the lights and objects that
// resulted.
TEST(level_start_loads_in_order_then_lights_scenery_and_p8_placements) {
    for (const LevelCase& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        PlacementDesc special = Placed(0xFF, 1, 2, 3, LINK_KIND_POINT | 9, 2, 0, 0x40000000u);
        // The 0xFF record sits between two ordinary ones, so the third record shows what became of
        // the object requested for the second.
        h.SetPlacements({Placed(0, 10, -2, 7, LINK_KIND_POINT2 | 5, 3, 40), special, Placed(3, 0, 0, 0)});
        CHECK_EQ(h.Start(), 0);
        // Frame 0 holds the calls made by Start, before any Frame has run.
        const std::vector<Call> calls = h.CallsInFrame(0);
        std::vector<Expect> e = lc.start;
        // In order: two lights, the scenery object (68), the placement list, then an object for
        // the first record (69) and one for the 0xFF record (70).
        for (const char* n : {"NewLight", "NewLight", "NewObject", "GetPlacements", "NewObject", "NewObject"})
            e.push_back({n, "", {}});
        // The words come from the special record: its 2, the 9 from its link value, and its last
        // argument. The NewObject after it serves the third record and gets 70 again.
        e.push_back({"AddSpecialPlacement", "", {2, 9, 0x40000000}});
        e.push_back({"NewObject", "", {}});
        // The loop indexes both lists with the same k, so their sizes have to agree first.
        REQUIRE(calls.size() == e.size());
        for (size_t k = 0; k < e.size(); ++k) {
            const std::string what = std::string(lc.module) + " call " + std::to_string(k);
            if (calls[k].name != e[k].name || Str(calls[k]) != e[k].str)
                testlib::Fail(__FILE__, __LINE__,
                              what + ": " + calls[k].name + " " + Str(calls[k]) + ", expected " + e[k].name +
                                  " " + e[k].str);
            else if (!e[k].words.empty() && Words(calls[k]) != e[k].words)
                testlib::Fail(__FILE__, __LINE__, what + ": " + calls[k].text);
        }
        for (const standin::Asset& a : h.Assets()) CHECK_EQ(a.directory, "FunFair");

        // Form A lights with the 0x6000 table.
        REQUIRE(h.Lights().size() == 2);
        const LightRecord& a = h.Lights()[0];
        const LightRecord& b = h.Lights()[1];
        CHECK(a.kind == 1 && a.pos_y == 0 && a.red == 0x6000 && a.green == 0x6000 && a.blue == 0x6000);
        CHECK(b.kind == 4 && b.pos_y == -0x10000 && b.red == 0x10000 && b.blue == 0x10000 && b.extra == 0);

        // The scenery object, then P8: the 0xFF record's object stays untyped and is handed out again.
        CHECK_EQ(h.Object(68)->type, 1);
        const LevelObject* first = h.Object(69);
        CHECK(first->type == 2 && first->pos_x == Fix(10) && first->pos_y == Fix(-2) &&
              first->pos_z == Fix(7));
        // The link value LINK_KIND_POINT2 | 5 ends up as point 5 at both ends, with no edge.
        CHECK(first->point_to == 5 && first->point_from == 5 && first->edge_id == 0);
        CHECK(first->state == 3 && first->param_a == 40 && first->status == STATUS_FRESH);
        // An object's type is the record's first value plus 2: record 0 gave type 2 above, and
        // record 3 gives type 5 here.
        CHECK_EQ(h.Object(70)->type, 5);
        CHECK(h.Errors().empty());
    }
}

TEST(level_start_stops_when_the_host_runs_out_of_objects) {
    for (const LevelCase& lc : Levels()) {
        {
            Host h;
            OpenOrFail(h, lc.module);
            h.SetPlacements({Placed(0, 1, 0, 1), Placed(1, 2, 0, 2), Placed(2, 3, 0, 3)});
            // Room for the scenery object and one placement. The second placement's NewObject
            // returns -1, and LevelStart stops there but still returns 0.
            h.SetObjectLimit(2);
            CHECK_EQ(h.Start(), 0);
            const std::vector<Call> calls = h.CallsInFrame(0);
            CHECK_EQ(calls.back().name, "NewObject");
            CHECK_EQ(calls.back().result, -1);
            CHECK_EQ(h.Object(69)->type, 2);
            // Type 3 would be the second record (1 + 2), the one that found no object.
            CHECK_EQ(h.LiveCount(3), 0);
        }
        {
            // No scenery object: LevelStart returns 0 before the placements.
            Host h;
            OpenOrFail(h, lc.module);
            h.SetPlacements({Placed(0, 1, 0, 1)});
            h.SetObjectLimit(0);
            CHECK_EQ(h.Start(), 0);
            CHECK_EQ(h.CallsInFrame(0).back().name, "NewObject");
            CHECK(h.CallsNamed("GetPlacements").empty());
        }
    }
}

// Checks the fixed items byte for byte, including the fields that must stay unwritten, and that
// they are taken before the object walk starts.
TEST(fixed_scenery_items_write_exactly_their_fields_before_the_walk) {
    for (const LevelCase& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        // Has to be on before the frame runs: new draw items then start out filled with the
        // sentinel that Expected() assumes.
        h.SetSentinelFill(true);
        CHECK_EQ(h.Start(), 0);
        h.ClearCalls();
        CHECK_EQ(h.Frame(), 0);
        const std::vector<DrawItem>& items = h.DrawItems(1);
        // The fixed items, then the scenery object's level model.
        REQUIRE(items.size() == lc.items.size() + 1);
        for (size_t k = 0; k < lc.items.size(); ++k) {
            const DrawItem want = Expected(h, lc.items[k]);
            // A raw comparison of 68 bytes also covers fields that have no column in Item.
            if (memcmp(&want, &items[k], 68) != 0)
                testlib::Fail(__FILE__, __LINE__,
                              std::string(lc.module) + " item " + std::to_string(k) + ": " +
                                  Describe(items[k]) + "\n      expected " + Describe(want));
        }
        const DrawItem& level = items.back();
        // Any module other than LEVEL30 is expected to show level33.lev, so a further entry in
        // Levels() needs its own case here.
        CHECK_EQ(level.model,
                 h.HandleOf(lc.module == std::string("LEVEL30") ? "level30.lev" : "level33.lev"));
        CHECK_EQ(level.draw_flags, (u32)DRAW_LEVEL_MODEL);
        // The items come before the walk: their calls are outside any record.
        const std::vector<Call> calls = h.CallsInFrame(1);
        for (size_t k = 0; k < lc.items.size(); ++k)
            CHECK(calls[k].name == "NewDrawItem" && calls[k].record == -1);
    }
}

// Lets each fixed item fail in turn. The failing request must end the frame, with the items before
// it already filled.
TEST(a_missing_scenery_item_ends_the_frame_with_the_earlier_items_kept) {
    for (const LevelCase& lc : Levels()) {
        for (size_t n = 1; n <= lc.items.size(); ++n) {
            Host h;
            OpenOrFail(h, lc.module);
            CHECK_EQ(h.Start(), 0);
            // If the walk did run, this 3 would make the frame return 12, so the 0 checked below
            // also shows that the walk was skipped.
            h.Script("EndObjectUpdate", {3});
            h.SetDrawItemFailAt((i32)n);
            h.ClearCalls();
            CHECK_EQ(h.Frame(), 0);
            const std::vector<Call> calls = h.CallsInFrame(1);
            // The failed request is counted as a call but yields no item: with n = 3 there are
            // three calls and two items.
            CHECK_EQ(calls.size(), n);  // NewDrawItem calls only: no walk, no exit poll
            for (const Call& c : calls) CHECK_EQ(c.name, "NewDrawItem");
            const std::vector<DrawItem>& items = h.DrawItems(1);
            REQUIRE(items.size() == n - 1);
            for (size_t k = 0; k + 1 < n; ++k) CHECK_EQ(items[k].model, h.HandleOf(lc.items[k].model));
        }
        // With every item there the walk runs and its status comes back plus 9.
        Host h;
        OpenOrFail(h, lc.module);
        CHECK_EQ(h.Start(), 0);
        // Frame 1 ends with 3 and returns 3 + 9 = 12. Frame 2 ends with 0, so the exit poll is
        // asked and its 2 gives 11. That 2 is still there in frame 2, so frame 1 did not poll. In
        // frame 3 both scripts are used up, and the result is plain 0 rather than 9.
        h.Script("EndObjectUpdate", {3, 0});
        h.Script("PollLevelExit", {2});
        CHECK_EQ(h.Frame(), 12);
        CHECK_EQ(h.Frame(), 11);
        CHECK_EQ(h.Frame(), 0);
    }
}

namespace {

// Per dispatched type: the model its first frame sizes its box with.
typedef std::map<i32, const char*> Table;

}  // namespace

// Puts one object of each listed type in slot 100 and runs a frame. A type in the level's table
// must begin with FitBoxToModel on its model; any other must make no calls and keep every byte.
TEST(dispatchers_run_their_types_and_leave_the_rest_untouched) {
    const std::map<std::string, Table> tables = {
        {"LEVEL30", {{2, "nhcar02.3d0"}, {3, "gate01.3d0"}, {4, "icecre.3d0"}}},
        {"LEVEL33",
         {{2, "nhcar02.3d0"}, {3, "nduck01.3d0"}, {4, "nduck01.3d0"}, {5, "toftre.3d0"}, {6, "gate01.3d0"}}},
    };
    for (const auto& level : tables) {
        // Covers both tables, the values just past their ends, negatives and large numbers. Types
        // 0 and 1 are absent: 0 is what a freed object holds and 1 is the scenery object. A newly
        // dispatched type belongs in this list as well as in its table.
        for (i32 type : {-2, -1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 40, 300}) {
            Host h;
            StartOn(h, level.first.c_str(), testlib::StraightRoute(3, 500));
            LevelObject* o = Put(h, 100, type, 100, 0, 0);
            // A copy, not a reference, since the frame may change the object in place.
            const LevelObject before = *o;
            h.Frame();
            const std::vector<Call> calls = RecordCalls(h, 1, 100);
            const std::string what = level.first + " type " + std::to_string(type);
            auto it = level.second.find(type);
            if (it == level.second.end()) {
                if (!calls.empty()) testlib::Fail(__FILE__, __LINE__, what + " ran " + calls[0].name);
                if (memcmp(&before, h.Object(100), sizeof before) != 0)
                    testlib::Fail(__FILE__, __LINE__, what + " was touched");
                continue;
            }
            // The empty test comes first because the other two read calls[0]. Word 1 is the model
            // handle.
            if (calls.empty() || calls[0].name != "FitBoxToModel" ||
                Words(calls[0])[1] != h.HandleOf(it->second))
                testlib::Fail(__FILE__, __LINE__, what + " did not start as expected");
        }
        CHECK(true);
    }
    // The two gates differ in width: 500 for level 30's, 475 for level 33's.
    for (const auto& gate : std::vector<std::pair<const char*, i32>>{{"LEVEL30", 3}, {"LEVEL33", 6}}) {
        Host h;
        StartOn(h, gate.first, testlib::StraightRoute(3, 500));
        Put(h, 100, gate.second, 100, 0, 0);
        h.Frame();
        CHECK_EQ(h.Object(100)->extent_x, gate.second == 3 ? 500 : 475);
    }
}
