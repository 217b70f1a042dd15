// Levels 10, 11 and 18: LevelStart in order and where it stops, the
// dispatcher tables, and the scenery's texture cycles.
#include <string.h>

#include <map>

#include "fixture.h"

using namespace graveyard;

namespace {

// One string per host call, in call order: the service name, then a colon and the call's first
// string argument when it has one.
typedef std::vector<std::string> Tokens;

// Takes the left list by value, so the shared constants below stay unchanged when they are
// chained. Order matters: the result must read exactly as the calls are made.
Tokens operator+(Tokens a, const Tokens& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives each name the same service prefix, so Loads("LoadModel", {"ghost.3d0"}) yields the single
// token "LoadModel:ghost.3d0".
Tokens Loads(const char* service, std::initializer_list<const char*> names) {
    Tokens t;
    for (const char* n : names) t.push_back(std::string(service) + ":" + n);
    return t;
}
// Takes bare sound names and builds the full path the level passes: Sounds("L18", {"CRYPTOP"})
// becomes "LoadSound:AUDIO\SPOOKY\L18\CRYPTOP.WAV".
Tokens Sounds(const char* dir, std::initializer_list<const char*> names) {
    Tokens t;
    for (const char* n : names)
        t.push_back(std::string("LoadSound:AUDIO\\SPOOKY\\") + dir + "\\" + n + ".WAV");
    return t;
}
// A directory switch is two calls with the same string, so each switch takes up two places in the
// expected list.
Tokens Directory(const char* d) {
    return {std::string("SetAssetDirectory:") + d, std::string("SetAssetDirectoryB:") + d};
}
// The material lookup comes before the loads of its frames. The lookup name is passed separately,
// though in the tables below it equals the first frame's name.
Tokens Texture(const char* material, std::initializer_list<const char*> frames) {
    return Tokens{std::string("FindMaterial:") + material} + Loads("LoadTexture", frames);
}

// Models, then sprites, then sounds, in loading order. The three sprites here are what the test
// with too few objects counts as its LoadSprite calls.
const Tokens kGhost =
    Loads("LoadModel", {"ghost.3d0"}) + Loads("LoadSprite", {"bubpop1.bmp", "bubpop2.bmp", "bubpop3.bmp"}) +
    Sounds("L10L11",
           {"GHOST1", "GHOST2", "GHOST3", "GHOST4", "GHOST5", "GHOST6", "GHOST7", "GHOST8", "GHOSTDIE"});
const Tokens kTree = Loads("LoadModel", {"trevilla.3d0", "trevilra.3d0", "trevil1.3d0", "trevil4.3d0",
                                         "trevil2.3d0", "trevil3.3d0"}) +
                     Sounds("L10L11", {"HTREEHIT", "HTREEDIE"});
const Tokens kCrow = Loads("LoadModel", {"crow01.3d0", "crow02.3d0", "crow03.3d0", "crow04.3d0", "crow05.3d0",
                                         "feath06.3d0"}) +
                     Sounds("L10L11", {"PARHIT", "PARDIES", "PARDIST"});
const Tokens kGravestone = Loads("LoadModel", {"Sidgv1.3d0", "Sidgv2.3d0"});
const Tokens kTombstone = Loads("LoadModel", {"riptom.3d0"});
const Tokens kPumpkin =
    Loads("LoadModel", {"pumkin.3d0", "pumkinh.3d0", "pumkin2.3d0", "pumkin1.3d0", "pumking.3d0"}) +
    Sounds("L10L11", {"PUMPKIN1", "PUMPKIN2", "PUMPKIN3", "PUMPKIN4", "PUMPKINE"});
const Tokens kLightning = Loads("LoadModel", {"forkligt.3d0"}) + Sounds("L10L11", {"LIGHT1", "LIGHT2"});
const Tokens kCryptGate = Loads("LoadModel", {"newgat.3d0"}) + Sounds("L18", {"CRYPTOP"});
const Tokens kPickups = Loads("LoadModel", {"Bonus1.3d0", "Bonus2.3d0", "Bonus3.3d0", "Bonus4.3d0"});
const Tokens kSkull = Loads("LoadModel", {"sklfrt.3d0"});
const Tokens kHeadoff = Texture("HEADOFF1.BMP", {"HEADOFF1.BMP", "HEADOFF2.BMP", "HEADOFF3.BMP"});
const Tokens kDusty = Texture("DUSTY1.BMP", {"DUSTY1.BMP", "DUSTY2.BMP", "DUSTY3.BMP"});
// Two materials, hence two FindMaterial calls. The flicker test finds LAMPTO1 and LAMPTO2 by their
// position among those calls, so swapping them here and in the level would also change its
// indices.
const Tokens kLamps = Texture("LAMPTO1A.BMP", {"LAMPTO1A.BMP", "LAMPTO1B.BMP", "LAMPTO1C.BMP"}) +
                      Texture("LAMPTO2A.BMP", {"LAMPTO2A.BMP", "LAMPTO2B.BMP", "LAMPTO2C.BMP"});
const Tokens kMonkLantern = Texture("MONK1.BMP", {"MONK1.BMP", "MONK2.BMP", "MONK3.BMP"}) +
                            Texture("LANTERN1.BMP", {"LANTERN1.BMP", "LANTERN2.BMP"});
// These calls carry no string, so the tokens are bare names; the start test checks their numbers
// separately.
const Tokens kLights = {"NewLight", "SetLight", "NewLight", "SetLight"};
// Scenery object, placement with one record, lightning controller.
const Tokens kObjects = {"NewObject", "GetPlacements", "NewObject", "NewObject", "SetLevelOption"};

// The expected arguments of one RegisterObjectType call, in argument order. The model is kept as a
// name because its handle is known only after the level has loaded it; the test resolves it with
// HandleOf.
struct Registration {
    i32 type, count;
    const char* model;
    i32 mode, group, frames;
};

// What one level is expected to do at its start. The last field counts the registrations made
// before the first NewObject: none in LEVEL10, one in LEVEL11 and LEVEL18. It has to agree with
// where "RegisterObjectType" stands in the start list.
struct LevelCase {
    const char* module;
    Tokens start;  // the whole of LevelStart with one placement record
    std::vector<Registration> registrations;
    i32 lightning_type;
    bool placed_at_alt;  // P4: the record's second position
    i32 registrations_before_objects;
};

// Built once, on the first call, and then shared by the tests that loop over it. The three lists
// use the same blocks in different orders, so a block moved in one level must not be moved in the
// others.
const std::vector<LevelCase>& Levels() {
    static const std::vector<LevelCase> levels = {
        {"LEVEL10",
         Directory("SPOOKY") + Loads("LoadModel", {"LEVEL10.LEV"}) + kPickups + kSkull + kHeadoff + kDusty +
             kGhost + kTree + kCrow + kGravestone + kPumpkin + kLightning + kLights + kObjects +
             Tokens{"RegisterObjectType", "RegisterObjectType", "ResetHostState"} + Directory("Intaface") +
             Loads("LoadSprite", {"P1.BMP"}),
         {{3, 4, "ghost.3d0", 1, -1, 90}, {5, 3, "pumking.3d0", 2, -1, 90}},
         10,
         true,
         0},
        {"LEVEL11",
         Directory("SPOOKY") + Loads("LoadModel", {"LEVEL11.LEV"}) + kTree + kTombstone + kCrow +
             kGravestone + kPumpkin + kGhost + kLightning + Tokens{"RegisterObjectType"} + kSkull + kPickups +
             kHeadoff + kDusty + kLamps + kLights + kObjects,
         {{6, 4, "pumking.3d0", 2, -1, 30}},
         9,
         false,
         1},
        {"LEVEL18",
         Directory("SPOOKY") + kPickups + kSkull + kGhost + kTree + kCrow + kGravestone + kPumpkin +
             Directory("SPOOKY\\L18") + Loads("LoadModel", {"LEVEL18.LEV"}) + kLightning + kCryptGate +
             Tokens{"RegisterObjectType"} + kLamps + kMonkLantern + kLights + kObjects,
         {{3, 8, "ghost.3d0", 2, 0, 55}},
         7,
         false,
         1},
    };
    return levels;
}

// Turns the calls recorded in frame 0, the level start, into the same form as the expected lists.
// Only the first string of a call is kept; numeric arguments are dropped and need checks of their
// own.
Tokens StartTokens(const Host& h) {
    Tokens t;
    for (const Call& c : h.CallsInFrame(0))
        t.push_back(c.strings.empty() ? c.name : c.name + ":" + c.strings[0]);
    return t;
}

// The main and the second position differ on each axis, so the coordinates of the placed object
// show which of the two the level took.
PlacementDesc OneRecord() {
    PlacementDesc p;
    p.type = 0;  // object type 2
    p.x = 10;
    p.y = -2;
    p.z = 7;
    p.alt_x = 300;
    p.alt_y = 40;
    p.alt_z = -500;
    // Kind bits and index share one word. The start test expects the index back as point_to == 1,
    // without the kind.
    p.link = LINK_KIND_POINT | 1;
    return p;
}

}  // namespace

// Runs each level's start on a fresh host with a route and one placement record, compares the
// whole call list, and then checks the numeric arguments and the created objects that the tokens
// leave out.
TEST(graveyard_level_start_in_order) {
    for (const LevelCase& lc : Levels()) {
        Host h;
        REQUIRE(testlib::LoadLevel(h, lc.module));
        h.SetRoute(testlib::StraightRoute(4, 1000));
        h.SetPlacements({OneRecord()});
        REQUIRE(h.Start() == 0);
        const Tokens got = StartTokens(h);
        // A wrong length is reported without ending the test, so the loop below can still show
        // where the lists part. It stops at the shorter list and never indexes past either end.
        CHECK_EQ(got.size(), lc.start.size());
        for (size_t k = 0; k < got.size() && k < lc.start.size(); ++k) {
            // Only the first difference is reported, because one missing or extra call shifts all
            // the tokens after it. Level name and index are put into both strings so that the
            // failure message tells the place.
            if (got[k] != lc.start[k]) {
                CHECK_EQ(std::string(lc.module) + " #" + std::to_string(k) + " " + got[k],
                         std::string(lc.module) + " #" + std::to_string(k) + " " + lc.start[k]);
                break;
            }
        }
        // The level file as kind 1; pick-ups and the skull under their ids.
        for (const Call& c : h.CallsNamed("LoadModel"))
            if (c.strings[0].find(".LEV") != std::string::npos) CHECK(Words(c) == Args({-1, 1, 0, 0}));
        CHECK_EQ(h.FixedModels().at(147), "sklfrt.3d0");
        CHECK_EQ(h.FixedModels().at(108), "Bonus4.3d0");
        // Form B lights with the Spooky table.
        const std::vector<Call> lights = h.CallsNamed("SetLight");
        // Required rather than checked, since the next two lines index both entries.
        REQUIRE(lights.size() == 2u);
        CHECK(Words(lights[0]) == Args({-1, 1, 0, 0, 0, 0x808080, 0}));
        CHECK(Words(lights[1]) == Args({-1, 4, 0, (i32)0xFFFF0001u, 0, 0x848484, 0}));
        const std::vector<Call> regs = h.CallsNamed("RegisterObjectType");
        REQUIRE(regs.size() == lc.registrations.size());
        for (size_t k = 0; k < regs.size(); ++k) {
            const Registration& r = lc.registrations[k];
            // Handles depend on the loading order and differ between levels, so the expected one
            // is looked up by model name in this host.
            CHECK(Words(regs[k]) == Args({r.type, r.count, h.HandleOf(r.model), r.mode, r.group, r.frames}));
        }
        CHECK(Words(h.CallsNamed("SetLevelOption")[0]) == Args({8}));
        // The placed object, then the controller: type, status 0x80000000, timer 0.
        const LevelObject* placed = h.Object(69);
        CHECK_EQ(placed->type, 2);
        CHECK_EQ(placed->pos_x, (lc.placed_at_alt ? 300 : 10) * U);
        CHECK_EQ(placed->pos_z, (lc.placed_at_alt ? -500 : 7) * U);
        CHECK_EQ(placed->point_to, 1);
        const LevelObject* controller = h.Object(70);
        CHECK_EQ(controller->type, lc.lightning_type);
        CHECK_EQ(controller->status, 0x80000000u);
        CHECK_EQ(controller->timer, 0);
        CHECK(!h.Failed());
    }
}

// The host grants a limited number of objects and then refuses. The start must end at the refused
// request, still return 0 and keep the objects it already has.
TEST(graveyard_level_start_stops_when_objects_run_out) {
    for (const LevelCase& lc : Levels()) {
        // 2 grants: the scenery object and the placed one; the controller gets none.
        for (i32 limit : {1, 2}) {
            Host h;
            REQUIRE(testlib::LoadLevel(h, lc.module));
            h.SetRoute(testlib::StraightRoute(4, 1000));
            h.SetPlacements({OneRecord()});
            h.SetObjectLimit(limit);
            CHECK_EQ(h.Start(), 0);
            const Tokens got = StartTokens(h);
            // Nothing may follow the refused request. With limit 1 that is the request for the
            // placed object, with limit 2 the one for the controller.
            CHECK_EQ(got.back(), "NewObject");
            // Refused requests are recorded too, hence one call more than was granted: 2 calls for
            // limit 1, 3 for limit 2.
            CHECK_EQ(h.CallCount("NewObject"), limit + 1);
            CHECK_EQ(h.CallCount("SetLevelOption"), 0);
            // Registrations that come before the pick-ups (level 11) are made; the others not.
            CHECK_EQ(h.CallCount("RegisterObjectType"), lc.registrations_before_objects);
            CHECK_EQ(h.CallCount("ResetHostState"), 0);
            CHECK_EQ(h.CallCount("LoadSprite"), 3);  // the ghost's pops only, no "P1.BMP"
            // Slot 68 holds the scenery object, type 1, which was granted first and stays in place
            // when a later request fails.
            CHECK_EQ(h.Object(68)->type, 1);
        }
    }
}

// LEVEL18 loads its level file after five asset loaders and gives up with 1 when that load fails,
// so the assets before it are present and all later steps are absent.
TEST(graveyard_level18_stops_with_1_without_its_level_file) {
    Host h;
    REQUIRE(testlib::LoadLevel(h, "LEVEL18"));
    h.SetLoadFails("LEVEL18.LEV");
    CHECK_EQ(h.Start(), 1);
    const Tokens got = StartTokens(h);
    CHECK_EQ(got.back(), "LoadModel:LEVEL18.LEV");
    // The five loaders before it have their assets; nothing after it happened.
    CHECK(h.HandleOf("pumking.3d0") > 0);
    CHECK(h.HandleOf("AUDIO\\SPOOKY\\L10L11\\GHOSTDIE.WAV") > 0);
    // Handle 0 means the model was not loaded; the lightning comes after the level file in this
    // level.
    CHECK_EQ(h.HandleOf("forkligt.3d0"), 0);
    // The ghost was loaded before the switch to "SPOOKY\L18", so it keeps the first directory.
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("ghost.3d0")), "SPOOKY");
    CHECK_EQ(h.CallCount("NewObject"), 0);
    CHECK_EQ(h.CallCount("NewLight"), 0);

    // Levels 10 and 11 go on without theirs.
    for (const char* level : {"LEVEL10", "LEVEL11"}) {
        Host g;
        REQUIRE(testlib::LoadLevel(g, level));
        g.SetLoadFails(std::string(level) + ".LEV");
        CHECK_EQ(g.Start(), 0);
        // SetLevelOption comes after the third NewObject, so this one call shows that the start
        // got past the controller despite the failed load.
        CHECK_EQ(g.CallCount("SetLevelOption"), 1);
    }
}

// An asset belongs to the directory that was current when it was loaded. LEVEL18 switches in the
// middle of its start, LEVEL10 only at the end, so moving a load across a switch changes where its
// file is looked for.
TEST(graveyard_level_asset_directories) {
    Host h;
    REQUIRE(testlib::LoadLevel(h, "LEVEL18"));
    REQUIRE(h.Start() == 0);
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("pumking.3d0")), "SPOOKY");
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("LEVEL18.LEV")), "SPOOKY\\L18");
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("newgat.3d0")), "SPOOKY\\L18");
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("LAMPTO1A.BMP")), "SPOOKY\\L18");
    Host g;
    REQUIRE(testlib::LoadLevel(g, "LEVEL10"));
    REQUIRE(g.Start() == 0);
    CHECK_EQ(g.AssetDirectoryOf(g.HandleOf("forkligt.3d0")), "SPOOKY");
    CHECK_EQ(g.AssetDirectoryOf(g.HandleOf("P1.BMP")), "Intaface");
    // LEVEL10 sets the second directory twice, "SPOOKY" first, so the last call is the one that
    // counts once the start is over.
    CHECK_EQ(g.CallsNamed("SetAssetDirectoryB").back().strings[0], "Intaface");
}

// Each listed type runs its behaviour: its first frame draws its model (the
// lightning draws nothing at first but initialises). -1 goes to the host and
// an unlisted type is left alone.
TEST(graveyard_dispatch_tables) {
    struct Row {
        i32 type;
        const char* model;  // first draw; null: the lightning
    };
    // The same number means different things in each level: type 4 is the crow in LEVEL10 and
    // LEVEL18 but the gravestone in LEVEL11, and the lightning is 10, 9 and 7. An object type is
    // therefore meaningful only together with its level.
    const std::map<std::string, std::vector<Row>> tables = {
        {"LEVEL10",
         {{2, "Sidgv1.3d0"},
          {3, "ghost.3d0"},
          {4, "crow03.3d0"},
          {5, "pumkin.3d0"},
          {6, "trevil1.3d0"},
          {10, 0}}},
        {"LEVEL11",
         {{2, "trevil1.3d0"},
          {3, "riptom.3d0"},
          {4, "Sidgv1.3d0"},
          {5, "crow03.3d0"},
          {6, "pumkin.3d0"},
          {7, "ghost.3d0"},
          {9, 0}}},
        {"LEVEL18",
         {{2, "Sidgv1.3d0"},
          {3, "ghost.3d0"},
          {4, "crow03.3d0"},
          {5, "pumkin.3d0"},
          {6, "trevil1.3d0"},
          {7, 0},
          {8, "newgat.3d0"}}},
    };
    for (const auto& level : tables) {
        for (const Row& row : level.second) {
            // A new host for each row, so the first draw item of frame 1 can only come from the
            // object under test.
            Host h;
            StartBare(h, level.first.c_str());
            // The gravestone's first look; a perch time for the crow.
            h.QueueRandom({row.model && std::string(row.model) == "Sidgv1.3d0" ? 0 : 100});
            LevelObject* o = PutOnEdge(h, kObject, row.type, 0, 1000, 0);
            h.Frame();
            if (row.model) {
                REQUIRE(!h.DrawItems(1).empty());
                CHECK_EQ(h.DrawItems(1)[0].model, h.HandleOf(row.model));
            } else {
                CHECK(h.DrawItems(1).empty());
                // With nothing drawn, the timer and the box height set by the initialisation are
                // the sign that the lightning behaviour ran.
                CHECK_EQ(o->timer, 59);
                CHECK_EQ(o->extent_y, 2000);
            }
            CHECK(!h.Failed());
        }
        Host h;
        StartBare(h, level.first.c_str());
        LevelObject* host_object = h.PutObject(kObject, -1, 0, 0, 0);
        // Type 11 is in none of the three tables. The copy taken next lets the test compare the
        // whole record afterwards.
        LevelObject* unknown = h.PutObject(kObject + 1, 11, 5, 6, 7);
        const LevelObject before = *unknown;
        h.Frame();
        const std::vector<Call> calls = ObjectCalls(h, 1);
        // Exactly one call for two objects: the host call for type -1, with nothing made on behalf
        // of the unknown type.
        REQUIRE(calls.size() == 1u);
        CHECK_EQ(calls[0].name, "RunHostObject");
        CHECK_EQ(calls[0].text, "r100");
        CHECK(memcmp(&before, unknown, sizeof before) == 0);
        CHECK_EQ(host_object->type, -1);
    }
}

// Texture shown for a material in a frame (the SetMaterial call's texture).
i32 ShownTexture(const Host& h, u32 frame, i32 material) {
    for (const Call& c : ObjectCalls(h, frame))
        if (c.name == "SetMaterial" && (i32)c.args[1] == material) return (i32)c.args[3];
    return 0;
}

// HEADOFF and DUSTY from their values at load (waits 90 and 45), through a
// cycle, a new pause and a second level start that continues where it stood.
TEST(graveyard_level10_scenery_cycles) {
    Host h;
    REQUIRE(testlib::LoadLevel(h, "LEVEL10"));
    REQUIRE(h.Start() == 0);
    // LEVEL10 looks up HEADOFF before DUSTY, so the results are taken by call order.
    const i32 headoff = h.CallsNamed("FindMaterial")[0].result;
    const i32 dusty = h.CallsNamed("FindMaterial")[1].result;
    const i32 h1 = h.HandleOf("HEADOFF1.BMP"), h2 = h.HandleOf("HEADOFF2.BMP"),
              h3 = h.HandleOf("HEADOFF3.BMP");
    const i32 d1 = h.HandleOf("DUSTY1.BMP"), d2 = h.HandleOf("DUSTY2.BMP");
    // Takes the lightning controller out of play, so the random values queued below go to the
    // texture cycles.
    h.Object(kController)->type = 0;
    std::vector<i32> shown, dust;
    // HEADOFF step n falls on frame 90 + n and DUSTY step n on frame 45 + n. The queued values
    // must be in place just before the frames that ask for them: 45 + 20 = 65 and 90 + 17 = 107.
    for (i32 f = 1; f <= 107; ++f) {
        if (f == 65) h.QueueRandom({40});    // the DUSTY pause after its 20 steps: (40 >> 3) + 2 = 7
        if (f == 107) h.QueueRandom({100});  // the HEADOFF pause: (100 >> 2) + 32 = 57
        h.Frame();
        shown.push_back(ShownTexture(h, (u32)f, headoff));
        dust.push_back(ShownTexture(h, (u32)f, dusty));
        // The level model before the textures, every frame.
        CHECK_EQ(ObjectCalls(h, (u32)f)[0].name, "NewDrawItem");
    }
    // The vectors start at frame 1, so frame f is at index f - 1: shown[93] is frame 94, which is
    // HEADOFF step 94 - 90 = 4.
    for (i32 f = 1; f <= 93; ++f) CHECK_EQ(shown[(size_t)f - 1], h1);  // 90 waiting, steps 1 to 3
    CHECK_EQ(shown[93], h2);                                           // step 4
    CHECK_EQ(shown[98], h3);                                           // step 9
    CHECK_EQ(shown[102], h2);                                          // step 13
    CHECK_EQ(shown[105], h1);                                          // step 16
    CHECK_EQ(shown[106], h1);                                          // step 17 = 0, a new pause
    CHECK_EQ(dust[44], d1);                                            // frame 45, still waiting
    CHECK_EQ(dust[47], d1);                                            // frame 48: step 3
    CHECK_EQ(dust[48], d2);                                            // frame 49: step 4
    CHECK_EQ(dust[63], d1);  // frame 64: step 19, the first frame again

    // Without a draw item nothing steps.
    h.SetDrawItemFailAt(1);
    h.Frame();
    // Both materials are set in each of the 107 frames, even while a cycle waits. The count has
    // not grown, so the 108th frame set neither.
    CHECK_EQ(h.CallCount("SetMaterial"), 2 * 107);
    h.SetDrawItemFailAt(0);

    // A second start keeps the counters: the pause of 57 runs on (the frame
    // without a draw item did not count), no 90-frame wait.
    h.Object(kScenery)->type = 0;
    REQUIRE(h.Start() == 0);
    h.Object(kController)->type = 0;
    // The first start made lookups 0 and 1, so index 2 is HEADOFF again.
    const i32 headoff2 = h.CallsNamed("FindMaterial")[2].result;
    const i32 again1 = h.HandleOf("HEADOFF1.BMP"), again2 = h.HandleOf("HEADOFF2.BMP");
    // The second start loads the textures anew. The new handles must be the ones shown from here
    // on, even though the counters carry over.
    CHECK(again1 != h1);
    // 57 frames of pause and one more: frame last - 1 ends the pause and frame last is step 1.
    // Three further frames reach step 4, where the second texture appears.
    for (i32 k = 0; k < 58; ++k) h.Frame();
    const u32 last = h.FrameNumber();
    CHECK_EQ(ShownTexture(h, last - 1, headoff2), again1);  // the last frame of the pause
    CHECK_EQ(ShownTexture(h, last, headoff2), again1);      // step 1
    h.Frame();
    h.Frame();
    h.Frame();
    CHECK_EQ(ShownTexture(h, h.FrameNumber(), headoff2), again2);  // step 4
}

// LAMPTO1 steps on the second scenery frame, LAMPTO2 on the third (waits 1
// and 2 at load); the textures come before the level model.
TEST(graveyard_level11_and_18_lamp_flicker) {
    for (const char* level : {"LEVEL11", "LEVEL18"}) {
        Host h;
        REQUIRE(testlib::LoadLevel(h, level));
        REQUIRE(h.Start() == 0);
        h.Object(kController)->type = 0;
        const std::vector<Call> materials = h.CallsNamed("FindMaterial");
        // LEVEL11 looks up HEADOFF and DUSTY before the lamps, while in LEVEL18 the lamps come
        // first.
        const size_t first_lamp = std::string(level) == "LEVEL11" ? 2 : 0;
        const i32 lamp1 = materials[first_lamp].result, lamp2 = materials[first_lamp + 1].result;
        const i32 a1 = h.HandleOf("LAMPTO1A.BMP"), b1 = h.HandleOf("LAMPTO1B.BMP"),
                  c1 = h.HandleOf("LAMPTO1C.BMP");
        const i32 a2 = h.HandleOf("LAMPTO2A.BMP"), b2 = h.HandleOf("LAMPTO2B.BMP");
        std::vector<i32> one, two;
        for (i32 f = 1; f <= 6; ++f) {
            // LAMPTO1 waits in frame 1 and steps in frames 2 to 5, so it asks for its new wait in
            // frame 5. The value 2 gives 3 frames, which keeps texture A on screen in frame 6.
            if (f == 5) h.QueueRandom({2});  // LAMPTO1's new wait after its fourth frame: (2 & 3) + 1
            h.Frame();
            one.push_back(ShownTexture(h, (u32)f, lamp1));
            two.push_back(ShownTexture(h, (u32)f, lamp2));
            // The draw item is the last call here, the reverse of LEVEL10, where it is the first.
            CHECK_EQ(ObjectCalls(h, (u32)f).back().name, "NewDrawItem");
        }
        CHECK(one == std::vector<i32>({a1, b1, c1, b1, a1, a1}));
        CHECK(two == std::vector<i32>({a2, a2, b2, h.HandleOf("LAMPTO2C.BMP"), b2, a2}));
    }
}

TEST(graveyard_level18_monk_and_lantern) {
    Host h;
    REQUIRE(testlib::LoadLevel(h, "LEVEL18"));
    REQUIRE(h.Start() == 0);
    h.Object(kController)->type = 0;
    // In LEVEL18 the two lamps take lookups 0 and 1, so the monk and the lantern are 2 and 3.
    const i32 monk = h.CallsNamed("FindMaterial")[2].result, lantern = h.CallsNamed("FindMaterial")[3].result;
    std::vector<i32> m, l;
    for (i32 f = 1; f <= 5; ++f) {
        h.Frame();
        m.push_back(ShownTexture(h, (u32)f, monk));
        l.push_back(ShownTexture(h, (u32)f, lantern));
    }
    const i32 m1 = h.HandleOf("MONK1.BMP"), m2 = h.HandleOf("MONK2.BMP"), m3 = h.HandleOf("MONK3.BMP");
    const i32 l1 = h.HandleOf("LANTERN1.BMP"), l2 = h.HandleOf("LANTERN2.BMP");
    // The monk steps each frame, forward and back over three textures, and repeats after 4 frames.
    // The lantern holds each of its two textures for two frames, which gives the same period.
    CHECK(m == std::vector<i32>({m1, m2, m3, m2, m1}));
    CHECK(l == std::vector<i32>({l1, l1, l2, l2, l1}));
    // Without a draw item the textures still step (they come first).
    h.SetDrawItemFailAt(1);
    h.Frame();
    // Frame 6 is one past the 4-frame repeat that began again in frame 5, so the monk shows its
    // second texture.
    CHECK_EQ(ShownTexture(h, 6, monk), m2);
}
