// Levels 22 and 25: LevelStart in order and its cut-off when the host runs
// out of objects, the dispatcher tables, and the scenery's texture cycles
// (level 22 with its sign rows and the second star set only).
#include <string.h>

#include "fixture.h"

using namespace forest;

namespace {

std::vector<std::string> Models(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("LoadModel(") + n + ",0,0,0)");
    return out;
}
// The names are relative to AUDIO, so sounds in the SPACE folder have to bring that folder with
// them.
std::vector<std::string> Sounds(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string("LoadSound(AUDIO\\") + n + ",0)");
    return out;
}
std::vector<std::string> Prefixed(const char* prefix, std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(std::string(prefix) + "(" + n + ")");
    return out;
}
void Append(std::vector<std::string>* to, const std::vector<std::string>& more) {
    to->insert(to->end(), more.begin(), more.end());
}

// The loads that both levels make, in the same order. The whole start is compared as one text, so
// moving a line here matters as much as leaving one out.
std::vector<std::string> ForestLoads() {
    std::vector<std::string> e;
    Append(&e, Models({"aertre02.3d0", "aertre01.3d0", "aerstu.3d0", "aersep.3d0", "aerfra02.3d0"}));
    Append(&e, Sounds({"STARSPT3.WAV", "EXPLO3.WAV"}));  // directly under AUDIO
    Append(&e, Models({"rover102.3d0", "rover103.3d0", "rover104.3d0", "ro1fra.3d0", "rover201.3d0",
                       "rover202.3d0", "rover203.3d0", "ro2fra.3d0", "rover101.3d0", "rovwhe.3d0"}));
    Append(&e, Sounds({"SPACE\\ROVEREXP.WAV", "SPACE\\ROVERBMP.WAV", "SPACE\\ROVERHIT.WAV"}));
    Append(&e, Models({"spsid2.3d0", "spsid201.3d0", "spsid202.3d0"}));
    Append(&e, Sounds({"SPACE\\SIDHIT.WAV", "SPACE\\SIDDIE.WAV", "SPACE\\SPCSID1.WAV", "SPACE\\SPCSID2.WAV",
                       "SPACE\\SPCSID3.WAV", "SPACE\\SPCSID4.WAV"}));
    Append(&e, Models({"crater.3d0"}));
    Append(&e, Sounds({"SPACE\\BARREL01.WAV"}));
    return e;
}

// The whole LevelStart of the level; `placements` objects placed, or -1 when
// the scenery object was refused.
std::vector<std::string> ExpectedStart(const Level& level, i32 number, i32 placements) {
    const std::string file = "LEVEL" + Dec(number) + ".LEV";
    // Handles exist only once the level has loaded its assets, so the expected list has to be
    // built after the host's Start has run.
    const std::string spsid2 = Dec(level.Handle("spsid2.3d0"));
    std::vector<std::string> e = {"SetAssetDirectory(SPACE)", "SetAssetDirectoryB(SPACE)",
                                  "LoadModel(" + file + ",1,0,0)"};
    Append(&e, ForestLoads());
    if (number == 22) {
        // Level 22 registers types 4 and 6 on the same model, already loaded above, so it needs no
        // loads of its own here.
        Append(&e, {"RegisterObjectType(4,2," + spsid2 + ",2,0,15)",
                    "RegisterObjectType(6,3," + spsid2 + ",2,1,20)"});
    } else {
        // The six models and four sounds come before the registration, which needs the handle of
        // bluey1.
        Append(&e,
               Models({"bluey1.3d0", "bluey2.3d0", "bluey3.3d0", "bluey4.3d0", "bluey5.3d0", "bluey6.3d0"}));
        Append(&e,
               Sounds({"SPACE\\BLUE1.WAV", "SPACE\\BLUE2.WAV", "SPACE\\BLUE3.WAV", "SPACE\\BLUEDIE.WAV"}));
        Append(&e, {"RegisterObjectType(6,5," + Dec(level.Handle("bluey1.3d0")) + ",2,0,150)"});
    }
    // The third argument runs from 105 for Bonus1 to 108 for Bonus4.
    for (i32 k = 1; k <= 4; ++k) e.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
    e.push_back("LoadModel(cheese.3d0,0,147,0)");
    // Each material is looked up in the level's own model, so its handle ends every FindMaterial
    // call.
    const std::string on = "," + Dec(level.Handle(file));
    if (number == 22) {
        for (const char* m :
             {"ROS1C.BMP", "ROSKCK1.BMP", "STARB1.BMP", "STARB2.BMP", "STARB3.BMP", "STARB4.BMP"})
            e.push_back(std::string("FindMaterial(") + m + on + ")");
        // Level 22 loads more textures than it looks up materials: the ten textures are shown in
        // turn on six materials.
        Append(&e, Prefixed("LoadTexture",
                            {"roskck1.bmp", "roskck2.bmp", "roskck3.bmp", "starb1.bmp", "starb2.bmp",
                             "starb3.bmp", "starb4.bmp", "ros1a.bmp", "ros1b.bmp", "ros1c.bmp"}));
    } else {
        for (const char* m : {"STARA1.BMP", "STARA2.BMP", "STARA3.BMP", "STARA4.BMP", "STARB1.BMP",
                              "STARB2.BMP", "STARB3.BMP", "STARB4.BMP"})
            e.push_back(std::string("FindMaterial(") + m + on + ")");
        Append(&e, Prefixed("LoadTexture", {"stara1.bmp", "stara2.bmp", "stara3.bmp", "stara4.bmp",
                                            "starb1.bmp", "starb2.bmp", "starb3.bmp", "starb4.bmp"}));
    }
    Append(&e, {"NewLight()", "NewLight()", "NewObject()"});
    // When the scenery object is refused, the start ends with that NewObject call and the
    // placements are not even asked for.
    if (placements >= 0) e.push_back("GetPlacements()");
    // Counts attempts, not successes: a refused NewObject is still a recorded call.
    for (i32 k = 0; k < placements; ++k) e.push_back("NewObject()");
    return e;
}

// Two placed objects: a rover on an edge at (5, 0, 0) (its alternative
// position (99, 1, 2) unused), and one on a kind-11 link.
std::vector<PlacementDesc> TwoPlacements() {
    PlacementDesc a, b;
    // Placement type 1 becomes object type 3 and type 4 becomes type 6, the types counted in the
    // start test.
    a.type = 1, a.link = LINK_KIND_EDGE | 1, a.x = 5, a.alt_x = 99, a.alt_y = 1, a.alt_z = 2;
    b.type = 4, b.link = LINK_KIND_POINT2 | 3;
    return {a, b};
}

// One call to a line, so a failed comparison of two long starts can be read call by call.
std::string Lines(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + "\n";
    return out;
}

}  // namespace

TEST(forest_levels_start_in_order_and_stop_when_objects_run_out) {
    for (const i32 number : {22, 25}) {
        const std::string module = "LEVEL" + Dec(number);
        // Unlimited; room for the scenery object and one placement; none at all.
        for (const i32 limit : {-1, 2, 0}) {
            Level level(module);
            level.host.SetPlacements(TwoPlacements());
            level.host.SetObjectLimit(limit);
            // The start reports 0 in all three cases, so running out of objects is not an error to
            // the host.
            CHECK_EQ(level.host.Start(), 0);
            // A limit of 2 still expects two placement calls: the scenery and the rover use up the
            // room, and the call for the second placement is made and refused. Only a limit of 0
            // stops before the placements.
            CHECK_EQ(Lines(TokenList(level.host, 0)), Lines(ExpectedStart(level, number,
                                                                          limit < 0    ? 2
                                                                          : limit == 2 ? 2
                                                                                       : -1)));
            CHECK_EQ(level.host.LiveCount(1), limit == 0 ? 0 : 1);
            CHECK_EQ(level.host.LiveCount(3), limit == 0 ? 0 : 1);
            // The type 6 object is placed last, so it is the one lost under a limit of 2.
            CHECK_EQ(level.host.LiveCount(6), limit < 0 ? 1 : 0);
            if (limit < 0) {
                // With no limit, the two placements are found in records 69 and 70, in the order
                // they were given.
                const LevelObject* rover = level.Obj(69);
                CHECK_EQ(rover->pos_x, 5 * kUnit);
                CHECK_EQ(rover->pos_z, 0);
                // The object on the kind-11 link has no edge, unlike the rover.
                CHECK_EQ(level.Obj(70)->edge_id, -1);
                REQUIRE(level.host.Lights().size() == 2);
                CHECK_EQ(level.host.Lights()[0].red, 0x5500);
                CHECK_EQ(level.host.Lights()[1].pos_y, -0x10000);
            }
            CHECK(level.Clean());
            level.host.End();
            CHECK_EQ(Tokens(level.host, level.host.FrameNumber(), {"ResetHostState"}), "ResetHostState()");
            if (testlib::CurrentFailed()) {
                printf("      in %s with an object limit of %d\n", module.c_str(), limit);
                return;
            }
        }
    }
}

TEST(forest_level_dispatchers_run_their_tables) {
    struct Case {
        const char* module;
        // An '@' marks an asset name that is replaced by its handle before comparing, since
        // handles are known only once the level has started.
        std::vector<std::pair<i32, const char*>> runs;  // type and the first call of its first frame
    };
    const Case cases[] = {
        {"LEVEL22",
         {{2, "PollTrigger"},
          {3, "FitBoxToModel(-1,@rover104.3d0)"},
          {4, "FitBoxToModel(-1,@spsid2.3d0)"},
          {5, "GetTriggerPosition"},
          {6, "FitBoxToModel(-1,@spsid2.3d0)"}}},
        {"LEVEL25",
         {{2, "PollTrigger"},
          {3, "FitBoxToModel(-1,@rover104.3d0)"},
          {4, "FitBoxToModel(-1,@spsid2.3d0)"},
          {5, "GetTriggerPosition"},
          {6, "FitBoxToModel(-1,@bluey1.3d0)"}}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        // The default: every type beyond the row stays as it is.
        const i32 untouched[] = {7, 8, 1000};
        std::vector<std::vector<u8>> before;
        for (i32 k = 0; k < 3; ++k) {
            LevelObject* o = level.host.PutObject(200 + k, untouched[k], 10, 20, 30);
            // These marks would make a creature die or be captured, so a type that was wrongly
            // dispatched would be likely to show it.
            o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
            // The copy is taken after the flags are set; the later memcmp then covers every byte
            // of the record, including the flags.
            before.push_back(std::vector<u8>((u8*)o, (u8*)o + sizeof(LevelObject)));
        }
        // A negative type is handed to the host, which must show as exactly one RunHostObject call
        // for record 90.
        level.host.PutObject(90, -1, 0, 0, 0);
        // The record index is 100 plus the type, so the calls of one frame can be sorted out by
        // creature afterwards.
        for (auto& r : c.runs) level.PutAtPoint(100 + r.first, r.first);
        level.Run(1);
        for (i32 k = 0; k < 3; ++k) {
            CHECK(memcmp(before[k].data(), level.Obj(200 + k), sizeof(LevelObject)) == 0);
            // Unchanged bytes are not enough: no host call may have been made for these records
            // either.
            for (const Call& call : level.host.CallsInFrame(1)) CHECK(call.record != 200 + k);
        }
        std::vector<Call> host_runs = level.host.CallsNamed("RunHostObject");
        REQUIRE(host_runs.size() == 1u);
        CHECK_EQ(host_runs[0].record, 90);
        for (auto& r : c.runs) {
            const std::vector<std::string> calls = testlib::Tokens(level.host, 1, {}, 100 + r.first);
            REQUIRE(!calls.empty());
            std::string want = r.second;
            const size_t at = want.find('@');
            // For "FitBoxToModel(-1,@spsid2.3d0)" the part before '@' is kept, the name is taken
            // without the closing bracket, and the handle and a new bracket are put in its place.
            if (at != std::string::npos)
                want =
                    want.substr(0, at) + Dec(level.Handle(want.substr(at + 1, want.size() - at - 2))) + ")";
            // Only the start is compared, so an entry such as "PollTrigger" matches whatever its
            // arguments are.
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

// Up and back down with both ends doubled, so textures 1 and 4 stay on for two steps as the cycle
// repeats.
const i32 kPingPong[8] = {1, 2, 3, 4, 4, 3, 2, 1};

// "material texture" pairs of one frame's SetMaterial calls, by asset name.
typedef std::vector<std::pair<std::string, std::string>> Shown;

void FastStars(Shown* out, const char* letter, const char* texture_letter, u32 c) {
    // Materials 1 and 3 step every 4 frames and repeat after 32; 2 and 4 step every 8 and repeat
    // after 64. The offsets keep them apart: at c = 1 the indices are 0, 1, 4, 3, which show
    // textures 1, 2, 4, 4.
    const u32 idx[4] = {(c >> 2) & 7, ((c + 8) >> 3) & 7, ((c + 16) >> 2) & 7, ((c + 24) >> 3) & 7};
    for (i32 m = 0; m < 4; ++m)
        out->push_back({std::string("STAR") + letter + Dec(m + 1) + ".BMP",
                        std::string("star") + texture_letter + Dec(kPingPong[idx[m]]) + ".bmp"});
}

// The sign rows first (ros1 a, b, c, b; roskck 1, 2, 3, 2, then 1 four
// times), then only the second star set.
Shown Level22Rows(u32 c) {
    static const char* const ros1[4] = {"a", "b", "c", "b"};
    static const i32 roskck[8] = {1, 2, 3, 2, 1, 1, 1, 1};
    // ROS1C repeats every 16 frames and, with its offset of 2, first changes at c = 2, from a to
    // b. ROSKCK1 repeats every 32 and first changes at c = 4.
    Shown out = {{"ROS1C.BMP", std::string("ros1") + ros1[((c + 2) >> 2) & 3] + ".bmp"},
                 {"ROSKCK1.BMP", "roskck" + Dec(roskck[(c >> 2) & 7]) + ".bmp"}};
    FastStars(&out, "B", "b", c);
    return out;
}
Shown Level25Rows(u32 c) {
    Shown out;
    // Both sets take the same count, so stars A and B move in step; set A's calls must come first.
    FastStars(&out, "A", "a", c);
    FastStars(&out, "B", "b", c);
    return out;
}

}  // namespace

TEST(forest_level_scenery_cycles_the_level_model_textures) {
    struct Case {
        const char* module;
        const char* file;
        Shown (*rows)(u32 c);
    };
    const Case cases[] = {{"LEVEL22", "LEVEL22.LEV", &Level22Rows}, {"LEVEL25", "LEVEL25.LEV", &Level25Rows}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start({}, true);
        const i32 model = level.Handle(c.file);
        // 70 frames take in the full 64-frame cycle of the slowest materials and a little of its
        // repeat. The frame number serves as the count, so the first count checked is 1.
        for (u32 f = 1; f <= 70; ++f) {
            level.Run(1);
            std::string want;
            for (const auto& s : c.rows(f))
                want += (want.empty() ? "" : " ") + std::string("SetMaterial(") + Dec(model) + "," +
                        Dec(level.Handle(s.first)) + ",16316664," + Dec(level.Handle(s.second)) + ")";
            CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}), want);
            // The scenery is the only thing drawn, so item 0 is the level model.
            REQUIRE(level.host.DrawItems(f).size() == 1);
            CHECK_EQ(level.host.DrawItems(f)[0].model, model);
            CHECK_EQ(level.host.DrawItems(f)[0].draw_flags, DRAW_LEVEL_MODEL);
            CHECK_EQ(level.host.DrawItems(f)[0].sort_key, 0u);
            if (testlib::CurrentFailed()) {
                printf("      in %s at frame %u\n", c.module, f);
                break;
            }
        }
        CHECK(level.Clean());
    }
}
