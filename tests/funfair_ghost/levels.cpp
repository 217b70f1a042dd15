// Levels 34, 35 and 38: LevelStart in order with its directory switches,
// placement forms and tails, the cut-off when objects run out, the fixed
// scenery (the rocking ship, the neon sign) and the short frame, level 38's
// texture cycles, and the dispatcher tables.
#include <string.h>

#include <map>

#include "ghost_fixture.h"

using namespace ghost;

namespace {

typedef std::vector<std::string> Toks;

// Takes the left list by value, so shared lists such as kToffeeAndStand are not changed when they
// are joined to others.
Toks operator+(Toks a, const Toks& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Makes one expected LoadModel token per name. The flags are passed as text because tokens print
// them as signed numbers: the top bit alone reads -2147483648.
Toks Models(std::initializer_list<const char*> names, const char* flags = "0") {
    Toks t;
    for (const char* n : names) t.push_back(std::string("LoadModel(") + n + ",0,0," + flags + ")");
    return t;
}
// The third argument counts up from first_id, so four names from 147 take the ids 147 to 150.
Toks FixedModels(std::initializer_list<const char*> names, i32 first_id) {
    Toks t;
    for (const char* n : names)
        t.push_back(std::string("LoadModel(") + n + ",0," + std::to_string(first_id++) + ",0)");
    return t;
}
Toks Sounds(std::initializer_list<const char*> paths) {
    Toks t;
    for (const char* p : paths) t.push_back(std::string("LoadSound(") + p + ",0)");
    return t;
}
// A directory switch is always expected as this pair of calls; code that skips over a switch steps
// two tokens on.
Toks Directory(const char* d) {
    return {std::string("SetAssetDirectory(") + d + ")", std::string("SetAssetDirectoryB(") + d + ")"};
}

// The ids 147 to 150 are used twice, so the order of these loads decides which model each id ends
// up with.
const Toks kToffeeAndStand = Models({"toftre.3d0", "toftre01.3d0", "toftre02.3d0"}) +
                             FixedModels({"Sweet1.3d0", "Sweet2.3d0", "Sweet3.3d0", "Sweet5.3d0"}, 147) +
                             Models({"icecre.3d0"}) +
                             Toks{"LoadModel(icefruit.3d0,0,147,0)", "LoadModel(icefruit.3d0,0,148,0)",
                                  "LoadModel(icefruit.3d0,0,149,0)", "LoadModel(icefruit.3d0,0,150,0)"};

Toks Level34Loads() {
    // BCMoves.WAV appears three times on purpose: each load gives a handle of its own, one per
    // engine channel.
    return Directory("FunFair") + Toks{"LoadModel(level34.lev,1,0,0)"} +
           Models({"Booth.3d0", "dogsur06.3d0", "dogsur05.3d0"}) +
           Models({"dodsid.3d0", "dodsid2.3d0", "dodsid3.3d0"}, "-2147483648") +
           Models({"Fspark01.3d0", "Fspark02.3d0"}) +
           Sounds({"AUDIO\\FunFair\\BCBumps.WAV", "AUDIO\\FunFair\\BCExplod.WAV",
                   "AUDIO\\FunFair\\BCFizz1.WAV", "AUDIO\\FunFair\\BCMoves.WAV",
                   "AUDIO\\FunFair\\BCMoves.WAV", "AUDIO\\FunFair\\BCMoves.WAV",
                   "AUDIO\\FunFair\\ricochet.WAV"}) +
           kToffeeAndStand;
}

// The loads before the foreign world's loader, and after it.
Toks Level35Before() {
    // Tokens are compared as exact text, so the capitals of LEVEL35.LEV count, as do the small
    // letters of level34.lev and level38.lev.
    Toks t = Directory("FunFair") + Toks{"LoadModel(LEVEL35.LEV,1,0,0)"} +
             Models({"pshphul.3d0", "pshpdec.3d0", "pshrai.3d0"}) +
             Models({"canbal01.3d0", "canbal02.3d0", "canba201.3d0", "canba202.3d0"}, "-2147483648");
    for (const char* s : {"frag2a.bmp", "frag2b.bmp", "frag2c.bmp", "frag2d.bmp", "frag3a.bmp", "frag3b.bmp",
                          "frag3c.bmp", "frag3d.bmp"})
        t.push_back(std::string("LoadSprite(") + s + ",0,0)");
    return t +
           Sounds({"AUDIO\\FunFair\\CBExplod.WAV", "AUDIO\\FunFair\\ricochet.WAV",
                   "AUDIO\\FunFair\\CBRoll1.wav", "AUDIO\\FunFair\\CBRoll2.wav",
                   "AUDIO\\FunFair\\metalht1.wav", "AUDIO\\FunFair\\metalht2.wav"}) +
           Directory("Oceanic");
}
// Must begin with the switch back to FunFair, since the test uses that token to find where the
// pirate's loads end.
Toks Level35After() { return Directory("FunFair") + Models({"pshhor.3d0", "pshpla.3d0"}); }

Toks Level38Before() {
    // The ghost-train car look, the spider and the face follow.
    return Directory("FunFair") + Toks{"LoadModel(level38.lev,1,0,0)"} +
           Models({"neon01.3d0", "neon02.3d0", "neon03.3d0"});
}

// Level 38 after the ghost: clown box, coffin, pick-ups, then the textures.
Toks Level38After(i32 level_model) {
    // The level model's handle is needed because every FindMaterial token names the model it
    // searches.
    const std::string m = std::to_string(level_model);
    Toks t = Directory("FunFair") + Models({"clowng.3d0", "redbox.3d0"}) +
             Sounds({"AUDIO\\FunFair\\HrsePogo.WAV", "AUDIO\\FunFair\\laugh2.WAV"}) + Models({"coffin.3d0"}) +
             Sounds({"AUDIO\\FUNFAIR\\WOODEXPL.WAV", "AUDIO\\FUNFAIR\\IMPACT.WAV",
                     "AUDIO\\FUNFAIR\\IMPACT.WAV", "AUDIO\\FUNFAIR\\IMPACT.WAV", "AUDIO\\FunFair\\creak1.wav",
                     "AUDIO\\FunFair\\creak2.wav", "AUDIO\\FunFair\\creak3.wav"}) +
             FixedModels({"Bonus1.3d0", "Bonus2.3d0", "Bonus3.3d0", "Bonus4.3d0"}, 105);
    // Expects one material search and then the loads of its frames, in order. The list may be
    // empty: GHOSTS04.BMP shares the five frames loaded for GHOSTS01.BMP.
    auto texture = [&](const char* material, std::initializer_list<const char*> frames) {
        t.push_back(std::string("FindMaterial(") + material + "," + m + ")");
        for (const char* f : frames) t.push_back(std::string("LoadTexture(") + f + ")");
    };
    texture("SKELLY1.BMP", {"SKELLY1.BMP", "SKELLY2.BMP", "SKELLY3.BMP"});
    texture("EYES1A.BMP", {"EYES1B.bmp", "EYES1A.bmp", "EYES1C.bmp"});
    texture("EYES3A.BMP", {"EYES3A.bmp", "EYES3B.bmp", "EYES3C.bmp"});
    texture("GHOSTS01.BMP", {"GHOSTS01.bmp", "GHOSTS02.bmp", "GHOSTS03.bmp", "GHOSTS04.bmp", "GHOSTS05.bmp"});
    texture("GHOSTS04.BMP", {});
    return t;
}

// Checks that the tokens from `at` on begin with `want`; returns the index after them.
size_t ExpectRun(const Toks& got, size_t at, const Toks& want, const std::string& what) {
    // Stops at the first difference, as one missing call would shift and fail all those after it.
    // It then returns the end of the list, so a later run reports a mismatch instead of matching
    // by chance.
    for (size_t k = 0; k < want.size(); ++k) {
        // A list that is too short compares as "(end)", so it counts as a difference and is never
        // read past its end.
        const std::string g = at + k < got.size() ? got[at + k] : "(end)";
        if (g != want[k]) {
            testlib::Fail(__FILE__, __LINE__,
                          what + " call " + std::to_string(at + k) + ": " + g + ", expected " + want[k]);
            return got.size();
        }
    }
    return at + want.size();
}

// The index of the next token equal to `token` from `at` on (got.size() if none).
size_t Find(const Toks& got, size_t at, const std::string& token) {
    while (at < got.size() && got[at] != token) ++at;
    // A result equal to got.size() means the token was not found, and a following ExpectRun then
    // fails on "(end)".
    return at;
}

// Three records that take different paths: one linked to point 5, one of type 0xFF and one with no
// link. Objects get the record's type plus 2, so 0 becomes 2 and 3 becomes 5. The 0xFF record is
// either turned into a special placement or, in level 35, becomes 255 + 2 = 257.
const std::vector<PlacementDesc> kPlacements = {
    Placed(0, 10, -2, 7, LINK_KIND_POINT2 | 5, 0x3234, 40),
    Placed(0xFF, 1, 2, 3, LINK_KIND_POINT | 9, 2, 0, 0x40000000u),
    Placed(3, 0, 0, 0, LINK_NONE, -1),
};

}  // namespace

TEST(level34_start_loads_in_order_places_p9_and_registers_the_cars) {
    Host h;
    OpenOrFail(h, "LEVEL34");
    h.SetPlacements(kPlacements);
    CHECK_EQ(h.Start(), 0);
    const Toks got = Tokens(h, 0);
    size_t at = ExpectRun(got, 0, Level34Loads(), "LEVEL34");
    // Each record first takes an object. The 0xFF one gives its object up and is passed on as a
    // special placement, with 2 from its param, 9 from its link and 0x40000000 printed as
    // 1073741824.
    at = ExpectRun(got, at,
                   {"NewLight()", "NewLight()", "NewObject()", "GetPlacements()", "NewObject()",
                    "NewObject()", "AddSpecialPlacement(2,9,1073741824)", "NewObject()"},
                   "LEVEL34");
    const std::vector<Call> image = h.CallsNamed("SetLevelImage");
    REQUIRE(image.size() == 1);
    CHECK(image[0].args[0] == 0 && Str(image[0]) == "DODGEN.BMP");
    // The token is taken from the recorded call, whose arguments were checked just above, so this
    // line checks only its place in the order.
    CHECK_EQ(got.at(at), Token(image[0]));
    at = ExpectRun(got, at + 1,
                   {"RegisterObjectType(2,0," + std::to_string(h.HandleOf("dodsid.3d0")) + ",2,0,80)",
                    "RegisterObjectType(3,0," + std::to_string(h.HandleOf("dodsid2.3d0")) + ",2,0,80)",
                    "RegisterObjectType(4,0," + std::to_string(h.HandleOf("dodsid3.3d0")) + ",2,0,80)"},
                   "LEVEL34");
    // Nothing may follow the registrations; an extra call at the end would otherwise go unseen.
    CHECK_EQ(at, got.size());
    // Ids 147 to 150: the sweets, then the fruit last.
    CHECK_EQ(h.FixedModels().at(147), "icefruit.3d0");
    for (const standin::Asset& a : h.Assets()) CHECK_EQ(a.directory, "FunFair");
    REQUIRE(h.Lights().size() == 2);
    CHECK(h.Lights()[0].red == 0x6000 && h.Lights()[1].pos_y == -0x10000);

    // P9: extents 50 and targetable before the first frame, the param's low
    // twelve bits as the tag, state untouched.
    const LevelObject* car = h.Object(69);
    CHECK(car->type == 2 && car->pos_x == Fix(10) && car->pos_y == Fix(-2) && car->pos_z == Fix(7));
    // 0x3234 cut to its low twelve bits is 0x234, and the top bit is set beside it.
    CHECK_EQ(car->status, 0x80000234u);
    CHECK(car->state == 0 && car->extent_x == 50 && car->extent_y == 50 && car->extent_z == 50);
    CHECK(car->targetable == 1 && car->param_a == 40 && car->point_to == 5 && car->edge_id == 0);
    const LevelObject* second = h.Object(70);  // the 0xFF record's object, handed out again
    // A param of -1 keeps all twelve tag bits, hence 0xFFF. The player bits must be 0 because the
    // object has been used once already.
    CHECK(second->type == 5 && second->status == 0x80000FFFu && second->player_bits == 0);
    CHECK(h.Errors().empty());
}

TEST(level35_start_switches_to_oceanic_for_the_pirate_and_places_p1) {
    Host h;
    OpenOrFail(h, "LEVEL35");
    h.SetPlacements(kPlacements);
    CHECK_EQ(h.Start(), 0);
    const Toks got = Tokens(h, 0);
    size_t at = ExpectRun(got, 0, Level35Before(), "LEVEL35");
    const size_t back = Find(got, at, "SetAssetDirectory(FunFair)");
    // The run above ends just after the switch to Oceanic, so a later index proves that something
    // was loaded in between.
    CHECK(back > at);  // the pirate's loads
    // Everything between the switches, and nothing else, loads from "Oceanic".
    const i32 first = h.HandleOf("AUDIO\\FunFair\\metalht2.wav"), last = h.HandleOf("pshhor.3d0");
    // Handles grow in load order, so those strictly between the last load before the switch and
    // the first one after it are the pirate's.
    for (const standin::Asset& a : h.Assets())
        CHECK_EQ(a.directory, a.handle > first && a.handle < last ? "Oceanic" : "FunFair");
    // Without this the check above would also pass if nothing had been loaded from Oceanic.
    CHECK(last - first > 1);
    at = ExpectRun(got, back, Level35After(), "LEVEL35");
    // Three records give three objects and no AddSpecialPlacement, because this level does not
    // treat 0xFF apart.
    at = ExpectRun(
        got, at,
        {"NewLight()", "NewLight()", "NewObject()", "GetPlacements()", "NewObject()", "NewObject()",
         "NewObject()", "RegisterObjectType(3,3," + std::to_string(h.HandleOf("canba201.3d0")) + ",1,0,100)"},
        "LEVEL35");
    CHECK_EQ(at, got.size());
    // P1: kind 11 sets edge_id -1; the 0xFF record becomes an object of type 257.
    const LevelObject* ship = h.Object(69);
    // Here the whole param goes into the state, while level 34 keeps part of it as a tag in the
    // status.
    CHECK(ship->type == 2 && ship->point_to == 5 && ship->edge_id == -1 && ship->state == 0x3234);
    CHECK(ship->status == STATUS_FRESH && ship->extent_x == 0 && ship->targetable == 0);
    CHECK_EQ(h.Object(70)->type, 257);
    CHECK_EQ(h.Object(71)->type, 5);
    // A copy from before the frame, to show byte for byte that the dispatcher leaves an object of
    // type 257 alone.
    const LevelObject before = *h.Object(70);
    h.Frame();
    CHECK(memcmp(&before, h.Object(70), sizeof before) == 0);
    // Set by hand because this test opens the level without StartLevelOn, and OwnCalls would
    // otherwise use the count left by an earlier test. The ship's two draw items and its SinCos
    // make three.
    PrologueCallCount() = 3;
    CHECK(OwnCalls(h, 1, 70).empty());
}

TEST(level38_start_loads_the_ghost_in_spooky_binds_its_textures_and_registers_it) {
    Host h;
    OpenOrFail(h, "LEVEL38");
    h.SetPlacements(kPlacements);
    CHECK_EQ(h.Start(), 0);
    const Toks got = Tokens(h, 0);
    size_t at = ExpectRun(got, 0, Level38Before(), "LEVEL38");
    // The ghost-train cars, spider and face come before the switch.
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("spihan06.3d0")), "FunFair");
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("face3.3d0")), "FunFair");
    // The lower handle shows that the face was loaded before the ghost.
    CHECK(h.HandleOf("face3.3d0") < h.HandleOf("ghost.3d0"));
    CHECK_EQ(h.AssetDirectoryOf(h.HandleOf("ghost.3d0")), "Spooky");
    // Steps past both calls of the switch, so the search for the way back starts at the first
    // Spooky load.
    at = Find(got, 0, "SetAssetDirectory(Spooky)") + 2;
    const size_t back = Find(got, at, "SetAssetDirectory(FunFair)");
    CHECK(back > at);
    // The level model is loaded first, so its handle is known by now and can go into the expected
    // FindMaterial tokens.
    at = ExpectRun(got, back, Level38After(h.HandleOf("level38.lev")), "LEVEL38");
    // The light's colour argument 13421772 is 0xCCCCCC. The 0xFF record becomes a special
    // placement here, as in level 34.
    at = ExpectRun(got, at,
                   {"NewLight()", "SetLight(-1,1,0,0,0,13421772,0)", "NewObject()", "GetPlacements()",
                    "NewObject()", "NewObject()", "AddSpecialPlacement(2,9,1073741824)", "NewObject()",
                    "RegisterObjectType(6,6," + std::to_string(h.HandleOf("ghost.3d0")) + ",1,0,0)"},
                   "LEVEL38");
    CHECK_EQ(at, got.size());
    const LevelObject* first = h.Object(69);
    // This level mixes the two forms: the state holds the whole param as in level 35, but edge_id
    // is 0 as in level 34.
    CHECK(first->type == 2 && first->state == 0x3234 && first->status == STATUS_FRESH && first->edge_id == 0);
    CHECK_EQ(h.Object(70)->type, 5);
    CHECK(h.Errors().empty());
}

TEST(level_starts_stop_when_the_host_runs_out_of_objects) {
    for (const char* module : {"LEVEL34", "LEVEL35", "LEVEL38"}) {
        // With 0 the very first NewObject fails, before the placements are read. With 2 the first
        // object and the first record succeed and the second record fails.
        for (i32 limit : {0, 2}) {
            Host h;
            OpenOrFail(h, module);
            h.SetPlacements({Placed(0, 1, 0, 1), Placed(1, 2, 0, 2), Placed(2, 3, 0, 3)});
            h.SetObjectLimit(limit);
            // Running out is not reported as an error: the start still returns 0 and just stops
            // where it is.
            CHECK_EQ(h.Start(), 0);
            const std::vector<Call> calls = h.CallsInFrame(0);
            CHECK_EQ(calls.back().name, "NewObject");
            CHECK_EQ(calls.back().result, -1);
            // Both calls come after the placements in a full start, so an early stop must leave
            // them out.
            CHECK(h.CallsNamed("RegisterObjectType").empty() && h.CallsNamed("SetLevelImage").empty());
            CHECK_EQ(h.CallsNamed("GetPlacements").size(), limit == 0 ? 0u : 1u);
        }
    }
}

namespace {

// Spells out an item's fields for a failure message, mostly in hex so that untouched marker bytes
// stand out.
std::string Describe(const DrawItem& d) {
    char buf[256];
    snprintf(buf, sizeof buf,
             "model %d flags %#x pos %#x %#x %#x ang %#x %#x %#x scale %#x %#x %#x rm %#x key %#x", d.model,
             d.draw_flags, d.pos_x, d.pos_y, d.pos_z, d.pitch, d.yaw, d.roll, d.scale_x, d.scale_y, d.scale_z,
             (u16)d.render_mode, d.sort_key);
    return buf;
}

// An item with every byte set to the marker that SetSentinelFill uses. Fields a test does not set
// then compare equal only if the level did not write them either.
DrawItem Sentinel() {
    DrawItem d;
    memset(&d, 0xA5, sizeof d);
    return d;
}

void ExpectItem(const DrawItem& got, const DrawItem& want, const std::string& what) {
    // Compares raw bytes, so a write to a field that should be left alone fails just like a wrong
    // value.
    if (memcmp(&want, &got, 68) != 0)
        testlib::Fail(__FILE__, __LINE__, what + ": " + Describe(got) + "\n      expected " + Describe(want));
}

// Sets the model, place, angles and render mode. The draw flags, scales and sort key keep the
// marker, so a caller must set those that the level writes.
DrawItem Posed(i32 model, i32 x, i32 y, i32 z) {
    DrawItem d = Sentinel();
    d.model = model;
    d.pos_x = x;
    d.pos_y = y;
    d.pos_z = z;
    d.pitch = d.yaw = d.roll = 0;
    d.render_mode = 0;
    return d;
}

}  // namespace

TEST(level34_fixed_items_write_exactly_their_fields) {
    Host h;
    OpenOrFail(h, "LEVEL34");
    h.SetSentinelFill(true);
    CHECK_EQ(h.Start(), 0);
    h.Frame();
    const std::vector<DrawItem>& items = h.DrawItems(1);
    REQUIRE(items.size() == 4);  // three fixed items, then the level model
    DrawItem floor = Posed(h.HandleOf("dogsur05.3d0"), 0, 0, 0);
    // Of the three fixed items the floor is the only one that gets a sort key.
    floor.sort_key = 0x1FFC;
    ExpectItem(items[0], floor, "dogsur05");
    ExpectItem(items[1], Posed(h.HandleOf("dogsur06.3d0"), 0, 0, 0), "dogsur06");
    DrawItem booth = Posed(h.HandleOf("Booth.3d0"), Fix(1344), 0, Fix(1288));
    booth.pitch = booth.yaw = booth.roll = (i32)kSentinel;  // angles not written
    ExpectItem(items[2], booth, "booth");
    CHECK(items[3].model == h.HandleOf("level34.lev") && items[3].draw_flags == DRAW_LEVEL_MODEL);
}

TEST(level35_ship_rocks_three_degrees_a_frame_and_stops_with_a_missing_item) {
    Host h;
    OpenOrFail(h, "LEVEL35");
    h.SetSentinelFill(true);
    CHECK_EQ(h.Start(), 0);
    for (u32 f = 1; f <= 40; ++f) {
        h.Frame();
        const std::vector<Call> calls = h.CallsInFrame(f);
        // The first item is taken before the phase is read.
        REQUIRE(calls.size() >= 3);
        CHECK(calls[0].name == "NewDrawItem" && calls[1].name == "SinCos" && calls[2].name == "NewDrawItem");
        // 0x2222220 of a full circle of 2^32 is 3 degrees. The phase is used before it is
        // advanced, so frame 1 starts at 0.
        CHECK_EQ((u32)calls[1].args[0], (u32)(0x2222220u * (f - 1)));
        const i32 s = SineOf(calls[1]);
        const std::vector<DrawItem>& items = h.DrawItems(f);
        REQUIRE(items.size() == 3);
        // A sine of 1.0 is 65536, and 65536 * 6625 is Fix(6625), so no shift is needed. The
        // product is formed unsigned, which keeps it defined for any value.
        DrawItem want = Posed(h.HandleOf("pshhor.3d0"), (i32)((u32)s * 6625u), Fix(-200), 0);
        // 0x2B60 is 11104, and 11104 / 65536 of a circle is 61 degrees at full swing. The minus
        // makes the roll go against the sideways move.
        want.roll = (i32)((u32)-s * 0x2B60u);
        want.draw_flags = DRAW_FIXED;
        want.sort_key = 0x1FFF;
        ExpectItem(items[0], want, "pshhor frame " + std::to_string(f));
        want.model = h.HandleOf("pshpla.3d0");
        // The second item shares the first one's pose and flags but leaves its sort key unwritten.
        want.sort_key = kSentinel;
        ExpectItem(items[1], want, "pshpla frame " + std::to_string(f));
    }
    // At the top of the swing the ride is 6625 units out and rolled 61 degrees the other way.
    CHECK(SineOf(h.CallsNamed("SinCos")[30]) >= 0xFFFF);

    // No second item: the first stays filled, the phase stays, nothing else runs.
    h.SetDrawItemFailAt(2);
    // Would show in the result if the object walk were still ended in this frame; the frame
    // returns 0 instead.
    h.Script("EndObjectUpdate", {3});
    CHECK_EQ(h.Frame(), 0);
    CHECK_EQ(Joined(Names(h.CallsInFrame(41))), "NewDrawItem SinCos NewDrawItem");
    CHECK_EQ(h.DrawItems(41).size(), 1u);
    CHECK_EQ(h.DrawItems(41)[0].model, h.HandleOf("pshhor.3d0"));
    h.SetDrawItemFailAt(1);
    CHECK_EQ(h.Frame(), 0);
    // With the first item refused, not even the sine is asked for.
    CHECK_EQ(Joined(Names(h.CallsInFrame(42))), "NewDrawItem");
    h.SetDrawItemFailAt(0);
    CHECK_EQ(h.Frame(), 12);
    // Frames 41 and 42 both stopped early without moving the phase, so frame 43 goes on from step
    // 40 with no jump.
    CHECK_EQ((u32)h.CallsInFrame(43)[1].args[0], 0x2222220u * 40u);
}

TEST(level38_cycles_its_neon_sign_and_textures_from_one_counter) {
    Host h;
    OpenOrFail(h, "LEVEL38");
    h.SetSentinelFill(true);
    CHECK_EQ(h.Start(), 0);
    const i32 level = h.HandleOf("level38.lev");
    // The middle picture is listed twice to give the back-and-forth order 1, 2, 3, 2, which
    // repeats every four steps.
    const i32 skelly[4] = {h.HandleOf("SKELLY1.BMP"), h.HandleOf("SKELLY2.BMP"), h.HandleOf("SKELLY3.BMP"),
                           h.HandleOf("SKELLY2.BMP")};
    const i32 eyes1[4] = {h.HandleOf("EYES1B.bmp"), h.HandleOf("EYES1A.bmp"), h.HandleOf("EYES1C.bmp"),
                          h.HandleOf("EYES1A.bmp")};
    const i32 eyes3[4] = {h.HandleOf("EYES3A.bmp"), h.HandleOf("EYES3B.bmp"), h.HandleOf("EYES3C.bmp"),
                          h.HandleOf("EYES3B.bmp")};
    i32 ghosts[9];
    // Runs 1, 2, 3, 4, 5, 4, 3, 2, 1: for k = 5 the number is 9 - 5 = 4. With nine steps GHOSTS01
    // shows twice running at the wrap.
    for (i32 k = 0; k < 9; ++k)
        ghosts[k] = h.HandleOf("GHOSTS0" + std::to_string(k < 5 ? k + 1 : 9 - k) + ".bmp");
    const i32 neon[4] = {h.HandleOf("neon01.3d0"), h.HandleOf("neon02.3d0"), h.HandleOf("neon03.3d0"),
                         h.HandleOf("neon02.3d0")};
    // The material and its first texture are both called SKELLY1.BMP, and HandleOf finds the
    // texture, so the material is the handle before it. The other names differ in the case of the
    // ending.
    const i32 materials[5] = {h.HandleOf("SKELLY1.BMP") - 1, h.HandleOf("EYES1A.BMP"),
                              h.HandleOf("EYES3A.BMP"), h.HandleOf("GHOSTS01.BMP"),
                              h.HandleOf("GHOSTS04.BMP")};
    // 3 + 3 + 3 + 5 frames make 14.
    CHECK_EQ(h.CallsNamed("LoadTexture").size(), 14u);  // copies are not loaded again
    for (u32 c = 1; c <= 80; ++c) {
        h.Frame();
        // The sign shows the counter the scenery left in the frame before.
        const std::vector<DrawItem>& items = h.DrawItems(c);
        REQUIRE(items.size() == 2);
        // The sign moves on every two frames, so its four steps take eight; frames 1 and 2 both
        // show neon01.
        ExpectItem(items[0], Posed(neon[((c - 1) >> 1) & 3], Fix(-1712), 0, Fix(-3544)),
                   "neon " + std::to_string(c));
        CHECK(items[1].model == level && items[1].draw_flags == DRAW_LEVEL_MODEL &&
              items[1].pos_x == (i32)kSentinel);
        const std::vector<Call> set = h.CallsNamed("SetMaterial");
        // CallsNamed gathers the calls since the start, so after c frames there are 5 * c and the
        // newest five are the last.
        REQUIRE(set.size() == 5 * c);
        // The materials use the counter after it has moved on, each at its own pace. At c = 8 the
        // steps are 2, 1, 1, 2 and 8; the second ghost runs twice as fast as the first and starts
        // four steps ahead.
        const i32 shown[5] = {skelly[(c >> 2) & 3], eyes1[(c >> 3) & 3], eyes3[(c >> 3) & 3],
                              ghosts[(c >> 2) % 9], ghosts[((c >> 1) + 4) % 9]};
        for (i32 k = 0; k < 5; ++k) {
            const Call& s = set[5 * (c - 1) + k];
            CHECK(s.args[0] == level && s.args[1] == materials[k] && s.args[2] == 0xF8F8F8 &&
                  s.args[3] == shown[k]);
        }
    }
    // The counter runs on across a second start.
    CHECK_EQ(h.Start(), 0);
    h.Frame();
    // The counter is 81 here. Had the start set it back, the step would be 4 and the picture
    // GHOSTS05.
    CHECK_EQ(h.CallsNamed("SetMaterial").back().args[3], h.HandleOf("GHOSTS01.bmp"));  // step (40 + 4) mod 9
}

TEST(dispatchers_run_their_types_and_leave_the_rest_untouched) {
    // Per type, the first call its first frame makes (FitBoxToModel with the model named, or another
    // service).
    struct Run {
        const char* first;
        const char* model;
    };
    // Types missing from a level's table are expected to do nothing there. A null model means that
    // only the call's name is checked.
    const std::map<std::string, std::map<i32, Run>> tables = {
        {"LEVEL34",
         {{2, {"FitBoxToModel", "dodsid.3d0"}},
          {3, {"FitBoxToModel", "dodsid2.3d0"}},
          {4, {"FitBoxToModel", "dodsid3.3d0"}},
          {5, {"FitBoxToModel", "toftre.3d0"}},
          {6, {"FitBoxToModel", "icecre.3d0"}}}},
        {"LEVEL35",
         {{2, {"NewDrawItem", nullptr}},
          {3, {"FitBoxToModel", "canbal01.3d0"}},
          {4, {"FitBoxToModel", nullptr}}}},
        {"LEVEL38",
         {{2, {"FitBoxToModel", nullptr}},
          {3, {"FitBoxToModel", "redbox.3d0"}},
          {4, {"FitBoxToModel", "spihan04.3d0"}},
          {5, {"FindPlayerInBox", nullptr}},
          {6, {"NewDrawItem", nullptr}},
          {7, {"FitBoxToModel", "coffin.3d0"}}}},
    };
    for (const auto& level : tables) {
        // Besides the types in the tables, the list tries negative, very large and unused values,
        // and the 257 that level 35 makes from a 0xFF record.
        for (i32 type : {-2, -1, 0x7FFF, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40, 257}) {
            Host h;
            StartLevelOn(h, level.first.c_str(), testlib::StraightRoute(3, 500));
            h.Script("RunHostObject", {7});
            LevelObject* o = Put(h, 100, type, 100, 0, 0);
            const LevelObject before = *o;
            h.Frame();
            const std::vector<Call> calls = OwnCalls(h, 1, 100);
            const std::string what = level.first + " type " + std::to_string(type);
            auto it = level.second.find(type);
            // Type -1 is handed to the host in each of the three levels, and that must be the only
            // call made for it.
            if (type == -1) {
                CHECK(calls.size() == 1 && calls[0].name == "RunHostObject");
                continue;
            }
            // An unknown type must make no call and also leave every byte of its object as it was.
            if (it == level.second.end()) {
                if (!calls.empty()) testlib::Fail(__FILE__, __LINE__, what + " ran " + calls[0].name);
                if (memcmp(&before, h.Object(100), sizeof before) != 0)
                    testlib::Fail(__FILE__, __LINE__, what + " was touched");
                continue;
            }
            const std::vector<Call> named = Only(calls, it->second.first);
            // Takes the first call of the expected name, so other calls may come before it. Word 1
            // is the model handle that FitBoxToModel gets as its second argument.
            if (named.empty() || (it->second.model && Words(named[0])[1] != h.HandleOf(it->second.model)))
                testlib::Fail(__FILE__, __LINE__, what + " did not start as expected");
        }
    }
}
