// Levels 20, 21, 24 and 27: LevelStart in order and its cut-off when the host
// runs out of objects, the dispatcher tables, the scenery's texture cycles,
// the satellite's texture swap and the hopper set's take-offs.
#include <string.h>

#include "fixture.h"

using namespace creatures;

namespace {

std::string M(const std::string& name) { return "LoadModel(" + name + ",0,0,0)"; }
// Callers give the bare file name; the folder is part of the token because the loader's call
// carries it.
std::string S(const std::string& name) { return "LoadSound(AUDIO\\SPACE\\" + name + ",0)"; }

// Puts each number from from to to, both included, in place of the first '#': "UFO#.WAV" with 1
// and 3 gives UFO1.WAV, UFO2.WAV and UFO3.WAV. A pattern without '#' makes replace throw.
std::vector<std::string> Numbered(const std::string& pattern, i32 from, i32 to) {
    std::vector<std::string> out;
    for (i32 k = from; k <= to; ++k) {
        std::string s(pattern);
        s.replace(s.find('#'), 1, std::to_string(k));
        out.push_back(s);
    }
    return out;
}

// Joins the parts in the order given. That order matters, because the start log is compared call
// by call.
std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> Models(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(M(n));
    return out;
}
std::vector<std::string> Sounds(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(S(n));
    return out;
}

// What each module's loader asks for, in order.
std::vector<std::string> Sky(const char* top, const char* bottom) { return {M(top), M(bottom)}; }
// The two FindMaterial calls need the handle of sattop.3d0, so they come after its load. The '@'
// names stay as text here and become handles in WithHandles, once a level has started.
std::vector<std::string> SatelliteSky() {
    return {M("sattop.3d0"),
            M("satbot.3d0"),
            M("satcels.3d0"),
            "FindMaterial(SAT07.BMP,@sattop.3d0)",
            "FindMaterial(SAT08.BMP,@sattop.3d0)",
            "LoadTexture(sat07.bmp)",
            "LoadTexture(sat08.bmp)"};
}
// One sound name yields two series: HOPPER gives HOPPER1.WAV to HOPPER4.WAV, then HOPPERB1.WAV and
// HOPPERB2.WAV.
std::vector<std::string> HopperSet(const char* m0, const char* m1, const char* sound) {
    const std::string s(sound);
    return Cat({Models({m0, m1}), Sounds(Numbered(s + "#.WAV", 1, 4)), Sounds(Numbered(s + "B#.WAV", 1, 2))});
}
// Nine model requests, but the sixth asks for eyeb105.3d0 a second time where the numbering would
// give eyeb106.3d0. The list has to repeat it to match the loader's calls.
std::vector<std::string> BugEye() {
    return Cat({Models(Numbered("eyeb10#.3d0", 1, 5)), Models({"eyeb105.3d0"}),
                Models(Numbered("eyeb10#.3d0", 7, 9)), Sounds(Numbered("BUGEYE#.WAV", 1, 4)),
                Sounds({"BUGDIE.WAV"})});
}
std::vector<std::string> Slug() {
    return Cat({Models(Numbered("green20#.3d0", 1, 4)), Models({"gr2ant.3d0", "gr2eye.3d0", "gr2fra.3d0"}),
                Sounds(Numbered("SLITH#.WAV", 1, 4)), Sounds({"SLUGDIE.WAV"})});
}
std::vector<std::string> Ufo() { return Cat({Models({"ufo1.3d0"}), Sounds(Numbered("UFO#.WAV", 1, 3))}); }
std::vector<std::string> Robot() {
    return Cat({Models(Numbered("robot10#.3d0", 1, 5)), Sounds(Numbered("ROBOT#.WAV", 1, 4)),
                Sounds({"ROBOTEX.WAV"})});
}
// The hit and death sounds come before the numbered ones here; in the bug-eye, slug and robot
// lists the death sound comes last.
std::vector<std::string> Splitter() {
    return Cat({Models({"spsid2.3d0", "spsid201.3d0", "spsid202.3d0"}), Sounds({"SIDHIT.WAV", "SIDDIE.WAV"}),
                Sounds(Numbered("SPCSID#.WAV", 1, 4))});
}
std::vector<std::string> Rocket() {
    return Cat({Models({"rockt.3d0"}), Models(Numbered("rckfire#.3d0", 1, 3)),
                Sounds({"ROCKET1.WAV", "ROCKET2.WAV"}), Sounds({"RCKTCRSH.WAV"})});
}
// The flag material is looked up on the planet model, not on the level model, so it belongs to
// this loader's list and not to StartCase::materials.
std::vector<std::string> Planet() {
    return Cat({Models({"planet.3d0"}),
                Models(Numbered("flame#.3d0", 1, 3)),
                {"FindMaterial(FLAG1.BMP,@planet.3d0)"},
                Numbered("LoadTexture(flag#.bmp)", 1, 3)});
}

// Fields in the order of RegisterObjectType's arguments, except for the fourth, which is 2 in each
// registration and is written by ExpectedStart.
struct Registration {
    i32 type, count;
    const char* model;
    i32 group, frames;
};

struct StartCase {
    const char* module;
    const char* file;
    std::vector<std::string> loads;
    std::vector<Registration> registrations;
    std::vector<std::string> materials;  // FindMaterial names on the level model
    std::vector<std::string> textures;
    bool alt_position;  // P7: placed at the record's alternative position
};

// The table is a local static, built on the first call and shared by the two start tests. Its rows
// hold '@' names instead of handles, so they do not depend on a particular level run.
const std::vector<StartCase>& StartCases() {
    // Upper-case names are materials found on the level model, lower-case names are textures that
    // get loaded. Level 20 looks up B before A while its textures still load a before b, and that
    // is how its STARB materials come to show the stara frames.
    const std::vector<std::string> a = Numbered("STARA#.BMP", 1, 4), b = Numbered("STARB#.BMP", 1, 4);
    const std::vector<std::string> ta = Numbered("stara#.bmp", 1, 4), tb = Numbered("starb#.bmp", 1, 4);
    static const std::vector<StartCase> cases = {
        {"LEVEL20",
         "LEVEL20.LEV",
         Cat({Sky("l20top.3d0", "l20bot.3d0"),
              {M("bcrate.3d0"), S("BARREL01.WAV")},
              Ufo(),
              Slug(),
              Rocket(),
              HopperSet("hopper.3d0", "hopper2.3d0", "HOPPER")}),
         {{7, 3, "hopper.3d0", -1, 15},
          {9, 3, "hopper.3d0", -1, 15},
          {6, 3, "green201.3d0", -1, 15},
          {8, 3, "green201.3d0", -1, 15}},
         Cat({b, a}),
         Cat({ta, tb}),
         true},
        {"LEVEL21",
         "LEVEL21.LEV",
         Cat({Sky("astert.3d0", "asterb.3d0"), BugEye(), HopperSet("pink201.3d0", "pink202.3d0", "POGO"),
              Ufo(), Splitter()}),
         {{4, 3, "pink201.3d0", -1, 15},
          {8, 3, "pink201.3d0", -1, 15},
          {3, 3, "eyeb101.3d0", -1, 15},
          {7, 3, "eyeb101.3d0", -1, 15}},
         Cat({a, b}),
         Cat({ta, tb}),
         false},
        {"LEVEL24",
         "LEVEL24.LEV",
         Cat({Planet(), HopperSet("pink201.3d0", "pink202.3d0", "POGO"), BugEye(), Splitter(), Robot()}),
         {{3, 1, "pink201.3d0", 0, 100},
          {4, 1, "eyeb101.3d0", 0, 110},
          {6, 1, "robot101.3d0", 0, 120},
          {5, 1, "spsid2.3d0", 0, 130},
          {7, 1, "pink201.3d0", 1, 100},
          {8, 1, "eyeb101.3d0", 1, 110},
          {10, 1, "robot101.3d0", 1, 120},
          {9, 1, "spsid2.3d0", 1, 130}},
         Cat({a, b}),
         Cat({ta, tb}),
         false},
        {"LEVEL27",
         "LEVEL27.LEV",
         Cat({SatelliteSky(), Robot(), Splitter(), HopperSet("hopper.3d0", "hopper2.3d0", "HOPPER"), Slug()}),
         {{4, 2, "robot101.3d0", 0, 60},
          {5, 2, "spsid2.3d0", 0, 90},
          {6, 2, "hopper.3d0", 1, 90},
          {7, 2, "green201.3d0", 1, 60},
          {8, 2, "robot101.3d0", 1, 90},
          {9, 2, "spsid2.3d0", 1, 60},
          {10, 2, "hopper.3d0", 0, 60},
          {11, 2, "green201.3d0", 0, 90}},
         Cat({{"ROS1C.BMP", "ROSKCK1.BMP"}, a, b}),
         Cat({Numbered("roskck#.bmp", 1, 3), ta, tb, {"ros1a.bmp", "ros1b.bmp", "ros1c.bmp"}}),
         true},
    };
    return cases;
}

// "@name" in a token stands for the handle of that asset.
std::string WithHandles(const Level& level, std::string token) {
    // Replaces one name per pass, from '@' up to the next comma or bracket:
    // "FitBoxToModel(-1,@rockt.3d0)" becomes "FitBoxToModel(-1,12)" if the handle is 12. The loop
    // ends because a handle's digits bring in no new '@'.
    for (size_t at = token.find('@'); at != std::string::npos; at = token.find('@')) {
        const size_t end = token.find_first_of(",)", at);
        token.replace(at, end - at, Dec(level.Handle(token.substr(at + 1, end - at - 1))));
    }
    return token;
}

// The level must have been started already, because the handles in the expected text are read from
// it. placements is the number of NewObject calls expected for placed objects, refused ones
// included; -1 means the placements are not even asked for.
std::string ExpectedStart(const StartCase& c, const Level& level, i32 placements) {
    // Both asset directories are set before the level model, which is the first thing loaded, and
    // the creature sets follow it.
    std::vector<std::string> e = {"SetAssetDirectory(SPACE)", "SetAssetDirectoryB(SPACE)",
                                  std::string("LoadModel(") + c.file + ",1,0,0)"};
    for (const std::string& l : c.loads) e.push_back(WithHandles(level, l));
    for (const Registration& r : c.registrations)
        e.push_back("RegisterObjectType(" + Dec(r.type) + "," + Dec(r.count) + "," +
                    Dec(level.Handle(r.model)) + ",2," + Dec(r.group) + "," + Dec(r.frames) + ")");
    // The bonus models carry fixed numbers in the third argument: Bonus1 gets 105 and Bonus4 gets
    // 108. They load after the type registrations, not with the level's own sets.
    for (i32 k = 1; k <= 4; ++k) e.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
    e.push_back("LoadModel(cheese.3d0,0,147,0)");
    for (const std::string& m : c.materials)
        e.push_back("FindMaterial(" + m + "," + Dec(level.Handle(c.file)) + ")");
    for (const std::string& t : c.textures) e.push_back("LoadTexture(" + t + ")");
    e.push_back("NewLight()");
    e.push_back("NewLight()");
    // This is the scenery object. It is created after the lights and before the placements, so it
    // is the first to take up room when objects are short.
    e.push_back("NewObject()");
    if (placements >= 0) e.push_back("GetPlacements()");
    for (i32 k = 0; k < placements; ++k) e.push_back("NewObject()");
    std::string out;
    for (const std::string& s : e) out += s + "\n";
    return out;
}

// What happens during the start is recorded under frame 0, since no frame has run yet. One call
// per line matches the form ExpectedStart builds.
std::string StartTokens(const Level& level) {
    std::string out;
    for (const std::string& s : TokenList(level.host, 0)) out += s + "\n";
    return out;
}

// Two placed objects: one on an edge at (5, 0, 0) with its alternative
// position at (99, 1, 2), one on a kind-11 link.
std::vector<PlacementDesc> TwoPlacements() {
    PlacementDesc a, b;
    // The two positions differ on each axis that the start test checks, so the result shows which
    // of them the level used.
    a.type = 1, a.link = LINK_KIND_EDGE | 1, a.x = 5, a.alt_x = 99, a.alt_y = 1, a.alt_z = 2;
    b.type = 4, b.link = LINK_KIND_POINT2 | 3;
    return {a, b};
}

}  // namespace

TEST(creature_levels_start_in_order) {
    for (const StartCase& c : StartCases()) {
        Level level(c.module);
        level.host.SetPlacements(TwoPlacements());
        CHECK_EQ(level.host.Start(), 0);
        CHECK_EQ(StartTokens(level), ExpectedStart(c, level, 2));
        CHECK_EQ(level.Obj(kScenery)->type, 1);
        const LevelObject* a = level.Obj(69);
        // The record's type 1 arrives as object type 3, so placed types are shifted up by two.
        CHECK_EQ(a->type, 3);
        // Levels 20 and 27 take the alternative position, 99 units along x; levels 21 and 24 take
        // the record's own 5.
        CHECK_EQ(a->pos_x, (c.alt_position ? 99 : 5) * kUnit);
        CHECK_EQ(a->pos_z, (c.alt_position ? 2 : 0) * kUnit);
        // The second record hangs on a point and not on an edge, so it gets no edge number.
        CHECK_EQ(level.Obj(70)->edge_id, -1);
        REQUIRE(level.host.Lights().size() == 2);
        CHECK_EQ(level.host.Lights()[0].red, 0x5500);
        CHECK(level.Clean());
        level.host.End();
        // No frame has been run, so the calls made by End still count under frame 0.
        CHECK_EQ(Tokens(level.host, 0, {"ResetHostState"}), "ResetHostState()");
        if (testlib::CurrentFailed()) printf("      in %s\n", c.module);
    }
}

TEST(creature_levels_stop_starting_when_objects_run_out) {
    for (const StartCase& c : StartCases()) {
        // Room for the scenery object and one placement; and for nothing at all.
        for (const i32 limit : {2, 0}) {
            Level level(c.module);
            level.host.SetPlacements(TwoPlacements());
            level.host.SetObjectLimit(limit);
            // Running out of objects is not a failed start: Start returns 0 and the level goes on
            // with the objects it has.
            CHECK_EQ(level.host.Start(), 0);
            // With room for two, the scenery and the first placement fit, and the third NewObject
            // is asked for and refused, so two placement calls are still expected. With room for
            // none, the scenery's own request fails and GetPlacements is never reached.
            CHECK_EQ(StartTokens(level), ExpectedStart(c, level, limit == 2 ? 2 : -1));
            // Type 3 is the first placement. Type 6, the second one's 4 plus 2, must not exist
            // under either limit.
            CHECK_EQ(level.host.LiveCount(3), limit == 2 ? 1 : 0);
            CHECK_EQ(level.host.LiveCount(6), 0);
        }
        if (testlib::CurrentFailed()) printf("      in %s\n", c.module);
    }
}

TEST(creature_level_dispatchers_run_their_tables) {
    struct Case {
        const char* module;
        i32 last_type;                                  // every type above it, and 0, is the default
        std::vector<std::pair<i32, const char*>> runs;  // type and the first call its first frame makes
    };
    const Case cases[] = {
        {"LEVEL20",
         9,
         {{2, "NewDrawItem"},
          {3, "GetTriggerPosition"},
          {4, "Random"},
          {5, "FitBoxToModel(-1,@rockt.3d0)"},
          {6, "FitBoxToModel(-1,@green201.3d0)"},
          {7, "FitBoxToModel(-1,@hopper.3d0)"},
          {8, "FitBoxToModel(-1,@green201.3d0)"},
          {9, "FitBoxToModel(-1,@hopper.3d0)"}}},
        {"LEVEL21",
         8,
         {{2, "NewDrawItem"},
          {3, "FitBoxToModel(-1,@eyeb101.3d0)"},
          {4, "FitBoxToModel(-1,@pink201.3d0)"},
          {5, "FitBoxToModel(-1,@spsid2.3d0)"},
          {6, "Random"},
          {7, "FitBoxToModel(-1,@eyeb101.3d0)"},
          {8, "FitBoxToModel(-1,@pink201.3d0)"}}},
        {"LEVEL24",
         10,
         {{2, "SetMaterial"},
          {3, "FitBoxToModel(-1,@pink201.3d0)"},
          {4, "FitBoxToModel(-1,@eyeb101.3d0)"},
          {5, "FitBoxToModel(-1,@spsid2.3d0)"},
          {6, "FitBoxToModel(-1,@robot101.3d0)"},
          {7, "FitBoxToModel(-1,@pink201.3d0)"},
          {8, "FitBoxToModel(-1,@eyeb101.3d0)"},
          {9, "FitBoxToModel(-1,@spsid2.3d0)"},
          {10, "FitBoxToModel(-1,@robot101.3d0)"}}},
        {"LEVEL27",
         11,
         {{2, "SetMaterial"},
          {3, "NewDrawItem"},
          {4, "FitBoxToModel(-1,@robot101.3d0)"},
          {5, "FitBoxToModel(-1,@spsid2.3d0)"},
          {6, "FitBoxToModel(-1,@hopper.3d0)"},
          {7, "FitBoxToModel(-1,@green201.3d0)"},
          {8, "FitBoxToModel(-1,@robot101.3d0)"},
          {9, "FitBoxToModel(-1,@spsid2.3d0)"},
          {10, "FitBoxToModel(-1,@hopper.3d0)"},
          {11, "FitBoxToModel(-1,@green201.3d0)"}}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        // The default: the types beyond the row stay as they are.
        const i32 untouched[] = {c.last_type + 1, c.last_type + 2, 1000};
        std::vector<std::vector<u8>> before;
        for (i32 k = 0; k < 3; ++k) {
            LevelObject* o = level.host.PutObject(200 + k, untouched[k], 10, 20, 30);
            // The marks are there to provoke a reaction: a behaviour run by mistake on one of
            // these types would have something to act on.
            o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
            // A copy of the raw bytes, so that a write to any field shows up in the comparison
            // after the frame.
            before.push_back(std::vector<u8>((u8*)o, (u8*)o + sizeof(LevelObject)));
        }
        // Type -1 goes to the host's own handler. The later check wants exactly one RunHostObject
        // call, for slot 90, so no other type may fall through to it.
        level.host.PutObject(90, -1, 0, 0, 0);
        // The slot is 100 plus the type, which lets the calls be sorted by type afterwards. The
        // highest, 111, stays below the untouched objects at 200.
        for (auto& r : c.runs) level.PutAtPoint(100 + r.first, r.first);
        level.Run(1);
        for (i32 k = 0; k < 3; ++k) {
            CHECK(memcmp(before[k].data(), level.Obj(200 + k), sizeof(LevelObject)) == 0);
            for (const Call& call : level.host.CallsInFrame(1)) CHECK(call.record != 200 + k);
        }
        std::vector<Call> host_runs = level.host.CallsNamed("RunHostObject");
        REQUIRE(host_runs.size() == 1u);
        CHECK_EQ(host_runs[0].record, 90);
        for (auto& r : c.runs) {
            const std::vector<std::string> calls = testlib::Tokens(level.host, 1, {}, 100 + r.first);
            REQUIRE(!calls.empty());
            const std::string want = WithHandles(level, r.second);
            // Compares only as many characters as want has. A bare "Random" or "NewDrawItem" thus
            // accepts whatever arguments follow, while the FitBoxToModel entries also pin down the
            // model.
            CHECK_EQ(calls[0].substr(0, want.size()), want);
            if (testlib::CurrentFailed()) {
                printf("      in %s, type %d\n", c.module, r.first);
                break;
            }
        }
        CHECK(level.Clean());
    }
}

namespace {

// Level 20 swaps the sets: the STARB materials show the stara frames.
std::vector<MaterialShown> Level20Rows(u32 c) {
    // The B rows come first because level 20 looks up its B materials first, and the test compares
    // a frame's SetMaterial calls in order.
    std::vector<MaterialShown> out;
    StarRows(&out, "B", "a", c, false);
    StarRows(&out, "A", "b", c, false);
    return out;
}
std::vector<MaterialShown> Level21Rows(u32 c) {
    std::vector<MaterialShown> out;
    StarRows(&out, "A", "a", c, false);
    StarRows(&out, "B", "b", c, false);
    return out;
}
std::vector<MaterialShown> Level24Rows(u32 c) {
    // True picks the other of the two cycle forms; levels 20, 21 and 27 pass false.
    std::vector<MaterialShown> out;
    StarRows(&out, "A", "a", c, true);
    StarRows(&out, "B", "b", c, true);
    return out;
}
// The sign rows first: ros1 a, b, c, b; roskck 1, 2, 3, 2, then 1 four times.
std::vector<MaterialShown> Level27Rows(u32 c) {
    static const char* const ros1[4] = {"a", "b", "c", "b"};
    static const i32 roskck[8] = {1, 2, 3, 2, 1, 1, 1, 1};
    // Both signs hold a picture for four frames, but ros1 runs two frames ahead. It changes at
    // frames 2, 6, 10 and 14 and repeats after 16 frames; roskck changes at 4, 8, 12 and so on and
    // repeats after 32. At frame 6 they show ros1c and roskck2.
    std::vector<MaterialShown> out = {{"ROS1C.BMP", std::string("ros1") + ros1[((c + 2) >> 2) & 3] + ".bmp"},
                                      {"ROSKCK1.BMP", "roskck" + Dec(roskck[(c >> 2) & 7]) + ".bmp"}};
    std::vector<MaterialShown> stars = Level21Rows(c);
    out.insert(out.end(), stars.begin(), stars.end());
    return out;
}

}  // namespace

TEST(creature_level_scenery_cycles_the_level_model_textures) {
    struct Case {
        const char* module;
        const char* file;
        std::vector<MaterialShown> (*rows)(u32 c);
    };
    const Case cases[] = {{"LEVEL20", "LEVEL20.LEV", &Level20Rows},
                          {"LEVEL21", "LEVEL21.LEV", &Level21Rows},
                          {"LEVEL24", "LEVEL24.LEV", &Level24Rows},
                          {"LEVEL27", "LEVEL27.LEV", &Level27Rows}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start({}, true);
        // The handle exists only once the level has loaded its model, so it is read after Start.
        const i32 model = level.Handle(c.file);
        // Past the first full cycles of both forms (32 and 256 frames).
        for (u32 f = 1; f <= 260; ++f) {
            level.Run(1);
            std::string want;
            // The frame number serves as the cycle count, so the scenery must already have counted
            // to 1 when it sets its materials in frame 1.
            for (const MaterialShown& s : c.rows(f))
                want += (want.empty() ? "" : " ") + std::string("SetMaterial(") + Dec(model) + "," +
                        Dec(level.Handle(s.material)) + ",16316664," + Dec(level.Handle(s.texture)) + ")";
            CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}), want);
            REQUIRE(level.host.DrawItems(f).size() == 1);
            CHECK_EQ(level.host.DrawItems(f)[0].model, model);
            CHECK_EQ(level.host.DrawItems(f)[0].draw_flags, DRAW_LEVEL_MODEL);
            CHECK_EQ(level.host.DrawItems(f)[0].sort_key, 0u);
            // Stops at the first bad frame, as a cycle that is out of step would otherwise report
            // again for the rest of the 260 frames.
            if (testlib::CurrentFailed()) {
                printf("      in %s at frame %u\n", c.module, f);
                break;
            }
        }
        CHECK(level.Clean());
    }
}

TEST(satellite_sky_swaps_its_two_textures_every_64_frames) {
    Level level("LEVEL27");
    level.Start();
    // The backdrop is put in by hand.
    level.host.PutObject(100, L27_BACKDROP, 0, 0, 0);
    const std::string top = Dec(level.Handle("sattop.3d0"));
    const std::string m7 = Dec(level.Handle("SAT07.BMP")), m8 = Dec(level.Handle("SAT08.BMP"));
    const std::string t7 = Dec(level.Handle("sat07.bmp")), t8 = Dec(level.Handle("sat08.bmp"));
    for (u32 f = 1; f <= 130; ++f) {
        level.Run(1);
        // Bit 6 of the frame number decides: frames 1 to 63 show the plain pairing, 64 to 127 the
        // swapped one, and from 128 it is plain again. Running to 130 covers both changes.
        const bool swapped = ((f >> 6) & 1) != 0;
        // The two materials keep their order in the calls; only the textures trade places.
        CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}),
                 "SetMaterial(" + top + "," + m7 + ",16316664," + (swapped ? t8 : t7) + ") SetMaterial(" +
                     top + "," + m8 + ",16316664," + (swapped ? t7 : t8) + ")");
        if (testlib::CurrentFailed()) break;
    }
    // Both sky halves at the origin.
    const std::vector<DrawItem>& items = level.host.DrawItems(130);
    REQUIRE(items.size() == 2);
    CHECK_EQ(items[0].model, level.Handle("sattop.3d0"));
    CHECK_EQ(items[1].model, level.Handle("satbot.3d0"));
    CHECK_EQ(items[1].draw_flags, DRAW_FIXED);
    CHECK(level.Clean());
}

TEST(hopper_set_levels_take_off_at_every_decision) {
    struct Case {
        const char* module;
        i32 type;
    };
    for (const Case c : {Case{"LEVEL20", L20_HOPPER}, Case{"LEVEL27", L27_HOPPER}}) {
        Level level(c.module);
        level.Start();
        LevelObject* o = level.PutAtPoint(100, c.type);
        level.Run(1);
        // A Random() & 3 of 0 would spin the pogo set; this set jumps all the same.
        for (i32 k = 0; k < 3; ++k) {
            // Puts the hopper back before its decision in each round. Without this the state could
            // still be 1 from the last take-off, and the check would pass without a new jump.
            o->timer = 1;
            o->state = 0;
            o->edge_pos = 0;
            o->point_from = 0;
            level.host.QueueRandom({0, 0, 0, 0});
            level.Run(1);
            CHECK_EQ(o->state, 1);
        }
        CHECK(level.Clean());
    }
}
