// The haunted-house levels: their starts, placement, dispatchers and scenery.
#include <algorithm>

#include "fixture.h"

using namespace house;

namespace {

// Checks how levels 12, 13 and 14 start and run by comparing the host's recorded calls, as text,
// with expected sequences. The small builders return pieces of such a sequence, and the start
// tests join them in load order, so a builder's element order is part of what is tested. Handles
// are looked up in the level after its start and printed into the expected text. Later tests place
// records, step a frame and look at the calls, records and draw items it left.
typedef std::vector<std::string> Seq;

void Add(Seq* s, const Seq& more) { s->insert(s->end(), more.begin(), more.end()); }
// Fits models whose third argument is 0; the ones loaded under a fixed number, such as the skull
// under 147, are spelled out by hand. `flags` is printed as a signed decimal.
std::string Model(const std::string& name, i32 flags = 0) {
    return "LoadModel(" + name + ",0,0," + Dec(flags) + ")";
}
std::string Sound(const std::string& path) { return "LoadSound(" + path + ",0)"; }
// Both calls are expected at each switch, in this order and with the same directory. Case and
// backslashes count, since the text is compared as it stands.
Seq Directory(const std::string& d) {
    return {"SetAssetDirectory(" + d + ")", "SetAssetDirectoryB(" + d + ")"};
}

Seq GhostLoads() {
    Seq s = {Model("ghost.3d0", 1), "LoadSprite(bubpop1.bmp,0,0)", "LoadSprite(bubpop2.bmp,0,0)",
             "LoadSprite(bubpop3.bmp,0,0)"};
    for (int k = 1; k <= 8; ++k) s.push_back(Sound("AUDIO\\SPOOKY\\L10L11\\GHOST" + Dec(k) + ".WAV"));
    s.push_back(Sound("AUDIO\\SPOOKY\\L10L11\\GHOSTDIE.WAV"));
    return s;
}
Seq ClockLoads() {
    Seq s = {Model("gfcltw.3d0")};
    // The kind is the outer loop: GFTICK0 to GFTICK3 come first, then GFTOCK0 to GFTOCK3, not
    // alternating pairs.
    for (const char* kind : {"TICK", "TOCK"})
        for (int k = 0; k < 4; ++k)
            s.push_back(Sound(std::string("AUDIO\\SPOOKY\\L10L11\\GF") + kind + Dec(k) + ".WAV"));
    Add(&s, {Sound("AUDIO\\SPOOKY\\L10L11\\GFCHIME0.WAV"), Sound("AUDIO\\SPOOKY\\L10L11\\GFCHIME1.WAV"),
             Sound("AUDIO\\SPOOKY\\L10L11\\GFEXPLO.WAV")});
    return s;
}
Seq FireLoads() {
    return {Model("grfire01.3d0"), Model("grfire02.3d0"), Model("grfire03.3d0"), Model("grfire04.3d0")};
}
Seq KnightLoads() {
    // As a signed value this is -2147483648, and that is how it appears in the expected LoadModel
    // text.
    const i32 f = (i32)0x80000000u;
    return {Model("KNIGHT1.3d0", f), Model("KNIGHT2.3d0", f), Model("KNIGHT3.3d0", f),
            Sound("AUDIO\\SPOOKY\\L10L11\\KNEXPLO.WAV")};
}
Seq ChandelierLoads() {
    return {Model("chande.3d0"), "LoadTexture(chande02.bmp)", "LoadTexture(chande01.bmp)",
            "LoadModel(sklfrt.3d0,0,147,0)"};
}
Seq PortraitLoads() {
    Seq s;
    // Grouped by portrait number: port1bl, port1f, port1l, port1r, then port2bl and so on, 12
    // models in all.
    for (int n = 1; n <= 3; ++n)
        for (const char* v : {"bl", "f", "l", "r"}) s.push_back(Model("port" + Dec(n) + v + ".3d0"));
    return s;
}
Seq TudorLoads() {
    return {Model("tudor.3d0"), Model("tudor3.3d0"), Sound("AUDIO\\SPOOKY\\L10L11\\TUDORDIE.WAV")};
}
Seq SpiderLoads() {
    Seq s;
    for (int k = 0; k < 6; ++k) s.push_back(Model("babyspi" + Dec(k) + ".3d0"));
    for (const char* n : {"HISS", "SQUISH", "SPIDDIE"})
        s.push_back(Sound(std::string("AUDIO\\Spooky\\L14L15\\") + n + ".WAV"));
    return s;
}
Seq Pickups() {
    Seq s;
    // The fixed numbers run from 105 for Bonus1 to 108 for Bonus4.
    for (int k = 1; k <= 4; ++k) s.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
    return s;
}
// Used for levels 12 and 13. Level 14's start expects two NewLight calls with no SetLight between
// them, so it does not share this list.
Seq LightsB() {
    return {"NewLight()", "SetLight(-1,1,0,0,0,8421504,0)", "NewLight()",
            "SetLight(-1,4,0,-65535,0,8684676,0)"};
}

// `tudor` selects level 12: it adds the Tudor lady's loads and also decides which block comes
// first. The sequence stops before the type registrations, which need handles from a started level
// and are appended by the caller.
Seq HouseStart(const std::string& level_file, bool tudor) {
    Seq s = Directory("SPOOKY");
    s.push_back("LoadModel(" + level_file + ",1,0,0)");
    // Loader output and pick-ups are collected apart from `s` because the two levels differ in the
    // order of these blocks.
    Seq loads = GhostLoads();
    Add(&loads, ClockLoads());
    Add(&loads, FireLoads());
    Add(&loads, KnightLoads());
    Add(&loads, ChandelierLoads());
    Add(&loads, PortraitLoads());
    if (tudor) Add(&loads, TudorLoads());
    Seq items = Pickups();
    items.push_back("LoadModel(sklfrt.3d0,0,147,0)");
    // Level 12 runs its loaders before the pick-ups, level 13 after them.
    Add(&s, tudor ? loads : items);
    Add(&s, tudor ? items : loads);
    s.push_back("ResetHostState()");
    Add(&s, LightsB());
    // The first NewObject is the scenery object; the two after GetPlacements are one for each
    // placement the start test sets. A test with another number of placements needs a different
    // tail here.
    Add(&s, {"NewObject()", "GetPlacements()", "NewObject()", "NewObject()"});
    return s;
}

// Call it only after the level has started, because the model's handle is part of the text.
std::string Registration(const Level& l, i32 type, i32 count, const std::string& model, i32 mode, i32 group,
                         i32 frames) {
    return "RegisterObjectType(" + Dec(type) + "," + Dec(count) + "," + Dec(l.Handle(model)) + "," +
           Dec(mode) + "," + Dec(group) + "," + Dec(frames) + ")";
}

using testlib::CheckSequence;

PlacementDesc Placed(u16 type, i16 param) {
    PlacementDesc p;
    p.type = type;
    p.param = param;
    p.link = 0x4000;  // route point 0
    return p;
}

}  // namespace

TEST(house_level_starts_in_order) {
    for (bool twelve : {true, false}) {
        Level level(twelve ? "LEVEL12" : "LEVEL13");
        // Two placements, to match the two NewObject calls at the end of HouseStart.
        level.host.SetPlacements({Placed(0, 0), Placed(3, 0)});
        CHECK_EQ(level.host.Start(), 0);
        Seq want = HouseStart(twelve ? "LEVEL12.LEV" : "LEVEL13.LEV", twelve);
        want.push_back(Registration(level, 3, 6, "ghost.3d0", 2, -1, 15));
        want.push_back(Registration(level, 4, 4, "gfcltw.3d0", 2, -1, 15));
        if (twelve) want.push_back(Registration(level, 9, 2, "tudor.3d0", 2, -1, 15));
        CheckSequence(Tokens(level.host, 0), want);
        // The chandelier's skull item and the level's own: twice under 147.
        CHECK_EQ(level.host.FixedModels().at(147), "sklfrt.3d0");
        CHECK(level.Clean());
    }
}

TEST(level14_start_switches_directories) {
    Level level("LEVEL14");
    level.host.SetPlacements({Placed(2, 0)});
    CHECK_EQ(level.host.Start(), 0);
    Seq want = Directory("Spooky\\L14L15");
    want.push_back("LoadModel(level14.lev,1,0,0)");
    // The level file comes from its own directory, the chandelier and ghost from the shared one,
    // and the spiders from the level's own again. Each switch must stand before the loads it
    // serves.
    Add(&want, Directory("Spooky"));
    Add(&want, ChandelierLoads());
    Add(&want, GhostLoads());
    Add(&want, Directory("Spooky\\L14L15"));
    Add(&want, SpiderLoads());
    Add(&want, Pickups());  // no skull item of its own
    want.push_back("FindMaterial(CURTSCLO.BMP," + Dec(level.Handle("level14.lev")) + ")");
    for (const char* t : {"CURTSCLO", "CURTSGR1", "CURTSGR2", "CURTSGR3", "CURTSGR4", "CURTSLO1", "CURTSLO2",
                          "CURTSLO3", "CURTSLO4"})
        want.push_back(std::string("LoadTexture(") + t + ".BMP)");
    Add(&want, {"NewLight()", "NewLight()", "NewObject()", "GetPlacements()", "NewObject()"});
    want.push_back(Registration(level, 3, 6, "ghost.3d0", 1, 0, 10));
    want.push_back(Registration(level, 4, 6, "babyspi0.3d0", 1, 1, 100));
    CheckSequence(Tokens(level.host, 0), want);
    // The order of calls alone does not show where a file was taken from, so one model from each
    // side of the last switch is checked.
    CHECK_EQ(level.host.AssetDirectoryOf(level.Handle("ghost.3d0")), "Spooky");
    CHECK_EQ(level.host.AssetDirectoryOf(level.Handle("babyspi5.3d0")), "Spooky\\L14L15");
    // Form A lights with the 0x6000 table.
    REQUIRE(level.host.Lights().size() == 2);
    CHECK_EQ(level.host.Lights()[0].red, 0x6000);
    CHECK_EQ(level.host.Lights()[1].pos_y, -0x10000);
}

TEST(starts_stop_when_objects_run_out) {
    // The scenery object and the first placement only: no registrations follow.
    for (const char* module : {"LEVEL12", "LEVEL13", "LEVEL14"}) {
        Level level(module);
        level.host.SetObjectLimit(2);
        level.host.SetPlacements({Placed(0, 0), Placed(0, 0), Placed(0, 0)});
        CHECK_EQ(level.host.Start(), 0);
        // With a limit of 2, the scenery object and the first placement succeed and the third call
        // fails. The third placement is never tried, hence 3 calls and not 4, and the start still
        // returns 0.
        CHECK_EQ(level.host.CallsNamed("NewObject").size(), 3u);
        CHECK(level.host.CallsNamed("RegisterObjectType").empty());
        CHECK_EQ(level.host.CallNames().back(), "NewObject");
    }
}

TEST(house_placement_takes_the_param_as_tag) {
    // P5: extents 50, targetable, status = 0x80000000 | param's low 16 bits,
    // state untouched; a 0xFF record is skipped and its record handed out again.
    for (const char* module : {"LEVEL12", "LEVEL13"}) {
        Level level(module);
        // The three placements use only records 69 and 70: the middle one is skipped, so the last
        // one takes 70 and 71 stays empty. Its param of -1 has the low 16 bits 0xFFFF, which gives
        // the status 0x8000FFFF.
        level.Start({Placed(0, 3), Placed(0xFF, 1), Placed(0, -1)});
        const LevelObject* a = level.Obj(69);
        CHECK_EQ(a->type, 2);
        CHECK_EQ(a->status, 0x80000003u);
        CHECK_EQ(a->state, 0);
        CHECK_EQ(a->extent_x, 50);
        CHECK_EQ(a->extent_y, 50);
        CHECK_EQ(a->extent_z, 50);
        CHECK_EQ(a->targetable, 1);
        const LevelObject* b = level.Obj(70);  // the 0xFF record's, typed by the next record
        CHECK_EQ(b->type, 2);
        CHECK_EQ(b->status, 0x8000FFFFu);  // no player bits, no flags beyond the first update
        CHECK_EQ(level.Obj(71)->type, 0);
    }
    // Level 14 places in the base form.
    Level level("LEVEL14");
    level.Start({Placed(0, 3)});
    CHECK_EQ(level.Obj(69)->status, STATUS_FRESH);
    // Here the param lands in the state, and the status keeps its fresh value; levels 12 and 13 do
    // the reverse.
    CHECK_EQ(level.Obj(69)->state, 3);
}

TEST(dispatchers_run_their_types) {
    // One record of each type from 2 to 11 beside the scenery object, and one
    // of the host's own (-1): which run a behaviour (calls for the record),
    // which are left untouched, which level 14 frees.
    struct Case {
        const char* module;
        std::vector<i32> run;
    };
    const Case cases[] = {
        {"LEVEL12", {1, 2, 3, 4, 5, 6, 8, 9}},
        {"LEVEL13", {1, 2, 3, 4, 5, 6, 7}},
        {"LEVEL14", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        const bool frees = strcmp(c.module, "LEVEL14") == 0;
        std::vector<LevelObject> before;
        // Copies are taken before the step, to show later that a record was left alone. Type 2 is
        // at index 0, so type t is at t - 2.
        for (i32 type = 2; type <= 11; ++type) before.push_back(*level.PutOnEdge(kObj + type, type, 100));
        level.host.PutObject(kObj + 20, -1, 0, 0, 0);
        level.host.Script("RunHostObject", {5});
        const u32 f = level.Step();
        for (i32 type = 1; type <= 11; ++type) {
            // Type 1 is the scenery object the start has already made; the others sit where the
            // loop above put them.
            const i32 r = type == 1 ? kFirstLevelRecord : kObj + type;
            const bool runs = std::find(c.run.begin(), c.run.end(), type) != c.run.end();
            const Seq calls = level.CallsOf(f, r);
            if (runs) {
                CHECK(!calls.empty());
            } else if (frees) {
                CHECK_EQ(Joined(calls), "FreeObject(-1)");
                CHECK_EQ(level.Obj(r)->type, 0);
            } else {
                // Level 12's type 7 returns 0 at once; unlisted types return 1: both untouched.
                CHECK(calls.empty());
                // Type 1 has no copy, and index -1 would be out of bounds. It does not get here
                // because each case lists type 1 among the types that run.
                CHECK(memcmp(level.Obj(r), &before[type - 2], sizeof(LevelObject)) == 0);
            }
            if (testlib::CurrentFailed()) {
                printf("    (%s type %d)\n", c.module, type);
                return;
            }
        }
        CHECK_EQ(Joined(level.CallsOf(f, kObj + 20)), "RunHostObject(-1)");
        CHECK_EQ(level.Obj(kObj + 20)->type, -1);
        CHECK(level.Clean());
    }
}

TEST(house_scenery_draws_the_level_model) {
    // Level 12 draws it plain, level 13 with render mode 4; neither sets a texture.
    for (bool twelve : {true, false}) {
        Level level(twelve ? "LEVEL12" : "LEVEL13");
        // Fields the level does not write keep the fill pattern, so the test can tell "not set"
        // from "set to 0".
        level.host.SetSentinelFill(true);
        level.Start();
        const u32 f = level.Step();
        REQUIRE(level.host.DrawItems(f).size() == 1);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle(twelve ? "LEVEL12.LEV" : "LEVEL13.LEV"));
        CHECK_EQ(d.draw_flags, DRAW_LEVEL_MODEL);
        // Level 12 leaves the render mode alone, so it reads as 0xA5A5, which is -23131 in 16
        // signed bits.
        CHECK_EQ(d.render_mode, twelve ? (i16)(u16)0xA5A5 : 4);
        CHECK_EQ(d.scale_x, (i32)0xA5A5A5A5);
        CHECK(level.host.CallsNamed("SetMaterial").empty());
    }
}

TEST(level14_curtain_cycles_over_201_frames) {
    Level level("LEVEL14");
    level.Start();
    // Each entry lasts two counts: 0 and 1 show CURTSLO1, and 6 to 9 show CURTSLO4 because it
    // stands twice in the middle. Count 15 is the last before the plain CURTSCLO returns.
    const std::string lo[8] = {"CURTSLO1", "CURTSLO2", "CURTSLO3", "CURTSLO4",
                               "CURTSLO4", "CURTSLO3", "CURTSLO2", "CURTSLO1"};
    const std::string gr[4] = {"CURTSGR1", "CURTSGR2", "CURTSGR3", "CURTSGR4"};
    auto expected = [&](u32 c) {
        const i64 material = level.Handle("CURTSCLO.BMP") - 1;  // FindMaterial came right before
        std::string t = "CURTSCLO";
        if (c < 16) t = lo[(c >> 1) & 7];
        // Count 88 gives (88 >> 1) & 3 = 0, so the run starts at CURTSGR1; 95 gives 3, CURTSGR4.
        // Moving the range by a number that is not a multiple of 8 would start it on another
        // picture or halfway through one.
        if (c >= 88 && c <= 95) t = gr[(c >> 1) & 3];
        return "SetMaterial(" + Dec(level.Handle("level14.lev")) + "," + Dec(material) + ",16316664," +
               Dec(level.Handle(t + ".BMP")) + ")";
    };
    // Two whole cycles; in one frame the host has no draw item, and the count
    // waits for it.
    u32 count = 0;
    // The extra frame makes up for the starved one: 403 frames advance the count 402 times,
    // exactly two cycles.
    for (u32 frame = 1; frame <= 2 * 201 + 1; ++frame) {
        const bool starved = frame == 50;
        level.host.SetDrawItemCap(starved ? 0 : -1);
        const u32 f = level.Step();
        const Seq got = Tokens(level.host, f, {"SetMaterial"}, kFirstLevelRecord);
        // This holds in the starved frame too: the material is still set once, with count 49, and
        // frame 51 sets it with 49 again.
        REQUIRE(got.size() == 1);
        if (got[0] != expected(count)) {
            CHECK_EQ(got[0], expected(count));
            printf("    (frame %u, count %u)\n", f, count);
            return;
        }
        if (!starved) count = (count + 1) % 201;
    }
    // A second start goes on from the count it reached.
    level.Start();
    const u32 f = level.Step();
    CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}).at(0), expected(count));
}
