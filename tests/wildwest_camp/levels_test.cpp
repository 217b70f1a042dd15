// Levels 41 and 44: LevelStart in order with its registrations and their
// cut-off, and the dispatcher.
#include <map>

#include "call_tokens.h"
#include "fixture.h"

using namespace camp;

namespace {

typedef std::vector<std::string> Lines;

// Joins the lists in the order given, without separators or sorting. The order matters because the
// result is compared with the calls as a sequence.
Lines Cat(std::vector<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The flags are passed as text exactly as the call record prints them: a signed decimal, so the
// top bit alone reads -2147483648.
std::string Model(const std::string& n, const char* flags = "0") {
    return "LoadModel(" + n + ",0,0," + flags + ")";
}
std::string Sound(const std::string& n) { return "LoadSound(AUDIO\\" + n + ",0)"; }
std::string WestSound(const std::string& n) { return Sound("WILDWEST\\" + n); }
std::string Texture(const std::string& n) { return "LoadTexture(" + n + ")"; }
std::string Sprite(const std::string& n, i32 flag) { return "LoadSprite(" + n + ",0," + Dec(flag) + ")"; }

// From here to kEmber, each list holds the calls expected from one object family's loader, in call
// order. Repeats are deliberate entries, because loading the same name twice makes two calls.
const Lines kPopup = {Model("500_3.3d0")};
const Lines kMarker = {Model("P10.3d0")};
const Lines kStar = {Model("x10Star.3d0", "-2147483648"), WestSound("BONUS1.WAV"), WestSound("STARHIT8.WAV")};
// Must stay above kCactus and kTotems: constants in one file are initialised from top to bottom,
// and both copy this list while they are being built.
const Lines kSprayAndBlast = {Sound("STARSPT3.WAV"), Sound("EXPLO3.WAV")};
const Lines kCactus = Cat({{Model("cactus1.3d0", "-2147483648"), Model("cacstump.3d0"), Model("cacbark1.3d0"),
                            Model("cacbark2.3d0")},
                           kSprayAndBlast});
const Lines kBarrel = {Model("barrel01.3d0"), Model("barrel02.3d0"),     Model("barrlid.3d0"),
                       WestSound("POP.WAV"),  WestSound("BARREL02.WAV"), WestSound("BARREL02.WAV")};
const Lines kTotems = Cat({{Model("totem.3d0"), Model("totem1.3d0"), Model("totem2.3d0"), Model("totem4.3d0"),
                            Model("totem3.3d0"), Model("totbark1.3d0"), Model("totbark2.3d0")},
                           kSprayAndBlast});
// Names are compared as exact text, so the upper-case material name and the lower-case texture
// names must stay as they are. The material lookup comes before the textures here, while the chief
// and the Indian look theirs up after loading them.
const Lines kFire = {Model("fire.3d0", "-2147483648"),
                     "FindMaterial(FIRE02.BMP,@fire.3d0#1)",
                     Texture("fire02.bmp"),
                     Texture("fire03.bmp"),
                     Texture("fire04.bmp"),
                     Texture("fire03.bmp")};
// The four BOING1 loads give four separate handles, which the chief's jump test tells apart by
// load number. The @chief.3d0#1 form is the one Describe writes for a handle.
const Lines kChief = {Model("chief.3d0"),      Texture("CHIEF01.BMP"),
                      Texture("CHIEF03.BMP"),  "FindMaterial(CHIEF01.BMP,@chief.3d0#1)",
                      WestSound("SIDHIT.WAV"), WestSound("SIDDIE.WAV"),
                      WestSound("CDIE3.WAV"),  WestSound("DIT2.WAV"),
                      WestSound("BOING1.WAV"), WestSound("BOING1.WAV"),
                      WestSound("BOING1.WAV"), WestSound("BOING1.WAV")};
const Lines kIndian = {Model("indian.3d0"),
                       Model("indianl.3d0"),
                       Model("indianr.3d0"),
                       WestSound("SIDHIT.WAV"),
                       WestSound("SIDDIE.WAV"),
                       WestSound("DIT2.WAV"),
                       WestSound("INDIAN1.WAV"),
                       WestSound("INDIAN2.WAV"),
                       WestSound("INDIAN3.WAV"),
                       WestSound("INDIAN6.WAV"),
                       Texture("INDIAN01.BMP"),
                       Texture("INDIAN03.BMP"),
                       "FindMaterial(INDIAN01.BMP,@indian.3d0#1)"};
const Lines kWigwam = {Model("3dWam.3d0")};
const Lines kSmoke = {Model("smoke.3d0", "1")};
const Lines kEmber = {Sprite("CFFRAG1.BMP", 0), Sprite("CFFRAG2.BMP", 0), Sprite("CFFRAG3.BMP", 1),
                      Sprite("CFFRAG4.BMP", 1)};

// One row of expectations per level. The start tests use the loads and registrations; the
// dispatcher test uses the two type lists, so a type that gains or loses a case has to move
// between them.
struct CampLevel {
    const char* module;
    const char* file;
    Lines loads;
    Lines registrations;
    std::vector<i32> listed;    // types with a case besides 1 and -1
    std::vector<i32> unlisted;  // freed on their first dispatch
};

// The table is built on the first call, from inside a test, when the constants above are already
// initialised. The levels differ in more than their registrations: level 44 loads the wigwam
// before the fire rather than after the Indian, and it alone loads the embers, so type 39 is
// listed there and unlisted in level 41.
const std::vector<CampLevel>& Levels() {
    static const std::vector<CampLevel> levels = {
        {"LEVEL41",
         "LEVEL41.LEV",
         Cat({kPopup, kMarker, kStar, kCactus, kBarrel, kTotems, kFire, kChief, kIndian, kWigwam, kSmoke}),
         {"RegisterObjectType(16,4,@indian.3d0#1,2,0,150)", "RegisterObjectType(16,4,@indian.3d0#1,2,1,150)",
          "RegisterObjectType(15,1,@chief.3d0#1,2,2,300)", "RegisterObjectType(15,2,@chief.3d0#1,2,3,300)"},
         {2, 3, 4, 9, 10, 11, 12, 15, 16, 36, 37, 38, 42},
         {5, 6, 7, 17, 21, 22, 23, 24, 34, 35, 39, 40, 41, 257}},
        {"LEVEL44",
         "LEVEL44.LEV",
         Cat({kPopup, kMarker, kStar, kCactus, kBarrel, kTotems, kWigwam, kFire, kChief, kIndian, kSmoke,
              kEmber}),
         {"RegisterObjectType(16,4,@indian.3d0#1,2,-1,150)"},
         {2, 3, 4, 9, 10, 11, 12, 15, 16, 36, 37, 38, 39, 42},
         {5, 6, 7, 17, 21, 22, 23, 24, 34, 35, 40, 41, 257}},
    };
    return levels;
}

// A handle as "@name#n": the n-th load of that name.
std::string Describe(const Host& host, i64 handle) {
    // Counts loads per name up to the matching handle, so the second BOING1.WAV reads
    // @...BOING1.WAV#2. The count starts at 1, unlike NthHandle, which starts at 0.
    std::map<std::string, i32> seen;
    for (const standin::Asset& a : host.Assets()) {
        const i32 n = ++seen[a.name];
        if (a.handle == handle) return "@" + a.name + "#" + Dec(n);
    }
    // A handle that belongs to no asset, such as 0, is shown as a plain number and so cannot match
    // an expected @name entry.
    return Dec(handle);
}

// LevelStart's calls, handles passed on shown by name.
Lines StartCalls(const Host& host) {
    Lines out;
    // Frame 0 holds the calls made during the start, before the first Run.
    for (const Call& c : host.CallsInFrame(0)) {
        // Handle values depend on the host's numbering, so the calls that receive one are
        // rewritten with the asset's name. NewObject is written in one fixed form whatever its
        // argument was; other calls keep their ordinary token.
        if (c.name == "FindMaterial")
            out.push_back("FindMaterial(" + c.strings[0] + "," + Describe(host, c.args[1]) + ")");
        else if (c.name == "RegisterObjectType")
            out.push_back("RegisterObjectType(" + Dec(c.args[0]) + "," + Dec(c.args[1]) + "," +
                          Describe(host, c.args[2]) + "," + Dec(c.args[3]) + "," + Dec(c.args[4]) + "," +
                          Dec(c.args[5]) + ")");
        else if (c.name == "NewObject")
            out.push_back("NewObject(0)");
        else
            out.push_back(testlib::Token(c));
    }
    return out;
}

// One placement linked to a point, one to an edge and one with no link. The stored types are two
// below the resulting object types: 13 becomes 15, 35 becomes 37 and 0xFF becomes 257. The
// negative y checks that the sign survives.
std::vector<standin::PlacementDesc> ThreePlacements() {
    std::vector<standin::PlacementDesc> p(3);
    p[0].type = 13, p[0].x = 10, p[0].y = -2, p[0].z = 7, p[0].link = LINK_KIND_POINT | 3, p[0].param = 1;
    p[1].type = 35, p[1].x = 30, p[1].z = 40, p[1].link = LINK_KIND_EDGE | 2;
    p[2].type = 0xFF, p[2].x = 50, p[2].z = 60;
    return p;
}

}  // namespace

// Builds the complete expected call list in order and compares it with the recorded start, then
// checks the objects made from the three placements. A call added, dropped or moved in a loader
// therefore shows up here first.
TEST(camp_level_start_runs_the_template_with_the_levels_loaders_and_registrations) {
    for (const CampLevel& lc : Levels()) {
        Level level(lc.module);
        level.host.SetPlacements(ThreePlacements());
        CHECK_EQ(level.host.Start(), 0);
        Lines want = {"SetAssetDirectory(WILDWEST\\)", "SetAssetDirectoryB(WILDWEST\\)",
                      "LoadModel(" + std::string(lc.file) + ",1,0,0)"};
        want = Cat({want, lc.loads});
        // The third argument runs from 105 to 108 for Bonus1 to Bonus4, and from 147 to 150 for
        // the four pears below.
        for (i32 k = 1; k <= 4; ++k)
            want.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
        const char* const pears[4] = {"PPearR.3d0", "PPearG.3d0", "PPearB.3d0", "PPearY.3d0"};
        for (i32 k = 0; k < 4; ++k)
            want.push_back("LoadModel(" + std::string(pears[k]) + ",0," + Dec(147 + k) + ",0)");
        // The first NewObject comes before the placements are read and makes the scenery object in
        // record 68. The other three make one object per placement, in records 69 to 71, and the
        // registrations come last.
        want = Cat({want,
                    {"NewLight()", "NewLight()", "NewObject(0)", "GetPlacements()", "NewObject(0)",
                     "NewObject(0)", "NewObject(0)"},
                    lc.registrations});
        const Lines got = StartCalls(level.host);
        testlib::CheckSequence(got, want, lc.module);
        REQUIRE(level.host.Lights().size() == 2u);
        CHECK_EQ(level.host.Lights()[1].red, 0x10000);
        CHECK_EQ(level.Obj(68)->type, 1);
        const LevelObject* chief = level.Obj(69);
        CHECK_EQ(chief->type, T_CHIEF);
        // Placements are in whole units and positions in 16.16 fixed point, so x = 10 becomes
        // 655360.
        CHECK(chief->pos_x == 10 * kUnit && chief->pos_y == -2 * kUnit && chief->pos_z == 7 * kUnit);
        // A point link fills both route ends with the same point, here 3; the star's edge link
        // sets edge_id instead.
        CHECK(chief->state == 1 && chief->point_to == 3 && chief->point_from == 3);
        CHECK_EQ(chief->status, STATUS_FRESH);
        CHECK(level.Obj(70)->type == T_STAR && level.Obj(70)->edge_id == 2);
        CHECK_EQ(level.Obj(71)->type, 257);
        CHECK(level.Clean());
    }
}

// Start still returns 0 when an object cannot be made, but it stops at that NewObject, so no
// registration follows.
TEST(camp_level_start_skips_the_registrations_when_objects_run_out) {
    for (const CampLevel& lc : Levels()) {
        for (i32 limit : {0, 1, 3}) {
            Level level(lc.module);
            level.host.SetPlacements(ThreePlacements());
            level.host.SetObjectLimit(limit);
            CHECK_EQ(level.host.Start(), 0);
            CHECK(level.host.CallsNamed("RegisterObjectType").empty());
            // The failed attempt is recorded too. Limit 0 fails on the scenery, giving one call
            // and no reading of placements; limit 1 fails on the first placement after two calls;
            // limit 3 fails on the third placement after four.
            CHECK_EQ(level.host.CallsNamed("NewObject").size(), (size_t)(limit == 0 ? 1 : limit + 1));
            CHECK_EQ(level.host.CallsNamed("GetPlacements").size(), (size_t)(limit == 0 ? 0 : 1));
            CHECK_EQ(level.host.CallNames().back(), "NewObject");
        }
    }
}

// Puts a type -1 object and one object of each unlisted type into a single frame, then gives each
// listed type a level of its own.
TEST(camp_level_dispatcher_runs_its_types_frees_the_rest_and_hands_minus_one_to_the_host) {
    for (const CampLevel& lc : Levels()) {
        Level level(lc.module);
        level.Start();
        level.host.PutObject(100, -1, 0, 0, 0);
        for (size_t k = 0; k < lc.unlisted.size(); ++k)
            level.host.PutObject(101 + (i32)k, lc.unlisted[k], 0, 0, 0);
        level.Run(1);
        std::string freed;
        for (size_t k = 0; k < lc.unlisted.size(); ++k) freed += " FreeObject(-1)";
        // No record is named, so the tokens cover the whole frame: one hand-over to the host, then
        // exactly one free per unlisted type.
        CHECK_EQ(testlib::Joined(testlib::Tokens(level.host, 1, {"RunHostObject", "FreeObject"})),
                 "RunHostObject(-1)" + freed);
        CHECK_EQ(level.Obj(100)->type, -1);
        for (size_t k = 0; k < lc.unlisted.size(); ++k) CHECK_EQ(level.Obj(101 + (i32)k)->type, 0);
        // The scenery draws the level model alone.
        REQUIRE(level.host.DrawItems(1).size() == 1u);
        CHECK_EQ(level.host.DrawItems(1)[0].draw_flags, DRAW_LEVEL_MODEL);
        CHECK_EQ(level.host.DrawItems(1)[0].model, level.Handle(lc.file));
        // Every listed type runs a behaviour: its first call is not a bare FreeObject.
        for (i32 t : lc.listed) {
            // A new level for each type keeps objects left by one behaviour from affecting the
            // next.
            Level m(lc.module);
            m.Start();
            LevelObject* o = m.PutOnEdge(100, t, 100);
            o->param_a = 1;
            m.Run(1);
            // Stays false when the object makes no call at all, so a silent type fails as well.
            bool own = false;
            for (const Call& c : m.host.CallsInFrame(1))
                if (c.record == 100) {
                    // Only the first call made for record 100 counts; a behaviour may still free
                    // its object later in the frame.
                    own = c.name != "FreeObject";
                    break;
                }
            // Names the module and type, which the line number alone would not tell inside this
            // loop.
            if (!own) testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + " type " + Dec(t));
            CHECK(m.Clean());
        }
        CHECK(level.Clean());
    }
}

// A big fire sends a puff and an ember on its first frame: level 44 runs
// both, level 41 runs the puff and frees the ember on its first dispatch.
TEST(camp_big_fire_embers_fly_in_level_44_and_are_freed_in_level_41) {
    for (const char* module : {"LEVEL41", "LEVEL44"}) {
        const bool embers = std::string(module) == "LEVEL44";
        Level level(module);
        level.Start();
        level.AtPoint(100, T_FIRE, 0)->param_a = 1;
        // Two frames are needed: the fire makes its puff and ember in the first, and they are
        // dispatched in the second. With the scenery in record 68, they land in records 69 and 70.
        level.Run(2);
        const LevelObject* puff = level.Obj(69);
        const LevelObject* ember = level.Obj(70);
        CHECK_EQ(puff->type, T_SMOKE);
        CHECK_EQ(puff->flags & FLAG_INIT, 0);  // the puff ran in frame 2
        CHECK_EQ(ember->type, embers ? T_EMBER : 0);
        CHECK_EQ(level.Calls(2, 70, {"FreeObject"}), embers ? "" : "FreeObject(-1)");
        if (embers) CHECK(!level.Calls(2, 70, {"Random"}).empty());  // launched
        CHECK(level.Clean());
    }
}
