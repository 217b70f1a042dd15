// The mine levels 43 and 47: LevelStart in order and its cut-off, the
// dispatcher, and the scenery with its pit-head frames.
#include "fixture.h"

using namespace wildwest;

namespace {

// The expectations that differ between the two mine modules. `loads` is compared call by call, so
// its order counts, and frame_positions and frame_models are matched by index and must stay the
// same length.
struct MineLevel {
    const char* module;
    const char* file;
    std::vector<std::string> loads;                    // every asset the loaders load, in order
    i32 frames;                                        // RegisterObjectType frames
    std::vector<i32> listed;                           // types with a case besides 1
    std::vector<std::pair<i32, i32>> frame_positions;  // pit-head frames, 16.16 x and z
    std::vector<const char*> frame_models;
};

// The second BARREL02.WAV is needed: each entry becomes one expected LoadSound, so dropping it
// would shift every later call.
const std::vector<std::string> kPopupAndBarrel = {"500_3.3d0",
                                                  "barrel01.3d0",
                                                  "barrel02.3d0",
                                                  "barrlid.3d0",
                                                  "AUDIO\\WILDWEST\\POP.WAV",
                                                  "AUDIO\\WILDWEST\\BARREL02.WAV",
                                                  "AUDIO\\WILDWEST\\BARREL02.WAV"};
// The last MINESD01.BMP is not a third texture load; the start test expects a material lookup on
// minesd.3d0 for it.
const std::vector<std::string> kMiner = {"minesd.3d0",
                                         "minesdl.3d0",
                                         "minesdr.3d0",
                                         "AUDIO\\WILDWEST\\SIDHIT.WAV",
                                         "AUDIO\\WILDWEST\\SIDDIE.WAV",
                                         "AUDIO\\WILDWEST\\DIT2.WAV",
                                         "AUDIO\\WILDWEST\\MINER04.WAV",
                                         "AUDIO\\WILDWEST\\MINER03.WAV",
                                         "AUDIO\\WILDWEST\\MINER01.WAV",
                                         "AUDIO\\WILDWEST\\MINER05.WAV",
                                         "MINESD01.BMP",
                                         "MINESD03.BMP",
                                         "MINESD01.BMP"};

// Joins the parts in the order given and keeps duplicates, so a level's own assets can stand
// between the shared lists.
std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Built on the first call and kept, so the references the tests loop over stay valid. Negative
// 16.16 positions are written as bit patterns: 0xFD800000 is -0x2800000, which is -640 units,
// while 0x3800000 is +896.
const std::vector<MineLevel>& Levels() {
    static const std::vector<MineLevel> levels = {
        {"LEVEL43",
         "LEVEL43.LEV",
         Cat({kPopupAndBarrel,
              {"minfra.3d0"},
              kMiner,
              {"Boulder.3d0", "AUDIO\\WILDWEST\\BUMP.WAV", "AUDIO\\WILDWEST\\POP.WAV",
               "AUDIO\\WILDWEST\\EXPLO1.WAV", "AUDIO\\WILDWEST\\RASP.WAV"}}),
         90,
         {3, 4, 24, 25, 36, 42},
         {{(i32)0xFD800000u, (i32)0xF2800000u}},
         {"minfra.3d0"}},
        {"LEVEL47",
         "LEVEL47.LEV",
         Cat({kPopupAndBarrel,
              {"minfr3.3d0", "minfr2.3d0", "mincur.3d0"},
              kMiner,
              {"helcar01.3d0", "helcar04.3d0", "helcar03.3d0", "helcar02.3d0", "helcar05.3d0"}}),
         30,
         {3, 4, 23, 24, 36, 42},
         {{(i32)0xF7800000u, (i32)0xFA800000u},
          {0x3800000, (i32)0xF5800000u},
          {(i32)0xF7800000u, (i32)0xFA800000u}},
         {"minfr3.3d0", "minfr2.3d0", "mincur.3d0"}},
    };
    return levels;
}

// Each record tests something different: type 1 becomes object type 3 with a state and a point
// link, type 22 becomes 24 with an edge link, and 0xFF becomes 257, a type the dispatcher frees.
std::vector<PlacementDesc> ThreePlacements() {
    return {Placed(1, 10, -2, 7, LINK_KIND_POINT | 3, 1), Placed(22, 30, 0, 40, LINK_KIND_EDGE | 2),
            Placed(0xFF, 50, 0, 60)};
}

}  // namespace

// Builds the full list of calls expected from LevelStart, compares it in order with what the host
// recorded as frame 0, then checks the lights and objects that the calls left behind.
TEST(mine_level_start_runs_the_wildwest_template_in_order) {
    for (const MineLevel& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        h.SetPlacements(ThreePlacements());
        CHECK_EQ(h.Start(), 0);
        const std::vector<Call> calls = h.CallsInFrame(0);
        std::vector<std::string> want;
        want.push_back("SetAssetDirectory(WILDWEST\\)");
        want.push_back("SetAssetDirectoryB(WILDWEST\\)");
        want.push_back("LoadModel(" + std::string(lc.file) + ",1,0,0)");
        // Tells the two MINESD01.BMP entries apart: the first has no .BMP before it and is a
        // LoadTexture, the last follows two and is a FindMaterial.
        bool texture_before = false;
        for (const std::string& a : lc.loads) {
            // The length test comes first because size() - 4 would wrap round on a shorter name
            // and make substr throw.
            const bool bmp = a.size() > 4 && a.substr(a.size() - 4) == ".BMP";
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (a.rfind("AUDIO", 0) == 0)
                want.push_back("LoadSound(" + a + ",0)");
            else if (bmp && a == "MINESD01.BMP" && texture_before)
                want.push_back("FindMaterial(" + a + "," + std::to_string(h.HandleOf("minesd.3d0")) + ")");
            else if (bmp)
                want.push_back("LoadTexture(" + a + ")");
            else
                want.push_back("LoadModel(" + a + ",0,0,0)");
            // Updated only after the call is chosen; otherwise the first MINESD01.BMP would count
            // itself and be expected as a lookup.
            texture_before = texture_before || bmp;
        }
        for (i32 k = 1; k <= 4; ++k)
            want.push_back("LoadModel(Bonus" + std::to_string(k) + ".3d0,0," + std::to_string(104 + k) +
                           ",0)");
        want.push_back("NewLight()");
        want.push_back("NewLight()");
        // This is the scenery object, made before the placements are fetched.
        want.push_back("NewObject(0)");
        want.push_back("GetPlacements()");
        for (i32 k = 0; k < 3; ++k) want.push_back("NewObject(0)");
        want.push_back("RegisterObjectType(24,4," + std::to_string(h.HandleOf("minesd.3d0")) + ",2,-1," +
                       std::to_string(lc.frames) + ")");
        std::vector<std::string> got;
        // The argument of NewObject is left out of the comparison by giving each such call the
        // same text.
        for (const Call& c : calls) got.push_back(c.name == "NewObject" ? "NewObject(0)" : Token(c));
        // The loop below indexes both lists by k, so their lengths must agree first.
        REQUIRE(got.size() == want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            if (got[k] != want[k]) {
                testlib::Fail(__FILE__, __LINE__,
                              std::string(lc.module) + " call " + std::to_string(k) + ": " + got[k] +
                                  ", expected " + want[k]);
                // One call out of place can put all the later ones out of step, so only the first
                // difference is reported.
                break;
            }
        }
        // Word 2 is the argument that runs from 105 to 108 for the Bonus models; no model may be
        // loaded with 147 or more there.
        for (const Call& c : calls)
            if (c.name == "LoadModel" && Words(c)[2] >= 147)
                testlib::Fail(__FILE__, __LINE__, "coloured item loaded");

        // Form A lights with the 0x6000 ambient.
        REQUIRE(h.Lights().size() == 2);
        CHECK(h.Lights()[0].kind == 1 && h.Lights()[0].red == 0x6000 && h.Lights()[0].blue == 0x6000);
        CHECK(h.Lights()[1].kind == 4 && h.Lights()[1].pos_y == -0x10000 && h.Lights()[1].green == 0x10000);
        // The scenery, then the placements in the base form: type + 2, whole
        // units to 16.16, state from the record, the link.
        CHECK_EQ(h.Object(68)->type, 1);
        // Records follow the order of creation: scenery in 68, then the three placements in 69 to
        // 71.
        const LevelObject* a = h.Object(69);
        CHECK_EQ(a->type, 3);
        // The -2 is shifted as the unsigned 0xFFFE, giving 0xFFFE0000, which avoids shifting a
        // negative number.
        CHECK(a->pos_x == 10 << 16 && a->pos_y == (i32)(0xFFFEu << 16) && a->pos_z == 7 << 16);
        CHECK(a->state == 1 && a->point_to == 3 && a->point_from == 3 && a->status == STATUS_FRESH);
        CHECK(h.Object(70)->type == 24 && h.Object(70)->edge_id == 2);
        CHECK_EQ(h.Object(71)->type, 257);
        CHECK(h.Errors().empty());
    }
}

TEST(mine_level_start_stops_when_objects_run_out) {
    for (const MineLevel& lc : Levels()) {
        // No scenery object: nothing after the lights. Two objects: the scenery
        // and one placement, then no registration.
        for (i32 limit : {0, 2}) {
            Host h;
            OpenOrFail(h, lc.module);
            h.SetPlacements(ThreePlacements());
            h.SetObjectLimit(limit);
            // Running out of objects is not reported as an error: the start still returns 0.
            CHECK_EQ(h.Start(), 0);
            const std::vector<std::string> names = h.CallNames();
            CHECK(h.CallsNamed("RegisterObjectType").empty());
            // The refused call is recorded too. With limit 0 the scenery's call is the only one;
            // with limit 2 the scenery and first placement succeed and the third call is refused,
            // making 3.
            CHECK_EQ(h.CallsNamed("NewObject").size(), (size_t)(limit == 0 ? 1 : 3));
            CHECK_EQ(h.CallsNamed("GetPlacements").size(), (size_t)(limit == 0 ? 0 : 1));
            CHECK_EQ(names.back(), "NewObject");
        }
    }
}

TEST(mine_dispatcher_frees_unlisted_types_and_hands_minus_one_to_the_host) {
    for (const MineLevel& lc : Levels()) {
        Level l(lc.module);
        l.Start();
        // -1, an unlisted type of each kind (0xFF placements, the other mine's
        // own type, a type of the other WildWest levels).
        const i32 other = lc.frames == 90 ? T_TRAIN : T_BOULDER;
        const std::vector<i32> unlisted = {2, 5, 257, other};
        l.host.PutObject(100, -1, 0, 0, 0);
        for (size_t k = 0; k < unlisted.size(); ++k) l.host.PutObject(101 + (i32)k, unlisted[k], 0, 0, 0);
        l.host.Frame();
        const std::vector<Call> calls = l.Calls(1);
        // Objects run in index order, so the -1 in record 100 comes first, followed by one
        // FreeObject for each of the four unlisted types.
        CHECK_EQ(Tokens(calls, {"RunHostObject", "FreeObject"}),
                 "RunHostObject(-1) FreeObject(-1) FreeObject(-1) "
                 "FreeObject(-1) FreeObject(-1)");
        CHECK_EQ(l.Obj(100)->type, -1);
        for (size_t k = 0; k < unlisted.size(); ++k) CHECK_EQ(l.Obj(101 + (i32)k)->type, 0);
        // Every listed type runs its behaviour: more than a bare FreeObject
        // (a half without flight bounds and a lid on the ground burst at once).
        for (i32 t : lc.listed) {
            // A new level for each type keeps the other objects out of the calls, so own[0] really
            // is this type's first call.
            Level m(lc.module);
            m.Start();
            LevelObject* o = m.PutOnEdge(100, t, 100);
            o->param_a = 1;
            o->param_b = 2;
            m.host.Frame();
            const std::vector<Call> own = m.Calls(1);
            // Only the first call matters: an unlisted type is freed straight away, while a listed
            // one may still free itself later in the frame.
            CHECK(!own.empty() && own[0].name != "FreeObject");
            CHECK(m.Clean());
        }
        CHECK(l.Clean());
    }
}

TEST(mine_scenery_draws_the_level_model_then_its_pit_head_frames) {
    for (const MineLevel& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        h.SetPlacements({});
        REQUIRE(h.Start() == 0);
        h.ClearCalls();
        h.Frame();
        // Start ran as frame 0, so the first Frame() is frame 1.
        const std::vector<DrawItem> items = h.DrawItems(1);
        REQUIRE(items.size() == 1 + lc.frame_models.size());
        CHECK_EQ(items[0].model, h.HandleOf(lc.file));
        CHECK_EQ(items[0].draw_flags, (u32)DRAW_LEVEL_MODEL);
        CHECK_EQ(items[0].sort_key, 0u);
        for (size_t k = 0; k < lc.frame_models.size(); ++k) {
            const DrawItem& d = items[1 + k];
            CHECK_EQ(d.model, h.HandleOf(lc.frame_models[k]));
            CHECK(d.pos_x == lc.frame_positions[k].first && d.pos_y == 0 &&
                  d.pos_z == lc.frame_positions[k].second);
            CHECK(d.sort_key == 0x40000100u && d.render_mode == 0 && d.draw_flags == 0);
        }
        CHECK(Only(ObjectCalls(h, 1), "SetMaterial").empty());

        // The n-th draw item missing: the items before it stand, none after.
        // (The host's record grows with every frame: keep the count, not the reference.)
        const size_t count = items.size();
        for (size_t fail = 1; fail <= count; ++fail) {
            h.SetDrawItemFailAt((i32)fail);
            h.Frame();
            // The refused request is counted as a call but leaves no item. In LEVEL47, with 4
            // items, failing the third leaves 2 items and 3 NewDrawItem calls; a fourth call would
            // mean that drawing went on after the failure.
            CHECK_EQ(h.DrawItems(h.FrameNumber()).size(), fail == 1 ? (size_t)0 : fail - 1);
            CHECK_EQ(Only(ObjectCalls(h, h.FrameNumber()), "NewDrawItem").size(),
                     fail == 1 ? (size_t)1 : fail);
        }
        CHECK(h.Errors().empty());
    }
}
