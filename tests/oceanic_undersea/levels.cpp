// Levels 05, 06 and 07: the start sequence and its cut-off, the dispatcher
// tables, the weed texture cycles and the end forms.
#include <string.h>

#include "fixture.h"

using namespace undersea;

namespace {

// One row per module: level_file is the level model whose handle the weed and draw checks use, and
// number chooses among the expectations that differ by level.
struct LevelCase {
    const char* module;
    const char* level_file;
    i32 number;
};
const LevelCase kLevels[] = {
    {"LEVEL05", "LEVEL05.LEV", 5},
    {"LEVEL06", "LEVEL06.LEV", 6},
    {"LEVEL07", "LEVEL07.LEV", 7},
};

void Append(std::vector<std::string>* v, const std::vector<std::string>& more) {
    v->insert(v->end(), more.begin(), more.end());
}

std::string Model(const char* name) { return std::string("LoadModel(") + name + ",0,0,0)"; }
std::string Sound(const char* name) { return std::string("LoadSound(AUDIO\\OCEANIC\\") + name + ".WAV,0)"; }

// Builds the text with the handles this host gave out, so it is called after Start on the same
// host.
std::string Register(const Host& host, i32 type, i32 count, const char* model, i32 group, i32 frames) {
    return "RegisterObjectType(" + Dec(type) + "," + Dec(count) + "," + Dec(host.HandleOf(model)) + ",2," +
           Dec(group) + "," + Dec(frames) + ")";
}

// The expected LevelStart calls with one placement; "*LOADS*" stands for the
// loaders of the crab, the treasure chest, the submarine and the ship cannon.
std::vector<std::string> ExpectedStart(const Host& host, const LevelCase& lc) {
    // The list is in call order, since MatchWithLoads compares by position: sprites and sounds of
    // the bubble first, then the other objects, the type registrations, bonus models, weed
    // materials and textures, and at the end lights and objects.
    std::vector<std::string> e = {"SetAssetDirectory(OCEANIC)", "SetAssetDirectoryB(OCEANIC)",
                                  std::string("LoadModel(") + lc.level_file + ",1,0,0)"};
    for (const char* s :
         {"bub1.bmp", "bub2.bmp", "bub3.bmp", "bub4.bmp", "bubpop1.bmp", "bubpop2.bmp", "bubpop3.bmp"})
        e.push_back(std::string("LoadSprite(") + s + ",0,0)");
    for (i32 k = 0; k < 32; ++k) {
        // The array's unused rest is zero, so the name stays terminated after both digits are
        // replaced; k = 17 gives BUBBLE17.
        char name[16] = "BUBBLE00";
        name[6] = (char)('0' + k / 10);
        name[7] = (char)('0' + k % 10);
        e.push_back(Sound(name));
    }
    e.push_back("*LOADS*");  // crab
    for (const char* m : {"pufferg0.3d0", "pufferg1.3d0", "pufferg2.3d0", "pufgfr.3d0", "pufgsp.3d0",
                          "pufferp0.3d0", "pufferp1.3d0", "pufferp2.3d0", "pufpfr.3d0", "pufpsp.3d0",
                          "puffero0.3d0", "puffero1.3d0", "puffero2.3d0", "pufofr.3d0", "pufosp.3d0"})
        e.push_back(Model(m));
    for (const char* s : {"PUFDEF1", "PUFDEF2", "PUFINF1", "PUFINF2", "PUFEXPLO", "PUFHIT"})
        e.push_back(Sound(s));
    Append(&e, {Model("kelp01.3d0"), Model("kelp02.3d0"), Model("kelp03.3d0"), Sound("KELP")});
    Append(&e, {Model("ancor1.3d0"), Model("ancor2.3d0")});
    e.push_back("*LOADS*");  // treasure chest
    // Clam and mine are loaded in levels 06 and 07, after the treasure chest and ahead of the
    // level 07 loaders.
    if (lc.number >= 6) {
        Append(&e, {Model("clam01.3d0"), Model("clam02.3d0"), Model("clam03.3d0"), Sound("CLAMC"),
                    Sound("CLAMHIT"), Sound("CLAMBLOW")});
        Append(&e, {Model("mine1.3d0"), Model("mine2.3d0"), Model("mine3.3d0"), Model("mine4.3d0"),
                    Model("mine5.3d0"), Model("mine6.3d0"), Sound("MINEEXPL")});
    }
    if (lc.number == 7) e.push_back("*LOADS*");  // submarine, ship cannon
    if (lc.number == 5) {
        // The type numbers are those of the dispatcher tables below, so they differ by level: 10
        // is puffero0 here but the mine in levels 06 and 07, where puffero0 has 12 and 15.
        Append(&e,
               {Register(host, 5, 2, "pufferg0.3d0", 0, 300), Register(host, 9, 2, "pufferp0.3d0", 0, 300),
                Register(host, 10, 2, "puffero0.3d0", 1, 300), Register(host, 4, 2, "crabf0.3d0", 1, 300)});
    } else if (lc.number == 6) {
        Append(
            &e,
            {Register(host, 10, 4, "mine2.3d0", -1, 100), Register(host, 5, 2, "pufferg0.3d0", -1, 300),
             Register(host, 11, 1, "pufferp0.3d0", -1, 300), Register(host, 12, 1, "puffero0.3d0", -1, 300),
             Register(host, 4, 2, "crabf0.3d0", -1, 300), Register(host, 9, 2, "clam01.3d0", -1, 50)});
    } else {
        Append(&e,
               {Register(host, 10, 2, "mine2.3d0", -1, 100), Register(host, 9, 2, "clam01.3d0", -1, 50),
                Register(host, 5, 2, "pufferg0.3d0", -1, 300), Register(host, 14, 2, "pufferp0.3d0", -1, 300),
                Register(host, 15, 2, "puffero0.3d0", -1, 300), Register(host, 4, 2, "subgen.3d0", -1, 210),
                Register(host, 11, 2, "subgen.3d0", -1, 210)});
    }
    // The third number is the slot of a fixed model: 147 is where the start test finds swebon.3d0.
    Append(&e,
           {"LoadModel(Bonus1.3d0,0,105,0)", "LoadModel(Bonus2.3d0,0,106,0)", "LoadModel(Bonus3.3d0,0,107,0)",
            "LoadModel(Bonus4.3d0,0,108,0)", "LoadModel(swebon.3d0,0,147,0)"});
    const std::string level = Dec(host.HandleOf(lc.level_file));
    for (const char* m : {"WEED1.BMP", "WEED2.BMP", "WEED3.BMP", "WEED4.BMP"})
        e.push_back(std::string("FindMaterial(") + m + "," + level + ")");
    for (const char* t : {"weed1.bmp", "weed1b.bmp", "weed1c.bmp", "weed2.bmp", "weed2b.bmp", "weed2c.bmp",
                          "weed3.bmp", "weedc2.bmp", "weedc3.bmp", "weed4.bmp", "weedd2.bmp", "weedd3.bmp"})
        e.push_back(std::string("LoadTexture(") + t + ")");
    // The first NewObject makes the scenery, before the placements are asked for; the second
    // belongs to the one placement of the start test, so more placements would need more entries.
    Append(&e, {"NewLight()", "NewLight()", "NewObject()", "GetPlacements()", "NewObject()"});
    return e;
}

// The type is the placement's number, 2 below the object type it becomes. Positions are whole
// units, and the negative z also tries the conversion to 16.16 below zero.
PlacementDesc Placed(u16 type, i32 x) {
    PlacementDesc p;
    p.type = type;
    p.x = x;
    p.y = 20;
    p.z = -30;
    p.param = 0;
    return p;
}

}  // namespace

TEST(start_loads_registers_lights_and_places_in_order) {
    for (const LevelCase& lc : kLevels) {
        Level l(lc.module);
        l.host.SetPlacements({Placed(5, 7)});
        // Calls the host's own Start: Level::Start would clear the record, and with it the frame 0
        // calls compared here.
        CHECK_EQ(l.host.Start(), 0);
        std::string where;
        if (!MatchWithLoads(Tokens(l.host, 0), ExpectedStart(l.host, lc), &where))
            testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + ": " + where);
        // Form A lights of the Oceanic table.
        REQUIRE(l.host.Lights().size() == 2);
        const LightRecord& a = l.host.Lights()[0];
        const LightRecord& b = l.host.Lights()[1];
        CHECK_EQ(a.kind, 1);
        CHECK_EQ(a.red, 0x5500);
        CHECK_EQ(a.blue, 0x5500);
        CHECK_EQ(b.kind, 4);
        CHECK_EQ(b.pos_y, -0x10000);
        CHECK_EQ(b.green, 0x10000);
        // P0: the scenery object, then the placement with type + 2 and 16.16 position.
        CHECK_EQ(l.Obj(68)->type, 1);
        CHECK_EQ(l.Obj(69)->type, 7);
        CHECK_EQ(l.Obj(69)->pos_x, 7 << 16);
        // A product, because shifting a negative number left is not defined before C++20.
        CHECK_EQ(l.Obj(69)->pos_z, -30 * 65536);
        CHECK_EQ(l.Obj(69)->status, 0x80000000u);
        CHECK_EQ(l.host.FixedModels().at(147), "swebon.3d0");
        CHECK(l.host.Errors().empty());
    }
}

TEST(start_stops_when_the_host_runs_out_of_objects) {
    for (const LevelCase& lc : kLevels) {
        // No scenery object: nothing after that NewObject.
        {
            Level l(lc.module);
            // With no record to give, the start ends at the scenery, does not ask for placements
            // and still returns 0.
            l.host.SetObjectLimit(0);
            l.host.SetPlacements({Placed(0, 1)});
            CHECK_EQ(l.host.Start(), 0);
            const std::vector<Call>& calls = l.host.Calls();
            REQUIRE(!calls.empty());
            CHECK_EQ(calls.back().name, "NewObject");
            CHECK_EQ(calls.back().result, -1);
            CHECK(l.host.CallsNamed("GetPlacements").empty());
        }
        // The scenery object and one placement; the second placement gets none.
        {
            Level l(lc.module);
            // Two records hold the scenery and the first placement. The second placement's
            // NewObject fails and the third is not tried: 2 made + 1 failed = 3 calls, and records
            // 70 and 71 stay empty.
            l.host.SetObjectLimit(2);
            l.host.SetPlacements({Placed(0, 1), Placed(4, 2), Placed(5, 3)});
            CHECK_EQ(l.host.Start(), 0);
            const std::vector<Call>& calls = l.host.Calls();
            CHECK_EQ(calls.back().name, "NewObject");
            CHECK_EQ(calls.back().result, -1);
            CHECK_EQ(l.host.CallsNamed("NewObject").size(), 3u);
            CHECK_EQ(l.Obj(69)->type, 2);
            CHECK_EQ(l.Obj(70)->type, 0);
            CHECK_EQ(l.Obj(71)->type, 0);
        }
    }
}

namespace {

// What the first frame has to do with an object type: draw exactly one named model, run without
// drawing, run in another module's code, leave the record as it was, or pass it to RunHostObject.
enum Expect { DRAWS, RUNS_QUIETLY, FOREIGN, UNTOUCHED, HOST_OBJECT };
struct DispatchCase {
    i32 type;
    Expect expect;
    const char* model;  // DRAWS: the asset drawn in the first frame
};

void CheckDispatch(const char* module, const DispatchCase& c) {
    Level l(module);
    l.Start();
    LevelObject* o = l.host.PutObject(100, c.type, 0, 0, 0);
    // Gives the types that walk a route an edge of 1000 units. The copy for UNTOUCHED is taken
    // after this and just before the frame, so the comparison shows what the frame changed.
    o->point_to = 1;
    o->point_from = 0;
    o->edge_len = 1000 << 16;
    LevelObject before = *o;
    l.host.Frame();
    const std::string what = std::string(module) + " type " + Dec(c.type);
    const std::vector<i32> drawn = l.ObjectModels(1);
    switch (c.expect) {
    case DRAWS:
        if (drawn.size() != 1 || drawn[0] != l.host.HandleOf(c.model))
            testlib::Fail(__FILE__, __LINE__, what + " should draw " + c.model);
        break;
    case RUNS_QUIETLY:
        // FLAG_INIT goes once an object has run, so a flag still set means the dispatcher passed
        // it over.
        if (!drawn.empty() || (o->flags & FLAG_INIT))
            testlib::Fail(__FILE__, __LINE__, what + " should run undrawn");
        break;
    case FOREIGN:
        // A type of 0 is accepted as well: the object may have run and freed itself within the
        // frame.
        if (o->type != 0 && (o->flags & FLAG_INIT)) testlib::Fail(__FILE__, __LINE__, what + " should run");
        break;
    case UNTOUCHED:
        if (memcmp(&before, o, sizeof(before)) != 0 || !drawn.empty() ||
            !l.host.CallsNamed("RunHostObject").empty())
            testlib::Fail(__FILE__, __LINE__, what + " should stay untouched");
        break;
    case HOST_OBJECT: {
        std::vector<Call> run = l.host.CallsNamed("RunHostObject");
        if (run.size() != 1 || run[0].text != "r100")
            testlib::Fail(__FILE__, __LINE__, what + " should go to the host");
        break;
    }
    }
}

}  // namespace

TEST(dispatcher_tables) {
    // Types common to the three levels. -1 goes to the host, while 16 and 1000 lie beyond the
    // tables and are left alone; 4 and 9 to 15 follow per level.
    const DispatchCase common[] = {
        {-1, HOST_OBJECT, 0},     {2, RUNS_QUIETLY, 0},
        {3, DRAWS, "bub1.bmp"},   {5, DRAWS, "pufferg0.3d0"},
        {6, DRAWS, "kelp01.3d0"}, {7, DRAWS, "ancor1.3d0"},
        {8, FOREIGN, 0},          {16, UNTOUCHED, 0},
        {1000, UNTOUCHED, 0},
    };
    for (const LevelCase& lc : kLevels)
        for (const DispatchCase& c : common) CheckDispatch(lc.module, c);
    const DispatchCase level05[] = {
        {4, FOREIGN, 0},    {9, DRAWS, "pufferp0.3d0"}, {10, DRAWS, "puffero0.3d0"}, {11, UNTOUCHED, 0},
        {12, UNTOUCHED, 0}, {13, UNTOUCHED, 0},         {14, UNTOUCHED, 0},          {15, UNTOUCHED, 0},
    };
    for (const DispatchCase& c : level05) CheckDispatch("LEVEL05", c);
    const DispatchCase level06[] = {
        {4, FOREIGN, 0},
        {9, DRAWS, "clam01.3d0"},
        {10, DRAWS, "mine1.3d0"},
        {11, DRAWS, "pufferp0.3d0"},
        {12, DRAWS, "puffero0.3d0"},
        {13, UNTOUCHED, 0},
        {14, UNTOUCHED, 0},
        {15, UNTOUCHED, 0},
    };
    for (const DispatchCase& c : level06) CheckDispatch("LEVEL06", c);
    const DispatchCase level07[] = {
        {4, FOREIGN, 0},  {9, DRAWS, "clam01.3d0"}, {10, DRAWS, "mine1.3d0"},    {11, FOREIGN, 0},
        {12, FOREIGN, 0}, {13, FOREIGN, 0},         {14, DRAWS, "pufferp0.3d0"}, {15, DRAWS, "puffero0.3d0"},
    };
    for (const DispatchCase& c : level07) CheckDispatch("LEVEL07", c);
}

TEST(level07_type4_is_the_submarine_not_the_crab) {
    Level l("LEVEL07");
    PlacementDesc p = Placed(2, 0);  // placement type 2: object type 4
    l.Start({p});
    l.host.Frame();
    // In level 07 type 4 is registered with the subgen model, so neither the box fit nor the
    // drawing may use the crab's handle, and a cleared FLAG_INIT shows that the object did run.
    const i32 crab = l.host.HandleOf("crabf0.3d0");
    for (const Call& c : l.host.CallsInFrame(1)) CHECK(c.name != "FitBoxToModel" || c.args[1] != crab);
    CHECK_EQ(l.Obj(69)->flags & FLAG_INIT, 0);
    for (const DrawItem& d : l.host.DrawItems(1)) CHECK(d.model != crab);
}

namespace {

// The four weed textures the scenery shows for counter value c.
std::vector<std::string> WeedFrame(const Host& host, u32 c) {
    static const char* const frames[4][4] = {
        {"weed1.bmp", "weed1b.bmp", "weed1c.bmp", "weed1b.bmp"},
        {"weed2.bmp", "weed2b.bmp", "weed2c.bmp", "weed2b.bmp"},
        {"weed3.bmp", "weedc2.bmp", "weedc3.bmp", "weedc2.bmp"},
        {"weed4.bmp", "weedd2.bmp", "weedd3.bmp", "weedd2.bmp"},
    };
    static const char* const materials[4] = {"WEED1.BMP", "WEED2.BMP", "WEED3.BMP", "WEED4.BMP"};
    std::vector<std::string> out;
    for (i32 m = 0; m < 4; ++m) {
        // The first two weeds change every 16 counts, the last two every 8: counter 24 gives 24 >>
        // 4 = 1 and 24 >> 3 = 3. The fourth picture repeats the second, so a weed sways forth and
        // back.
        const u32 k = m < 2 ? (c >> 4) & 3 : (c >> 3) & 3;
        out.push_back(Dec(host.HandleOf(materials[m])) + "," + Dec(0xF8F8F8) + "," +
                      Dec(host.HandleOf(frames[m][k])));
    }
    return out;
}

// SetMaterial calls of a frame as "material,colour,texture", checking the model.
std::vector<std::string> Materials(const Host& host, u32 frame, i32 level_model) {
    std::vector<std::string> out;
    for (const Call& c : host.CallsInFrame(frame)) {
        if (c.name != "SetMaterial") continue;
        CHECK_EQ(c.args[0], level_model);
        out.push_back(Dec(c.args[1]) + "," + Dec(c.args[2]) + "," + Dec(c.args[3]));
    }
    return out;
}

}  // namespace

TEST(weed_cycles_and_their_order_with_the_draw) {
    for (const LevelCase& lc : kLevels) {
        Level l(lc.module);
        l.Start();
        const i32 level_model = l.host.HandleOf(lc.level_file);
        // The counter steps before it is shown, so frame 1 shows counter 1, and 70 frames pass the
        // full cycle of the slower weeds, 4 x 16 = 64.
        for (u32 f = 1; f <= 70; ++f) {
            l.host.Frame();
            if (Materials(l.host, f, level_model) != WeedFrame(l.host, f))
                testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + ": weed frame " + Dec(f));
        }
        const std::vector<std::string> order = Tokens(l.host, 1, {"NewDrawItem", "SetMaterial"});
        // Four materials and one draw item. Levels 05 and 06 ask for the draw item first, level 07
        // sets the materials first, which decides what a failed draw item stops in the next test.
        REQUIRE(order.size() == 5u);
        if (lc.number == 7) {
            CHECK_EQ(order[4], "NewDrawItem(0)");
        } else {
            CHECK_EQ(order[0], "NewDrawItem(0)");
        }
        const std::vector<DrawItem>& items = l.host.DrawItems(1);
        REQUIRE(items.size() == 1u);
        CHECK_EQ(items[0].model, level_model);
        CHECK_EQ(items[0].draw_flags, DRAW_LEVEL_MODEL);
    }
}

TEST(weed_stands_still_without_a_draw_item_in_levels_05_and_06) {
    for (const LevelCase& lc : kLevels) {
        Level l(lc.module);
        l.Start();
        const i32 level_model = l.host.HandleOf(lc.level_file);
        for (u32 f = 1; f <= 9; ++f) {
            // The first draw item request of frame 3 fails; 0 lets the requests of the other
            // frames through. Levels 05 and 06 then set no materials and do not count, so their
            // counter stays one behind from there on.
            l.host.SetDrawItemFailAt(f == 3 ? 1 : 0);
            l.host.Frame();
        }
        const bool stands_still = lc.number != 7;
        CHECK_EQ(Materials(l.host, 3, level_model).empty(), stands_still);
        CHECK(l.host.DrawItems(3).empty());
        // Frame 9 shows counter 8 only where the counter stepped in frame 3.
        const u32 c9 = stands_still ? 8 : 9;
        if (Materials(l.host, 9, level_model) != WeedFrame(l.host, c9))
            testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + ": counter after the missing draw");
        // Frame 8 tells the two counters apart: 7 >> 3 is 0 and 8 >> 3 is 1, so the last two weeds
        // show different pictures. In frame 9 both counters, 8 and 9, give 1.
        const u32 c8 = stands_still ? 7 : 8;
        if (Materials(l.host, 8, level_model) != WeedFrame(l.host, c8))
            testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + ": frame 8");
    }
}

TEST(level_end_forms) {
    for (const LevelCase& lc : kLevels) {
        Level l(lc.module);
        l.Start();
        l.host.Frame();
        CHECK_EQ(l.host.End(), 0);
        // Level 06 resets the host's state on ending, exactly once; levels 05 and 07 end without
        // that call.
        CHECK_EQ(l.host.CallsNamed("ResetHostState").size(), lc.number == 6 ? 1u : 0u);
    }
}

// Level 05 builds the puffer fish that never inflate: the same draws that
// blow up a level-06 puffer leave it swimming at speed 3.
TEST(level05_puffers_draw_speeds_but_never_inflate) {
    Level l("LEVEL05");
    l.Start();
    LevelObject* o = l.PutOnEdge(100, 5);
    l.host.QueueRandom(std::vector<i32>{9, 2, 0, 0});
    l.host.Frame();
    CHECK_EQ(o->state, 0);
    CHECK_EQ(Field32(o, 116), 3);
    CHECK_EQ(o->param_a, 0);
    CHECK(l.host.CallsNamed("PlaySound").empty());
    CHECK_EQ(o->pos_x, 6 << 16);  // swims 2 x 3 units
    // 300 more frames give later draws their chance too: the state and the field at byte 128 must
    // still be 0.
    for (i32 f = 0; f < 300; ++f) l.host.Frame();
    CHECK(o->state == 0);
    CHECK_EQ(Field32(o, 128), 0);
}
