// The ship levels 04 and 08: LevelStart, its cut-off, the dispatcher tables,
// the scenery and LevelEnd.
#include <map>
#include <set>

#include "ship_fixture.h"

using namespace ship;

namespace {

// Starts one ship level in its constructor, keeps the calls LevelStart made and then clears the
// host's log, so CallsNamed in the tests counts just what follows.
struct ShipLevel : Level {
    std::map<i32, std::string> names;  // handle -> asset name, from LevelStart
    std::vector<Call> start;           // the calls of LevelStart
    i32 result = -1;
    ShipLevel(const char* module, const std::vector<PlacementDesc>& placements = {}, bool players = false)
        : Level(module) {
        standin::RouteDesc route = LineRoute();
        standin::NodeDesc node;  // the palm tree stands on node 0
        node.edges = {0};
        route.nodes = {node};
        host.SetRoute(route);
        if (!players) NoPlayers();
        result = Start(placements, false);
        start = host.Calls();
        // Models, sounds, materials and textures share one handle map, so Used can name a handle
        // whatever service it went to. SetAssetDirectory is left out because its string is a
        // directory, not an asset.
        for (const Call& c : start)
            if (c.has_result && !c.strings.empty() && c.name != "SetAssetDirectory")
                names[(i32)c.result] = c.strings[0];
        host.ClearCalls();
    }
    // Asset names of the handles a frame used: draw item models and the model,
    // material and sound arguments of the usual services.
    std::set<std::string> Used(u32 frame) const {
        std::set<std::string> out;
        auto add = [&](i64 h) {
            auto n = names.find((i32)h);
            if (n != names.end()) out.insert(n->second);
        };
        for (const DrawItem& d : ItemsIn(host, frame)) add(d.model);
        for (const Call& c : host.CallsInFrame(frame)) {
            if (c.name == "FitBoxToModel" || c.name == "StepCapturedModel") add(c.args[1]);
            // The level model is skipped because the scenery of LEVEL08 sets its materials each
            // frame; counted, it would make even a type without behaviour look as if it had run.
            if (c.name == "SetMaterial" && c.args[0] != LevelHandle()) add(c.args[0]);
            if (c.name == "PlaySound") add(c.args[0]);
        }
        return out;
    }
    // Finds the level's own model by the 1 in the second argument of its LoadModel call, which
    // level_start_sequences checks as (-1,1,0,0). Gives 0 when there is no such call.
    i32 LevelHandle() const {
        for (const Call& c : start)
            if (c.name == "LoadModel" && c.args[1] == 1) return (i32)c.result;
        return 0;
    }
    // The names of the start's calls, with the asset name for loads.
    std::vector<std::string> Steps() const {
        // One entry per call, in call order, so an index into this list is also an index into
        // start. The sequence test looks names up here and reads the arguments there.
        std::vector<std::string> out;
        for (const Call& c : start) out.push_back(c.strings.empty() ? c.name : c.name + " " + c.strings[0]);
        return out;
    }
};

// Gives the first match, or -1 when the step is absent; the order checks then fail, as they ask
// for an index above an earlier one.
[[maybe_unused]] i64 IndexOf(const std::vector<std::string>& steps, const std::string& step) {
    for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k] == step) return (i64)k;
    return -1;
}

// Stops at the end of the list, so a start that ends early gives a shorter text and a failed
// comparison.
[[maybe_unused]] std::string Joined(const std::vector<std::string>& v, size_t from, size_t n) {
    std::string out;
    for (size_t k = from; k < from + n && k < v.size(); ++k) out += v[k] + "\n";
    return out;
}

}  // namespace

// Follows LevelStart's call list from front to back, finding each part by a known asset or call
// name. Between the marks of two loaders other loads are not looked at, apart from the star,
// pirate and fireball loaders, which are compared whole.
TEST(level_start_sequences) {
    struct Case {
        const char* module;
        const char* level_file;
        std::vector<std::string> loader_marks;  // the first asset of each loader, in call order
        std::string registrations;
    };
    const Case cases[] = {
        {"LEVEL04",
         "LEVEL04.LEV",
         {"500.3d0", "P10.3d0", "x10Star.3d0", "polhed00.3d0", "saisid.3d0", "capsid0.3d0", "gal1.3d0",
          "sff1.3d0", "finwak.3d0"},
         "(3,1,capsid0.3d0,1,0,600)(6,6,saisid.3d0,2,1,300)(6,6,saisid.3d0,2,2,295)"},
        {"LEVEL08",
         "LEVEL08.LEV",
         {"500.3d0", "P10.3d0", "x10Star.3d0", "palmtree.3d0", "capsid0.3d0", "chest01.3d0", "saisid.3d0",
          "polhed00.3d0", "sff1.3d0", "evskul.3d0", "native1.3d0", "firebal3.3d0"},
         "(3,2,capsid0.3d0,1,0,600)(10,3,native1.3d0,2,1,200)(5,4,saisid.3d0,2,2,300)(6,4,native1.3d0,2,3,"
         "200)"},
    };
    for (const Case& c : cases) {
        std::vector<PlacementDesc> placements(3);
        for (size_t k = 0; k < placements.size(); ++k) placements[k].type = (u16)k;
        ShipLevel l(c.module, placements);
        CHECK_EQ(l.result, 0);
        const std::vector<std::string> steps = l.Steps();
        REQUIRE(steps.size() > 10);
        CHECK_EQ(Joined(steps, 0, 3), "SetAssetDirectory OCEANIC\nSetAssetDirectoryB OCEANIC\nLoadModel " +
                                          std::string(c.level_file) + "\n");
        CHECK_EQ(Args({l.start[2]}), "(-1,1,0,0)");
        // The loaders in their order.
        i64 last = 2;
        for (const std::string& mark : c.loader_marks) {
            const i64 at = IndexOf(steps, "LoadModel " + mark);
            CHECK(at > last);
            // Names the level and asset in the report. The walk then goes on from this position,
            // so one misplaced loader does not hide the others.
            if (at <= last)
                testlib::Fail(__FILE__, __LINE__, std::string(c.module) + ": loader out of order at " + mark);
            last = at;
        }
        // The star and pirate loaders, whole.
        const i64 star = IndexOf(steps, "LoadModel x10Star.3d0");
        CHECK_EQ(Joined(steps, (size_t)star, 3),
                 "LoadModel x10Star.3d0\nLoadSound AUDIO\\OCEANIC\\BONUS1.WAV\nLoadSound "
                 "AUDIO\\OCEANIC\\STARHIT8.WAV\n");
        CHECK_EQ((u32)l.start[(size_t)star].args[3], 0x80000000u);
        const i64 pirate = IndexOf(steps, "LoadModel capsid0.3d0");
        CHECK_EQ(
            Joined(steps, (size_t)pirate, 15),
            "LoadModel capsid0.3d0\nLoadModel capsidl1.3d0\nLoadModel capsidl2.3d0\nLoadModel capsidl3.3d0\n"
            "LoadModel capsidl4.3d0\nLoadModel capsidl5.3d0\nLoadModel capsidl6.3d0\n"
            "LoadSound AUDIO\\OCEANIC\\PIRPOGO1.WAV\nLoadSound AUDIO\\OCEANIC\\PIRPOGO2.WAV\n"
            "LoadSound AUDIO\\OCEANIC\\PIRPOGO3.WAV\nLoadSound AUDIO\\OCEANIC\\PIRPOGO4.WAV\n"
            "LoadSound AUDIO\\OCEANIC\\PIRSLSH1.WAV\nLoadSound AUDIO\\OCEANIC\\PIRSLSH2.WAV\n"
            "LoadSound AUDIO\\OCEANIC\\PIRATEL1.WAV\nLoadSound AUDIO\\OCEANIC\\PIRATEL2.WAV\n");
        // The registrations follow the last loader and come before the pick-ups.
        const i64 reg = IndexOf(steps, "RegisterObjectType");
        const i64 bonus = IndexOf(steps, "LoadModel Bonus1.3d0");
        REQUIRE(reg > last && bonus > reg);
        std::string regs;
        // Nothing but registrations may lie in this range. The model handle is printed as its
        // asset name, so the text does not depend on handle values. The first number is the object
        // type: 3 goes with capsid0.3d0, as in the dispatch table below.
        for (i64 k = reg; k < bonus; ++k) {
            const Call& r = l.start[(size_t)k];
            REQUIRE(r.name == "RegisterObjectType");
            regs += "(" + std::to_string(r.args[0]) + "," + std::to_string(r.args[1]) + "," +
                    l.names[(i32)r.args[2]] + "," + std::to_string(r.args[3]) + "," +
                    std::to_string(r.args[4]) + "," + std::to_string(r.args[5]) + ")";
        }
        CHECK_EQ(regs, c.registrations);
        // Pick-ups and the coconut under their fixed ids.
        std::string fixed;
        for (size_t k = (size_t)bonus; k < (size_t)bonus + 5; ++k)
            fixed += l.start[k].strings[0] + ":" + std::to_string(l.start[k].args[2]) + " ";
        CHECK_EQ(fixed, "Bonus1.3d0:105 Bonus2.3d0:106 Bonus3.3d0:107 Bonus4.3d0:108 Cocon.3d0:147 ");
        // Lights, the scenery object, then one object per placement.
        const i64 light = IndexOf(steps, "NewLight");
        REQUIRE(light > bonus);
        CHECK_EQ(Joined(steps, (size_t)light, 7),
                 "NewLight\nNewLight\nNewObject\nGetPlacements\nNewObject\nNewObject\nNewObject\n");
        // The seven steps are also the last: two lights, the scenery, the placement list and three
        // objects, with no call after them.
        CHECK_EQ(steps.size(), (size_t)light + 7);
        CHECK_EQ(l.host.Lights().size(), 2u);
        // CHECK_EQ lets the test run on after a failure, so the size is tested again before
        // indexing.
        if (l.host.Lights().size() == 2) {
            CHECK_EQ(l.host.Lights()[0].kind, 1);
            CHECK_EQ(l.host.Lights()[0].red, 0x5500);
            CHECK_EQ(l.host.Lights()[1].kind, 4);
            CHECK_EQ(l.host.Lights()[1].pos_y, -0x10000);
        }
        CHECK_EQ(l.Obj(68)->type, 1);
        // The scenery took record 68 and type 1, so placements fill 69 to 71 and their types 0, 1,
        // 2 become object types 2, 3, 4.
        for (i32 k = 0; k < 3; ++k) CHECK_EQ(l.Obj(69 + k)->type, k + 2);
        // Between the pick-ups and the lights: nothing in 04, the textures in 08.
        std::string textures;
        for (i64 k = bonus + 5; k < light; ++k) textures += steps[(size_t)k] + "\n";
        if (std::string(c.module) == "LEVEL04") {
            CHECK_EQ(textures, "");
        } else {
            std::string want =
                "FindMaterial ICOR1.BMP\nFindMaterial SEAA1.BMP\nFindMaterial SEAA2.BMP\nFindMaterial "
                "SEAA3.BMP\n";
            // Loads go frame by frame, not material by material: letter a gives icor1.bmp,
            // seaa1.bmp, seaa2.bmp and seaa3.bmp, and letter h ends with icor8.bmp and seah1.bmp
            // to seah3.bmp, 32 in all.
            for (char f = 'a'; f <= 'h'; ++f) {
                want += "LoadTexture icor" + std::to_string(f - 'a' + 1) + ".bmp\n";
                for (i32 k = 1; k <= 3; ++k)
                    want += std::string("LoadTexture sea") + f + std::to_string(k) + ".bmp\n";
            }
            want +=
                "FindMaterial SCREEN1.BMP\nLoadTexture ship1.bmp\nLoadTexture ship2.bmp\nLoadTexture "
                "ship3.bmp\n";
            CHECK_EQ(textures, want);
            for (i64 k = bonus + 5; k < light; ++k)
                if (l.start[(size_t)k].name == "FindMaterial")
                    CHECK_EQ(l.start[(size_t)k].args[1], l.LevelHandle());
            // The fireball loader loads no smoke sprites.
            CHECK_EQ(IndexOf(steps, "LoadSprite cansm1.bmp"), -1);
            const i64 fire = IndexOf(steps, "LoadModel firebal3.3d0");
            CHECK_EQ(Joined(steps, (size_t)fire, 5),
                     "LoadModel firebal3.3d0\nLoadSound AUDIO\\OCEANIC\\CANNONF1.WAV\nLoadSound "
                     "AUDIO\\OCEANIC\\CANNONF2.WAV\nLoadSound AUDIO\\OCEANIC\\CANNONF3.WAV\nLoadSound "
                     "AUDIO\\OCEANIC\\CANNONSM.WAV\n");
        }
        CHECK_EQ(l.host.Errors().size(), 0u);
    }
}

TEST(level_start_cut_off_and_placement_variant) {
    // A host with four objects: the scenery and three placements; the rest is
    // skipped and LevelStart still returns 0. A link of kind 11 sets edge_id
    // -1 in 04 (P1), not in 08 (P0).
    struct Case {
        const char* module;
        i16 edge_id;
    };
    const Case cases[] = {{"LEVEL04", -1}, {"LEVEL08", 0}};
    for (const Case& c : cases) {
        // A plain Level, because the object limit must be set before LevelStart runs and ShipLevel
        // runs it in its constructor.
        Level l(c.module);
        std::vector<PlacementDesc> placements(5);
        for (size_t k = 0; k < placements.size(); ++k) {
            placements[k].type = 1;
            // The two top bits are the link kind and the low bits a route point: the first
            // placement gets 0xC004, kind 11 in binary and point 4, which is what point_to and
            // point_from hold below.
            placements[k].link = (u16)(0xC000 | (k + 4));
            placements[k].x = 10;
            placements[k].y = -2;
            placements[k].z = 7;
            placements[k].param = -1;
        }
        l.host.SetObjectLimit(4);
        CHECK_EQ(l.Start(placements, false), 0);
        // One call for the scenery and four for placements. The fourth placement is refused and
        // the fifth is not tried.
        CHECK_EQ(l.host.CallsNamed("NewObject").size(), 5u);  // the fifth is refused
        CHECK_EQ(l.host.LiveCount(3), 3);
        LevelObject* o = l.Obj(69);
        CHECK_EQ(o->type, 3);
        CHECK_EQ(o->pos_x, 10 << 16);
        CHECK_EQ(o->pos_y, -2 * 65536);
        CHECK_EQ(o->state, -1);
        CHECK_EQ(o->point_to, 4);
        CHECK_EQ(o->point_from, 4);
        CHECK_EQ(o->edge_id, c.edge_id);
        CHECK_EQ(o->status, 0x80000000u);
    }
}

TEST(level_dispatch_tables) {
    // Types 3 and 14 of LEVEL08 share a signature, as do 6 and 10, so it tells the kind of
    // behaviour rather than the type. The null rows are types just past each table's end and one
    // far beyond it.
    struct Case {
        const char* module;
        i32 type;
        const char* signature;  // an asset its behaviour uses in its first frame; null: no case
    };
    const Case cases[] = {
        {"LEVEL04", 2, "gal1.3d0"},
        {"LEVEL04", 3, "capsid0.3d0"},
        {"LEVEL04", 4, "polfly00.3d0"},
        {"LEVEL04", 5, "egg.3d0"},
        {"LEVEL04", 6, "saisid.3d0"},
        {"LEVEL04", 7, "sff1.3d0"},
        {"LEVEL04", 8, "mast.3d0"},
        {"LEVEL04", 9, "finwak.3d0"},
        {"LEVEL04", 10, "500.3d0"},
        {"LEVEL04", 11, "x10Star.3d0"},
        {"LEVEL04", 12, "P10.3d0"},
        {"LEVEL04", 13, nullptr},
        {"LEVEL04", 14, nullptr},
        {"LEVEL04", 40, nullptr},
        {"LEVEL08", 2, "palmtree.3d0"},
        {"LEVEL08", 3, "capsid0.3d0"},
        {"LEVEL08", 4, "chest01.3d0"},
        {"LEVEL08", 5, "saisid.3d0"},
        {"LEVEL08", 6, "native1.3d0"},
        {"LEVEL08", 7, "polfly00.3d0"},
        {"LEVEL08", 8, "AUDIO\\OCEANIC\\CANNONF1.WAV"},
        {"LEVEL08", 9, "sff1.3d0"},
        {"LEVEL08", 10, "native1.3d0"},
        {"LEVEL08", 11, "evskul.3d0"},
        {"LEVEL08", 12, "egg.3d0"},
        {"LEVEL08", 13, "firebal3.3d0"},
        {"LEVEL08", 14, "capsid0.3d0"},
        {"LEVEL08", 15, "500.3d0"},
        {"LEVEL08", 16, "x10Star.3d0"},
        {"LEVEL08", 17, "P10.3d0"},
        {"LEVEL08", 18, nullptr},
        {"LEVEL08", 40, nullptr},
    };
    for (const Case& c : cases) {
        ShipLevel l(c.module);
        LevelObject* o = l.host.PutObject(100, c.type, 0, 0, 0);
        l.host.QueueRandom({0, 0, 0, 0, 0});  // the cannon fires at once, with its first sound
        l.host.Frame();
        const std::set<std::string> used = l.Used(1);
        const std::string what = std::string(c.module) + " type " + std::to_string(c.type);
        if (c.signature) {
            if (!used.count(c.signature))
                testlib::Fail(__FILE__, __LINE__, what + " does not run its behaviour");
        } else {
            // Untouched: no call of the frame besides the scenery's and the walk's end.
            CHECK_EQ(o->status, 0x80000000u);
            CHECK_EQ(o->type, c.type);
            if (!used.empty()) testlib::Fail(__FILE__, __LINE__, what + " ran something");
        }
        for (const std::string& e : l.host.Errors()) testlib::Fail(__FILE__, __LINE__, what + ": " + e);
    }
    // Type -1 goes to the host in both levels.
    const char* modules[] = {"LEVEL04", "LEVEL08"};
    for (const char* m : modules) {
        ShipLevel l(m);
        l.host.PutObject(100, -1, 0, 0, 0);
        l.host.Frame();
        std::vector<Call> run = l.host.CallsNamed("RunHostObject");
        REQUIRE(run.size() == 1);
        CHECK_EQ(run[0].record, 100);
    }
}

TEST(level04_scenery_draws_the_level_model_alone) {
    ShipLevel l("LEVEL04");
    l.host.SetSentinelFill(true);
    for (u32 f = 1; f <= 3; ++f) l.host.Frame();
    CHECK_EQ(l.host.CallsNamed("SetMaterial").size(), 0u);
    const std::vector<DrawItem>& items = l.host.DrawItems(3);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, l.LevelHandle());
    CHECK_EQ(items[0].draw_flags, DRAW_LEVEL_MODEL);
    CHECK_EQ((u32)items[0].pos_x, 0xA5A5A5A5u);  // nothing else written
    CHECK_EQ((u32)items[0].scale_x, 0xA5A5A5A5u);
    CHECK_EQ(l.host.End(), 0);
    CHECK_EQ(l.host.CallsNamed("ResetHostState").size(), 0u);
}

TEST(level08_scenery_cycles_the_sea_and_the_screen) {
    ShipLevel l("LEVEL08");
    auto handle = [&](const std::string& name) { return l.H(name); };
    const i32 level = l.LevelHandle();
    const char* sea[4] = {"ICOR1.BMP", "SEAA1.BMP", "SEAA2.BMP", "SEAA3.BMP"};
    const char* screen[4] = {"ship1.bmp", "ship2.bmp", "ship3.bmp", "ship2.bmp"};
    // Two full cycles of 64 frames and two frames more, so the wrap is passed twice.
    for (u32 c = 1; c <= 130; ++c) {
        if (c == 20) l.host.SetDrawItemFailAt(1);  // undrawn frames still step the counter
        if (c == 22) l.host.SetDrawItemFailAt(0);
        l.host.Frame();
        // c is the counter after its step: 1 to 7 give k = 0, 8 gives 1, 63 gives 7 and 64 gives 0
        // again.
        const u32 k = (c >> 3) & 7;  // every 8 frames, repeating every 64
        const char letter = (char)('a' + k);
        const std::string frames[4] = {
            "icor" + std::to_string(k + 1) + ".bmp", std::string("sea") + letter + "1.bmp",
            std::string("sea") + letter + "2.bmp", std::string("sea") + letter + "3.bmp"};
        std::string want;
        for (i32 m = 0; m < 4; ++m)
            want += "(" + std::to_string(level) + "," + std::to_string(handle(sea[m])) + ",16316664," +
                    std::to_string(handle(frames[m])) + ")";
        // The screen changes at half the sea's pace, every 16 frames, and swings back through
        // ship2: counter 16 gives ship2, 32 ship3, 48 ship2 and 64 ship1. Its call comes after the
        // four sea ones.
        want += "(" + std::to_string(level) + "," + std::to_string(handle("SCREEN1.BMP")) + ",16316664," +
                std::to_string(handle(screen[(c >> 4) & 3])) + ")";
        // Compared in frames 20 and 21 too: the materials are set although no draw item is to be
        // had.
        CHECK_EQ(Args(CallsIn(l.host, "SetMaterial", c)), want);
        const std::vector<DrawItem>& items = l.host.DrawItems(c);
        if (c == 20 || c == 21) {
            CHECK_EQ(items.size(), 0u);
        } else {
            REQUIRE(items.size() == 1);
            CHECK_EQ(items[0].model, level);
            CHECK_EQ(items[0].draw_flags, DRAW_LEVEL_MODEL);
        }
        if (testlib::CurrentFailed()) {
            testlib::Fail(__FILE__, __LINE__, "frame " + std::to_string(c));
            break;
        }
    }
    CHECK_EQ(l.host.End(), 0);
    CHECK_EQ(l.host.CallsNamed("ResetHostState").size(), 0u);
}

// States 3 and 4 are falling back and slashing, as in pirate.cpp. The outcome depends on the other
// object's type alone: a type-14 pirate slashes another of type 14 but falls back from type 3.
TEST(level08_pirates_of_both_types_fall_back_from_type_3_only) {
    // Type 3 is the other pirate compiled in; a type-14 pirate is slashed.
    struct Case {
        i32 pirate_type, other_type, state;
    };
    const Case cases[] = {{14, 3, 3}, {14, 14, 4}, {3, 3, 3}, {3, 14, 4}};
    for (const Case& c : cases) {
        ShipLevel l("LEVEL08", {}, true);
        // Leaves player 0 as the one target. Without a target the pirate would fall back from
        // whatever he bumped, and the slashing rows could not pass.
        for (i32 p = 1; p < kPlayerCount; ++p) l.host.SetPlayerPresent(p, false);
        l.host.MovePlayer(0, 900 << 16, 0, 0);  // a target, far off
        LevelObject* o = l.host.PutObject(100, c.pirate_type, 0, 0, 0);
        LevelObject* other = l.host.PutObject(120, c.other_type, 500, 0, 500);
        // Status 0 leaves it standing as placed, so its own behaviour cannot change the outcome.
        other->status = 0;
        other->targetable = 1;
        l.host.Frame();
        // Set after the first frame, since that frame gives him a timer of its own. At 1 it runs
        // out in the next frame, and the queued 1 makes him hop without a spin.
        o->timer = 1;
        l.host.QueueRandom({1});
        l.host.Frame();  // the hop starts
        REQUIRE(o->state == 1);
        // The scripted answer takes the place of a real meeting: the other object is some 700
        // units away, out of reach of his box.
        l.host.Script("FindObjectInBox", {120});
        l.host.Frame();
        CHECK_EQ(o->state, c.state);
    }
}

TEST(level_stars_leave_the_level_marker_type) {
    // The marker's type differs per level. LEVEL04's 12 is the type that shows egg.3d0 in LEVEL08,
    // so a shared number would run another behaviour there.
    struct Case {
        const char* module;
        i32 star_type, marker_type;
    };
    const Case cases[] = {{"LEVEL04", 11, 12}, {"LEVEL08", 16, 17}};
    for (const Case& c : cases) {
        ShipLevel l(c.module);
        LevelObject* star = l.host.PutObject(150, c.star_type, 0, 0, 0);
        l.host.Frame();
        star->player_bits = 1;
        for (i32 k = 0; k < 3; ++k) l.host.Frame();
        CHECK_EQ(l.host.LiveCount(c.marker_type), 1);
        CHECK_EQ(star->type, c.star_type);  // freed on the next frame
        l.host.Frame();
        CHECK_EQ(star->type, 0);
        // The marker runs under its type and is gone on its 29th frame.
        for (i32 k = 0; k < 27; ++k) l.host.Frame();
        CHECK_EQ(l.host.LiveCount(c.marker_type), 1);
        l.host.Frame();
        CHECK_EQ(l.host.LiveCount(c.marker_type), 0);
    }
}
