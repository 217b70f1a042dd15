// Levels 00 to 03: LevelStart in order, its cut-off when the host runs out
// of objects, the dispatcher tables and the scenery's texture cycles.
#include <map>

#include "oceanic_fixture.h"

using namespace oceanic;

namespace {

// One expected RegisterObjectType call. The model is kept by asset name because its handle exists
// once the level has loaded; the test turns it into a handle with HandleOf and passes the six
// fields on in this order.
struct Registration {
    i32 type, count;
    const char* model;
    i32 mode, group, frames;
};

// Selects what TextureLoads and the sea scenery test expect. TEX_NONE means no texture call at
// all; both other values include the sea, and code that finds neither TEX_NONE nor TEX_BOTBOB
// takes the pot branch, so a new value needs its own branch there.
enum Textures { TEX_NONE, TEX_BOTBOB, TEX_POT };

// The expectations for one level. The tests from the start order to the sea and volcano scenery
// loop over these rows, so a wrong field shows up in several of them.
struct LevelCase {
    const char* module;
    const char* file;
    // The order of the entries matters: the start test looks for each name after the place where
    // it found the one before.
    std::vector<std::string> loader_first_assets;  // the first load of each loader, in call order
    std::vector<Registration> registrations;
    // True puts the registrations behind the Bonus and Cocon loads, false puts them in front. This
    // also decides which call ends the loader part of the start.
    bool registrations_after_pickups;
    Textures textures;  // sea plus the level's own cycle, or none
    // Whether LevelEnd is expected to call ResetHostState, once, or not at all.
    bool end_reset;
};

// The one loader in the rows below whose first asset is a sound, so the search for it relies on
// IsLoad accepting LoadSound.
const char* const kCrabFirst = "AUDIO\\OCEANIC\\CRABSNAP.WAV";

const std::vector<LevelCase>& Levels() {
    // Built at the first call and kept for the whole run, so the reference handed out stays valid
    // while tests loop over it.
    static const std::vector<LevelCase> levels = {
        {"LEVEL00",
         "LEVEL00.LEV",
         {"500.3d0", "palmtree.3d0", "barrel01.3d0", "rcsid01.3d0", kCrabFirst, "polhed00.3d0", "sff1.3d0",
          "finwak.3d0"},
         {{5, 3, "rcsid01.3d0", 2, -1, 150}, {6, 2, "crabf0.3d0", 2, -1, 150}},
         false,
         TEX_BOTBOB,
         true},
        {"LEVEL01",
         "LEVEL01.LEV",
         {"500.3d0", "palmtree.3d0", "barrel01.3d0", "rcsid01.3d0", kCrabFirst, "polhed00.3d0", "sff1.3d0",
          "pot.3d0", "native1.3d0", "finwak.3d0"},
         {{5, 3, "rcsid01.3d0", 2, -1, 300}, {10, 2, "native1.3d0", 2, -1, 300}},
         false,
         TEX_POT,
         false},
        {"LEVEL02",
         "LEVEL02.LEV",
         {"500.3d0", "native1.3d0", "volcan.3d0", "lava56a.bmp", "palmtree.3d0", kCrabFirst, "polhed00.3d0",
          "rcsid01.3d0", "barrel01.3d0"},
         {{8, 2, "rcsid01.3d0", 2, 0, 300},
          {3, 2, "native1.3d0", 2, 1, 300},
          {6, 5, "polfly00.3d0", 2, 2, 150}},
         true,
         TEX_NONE,
         false},
        {"LEVEL03",
         "LEVEL03.LEV",
         {"500.3d0", "native1.3d0", "volcan.3d0", "lava56a.bmp", "palmtree.3d0", kCrabFirst, "polhed00.3d0",
          "rcsid01.3d0", "barrel01.3d0"},
         {{8, 2, "rcsid01.3d0", 2, -1, 300},
          {7, 2, "crabf0.3d0", 2, -1, 300},
          {3, 2, "native1.3d0", 2, -1, 300},
          {6, 1, "polfly00.3d0", 2, -1, 300}},
         true,
         TEX_NONE,
         false},
    };
    return levels;
}

// The complete asset lists of this world's own loaders, checked where they appear.
const std::map<std::string, std::vector<std::string>>& OwnLoaders() {
    // Keyed by the loader's first asset, and each list begins with that same name, so entry j
    // belongs to the call j places after the match. Loaders without an entry here, such as
    // rcsid01.3d0 or volcan.3d0, are checked for their order and not for their contents.
    static const std::map<std::string, std::vector<std::string>> own = {
        {"500.3d0", {"500.3d0"}},
        {"palmtree.3d0",
         {"palmtree.3d0", "palm02.3d0", "palm03.3d0", "palm04.3d0", "AUDIO\\STARSPT3.WAV",
          "AUDIO\\EXPLO3.WAV"}},
        {"barrel01.3d0",
         {"barrel01.3d0", "barrel02.3d0", "barrlid.3d0", "splash1.bmp", "splash2.bmp", "splash3.bmp",
          "splash4.bmp", "splash5.bmp", "splash6.bmp", "splash7.bmp", "AUDIO\\POP.WAV",
          "AUDIO\\OCEANIC\\BARREL03.WAV", "AUDIO\\OCEANIC\\BARREL02.WAV"}},
        {"sff1.3d0",
         {"sff1.3d0", "sff2.3d0", "sff3.3d0", "sff4.3d0", "sff5.3d0", "sharko.3d0",
          "AUDIO\\OCEANIC\\SHARK.WAV"}},
        {"pot.3d0", {"pot.3d0"}},
        {"finwak.3d0", {"finwak.3d0"}},
    };
    return own;
}

// LoadTexture is left out on purpose of the scan: a run of these three calls is loader work, and
// the first other call, such as RegisterObjectType, ends it.
bool IsLoad(const Call& c) {
    return c.name == "LoadModel" || c.name == "LoadSprite" || c.name == "LoadSound";
}

// A call without strings gives "", which is what an Expect for such a call holds, so both kinds
// compare the same way.
std::string Str(const Call& c) { return c.strings.empty() ? std::string() : c.strings[0]; }

// One expected call for CheckCalls. The name and the first string must match exactly; since an
// empty args list switches the argument check off, it cannot demand a call without arguments.
struct Expect {
    std::string name;
    std::string str;
    std::vector<i64> args;  // empty: not checked
};

// Index m here and the second argument of SeaFrame go together: material m is the one that shows
// SeaFrame(frame, m).
const char* const kSeaMaterials[4] = {"ICOR1.BMP", "SEAA1.BMP", "SEAA2.BMP", "SEAA3.BMP"};
// Takes frame 0 to 7 and material 0 to 3. Material 0 counts its frames from 1 and the others use a
// letter before the material number: SeaFrame(2, 0) is "icor3.bmp" and SeaFrame(2, 3) is
// "seac3.bmp".
std::string SeaFrame(i32 frame, i32 m) {
    static const char* const stem[4] = {"icor", "sea", "sea", "sea"};
    std::string letter(1, (char)('a' + frame));
    if (m == 0) return std::string(stem[0]) + std::to_string(frame + 1) + ".bmp";
    return "sea" + letter + std::to_string(m) + ".bmp";
}

const char* const kPotMaterials[3] = {"POT02.BMP", "POT03.BMP", "POT05.BMP"};
// The cycle has four steps but three pictures, since step 3 shows the "A" picture of step 1 again:
// pot 1 runs POT03, POT03A, POT03B, POT03A. Loading therefore covers frames 0 to 2, while the
// drawing checks use 0 to 3.
std::string PotFrame(i32 pot, i32 frame) {
    static const char* const base[3] = {"POT02", "POT03", "POT05"};
    static const char* const suffix[4] = {"", "A", "B", "A"};
    return std::string(base[pot]) + suffix[frame] + ".bmp";
}

// Builds the texture part of a level start in call order. The sea takes 4 lookups and 32 loads;
// BOTBOB adds 2 * (1 + 4) calls for 46 in all, and the pot adds 3 * (1 + 3) for 48.
std::vector<Expect> TextureLoads(const LevelCase& lc, i32 level_model, i32 pot_model) {
    std::vector<Expect> e;
    if (lc.textures == TEX_NONE) return e;
    for (const char* m : kSeaMaterials) e.push_back({"FindMaterial", m, {-1, level_model}});
    // The frame is the outer loop: all four materials of frame 0 are loaded before frame 1.
    // Swapping the loops would keep the same calls but fail the order check.
    for (i32 f = 0; f < 8; ++f)
        for (i32 m = 0; m < 4; ++m) e.push_back({"LoadTexture", SeaFrame(f, m), {}});
    if (lc.textures == TEX_BOTBOB) {
        e.push_back({"FindMaterial", "BOTBOB1.BMP", {-1, level_model}});
        for (i32 k = 1; k <= 4; ++k) e.push_back({"LoadTexture", "botbob" + std::to_string(k) + ".bmp", {}});
        e.push_back({"FindMaterial", "CANNI1.BMP", {-1, level_model}});
        for (i32 k = 1; k <= 4; ++k) e.push_back({"LoadTexture", "canni" + std::to_string(k) + ".bmp", {}});
    } else {
        for (i32 p = 0; p < 3; ++p) {
            // The pot's materials are looked up in the pot model, while those of the sea, BOTBOB1
            // and CANNI1 are looked up in the level model.
            e.push_back({"FindMaterial", kPotMaterials[p], {-1, pot_model}});
            for (i32 f = 0; f < 3; ++f) e.push_back({"LoadTexture", PotFrame(p, f), {}});
        }
    }
    return e;
}

// Compares the calls from index from onward with want, one to one. It reports the first difference
// and returns, because after a missing or extra call the rest would be shifted and fail too. Calls
// left over behind want are not noticed here, so the callers also compare the sizes.
void CheckCalls(const std::vector<Call>& got, size_t from, const std::vector<Expect>& want,
                const char* level) {
    for (size_t k = 0; k < want.size(); ++k) {
        if (from + k >= got.size()) {
            testlib::Fail(__FILE__, __LINE__,
                          std::string(level) + ": calls end before " + want[k].name + " " + want[k].str);
            return;
        }
        const Call& c = got[from + k];
        if (c.name != want[k].name || Str(c) != want[k].str ||
            (!want[k].args.empty() && Words(c) != want[k].args)) {
            testlib::Fail(__FILE__, __LINE__,
                          std::string(level) + ": call " + std::to_string(from + k) + " is " + c.name + "(" +
                              c.text + "), expected " + want[k].name + " " + want[k].str);
            return;
        }
    }
}

// Placement types 0, 9 and 3 become object types 2, 11 and 5, two higher, in records 69 to 71. The
// first two carry different kinds of link and the third carries none; the first also has param 1,
// which ends up as its state.
std::vector<PlacementDesc> ThreePlacements() {
    return {Placed(0, 10, 0, 20, LINK_KIND_POINT2 | 5, 1), Placed(9, 30, 0, 40, LINK_KIND_POINT | 2),
            Placed(3, 50, 0, 60)};
}

}  // namespace

// Walks the calls of frame 0, the ones LevelStart makes, from front to back: the fixed opening,
// the loaders, and then a complete list of everything that follows. After that it looks at the
// lights and the records the start left behind.
TEST(level_start_runs_the_oceanic_template_in_order) {
    for (const LevelCase& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        h.SetPlacements(ThreePlacements());
        CHECK_EQ(h.Start(), 0);
        const std::vector<Call> calls = h.CallsInFrame(0);
        REQUIRE(calls.size() > 3);
        CHECK(calls[0].name == "SetAssetDirectory" && Str(calls[0]) == "OCEANIC");
        CHECK(calls[1].name == "SetAssetDirectoryB" && Str(calls[1]) == "OCEANIC");
        CHECK(calls[2].name == "LoadModel" && Str(calls[2]) == lc.file &&
              Words(calls[2]) == Args({-1, 1, 0, 0}));
        const i32 level_model = h.HandleOf(lc.file);
        CHECK_EQ(h.AssetDirectoryOf(level_model), "OCEANIC");

        // The loaders: plain loads only, each loader's first asset in the level's order.
        size_t k = 3;
        // 0 stands for "no loader found yet". It cannot be a real position, because the loaders
        // begin at index 3.
        size_t last = 0;
        for (const std::string& first : lc.loader_first_assets) {
            // Steps over the remaining loads of the previous loader until the wanted name turns
            // up. A call that is no load ends the search as well, so a loader that runs too late
            // is not found.
            size_t at = k;
            while (at < calls.size() && IsLoad(calls[at]) && Str(calls[at]) != first) ++at;
            if (at >= calls.size() || !IsLoad(calls[at])) {
                testlib::Fail(__FILE__, __LINE__,
                              std::string(lc.module) + ": loader of " + first + " not in order");
                break;
            }
            // The first loader must follow directly on the load of the level model; for later
            // ones, loads in between belong to the loader before.
            if (last == 0) CHECK_EQ(at, (size_t)3);
            auto own = OwnLoaders().find(first);
            if (own != OwnLoaders().end()) {
                for (size_t j = 0; j < own->second.size(); ++j) {
                    const Call& c = calls[at + j];
                    CHECK_EQ(Str(c), own->second[j]);
                    // The third word is 0 for a plain load. The pick-up loads further on have
                    // their number there, and this is how the two are told apart below.
                    if (c.name == "LoadModel") CHECK(Words(c) == Args({-1, 0, 0, 0}));
                    if (c.name == "LoadSound") CHECK(Words(c) == Args({-1, 0}));
                    if (c.name == "LoadSprite") CHECK(Words(c) == Args({-1, 0, 0}));
                }
            }
            last = at;
            // Searching on from the next call keeps one call from matching twice and makes the
            // list order binding.
            k = at + 1;
        }
        // Skips what is left of the last loader. In levels 00 and 01 RegisterObjectType ends the
        // loop, being no load; in 02 and 03 the pick-ups come first, and Bonus1.3d0 ends it with
        // its third word of 105.
        while (k < calls.size() && IsLoad(calls[k]) &&
               !(calls[k].name == "LoadModel" && Words(calls[k])[2] != 0))
            ++k;

        // Registrations, pick-ups, world item, textures, lights, scenery, placements.
        std::vector<Expect> rest;
        // Built once and then put in front of or behind the pick-ups, so both orders are checked
        // against the same six arguments.
        std::vector<Expect> regs;
        for (const Registration& r : lc.registrations)
            regs.push_back({"RegisterObjectType",
                            "",
                            {r.type, r.count, h.HandleOf(r.model), r.mode, r.group, r.frames}});
        if (!lc.registrations_after_pickups) rest = regs;
        // Bonus1 to Bonus4 go to the fixed numbers 105 to 108, and the world item to 147, which is
        // read back through FixedModels below.
        for (i32 b = 1; b <= 4; ++b)
            rest.push_back({"LoadModel", "Bonus" + std::to_string(b) + ".3d0", {-1, 0, 104 + b, 0}});
        rest.push_back({"LoadModel", "Cocon.3d0", {-1, 0, 147, 0}});
        if (lc.registrations_after_pickups) rest.insert(rest.end(), regs.begin(), regs.end());
        for (const Expect& e : TextureLoads(lc, level_model, h.HandleOf("pot.3d0"))) rest.push_back(e);
        // Two lights, the scenery object, the placement list, then one NewObject per placement.
        // Only the names are compared here; the contents of lights and objects are checked
        // separately.
        rest.push_back({"NewLight", "", {}});
        rest.push_back({"NewLight", "", {}});
        rest.push_back({"NewObject", "", {}});
        rest.push_back({"GetPlacements", "", {}});
        for (i32 p = 0; p < 3; ++p) rest.push_back({"NewObject", "", {}});
        CheckCalls(calls, k, rest, lc.module);
        // Catches additional calls at the end, which CheckCalls does not see.
        CHECK_EQ(calls.size(), k + rest.size());

        // Form A lights with the Oceanic table.
        REQUIRE(h.Lights().size() == 2);
        const LightRecord& a = h.Lights()[0];
        const LightRecord& b = h.Lights()[1];
        CHECK(a.kind == 1 && a.word_4 == 0 && a.pos_x == 0 && a.pos_y == 0 && a.pos_z == 0);
        CHECK(a.red == 0x5500 && a.green == 0x5500 && a.blue == 0x5500 && a.extra == 0);
        CHECK(b.kind == 4 && b.pos_x == 0 && b.pos_y == -0x10000 && b.pos_z == 0);
        CHECK(b.red == 0x10000 && b.green == 0x10000 && b.blue == 0x10000 && b.extra == 0);
        CHECK_EQ(h.FixedModels().at(147), "Cocon.3d0");

        // Scenery and placement variant P1: a link of kind 11 also sets edge_id -1.
        CHECK_EQ(h.Object(68)->type, 1);
        const LevelObject* palm = h.Object(69);
        CHECK_EQ(palm->type, 2);
        CHECK(palm->pos_x == 10 << 16 && palm->pos_z == 20 << 16);
        // LINK_KIND_POINT2 | 5 fills point_to and point_from with 5 and sets edge_id to -1.
        CHECK(palm->point_to == 5 && palm->point_from == 5 && palm->edge_id == -1);
        CHECK_EQ(palm->state, 1);
        CHECK_EQ(palm->status, (u32)STATUS_FRESH);
        // The plain LINK_KIND_POINT | 2 fills point_to as well but leaves edge_id at 0, which is
        // the difference between the two link kinds that this test pins down.
        const LevelObject* second = h.Object(70);
        CHECK(second->type == 11 && second->point_to == 2 && second->edge_id == 0);
        CHECK_EQ(h.Object(71)->type, 5);
        CHECK(h.Errors().empty());
    }
}

// Start must return 0 even when objects run out. The first block lets a placed object fail, the
// second the scenery object itself.
TEST(level_start_stops_when_the_host_runs_out_of_objects) {
    for (const LevelCase& lc : Levels()) {
        {
            // Room for the scenery and one placed object: the second placement ends the start.
            Host h;
            OpenOrFail(h, lc.module);
            h.SetPlacements(ThreePlacements());
            h.SetObjectLimit(2);
            CHECK_EQ(h.Start(), 0);
            std::vector<Call> calls = h.CallsInFrame(0);
            REQUIRE(calls.size() >= 4);
            const size_t n = calls.size();
            // Scenery, placement list, first placement, failed second placement. There are three
            // placements, so a start that carried on after the failure would show one more
            // NewObject at the end.
            CHECK_EQ(Joined({calls[n - 4].name, calls[n - 3].name, calls[n - 2].name, calls[n - 1].name}),
                     "NewObject GetPlacements NewObject NewObject");
            // -1 is how the host reports that it has no record left.
            CHECK_EQ(calls[n - 1].result, -1);
            CHECK_EQ(h.Object(69)->type, 2);
            CHECK_EQ(h.Object(70)->type, 0);
        }
        {
            // No scenery object: nothing is placed.
            Host h;
            OpenOrFail(h, lc.module);
            h.SetPlacements(ThreePlacements());
            // With no room at all the first NewObject, the one for the scenery, already fails, and
            // the start must end there without asking for the placements.
            h.SetObjectLimit(0);
            CHECK_EQ(h.Start(), 0);
            std::vector<Call> calls = h.CallsInFrame(0);
            REQUIRE(!calls.empty());
            CHECK_EQ(calls.back().name, "NewObject");
            CHECK(h.CallsNamed("GetPlacements").empty());
            CHECK_EQ(h.Object(68)->type, 0);
        }
    }
}

TEST(level_end_resets_the_host_in_level_00_only) {
    for (const LevelCase& lc : Levels()) {
        Host h;
        OpenOrFail(h, lc.module);
        CHECK_EQ(h.Start(), 0);
        // Drops the calls made by the start, so that the count below covers End alone.
        h.ClearCalls();
        CHECK_EQ(h.End(), 0);
        CHECK_EQ(h.CallsNamed("ResetHostState").size(), lc.end_reset ? (size_t)1 : (size_t)0);
    }
}

// ---------------------------------------------------------------------------
// Dispatch tables.

namespace {

// Per listed type: the prefix of every asset name the behaviour may draw in
// its first frame ("" for a behaviour that need not draw).
typedef std::map<i32, std::string> Table;

// Tells which object types a level's dispatcher must run and what they may draw. A prefix with a
// dot is a full asset name and demands a draw in the first frame; one without, such as "crab",
// accepts any asset beginning that way and also no draw. Types 3 and 11 are absent for LEVEL00 and
// must stay idle there.
const Table& TableOf(const char* module) {
    static const Table t00 = {{2, "palmtree.3d0"}, {4, "barrel01.3d0"}, {5, "rcsid"},    {6, "crab"},
                              {7, "pol"},          {8, "barrlid.3d0"},  {9, "sff1.3d0"}, {10, "finwak.3d0"},
                              {12, "egg"},         {13, "500.3d0"}};
    static const Table t01 = {{2, "palmtree.3d0"}, {4, "barrel01.3d0"}, {5, "rcsid"},       {6, "crab"},
                              {7, "pol"},          {8, "barrlid.3d0"},  {9, "sff1.3d0"},    {10, "native"},
                              {11, "pot.3d0"},     {12, "egg"},         {13, "finwak.3d0"}, {14, "500.3d0"}};
    // Serves LEVEL02 and LEVEL03 alike: the function falls through to this table for any name but
    // the first two.
    static const Table t02 = {{2, "palmtree.3d0"}, {3, "native"}, {4, "volcan"},  {5, "lava"},
                              {6, "pol"},          {7, "crab"},   {8, "rcsid"},   {9, "barrel01.3d0"},
                              {10, "barrlid.3d0"}, {11, "egg"},   {12, "500.3d0"}};
    std::string m(module);
    if (m == "LEVEL00") return t00;
    if (m == "LEVEL01") return t01;
    return t02;
}

// Draw items carry handles, while the tables hold names, so this gives the way back from handle to
// name.
std::map<i32, std::string> NamesByHandle(const Host& h) {
    std::map<i32, std::string> names;
    for (const standin::Asset& a : h.Assets()) names[a.handle] = a.name;
    return names;
}

}  // namespace

// Puts one object of each type alone into a fresh host and runs one frame. A listed type must make
// calls and draw its own assets, an unlisted one must do nothing, and type -1 must go to the host.
TEST(dispatchers_run_each_listed_type_and_leave_the_others) {
    for (const LevelCase& lc : Levels()) {
        const Table& table = TableOf(lc.module);
        // The range goes past the highest listed type, 14 in LEVEL01, to prove that the dispatcher
        // ignores numbers beyond its table.
        for (i32 type = -1; type <= 18; ++type) {
            // Type 0 marks a free record, and type 1 is the scenery, which has tests of its own
            // below.
            if (type == 0 || type == 1) continue;
            Host h;
            OpenOrFail(h, lc.module);
            StartBare(h);
            PlayersAway(h);
            LevelObject* o = h.PutObject(100, type, 500, 100, 500);
            // A copy from before the frame, for the comparison that shows an unlisted type was
            // left alone.
            LevelObject before = *o;
            h.Frame();
            std::vector<Call> calls = ObjectCalls(h, 1);
            const std::string what = std::string(lc.module) + " type " + std::to_string(type);
            // Type -1 belongs to the host: the dispatcher passes it on with a single RunHostObject
            // call and does nothing else.
            if (type == -1) {
                if (Joined(Names(calls)) != "RunHostObject")
                    testlib::Fail(__FILE__, __LINE__, what + ": " + Joined(Names(calls)));
                continue;
            }
            auto it = table.find(type);
            // An unlisted type may neither make a call nor change a byte of its record.
            if (it == table.end()) {
                if (!calls.empty()) testlib::Fail(__FILE__, __LINE__, what + " ran: " + Joined(Names(calls)));
                if (memcmp(&before, h.Object(100), sizeof before) != 0)
                    testlib::Fail(__FILE__, __LINE__, what + " was touched");
                continue;
            }
            if (calls.empty()) testlib::Fail(__FILE__, __LINE__, what + " did not run");
            std::map<i32, std::string> names = NamesByHandle(h);
            for (const DrawItem& d : h.DrawItems(1)) {
                const std::string& n = names[d.model];
                // Compares just as many characters as the prefix has, so "native" accepts
                // native1.3d0. A handle without a name gives an empty string and fails.
                if (n.compare(0, it->second.size(), it->second) != 0)
                    testlib::Fail(__FILE__, __LINE__, what + " drew " + n + ", expected " + it->second);
            }
            // The dot is what marks a full asset name, and with it a behaviour that has to draw at
            // once.
            if (it->second.find('.') != std::string::npos && h.DrawItems(1).empty())
                testlib::Fail(__FILE__, __LINE__, what + " drew nothing");
        }
    }
}

// Compares names and arguments of all calls over five frames. The arguments include handles, which
// agree because both levels list the same loaders in the same order.
TEST(levels_02_and_03_run_the_same_dispatcher) {
    // A type-7 object of level 03 is a crab exactly as in level 02.
    std::vector<std::string> names[2];
    const char* modules[2] = {"LEVEL02", "LEVEL03"};
    for (i32 k = 0; k < 2; ++k) {
        Host h;
        OpenOrFail(h, modules[k]);
        StartBare(h);
        PlayersAway(h);
        h.PutObject(100, 7, 500, 0, 500);
        for (i32 f = 0; f < 5; ++f) h.Frame();
        for (u32 f = 1; f <= 5; ++f)
            for (const Call& c : ObjectCalls(h, f)) names[k].push_back(c.name + "(" + c.text + ")");
    }
    CHECK_EQ(Joined(names[0]), Joined(names[1]));
}

// ---------------------------------------------------------------------------
// Scenery.

namespace {

// Maps each material name to the number FindMaterial returned for it during the start. The calls
// of Start must still be recorded, so this has to run before any ClearCalls.
std::map<std::string, i32> MaterialsFound(const Host& h) {
    std::map<std::string, i32> m;
    for (const Call& c : h.CallsNamed("FindMaterial")) m[Str(c)] = (i32)c.result;
    return m;
}

}  // namespace

// Follows the scenery for 140 frames, which takes the sea's 64-frame cycle through two full rounds
// and past the second wrap.
TEST(sea_scenery_steps_its_texture_cycles_every_frame) {
    for (const LevelCase& lc : Levels()) {
        if (lc.textures == TEX_NONE) continue;
        Host h;
        OpenOrFail(h, lc.module);
        // Calls Start directly, since StartBare would remove the scenery object under test and
        // clear the FindMaterial results needed below.
        REQUIRE(h.Start() == 0);
        const i32 level_model = h.HandleOf(lc.file);
        const i32 pot_model = h.HandleOf("pot.3d0");
        std::map<std::string, i32> mat = MaterialsFound(h);
        for (u32 c = 1; c <= 140; ++c) {
            h.Frame();
            std::vector<std::vector<i64>> want;
            // The picture changes every 8 frames and there are 8 of them. The counter is already 1
            // in the first frame, so picture 0 shows for 7 frames at first: c = 7 gives 0, c = 8
            // gives 1, c = 63 gives 7 and c = 64 gives 0 again.
            const i32 sea = (c >> 3) & 7;
            for (i32 m = 0; m < 4; ++m)
                want.push_back({level_model, mat[kSeaMaterials[m]], 0xF8F8F8, h.HandleOf(SeaFrame(sea, m))});
            if (lc.textures == TEX_BOTBOB) {
                // BOTBOB1 changes every 8 frames, CANNI1 every 4, and the file numbers start at 1.
                // At c = 12 this expects botbob2.bmp and canni4.bmp.
                want.push_back({level_model, mat["BOTBOB1.BMP"], 0xF8F8F8,
                                h.HandleOf("botbob" + std::to_string(((c >> 3) & 3) + 1) + ".bmp")});
                want.push_back({level_model, mat["CANNI1.BMP"], 0xF8F8F8,
                                h.HandleOf("canni" + std::to_string(((c >> 2) & 3) + 1) + ".bmp")});
            } else {
                // The first two pots change every 2 frames, the third every 8. At c = 6 step 3 is
                // due, so POT02 shows POT02A.bmp while POT05 is still on its first picture.
                want.push_back(
                    {pot_model, mat["POT02.BMP"], 0xF8F8F8, h.HandleOf(PotFrame(0, (c >> 1) & 3))});
                want.push_back(
                    {pot_model, mat["POT03.BMP"], 0xF8F8F8, h.HandleOf(PotFrame(1, (c >> 1) & 3))});
                want.push_back(
                    {pot_model, mat["POT05.BMP"], 0xF8F8F8, h.HandleOf(PotFrame(2, (c >> 3) & 3))});
            }
            std::vector<Call> calls = ObjectCalls(h, c);
            // One call more than the materials: the draw item, which must come last.
            REQUIRE(calls.size() == want.size() + 1);
            for (size_t k = 0; k < want.size(); ++k) {
                CHECK_EQ(calls[k].name, "SetMaterial");
                if (Words(calls[k]) != want[k])
                    testlib::Fail(
                        __FILE__, __LINE__,
                        std::string(lc.module) + " frame " + std::to_string(c) + ": " + calls[k].text);
            }
            CHECK_EQ(calls.back().name, "NewDrawItem");
            REQUIRE(h.DrawItems(c).size() == 1);
            CHECK_EQ(h.DrawItems(c)[0].model, level_model);
            CHECK_EQ(h.DrawItems(c)[0].draw_flags, (u32)DRAW_LEVEL_MODEL);
        }
        // Without a draw item the textures still step.
        h.SetDrawItemFailAt(1);
        h.Frame();
        std::vector<Call> calls = ObjectCalls(h, 141);
        // Four sea materials plus two in the BOTBOB level or three in the pot level. The failed
        // draw item comes after them and so cannot hold the cycle up.
        CHECK_EQ(Only(calls, "SetMaterial").size(), lc.textures == TEX_BOTBOB ? (size_t)6 : (size_t)7);
        CHECK(h.DrawItems(141).empty());
        CHECK(h.Errors().empty());
    }
}

// The counterpart for the TEX_NONE levels: one draw item with the level model per frame, and no
// material is looked up or changed.
TEST(volcano_island_scenery_only_draws_the_level) {
    for (const LevelCase& lc : Levels()) {
        if (lc.textures != TEX_NONE) continue;
        Host h;
        OpenOrFail(h, lc.module);
        REQUIRE(h.Start() == 0);
        for (u32 f = 1; f <= 3; ++f) {
            h.Frame();
            CHECK_EQ(Joined(Names(ObjectCalls(h, f))), "NewDrawItem");
            REQUIRE(h.DrawItems(f).size() == 1);
            CHECK_EQ(h.DrawItems(f)[0].model, h.HandleOf(lc.file));
            CHECK_EQ(h.DrawItems(f)[0].draw_flags, (u32)DRAW_LEVEL_MODEL);
        }
        CHECK(h.CallsNamed("FindMaterial").empty());
    }
}

// ---------------------------------------------------------------------------
// The other scenery forms of the shared Oceanic code: the weed of levels 05
// to 07 and the sea with the ship's screen of level 08 (checked where those
// levels are built).

namespace {

const char* const kWeedMaterials[4] = {"WEED1.BMP", "WEED2.BMP", "WEED3.BMP", "WEED4.BMP"};
// One row per material, one column per step of the cycle. Column 3 repeats column 1, so three
// files per row are loaded. The names of the last two rows break the pattern of the first two,
// which is why they are written out and not built.
const char* const kWeedFrames[4][4] = {
    {"weed1.bmp", "weed1b.bmp", "weed1c.bmp", "weed1b.bmp"},
    {"weed2.bmp", "weed2b.bmp", "weed2c.bmp", "weed2b.bmp"},
    {"weed3.bmp", "weedc2.bmp", "weedc3.bmp", "weedc2.bmp"},
    {"weed4.bmp", "weedd2.bmp", "weedd3.bmp", "weedd2.bmp"},
};

// Picks the texture work out of the start calls, so that these tests do not depend on the loaders
// and registrations around it.
std::vector<Call> TextureCalls(const Host& h) {
    std::vector<Call> out;
    for (const Call& c : h.CallsInFrame(0))
        if (c.name == "FindMaterial" || c.name == "LoadTexture") out.push_back(c);
    return out;
}

}  // namespace

// Checks the load order of the weed textures and then 80 frames of their cycle, with a failing
// draw item in every tenth frame to show whether the level draws before or after it steps.
TEST(weed_scenery_cycles_its_four_materials) {
    struct Case {
        const char* module;
        const char* file;
        // Whether the level asks for its draw item before the four SetMaterial calls. If so, a
        // refused item also skips the step.
        bool draw_first;
    } cases[] = {{"LEVEL05", "LEVEL05.LEV", true},
                 {"LEVEL06", "LEVEL06.LEV", true},
                 {"LEVEL07", "LEVEL07.LEV", false}};
    for (const Case& lc : cases) {
        Host h;
        // A level whose module cannot be opened is passed over without a failure.
        if (!Open(h, lc.module)) continue;
        REQUIRE(h.Start() == 0);
        const i32 level_model = h.HandleOf(lc.file);
        std::vector<Expect> want;
        for (const char* m : kWeedMaterials) want.push_back({"FindMaterial", m, {-1, level_model}});
        // Here the material is the outer loop, unlike the sea, where all materials of one frame
        // are loaded together.
        for (i32 m = 0; m < 4; ++m)
            for (i32 f = 0; f < 3; ++f) want.push_back({"LoadTexture", kWeedFrames[m][f], {}});
        const std::vector<Call> loads = TextureCalls(h);
        CheckCalls(loads, 0, want, lc.module);
        CHECK_EQ(loads.size(), want.size());
        CHECK_EQ(h.FixedModels().at(147), "swebon.3d0");
        std::map<std::string, i32> mat = MaterialsFound(h);

        // Counts the steps of the cycle, not the frames. With the draw first they drift apart by
        // one every tenth frame: frame 11 is step 10, and frame 80 leaves the count at 72.
        u32 c = 0;
        for (u32 frame = 1; frame <= 80; ++frame) {
            // Every tenth frame the host has no draw item.
            const bool no_item = frame % 10 == 0;
            h.SetDrawItemFailAt(no_item ? 1 : 0);
            h.Frame();
            const std::vector<Call> calls = ObjectCalls(h, frame);
            if (no_item && lc.draw_first) {
                // The draw comes first: without it the cycle stands still.
                CHECK_EQ(Joined(Names(calls)), "NewDrawItem");
                continue;
            }
            ++c;
            // Four SetMaterial calls and the draw request. In the level that draws last the
            // request is recorded even when it fails, so the count is still 5.
            REQUIRE(calls.size() == 5);
            const size_t first = lc.draw_first ? 1 : 0;
            CHECK_EQ(calls[lc.draw_first ? 0 : 4].name, "NewDrawItem");
            for (i32 m = 0; m < 4; ++m) {
                // The first two materials change every 16 steps, the last two every 8. At c = 16
                // the first pair is on step 1 and the second pair on step 2.
                const u32 k = m < 2 ? (c >> 4) & 3 : (c >> 3) & 3;
                if (Words(calls[first + m]) !=
                    Args({level_model, mat[kWeedMaterials[m]], 0xF8F8F8, h.HandleOf(kWeedFrames[m][k])}))
                    testlib::Fail(__FILE__, __LINE__,
                                  std::string(lc.module) + " frame " + std::to_string(frame) + ": " +
                                      calls[first + m].text);
            }
            if (!no_item) {
                REQUIRE(h.DrawItems(frame).size() == 1);
                CHECK_EQ(h.DrawItems(frame)[0].model, level_model);
                CHECK_EQ(h.DrawItems(frame)[0].draw_flags, (u32)DRAW_LEVEL_MODEL);
            }
        }
    }
}

// Uses the same sea as levels 00 and 01 and adds one more material to it. Without a LEVEL08 module
// the test ends early and passes.
TEST(ship_level_sea_scenery_steps_the_screen_every_16_frames) {
    Host h;
    if (!Open(h, "LEVEL08")) return;
    REQUIRE(h.Start() == 0);
    const i32 level_model = h.HandleOf("LEVEL08.LEV");
    std::vector<Expect> want;
    for (const char* m : kSeaMaterials) want.push_back({"FindMaterial", m, {-1, level_model}});
    for (i32 f = 0; f < 8; ++f)
        for (i32 m = 0; m < 4; ++m) want.push_back({"LoadTexture", SeaFrame(f, m), {}});
    want.push_back({"FindMaterial", "SCREEN1.BMP", {-1, level_model}});
    for (const char* s : {"ship1.bmp", "ship2.bmp", "ship3.bmp"}) want.push_back({"LoadTexture", s, {}});
    const std::vector<Call> loads = TextureCalls(h);
    CheckCalls(loads, 0, want, "LEVEL08");
    CHECK_EQ(loads.size(), want.size());
    std::map<std::string, i32> mat = MaterialsFound(h);
    // Three files for four steps: ship2.bmp is shown on the way up and on the way back.
    const char* const screen[4] = {"ship1.bmp", "ship2.bmp", "ship3.bmp", "ship2.bmp"};
    // 70 frames reach past the full round of 4 * 16 = 64, where the screen returns to ship1.bmp.
    for (u32 c = 1; c <= 70; ++c) {
        h.Frame();
        // The other objects of the level are still in place, so this takes the SetMaterial calls
        // of the whole frame and expects the scenery's five at the front.
        const std::vector<Call> calls = Only(h.CallsInFrame(c), "SetMaterial");
        REQUIRE(calls.size() >= 5);
        for (i32 m = 0; m < 4; ++m)
            CHECK(Words(calls[m]) == Args({level_model, mat[kSeaMaterials[m]], 0xF8F8F8,
                                           h.HandleOf(SeaFrame((c >> 3) & 7, m))}));
        CHECK(Words(calls[4]) ==
              Args({level_model, mat["SCREEN1.BMP"], 0xF8F8F8, h.HandleOf(screen[(c >> 4) & 3])}));
    }
}
