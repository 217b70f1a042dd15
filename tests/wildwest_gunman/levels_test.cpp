// Levels 42, 45, 46 and 48: LevelStart in order with its registrations and
// their cut-off, and the dispatcher.
#include "call_tokens.h"
#include "fixture.h"

using namespace gunman;

namespace {

typedef std::vector<std::string> Lines;

// Joins the parts in the order given, which is also the order in which the loads are expected.
Lines Cat(std::vector<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The flags are passed as text because they are compared as printed; the fire model's value
// appears as a negative number.
std::string Model(const std::string& n, const char* flags = "0") {
    return "LoadModel(" + n + ",0,0," + flags + ")";
}
std::string Sound(const std::string& n) { return "LoadSound(AUDIO\\" + n + ",0)"; }
std::string Texture(const std::string& n) { return "LoadTexture(" + n + ")"; }
std::string Sprite(const std::string& n, i32 flag) { return "LoadSprite(" + n + ",0," + Dec(flag) + ")"; }
// Names the model by its first load, in the "@name#n" form that Describe produces. Dress builds
// its own line because its body may be a later load.
std::string Material(const std::string& texture, const std::string& model) {
    return "FindMaterial(" + texture + ",@" + model + "#1)";
}
Lines Voices(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    return {Sound("WILDWEST\\" + a), Sound("WILDWEST\\" + b), Sound("WILDWEST\\" + c),
            Sound("WILDWEST\\" + d)};
}
const Lines kWalkerSounds = {Sound("WILDWEST\\SIDHIT.WAV"), Sound("WILDWEST\\SIDDIE.WAV"),
                             Sound("WILDWEST\\DIT2.WAV")};

const Lines kPopup = {Model("500_3.3d0")};
// The same sound stands twice on purpose: each load is a call of its own and must appear in the
// record.
const Lines kBarrel = {
    Model("barrel01.3d0"),      Model("barrel02.3d0"),           Model("barrlid.3d0"),
    Sound("WILDWEST\\POP.WAV"), Sound("WILDWEST\\BARREL02.WAV"), Sound("WILDWEST\\BARREL02.WAV")};
const Lines kCowboy =
    Cat({{Model("cowsid.3d0"), Model("cowsidl.3d0"), Model("cowsidr.3d0")},
         kWalkerSounds,
         Voices("COWBOY01.WAV", "COWBOY02.WAV", "COWBOY05.WAV", "COWBOY06.WAV"),
         {Texture("COWSID01.BMP"), Texture("COWSID03.BMP"), Material("COWSID01.BMP", "cowsid.3d0")}});
const Lines kIndian =
    Cat({{Model("indian.3d0"), Model("indianl.3d0"), Model("indianr.3d0")},
         kWalkerSounds,
         Voices("INDIAN1.WAV", "INDIAN2.WAV", "INDIAN3.WAV", "INDIAN6.WAV"),
         {Texture("INDIAN01.BMP"), Texture("INDIAN03.BMP"), Material("INDIAN01.BMP", "indian.3d0")}});
const Lines kSheriffVoices = Voices("SHERIF01.WAV", "SHERIF02.WAV", "SHERIF03.WAV", "SHERIF04.WAV");
const Lines kSheriff =
    Cat({{Model("shersd.3d0"), Model("shersdl.3d0"), Model("shersdr.3d0")}, kWalkerSounds, kSheriffVoices});
// Here the textures and the material come before the sounds, while the cowboy and the Indian have
// them last. The lists are compared in sequence, so the groups cannot be rearranged to match.
const Lines kSoldier =
    Cat({{Model("soldsd.3d0"), Model("soldsdl.3d0"), Model("soldsdr.3d0"), Texture("SOLDSD01.BMP"),
          Texture("SOLDSD03.BMP"), Material("SOLDSD01.BMP", "soldsd.3d0")},
         kWalkerSounds,
         Voices("CAVSID01.WAV", "CAVSID03.WAV", "CAVSID05.WAV", "CAVSID06.WAV")});
const Lines kTumbleweed = {Model("tumble.3d0"), Sound("WILDWEST\\EXPLO1.WAV"), Sound("WILDWEST\\SIDHIT.WAV"),
                           Sound("WILDWEST\\DIT2.WAV")};
// The gunman's loads for one dress, with the shared parts written once. body_load tells which load
// of the body model the material is looked up in. It is 2 where a walker has already loaded the
// same model, as with shersd.3d0 in LEVEL42, and 1 where the gunman is the first to load it.
Lines Dress(const std::string& body, const std::string& spare_1, const std::string& spare_2,
            const std::string& eyes, const std::string& shut, const std::string& die, i32 body_load) {
    return Cat(
        {{Sprite("sherbons.bmp", 0), Sound("WILDWEST\\sherbon1.WAV"), Model(body), Model(spare_1),
          Model(spare_2), Model("6shoot.3d0"), Texture(eyes), Texture(shut),
          "FindMaterial(" + eyes + ",@" + body + "#" + Dec(body_load) + ")", Sound("WILDWEST\\cowboy3.WAV"),
          Sound("WILDWEST\\" + die), Sound("WILDWEST\\SIDHIT.WAV"), Sound("WILDWEST\\DIT2.WAV")},
         kSheriffVoices});
}
const Lines kBullet = {
    Sprite("bullhit1.bmp", 0),     Sprite("bullhit2.bmp", 0),   Sprite("bullhit3.bmp", 1),
    Sprite("bullhit4.bmp", 1),     Model("45bulle2.3d0"),       Sound("WILDWEST\\richo1.WAV"),
    Sound("WILDWEST\\richo2.WAV"), Sound("WILDWEST\\rasp.WAV"), Sound("WILDWEST\\plrhit10.WAV")};
const Lines kSprayAndBlast = {Sound("STARSPT3.WAV"), Sound("EXPLO3.WAV")};
// Names are compared letter by letter, so Totbark1.3d0 here and totbark1.3d0 in the totems' list
// are different lines and must keep their own case.
const Lines kTelegraphPoles =
    Cat({{Model("TelPol01.3d0"), Model("TelPol02.3d0"), Model("TelPol03.3d0"), Model("TelPol04.3d0"),
          Model("TelPol05.3d0"), Model("Telstu.3d0"), Model("Totbark1.3d0"), Model("Totbark2.3d0")},
         kSprayAndBlast});
const Lines kTotems = Cat({{Model("totem.3d0"), Model("totem1.3d0"), Model("totem2.3d0"), Model("totem4.3d0"),
                            Model("totem3.3d0"), Model("totbark1.3d0"), Model("totbark2.3d0")},
                           kSprayAndBlast});
const Lines kPines =
    Cat({{Model("pintr2.3d0"), Model("pintr202.3d0"), Model("pintr203.3d0"), Model("pintr204.3d0")},
         kSprayAndBlast});
// The material is looked up right after the model and before the textures are loaded, and
// fire03.bmp is loaded a second time after fire04.bmp. Both details are part of the expected
// order.
const Lines kFire = {Model("fire.3d0", "-2147483648"),
                     "FindMaterial(FIRE02.BMP,@fire.3d0#1)",
                     Texture("fire02.bmp"),
                     Texture("fire03.bmp"),
                     Texture("fire04.bmp"),
                     Texture("fire03.bmp")};

// What one level module is expected to do: the loads and registrations of its LevelStart in order,
// and how its dispatcher treats the object types. A type moved between listed and unlisted changes
// which half of the dispatcher test covers it.
struct GunmanLevel {
    const char* module;
    const char* file;
    Lines loads;
    Lines registrations;
    std::vector<i32> listed;    // types with a case besides 1 and -1
    std::vector<i32> unlisted;  // freed on their first dispatch
};

// Built on the first call and shared by the three tests below. The registrations name models by
// load number: in LEVEL42 the sheriff walker loads shersd.3d0 first and the gunman's dress loads
// it again, so type 34 is registered with "#2". Adding or moving a loader that shares a model
// changes these numbers.
const std::vector<GunmanLevel>& Levels() {
    static const std::vector<GunmanLevel> levels = {
        {"LEVEL42",
         "LEVEL42.LEV",
         Cat({kPopup, kCowboy, kSheriff, kTumbleweed,
              Dress("shersd.3d0", "shersdl.3d0", "shersdr.3d0", "SHERSD01.BMP", "SHERSD03.BMP", "cdie3.WAV",
                    2),
              kBullet, kTelegraphPoles}),
         {"RegisterObjectType(5,4,@cowsid.3d0#1,2,0,60)", "RegisterObjectType(5,4,@cowsid.3d0#1,2,1,150)",
          "RegisterObjectType(34,1,@shersd.3d0#2,2,1,300)", "RegisterObjectType(7,1,@tumble.3d0#1,0,1,90)"},
         {5, 6, 7, 34, 35, 36, 40, 41, 42},
         {2, 3, 4, 9, 11, 12, 16, 17, 21, 39, 257}},
        {"LEVEL45",
         "LEVEL45.LEV",
         Cat({kPopup, kBarrel, kCowboy, kSheriff, kFire, kIndian, kPines,
              Dress("shersd.3d0", "shersdl.3d0", "shersdr.3d0", "SHERSD01.BMP", "SHERSD03.BMP", "cdie3.WAV",
                    2),
              kBullet}),
         {"RegisterObjectType(5,3,@cowsid.3d0#1,2,0,90)", "RegisterObjectType(16,3,@indian.3d0#1,2,0,90)",
          "RegisterObjectType(34,2,@shersd.3d0#2,2,0,300)"},
         {3, 4, 5, 6, 11, 16, 17, 34, 35, 36, 41, 42},
         {2, 7, 9, 12, 21, 39, 40, 257}},
        {"LEVEL46",
         "LEVEL46.LEV",
         Cat({kPopup, kBarrel, kCowboy, kTotems, kFire, kIndian, kPines,
              Dress("cowsid.3d0", "cowsidl.3d0", "cowsidr.3d0", "COWSID01.BMP", "COWSID03.BMP", "cdie3.WAV",
                    2),
              kBullet}),
         {"RegisterObjectType(5,3,@cowsid.3d0#1,2,0,30)", "RegisterObjectType(34,1,@cowsid.3d0#2,2,0,30)",
          "RegisterObjectType(16,4,@indian.3d0#1,2,1,30)"},
         {3, 4, 5, 9, 11, 16, 17, 34, 35, 36, 41, 42},
         {2, 6, 7, 12, 21, 22, 39, 40, 257}},
        {"LEVEL48",
         "LEVEL48.LEV",
         Cat({kPopup,
              kBarrel,
              kIndian,
              {Model("tower1.3d0")},
              kSoldier,
              Dress("calvsd01.3d0", "calvsd03.3d0", "calvsd02.3d0", "CALVSD01.BMP", "CALVSD03.BMP",
                    "cdie.WAV", 1),
              kBullet}),
         {"RegisterObjectType(22,3,@soldsd.3d0#1,2,0,90)", "RegisterObjectType(34,1,@calvsd01.3d0#1,2,0,300)",
          "RegisterObjectType(16,4,@indian.3d0#1,2,1,90)"},
         {3, 4, 16, 21, 22, 34, 35, 36, 41, 42},
         {2, 5, 6, 7, 9, 11, 12, 17, 39, 40, 257}},
    };
    return levels;
}

// A handle as "@name#n": the n-th load of that name.
std::string Describe(const Host& host, i64 handle) {
    // Counts the loads of each name up to the wanted handle, so the second load of cowsid.3d0
    // reads "@cowsid.3d0#2". A handle that belongs to no asset falls through and is shown as a
    // plain number.
    std::map<std::string, i32> seen;
    for (const standin::Asset& a : host.Assets()) {
        const i32 n = ++seen[a.name];
        if (a.handle == handle) return "@" + a.name + "#" + Dec(n);
    }
    return Dec(handle);
}

// LevelStart's calls, handles passed on shown by name.
Lines StartCalls(const Host& host) {
    Lines out;
    for (const Call& c : host.CallsInFrame(0)) {
        // FindMaterial and RegisterObjectType get handles as arguments and need the translation.
        // NewObject is written with a fixed 0, so only its place in the order is compared; the
        // other calls keep their plain token.
        if (c.name == "FindMaterial")
            out.push_back("FindMaterial(" + c.strings[0] + "," + Describe(host, c.args[1]) + ")");
        else if (c.name == "RegisterObjectType")
            out.push_back("RegisterObjectType(" + Dec(c.args[0]) + "," + Dec(c.args[1]) + "," +
                          Describe(host, c.args[2]) + "," + Dec(c.args[3]) + "," + Dec(c.args[4]) + "," +
                          Dec(c.args[5]) + ")");
        else if (c.name == "NewObject")
            out.push_back("NewObject(0)");
        else
            out.push_back(Token(c));
    }
    return out;
}

// Three placements that try different paths: one linked to a point, one linked to an edge and one
// with no link given. The negative height shows that coordinates keep their sign.
std::vector<standin::PlacementDesc> ThreePlacements() {
    std::vector<standin::PlacementDesc> p(3);
    p[0].type = 3, p[0].x = 10, p[0].y = -2, p[0].z = 7, p[0].link = LINK_KIND_POINT | 3, p[0].param = 1;
    p[1].type = 14, p[1].x = 30, p[1].z = 40, p[1].link = LINK_KIND_EDGE | 2;
    // The object type is the placement's type plus 2, as 3 becomes 5 and 14 becomes 16. The value
    // 0xFF must be taken as 255 to give 257; read as -1 it would give 1, the type of LevelStart's
    // own object.
    p[2].type = 0xFF, p[2].x = 50, p[2].z = 60;
    return p;
}

}  // namespace

TEST(gunman_level_start_runs_the_template_with_the_levels_loaders_and_registrations) {
    for (const GunmanLevel& lc : Levels()) {
        Level level(lc.module);
        // Level::Start is avoided here, since it would replace the placements with none and clear
        // the calls to be compared.
        level.host.SetPlacements(ThreePlacements());
        CHECK_EQ(level.host.Start(), 0);
        Lines want = {"SetAssetDirectory(WILDWEST\\)", "SetAssetDirectoryB(WILDWEST\\)",
                      "LoadModel(" + std::string(lc.file) + ",1,0,0)"};
        want = Cat({want, lc.loads});
        // The numbers run on with the index: Bonus1 is loaded with 105 and Bonus4 with 108, and
        // the four pears below take 147 to 150.
        for (i32 k = 1; k <= 4; ++k)
            want.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
        const char* const pears[4] = {"PPearR.3d0", "PPearG.3d0", "PPearB.3d0", "PPearY.3d0"};
        for (i32 k = 0; k < 4; ++k)
            want.push_back("LoadModel(" + std::string(pears[k]) + ",0," + Dec(147 + k) + ",0)");
        // The first NewObject makes the level's own object before the placements are read. Each of
        // the three placements then makes one more, and the registrations come last.
        want = Cat({want,
                    {"NewLight()", "NewLight()", "NewObject(0)", "GetPlacements()", "NewObject(0)",
                     "NewObject(0)", "NewObject(0)"},
                    lc.registrations});
        const Lines got = StartCalls(level.host);
        testlib::CheckSequence(got, want, lc.module);
        // Stops the test when the lights are missing, because the next line indexes the list.
        REQUIRE(level.host.Lights().size() == 2u);
        CHECK_EQ(level.host.Lights()[0].red, 0x6000);
        // Records are handed out upwards from 68 in the order of the calls, so the three
        // placements are found in 69, 70 and 71.
        CHECK_EQ(level.Obj(68)->type, 1);
        const LevelObject* a = level.Obj(69);
        CHECK_EQ(a->type, 5);
        CHECK(a->pos_x == 10 * kUnit && a->pos_y == -2 * kUnit && a->pos_z == 7 * kUnit);
        // A link to a point fills both ends with that point, while the edge link of the next
        // placement is kept in edge_id.
        CHECK(a->state == 1 && a->point_to == 3 && a->point_from == 3 && a->status == STATUS_FRESH);
        CHECK(level.Obj(70)->type == 16 && level.Obj(70)->edge_id == 2);
        CHECK_EQ(level.Obj(71)->type, 257);
        CHECK(level.Clean());
    }
}

TEST(gunman_level_start_skips_the_registrations_when_objects_run_out) {
    for (const GunmanLevel& lc : Levels()) {
        // Limit 0 already refuses the level's own object, so the placements are not even asked
        // for. Limit 3 allows that object and two placements and refuses the third, which makes
        // four calls in all.
        for (i32 limit : {0, 3}) {
            Level level(lc.module);
            level.host.SetPlacements(ThreePlacements());
            level.host.SetObjectLimit(limit);
            CHECK_EQ(level.host.Start(), 0);
            CHECK(level.host.CallsNamed("RegisterObjectType").empty());
            CHECK_EQ(level.host.CallsNamed("NewObject").size(), (size_t)(limit == 0 ? 1 : 4));
            CHECK_EQ(level.host.CallsNamed("GetPlacements").size(), (size_t)(limit == 0 ? 0 : 1));
            // The refused NewObject has to be the last call: LevelStart goes no further, yet it
            // still returns 0.
            CHECK_EQ(level.host.CallNames().back(), "NewObject");
        }
    }
}

TEST(gunman_level_dispatcher_runs_its_types_frees_the_rest_and_hands_minus_one_to_the_host) {
    for (const GunmanLevel& lc : Levels()) {
        Level level(lc.module);
        level.Start();
        // The object of type -1 takes the lowest of the records placed here. It therefore runs
        // first, and its RunHostObject stands before the frees in the expected text.
        level.host.PutObject(100, -1, 0, 0, 0);
        for (size_t k = 0; k < lc.unlisted.size(); ++k)
            level.host.PutObject(101 + (i32)k, lc.unlisted[k], 0, 0, 0);
        level.Run(1);
        std::string freed;
        // One free is expected for each unlisted type, so a type that gains a case of its own
        // makes the text too short.
        for (size_t k = 0; k < lc.unlisted.size(); ++k) freed += " FreeObject(-1)";
        CHECK_EQ(Tokens(level.host, 1, {"RunHostObject", "FreeObject"}), "RunHostObject(-1)" + freed);
        CHECK_EQ(level.Obj(100)->type, -1);
        // A freed record shows type 0, while the object handed to the host above keeps its -1.
        for (size_t k = 0; k < lc.unlisted.size(); ++k) CHECK_EQ(level.Obj(101 + (i32)k)->type, 0);
        // The scenery draws the level model alone.
        REQUIRE(level.host.DrawItems(1).size() == 1u);
        CHECK_EQ(level.host.DrawItems(1)[0].draw_flags, DRAW_LEVEL_MODEL);
        CHECK_EQ(level.host.DrawItems(1)[0].model, level.Handle(lc.file));
        // Every listed type runs a behaviour: its first call is not a bare FreeObject.
        for (i32 t : lc.listed) {
            // Each type gets a level of its own, so neither objects nor calls left by another type
            // can reach record 100.
            Level m(lc.module);
            m.Start();
            LevelObject* o = m.PutOnEdge(100, t, 100);
            o->param_a = 1;
            m.Run(1);
            // Only the first call made by record 100 counts. A behaviour may free its object later
            // in the frame, but a type that frees it at once, or makes no call at all, leaves this
            // false and fails.
            bool own = false;
            for (const Call& c : m.host.CallsInFrame(1))
                if (c.record == 100) {
                    own = c.name != "FreeObject";
                    break;
                }
            // Reported by hand so that the message names the module and the type, which a plain
            // check inside the loop would not show.
            if (!own) testlib::Fail(__FILE__, __LINE__, std::string(lc.module) + " type " + Dec(t));
            CHECK(m.Clean());
        }
        CHECK(level.Clean());
    }
}
