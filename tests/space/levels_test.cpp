// Levels 23 and 28: LevelStart in order and its cut-off when the host runs
// out of objects, the dispatcher tables, and the scenery's texture cycles.
#include <string.h>

#include "space_fixture.h"

using namespace space;

namespace {

// One expected load call. The order of entries in a StartCase is the order in which the calls must
// be made, so an entry cannot be moved without failing the test.
struct Load {
    const char* service;  // LoadModel or LoadSound
    const char* name;
};

// Fields follow the argument order of RegisterObjectType, with the model given by name and turned
// into a handle by ExpectedStart. The row {6, 1, "spsid2.3d0", 2, 0, 25} is type 6, count 1, that
// model, mode 2, group 0 and 25 frames.
struct Registration {
    i32 type, count;
    const char* model;
    i32 mode, group, frames;
};

// What one module's LevelStart must ask of the host. From file onwards the fields stand in the
// order of the calls. StartCases fills them by position, so moving a field here means moving it in
// both rows there.
struct StartCase {
    const char* module;
    const char* file;
    std::vector<Load> loads;
    std::vector<Registration> registrations;
    // Adds five model loads after the registrations: the four Bonus models and the cheese.
    bool pickups;
    std::vector<const char*> march_sounds;
    // Materials are looked up in the level model; textures are loaded by file name. They are
    // separate lists because a material can be shown with several textures, as with the two arrow
    // materials and their ten bitmaps.
    std::vector<std::string> materials;
    std::vector<std::string> textures;
};

// Expands a pattern into four names by putting 1 to 4 in place of its first '#': "STARA#.BMP"
// gives STARA1.BMP to STARA4.BMP. The pattern must hold a '#', or replace throws on the npos that
// find returns.
std::vector<std::string> Stars(const char* pattern) {
    std::vector<std::string> out;
    for (i32 k = 1; k <= 4; ++k) {
        std::string s(pattern);
        s.replace(s.find('#'), 1, std::to_string(k));
        out.push_back(s);
    }
    return out;
}

// Joins the lists end to end and keeps their order, which the start test compares call by call.
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<StartCase>& StartCases() {
    // Built on the first call and then shared by both start tests, which only read it.
    static const std::vector<StartCase> cases = {
        {"LEVEL28",
         "LEVEL28.LEV",
         {{"LoadModel", "dstart.3d0"},
          {"LoadModel", "dstarb.3d0"},
          {"LoadModel", "barrier1.3d0"},
          {"LoadModel", "barrier2.3d0"},
          {"LoadModel", "barrier3.3d0"},
          {"LoadModel", "barrier4.3d0"},
          {"LoadSound", "AUDIO\\SPACE\\BARHIT.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\BARTHUNK.WAV"},
          {"LoadModel", "spsid2.3d0"},
          {"LoadModel", "spsid201.3d0"},
          {"LoadModel", "spsid202.3d0"},
          {"LoadSound", "AUDIO\\SPACE\\SIDHIT.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\SIDDIE.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\SPCSID1.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\SPCSID2.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\SPCSID3.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\SPCSID4.WAV"},
          {"LoadModel", "pink201.3d0"},
          {"LoadModel", "pink202.3d0"},
          {"LoadSound", "AUDIO\\SPACE\\POGO1.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\POGO2.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\POGO3.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\POGO4.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\POGOB1.WAV"},
          {"LoadSound", "AUDIO\\SPACE\\POGOB2.WAV"}},
         {{6, 1, "spsid2.3d0", 2, 0, 25},
          {7, 1, "pink201.3d0", 2, 0, 30},
          {10, 1, "spsid2.3d0", 2, 1, 20},
          {11, 1, "pink201.3d0", 2, 1, 15},
          {14, 1, "spsid2.3d0", 2, 2, 25},
          {15, 1, "pink201.3d0", 2, 2, 30},
          {18, 1, "spsid2.3d0", 2, 3, 20},
          {19, 1, "pink201.3d0", 2, 3, 15}},
         false,
         {},
         Concat({{"ARROW1A.BMP", "ARROW1B.BMP"}, Stars("STARA#.BMP"), Stars("STARB#.BMP")}),
         Concat({Stars("stara#.bmp"),
                 Stars("starb#.bmp"),
                 {"arrow1a.bmp", "arrow2a.bmp", "arrow3a.bmp", "arrow4a.bmp", "arrow5a.bmp", "arrow1b.bmp",
                  "arrow2b.bmp", "arrow3b.bmp", "arrow4b.bmp", "arrow5b.bmp"}})},
        {"LEVEL23",
         "LEVEL23.LEV",
         {{"LoadModel", "invad201.3d0"},
          {"LoadModel", "invad202.3d0"},
          {"LoadModel", "invad401.3d0"},
          {"LoadModel", "invad402.3d0"},
          {"LoadModel", "invad301.3d0"},
          {"LoadModel", "invad302.3d0"},
          {"LoadModel", "invad601.3d0"},
          {"LoadModel", "invad602.3d0"},
          {"LoadModel", "invad101.3d0"},
          {"LoadModel", "invad102.3d0"},
          {"LoadModel", "invad501.3d0"},
          {"LoadModel", "invad502.3d0"},
          {"LoadModel", "invpow.3d0"},
          {"LoadModel", "invpog.3d0"},
          {"LoadSound", "AUDIO\\SPACE\\INVEXPL.WAV"},
          {"LoadModel", "invmsh.3d0"},
          {"LoadModel", "mshexp.3d0"},
          {"LoadModel", "500bon.3d0"},
          {"LoadSound", "AUDIO\\SPACE\\INVMUM.WAV"}},
         {},
         true,
         {"AUDIO\\SPACE\\INV1.WAV", "AUDIO\\SPACE\\INV2.WAV"},
         Concat({Stars("STARA#.BMP"), Stars("STARB#.BMP")}),
         Concat({Stars("stara#.bmp"), Stars("starb#.bmp")})},
    };
    return cases;
}

// Spells out the whole expected call log of LevelStart as tokens. Handles are read back from the
// level, so both callers start the level first. The placements argument is the number of objects
// asked for on behalf of placements; -1 means that GetPlacements is not called at all, while 0
// would still expect that call.
std::vector<std::string> ExpectedStart(const StartCase& c, const Level& level, i32 placements) {
    std::vector<std::string> e = {"SetAssetDirectory(SPACE)", "SetAssetDirectoryB(SPACE)",
                                  std::string("LoadModel(") + c.file + ",1,0,0)"};
    // The two services log different argument counts: a model has three zeros after its name, a
    // sound has one.
    for (const Load& l : c.loads)
        e.push_back(std::string(l.service) + "(" + l.name +
                    (std::string(l.service) == "LoadModel" ? ",0,0,0)" : ",0)"));
    for (const Registration& r : c.registrations)
        e.push_back("RegisterObjectType(" + Dec(r.type) + "," + Dec(r.count) + "," +
                    Dec(level.Handle(r.model)) + "," + Dec(r.mode) + "," + Dec(r.group) + "," +
                    Dec(r.frames) + ")");
    if (c.pickups) {
        // The third argument is 105 to 108 for Bonus1 to Bonus4, and 147 for the cheese.
        for (i32 k = 1; k <= 4; ++k)
            e.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
        e.push_back("LoadModel(cheese.3d0,0,147,0)");
    }
    for (const char* s : c.march_sounds) e.push_back(std::string("LoadSound(") + s + ",0)");
    for (const std::string& m : c.materials)
        e.push_back("FindMaterial(" + m + "," + Dec(level.Handle(c.file)) + ")");
    for (const std::string& t : c.textures) e.push_back("LoadTexture(" + t + ")");
    e.push_back("NewLight()");
    e.push_back("NewLight()");
    // This one is for the scenery object. It comes before GetPlacements, so when it fails the
    // placements are never asked for.
    e.push_back("NewObject()");
    if (placements >= 0) e.push_back("GetPlacements()");
    for (i32 k = 0; k < placements; ++k) e.push_back("NewObject()");
    return e;
}

// Puts one token on each line, so that a single CHECK_EQ covers the content, order and number of
// calls.
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
}

// Three placed objects: an edge-linked one, one on a point, one on a kind-11 link.
std::vector<PlacementDesc> ThreePlacements() {
    PlacementDesc a, b, c;
    // The low bits of the link carry the index of the edge or point. alt_x is a decoy: the object
    // must end up at x = 5, not 99.
    a.type = 1, a.link = LINK_KIND_EDGE | 1, a.x = 5, a.alt_x = 99;
    b.type = 0, b.link = LINK_KIND_POINT | 2, b.z = -7;
    c.type = 4, c.link = LINK_KIND_POINT2 | 3;
    return {a, b, c};
}

}  // namespace

TEST(space_levels_start_in_order) {
    for (const StartCase& c : StartCases()) {
        Level level(c.module);
        // Has to come before Start, because LevelStart reads the placements.
        level.host.SetPlacements(ThreePlacements());
        CHECK_EQ(level.host.Start(), 0);
        // No frame has run yet, so the calls made while starting are logged under frame 0.
        CHECK_EQ(Join(TokenList(level.host, 0)), Join(ExpectedStart(c, level, 3)));
        // Placed by P1: positions from pos_*, a kind-11 link also sets edge_id -1.
        CHECK_EQ(level.Obj(kScenery)->type, 1);
        // Placements take records 69, 70 and 71 in list order. The object's type is the
        // placement's plus 2, so type 1 becomes 3.
        CHECK_EQ(level.Obj(69)->type, 3);
        CHECK_EQ(level.Obj(69)->pos_x, 5 * kUnit);
        CHECK_EQ(level.Obj(69)->edge_id, 1);
        CHECK_EQ(level.Obj(70)->pos_z, -7 * kUnit);
        // A plain point link leaves edge_id at 0, in contrast to the -1 of the kind-11 link below.
        CHECK_EQ(level.Obj(70)->edge_id, 0);
        CHECK_EQ(level.Obj(71)->edge_id, -1);
        CHECK_EQ(level.Obj(71)->point_from, 3);
        // Form A lights of 0x5500.
        REQUIRE(level.host.Lights().size() == 2);
        CHECK_EQ(level.host.Lights()[0].red, 0x5500);
        CHECK_EQ(level.host.Lights()[1].pos_y, -0x10000);
        CHECK(level.Clean());
        level.host.End();
        // Still frame 0, as nothing has run. The whole filtered list is compared, so a second
        // reset would fail too.
        CHECK_EQ(Join(TokenList(level.host, 0, {"ResetHostState"})), "ResetHostState()\n");
    }
}

TEST(space_levels_stop_starting_when_objects_run_out) {
    for (const StartCase& c : StartCases()) {
        // Room for the scenery object and one placement; and for nothing at all.
        struct Cut {
            i32 limit;
            // Counts requests, not successes. With a limit of 2 the scenery and the first
            // placement get objects, the second placement's request fails and the third is not
            // tried, which makes 2.
            i32 placements_asked;  // -1: the placements are never asked for
        };
        for (const Cut cut : {Cut{2, 2}, Cut{0, -1}}) {
            Level level(c.module);
            level.host.SetPlacements(ThreePlacements());
            level.host.SetObjectLimit(cut.limit);
            // Running out of objects is not reported as an error: the start still returns 0, and
            // all the loads before the first object are still expected.
            CHECK_EQ(level.host.Start(), 0);
            CHECK_EQ(Join(TokenList(level.host, 0)), Join(ExpectedStart(c, level, cut.placements_asked)));
            // Type 3 is the first placement (1 + 2) and type 2 the second (0 + 2), so these two
            // lines show that the first was placed and the second was not.
            CHECK_EQ(level.host.LiveCount(3), cut.limit == 2 ? 1 : 0);
            CHECK_EQ(level.host.LiveCount(2), 0);
        }
    }
}

TEST(space_dispatchers_run_their_tables) {
    struct Case {
        const char* module;
        std::vector<i32> untouched;  // stay as they are, no call made for them
        bool host_runs_minus_one;
        std::vector<std::pair<i32, const char*>> runs;  // type and the model its first frame fits
    };
    const Case cases[] = {
        {"LEVEL28", {4, 5, 8, 9, 13, 17, 20, 21, 1000}, true, {{12, "spsid2.3d0"}, {16, "pink201.3d0"}}},
        {"LEVEL23", {-1, 4, 5, 6, 100}, false, {{2, "invad201.3d0"}, {3, "invmsh.3d0"}}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        std::vector<std::vector<u8>> before;
        i32 index = 100;
        for (i32 t : c.untouched) {
            LevelObject* o = level.host.PutObject(index++, t, 10, 20, 30);
            // Pending requests give a handler something to act on, so one that ran by mistake
            // would be likely to change the record. They are set before the copy below is taken,
            // so they belong to the expected bytes.
            o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
            before.push_back(std::vector<u8>((u8*)o, (u8*)o + sizeof(LevelObject)));
        }
        // Present in both levels, outside the index range of the other objects. LEVEL28 must pass
        // it to RunHostObject exactly once; LEVEL23 must not.
        level.host.PutObject(90, -1, 0, 0, 0);
        // The index carries on after the untouched objects. LEVEL28 has nine of those in records
        // 100 to 108, so its two running types get 109 and 110.
        for (auto& r : c.runs) level.PutAtPoint(index++, r.first);
        level.Run(1);
        for (size_t k = 0; k < c.untouched.size(); ++k) {
            const i32 rec = 100 + (i32)k;
            CHECK(memcmp(before[k].data(), level.Obj(rec), sizeof(LevelObject)) == 0);
            for (const Call& call : level.host.CallsInFrame(1)) CHECK(call.record != rec);
        }
        std::vector<Call> host_runs = level.host.CallsNamed("RunHostObject");
        CHECK_EQ(host_runs.size(), c.host_runs_minus_one ? 1u : 0u);
        if (!host_runs.empty()) CHECK_EQ(host_runs[0].record, 90);
        // Back to the record of the first running object, to walk the runs in the order they were
        // placed.
        index = 100 + (i32)c.untouched.size();
        for (auto& r : c.runs) {
            bool fitted = false;
            // The model handed to FitBoxToModel shows which handler the table chose for the type.
            for (const Call& call : level.host.CallsNamed("FitBoxToModel"))
                if (call.record == index) fitted = call.args[1] == level.Handle(r.second);
            CHECK(fitted);
            ++index;
        }
        CHECK(level.Clean());
    }
}

namespace {

std::vector<MaterialShown> Level28Rows(u32 c) {
    std::vector<MaterialShown> out;
    // Each arrow bitmap stays for four frames and the five repeat every 20: c = 3 gives 1, c = 4
    // gives 2, c = 19 gives 5 and c = 20 gives 1 again. Both arrow materials use the same number.
    const std::string frame = Dec((c >> 2) % 5 + 1);
    out.push_back({"ARROW1A.BMP", "arrow" + frame + "a.bmp"});
    out.push_back({"ARROW1B.BMP", "arrow" + frame + "b.bmp"});
    StarRows(&out, "A", "a", c, false);
    StarRows(&out, "B", "b", c, false);
    return out;
}

// Stars only, and with the last argument of StarRows true where the other two modules pass false.
std::vector<MaterialShown> Level23Rows(u32 c) {
    std::vector<MaterialShown> out;
    StarRows(&out, "A", "a", c, true);
    StarRows(&out, "B", "b", c, true);
    return out;
}

// The test module's rows, as levels 22 and 27 have them: ros1 a, b, c, b;
// roskck 1, 2, 3, 2, then 1 four times; then the second star set.
std::vector<MaterialShown> RosRows(u32 c) {
    static const char* const ros1[4] = {"ros1a.bmp", "ros1b.bmp", "ros1c.bmp", "ros1b.bmp"};
    static const i32 roskck[8] = {1, 2, 3, 2, 1, 1, 1, 1};
    std::vector<MaterialShown> out;
    // The added 2 shifts the changes by half a step against the row below: b comes at c = 2, c at
    // 6, b at 10 and a at 14, repeating every 16 frames.
    out.push_back({"ROS1C.BMP", ros1[((c + 2) >> 2) & 3]});
    // Changes at multiples of 4: 2 at c = 4, 3 at 8, 2 at 12, then 1 from 16 until the next 2 at
    // 36.
    out.push_back({"ROSKCK1.BMP", "roskck" + Dec(roskck[(c >> 2) & 7]) + ".bmp"});
    StarRows(&out, "B", "b", c, false);
    return out;
}

}  // namespace

TEST(space_scenery_cycles_the_level_model_textures_and_draws_it) {
    struct Case {
        const char* module;
        const char* file;
        // Gives the expected material and texture pairs for frame c, in the order the scenery must
        // set them.
        std::vector<MaterialShown> (*rows)(u32 c);
        u32 sort_key;
    };
    const Case cases[] = {{"LEVEL28", "LEVEL28.LEV", &Level28Rows, 0},
                          {"LEVEL23", "LEVEL23.LEV", &Level23Rows, 0x1FFC},
                          {kTestModule, "SPACETST.LEV", &RosRows, 0}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start({}, true);
        const i32 model = level.Handle(c.file);
        // Past the first full cycles of both forms (32 and 256 frames).
        for (u32 f = 1; f <= 260; ++f) {
            // The level is fresh, so the loop counter f is also the host's frame number and the
            // counter that the row functions take.
            level.Run(1);
            std::string want;
            for (const MaterialShown& s : c.rows(f))
                want += (want.empty() ? "" : " ") + std::string("SetMaterial(") + Dec(model) + "," +
                        Dec(level.Handle(s.material)) + ",16316664," + Dec(level.Handle(s.texture)) + ")";
            CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}), want);
            // Stops at the first wrong frame, as a broken cycle would otherwise fail again on many
            // of the remaining ones.
            if (testlib::CurrentFailed()) break;
            REQUIRE(level.host.DrawItems(f).size() == 1);
            const DrawItem& d = level.host.DrawItems(f)[0];
            CHECK_EQ(d.model, model);
            CHECK_EQ(d.draw_flags, DRAW_LEVEL_MODEL);
            CHECK_EQ(d.sort_key, c.sort_key);
        }
        // Without a draw item the textures have been set all the same.
        level.host.SetDrawItemFailAt(1);
        const u32 f = level.Run(1);
        // Only the number of calls is compared here; the loop above has already checked their
        // arguments and order.
        CHECK_EQ(CountIn(level.host, f, "SetMaterial"), (i32)c.rows(f).size());
        CHECK(level.Clean());
    }
}
