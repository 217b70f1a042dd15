// Level 17: its start, dispatcher and the sconces of its scenery.
#include "fixture.h"

using namespace lab;

namespace {

const std::string kDir = "AUDIO\\SPOOKY\\L1617\\";
// Going through i32 first sign-extends the value, so Dec prints -2147483648; a direct widening to
// i64 would print 2147483648 and match no token.
const i64 kHigh = (i64)(i32)0x80000000u;

// Expected loads of one walker, in call order. The prefix names its three models and `voice` its
// four clips, so "MMONST0" gives MMONST01.WAV to MMONST04.WAV. A null `eyes` leaves out the
// textures, the material lookup and DIT2.WAV.
Seq WalkerLoads(const Level& l, const char* prefix, const char* eyes, const char* voice) {
    const std::string p = prefix;
    Seq s = {Model(p + "wedg.3d0"), Model(p + "wedl.3d0"), Model(p + "wedr.3d0")};
    if (eyes) {
        const std::string e = eyes;
        s.push_back("LoadTexture(" + e + "01.bmp)");
        s.push_back("LoadTexture(" + e + "03.bmp)");
        // The textures are loaded under the lower-case name but the material is looked up in upper
        // case: "nfrank" gives nfrank01.bmp and NFRANK01.BMP. The tokens are compared as text, so
        // case matters.
        std::string upper = e;
        for (char& c : upper) c = (char)toupper((unsigned char)c);
        s.push_back("FindMaterial(" + upper + "01.BMP," + Dec(l.Handle(p + "wedg.3d0")) + ")");
    }
    s.push_back(Sound(kDir + "SIDHIT.WAV"));
    s.push_back(Sound(kDir + "SIDDIE.WAV"));
    if (eyes) s.push_back(Sound(kDir + "DIT2.WAV"));
    for (int k = 1; k <= 4; ++k) s.push_back(Sound(kDir + voice + Dec(k) + ".WAV"));
    return s;
}

// The whole start up to GetPlacements, before any placement is handled. It needs a level that has
// already started, because the FindMaterial tokens carry handles of loaded models.
Seq LabStart(const Level& l) {
    Seq s = Directory("SPOOKY\\L1617");
    s.push_back("LoadModel(LEVEL17.LEV,1,0,0)");
    s.push_back(Model("500_3.3d0"));
    s.push_back(Sound(kDir + "STARSPT3.WAV"));
    // The same sound file is loaded once per look, each time just before that look's ladder model,
    // so the two kinds of load must stay interleaved.
    for (int d = 0; d < 4; ++d) {
        s.push_back(Sound(kDir + "JACOB2_1.WAV"));
        s.push_back(Model("JacobL" + Dec(d) + ".3d0", kHigh));
    }
    for (const char* m :
         {"br4f1", "br4f2", "br4f3", "f1left", "f2left", "f3left", "f1rght", "f2rght", "f3rght"})
        s.push_back(Model(std::string(m) + ".3d0"));
    const char* batteries[] = {"batd15v", "batd9v", "bate15v", "bate9v"};
    // These models are loaded with the numbers 147 to 150 in the third argument, one for each
    // battery in array order.
    for (int k = 0; k < 4; ++k)
        s.push_back("LoadModel(" + std::string(batteries[k]) + ".3d0,0," + Dec(147 + k) + "," + Dec(kHigh) +
                    ")");
    s.push_back(Sound(kDir + "SNTHRASP.WAV"));
    s.push_back(Model("bolpgs.3d0", kHigh));
    for (const char* m : {"bolsp1", "bolsp2", "switon", "swioff"})
        s.push_back(Model(std::string(m) + ".3d0"));
    for (const char* n : {"FRANKE5", "FRANKE1", "FRANKE2"}) s.push_back(Sound(kDir + n + ".WAV"));
    s.push_back(Model("SlaSid.3d0"));
    Add(&s, WalkerLoads(l, "nf", "nfrank", "MMONST0"));
    Add(&s, WalkerLoads(l, "bf", "bfrank", "FMONST0"));
    Add(&s, {Model("drvolt.3d0"), Model("drvolL.3d0"), Model("drvolR.3d0"), Sound(kDir + "SIDHIT.WAV"),
             Sound(kDir + "SIDDIE.WAV")});
    for (int k = 1; k <= 4; ++k) s.push_back(Sound(kDir + "VOLT0" + Dec(k) + ".WAV"));
    // A second load of bolpgs.3d0, here with flags 0 where the earlier one had kHigh. AssetHandle
    // finds the earlier load unless nth is 1.
    s.push_back(Model("bolpgs.3d0"));
    const std::string level = Dec(l.Handle("LEVEL17.LEV"));
    s.push_back("FindMaterial(SCONC1.BMP," + level + ")");
    s.push_back("FindMaterial(SCONC3.BMP," + level + ")");
    for (int k = 1; k <= 4; ++k) s.push_back("LoadTexture(SCONC" + Dec(k) + ".BMP)");
    Add(&s, Pickups());
    Add(&s, {"NewLight()", "NewLight()", "NewObject()", "GetPlacements()"});
    return s;
}

}  // namespace

TEST(level17_starts_in_order) {
    Level level("LEVEL17");
    level.host.SetPlacements({Placed(0), Placed(3)});
    CHECK_EQ(level.host.Start(), 0);
    Seq want = LabStart(level);
    // One NewObject for each of the two placements; the registrations come only after the last
    // placement.
    Add(&want, {"NewObject()", "NewObject()",
                "RegisterObjectType(5,2," + Dec(level.Handle("nfwedg.3d0")) + ",2,-1,90)",
                "RegisterObjectType(6,3," + Dec(level.Handle("bfwedg.3d0")) + ",2,-1,90)"});
    CheckSequence(Tokens(level.host, 0), want);
    // The four hums are separate handles of one file; form A lights with 0x6000.
    CHECK(AssetHandle(level, "LoadSound", kDir + "JACOB2_1.WAV", 0) !=
          AssetHandle(level, "LoadSound", kDir + "JACOB2_1.WAV", 3));
    REQUIRE(level.host.Lights().size() == 2);
    CHECK_EQ(level.host.Lights()[0].red, 0x6000);
    // The scenery takes record 68 and the placements 69 and 70. The second was placed as type 3
    // and ends up as object type 5, an offset of 2.
    CHECK_EQ(level.Obj(70)->type, 5);
    CHECK_EQ(level.Obj(70)->extent_x, 0);  // plain placement: no box, not targetable
    CHECK(level.Clean());

    // Out of objects during placement: no registrations.
    Level cut("LEVEL17");
    // The scenery and the first placement use up the limit of 2, so the request for the second
    // placement fails. The start still returns 0, and that failed request is its last call.
    cut.host.SetObjectLimit(2);
    cut.host.SetPlacements({Placed(0), Placed(0), Placed(0)});
    CHECK_EQ(cut.host.Start(), 0);
    CHECK(cut.host.CallsNamed("RegisterObjectType").empty());
    CHECK_EQ(cut.host.CallNames().back(), "NewObject");
}

TEST(level17_frees_types_without_a_case) {
    Level level("LEVEL17");
    level.Start();
    const i32 unknown[] = {3, 10, 11, 13, 15};
    for (i32 k = 0; k < 5; ++k) level.host.PutObject(kObj + k, unknown[k], 0, 0, 0);
    // A negative type goes to the host instead of being freed. The scripted answer of 5 must not
    // change the object, which keeps type -1.
    level.host.PutObject(kObj + 10, -1, 0, 0, 0);
    level.host.Script("RunHostObject", {5});
    const u32 f = level.Step();
    for (i32 k = 0; k < 5; ++k) {
        CHECK_EQ(level.Joined(f, kObj + k), "FreeObject(-1)");
        CHECK_EQ(level.Obj(kObj + k)->type, 0);
    }
    CHECK_EQ(level.Joined(f, kObj + 10), "RunHostObject(-1)");
    CHECK_EQ(level.Obj(kObj + 10)->type, -1);
}

TEST(level17_sconces_flicker_from_sconc2) {
    Level level("LEVEL17");
    level.Start();
    const std::string model = Dec(level.Handle("LEVEL17.LEV"));
    const std::string m0 = Dec(AssetHandle(level, "FindMaterial", "SCONC1.BMP"));
    const std::string m1 = Dec(AssetHandle(level, "FindMaterial", "SCONC3.BMP"));
    auto tex = [&](int k) { return Dec(level.Handle("SCONC" + Dec(k) + ".BMP")); };
    // Waits of 2 and 0 frames after the first step.
    level.host.QueueRandom({2, 0});
    // Both sconces step on the first frame and draw their waits in order, so sconce 0 gets 2 and
    // sconce 1 gets 0.
    u32 f = level.Step();
    CHECK_EQ(level.Joined(f, kFirstLevelRecord), "Random() Random() SetMaterial(" + model + "," + m0 +
                                                     ",16316664," + tex(2) + ") SetMaterial(" + model + "," +
                                                     m1 + ",16316664," + tex(2) + ") NewDrawItem(0)");
    // Only sconce 1 has run out its wait, so one random value is enough. Sconce 0 still sets its
    // material, with the texture unchanged.
    level.host.QueueRandom({1});
    f = level.Step();  // sconce 0 waits, sconce 1 steps
    CHECK_EQ(level.Joined(f, kFirstLevelRecord, {"SetMaterial"}),
             "SetMaterial(" + model + "," + m0 + ",16316664," + tex(2) + ") SetMaterial(" + model + "," + m1 +
                 ",16316664," + tex(3) + ")");
    // Items leaves out the level model, so the scenery's single draw item shows up only in the
    // host's full list.
    CHECK_EQ(level.Items(f).size(), 0u);
    CHECK_EQ(level.host.DrawItems(f).at(0).draw_flags, DRAW_LEVEL_MODEL);

    // Without a sconce material nothing is set.
    Level dark("LEVEL17");
    // Failing this one name keeps both sconces from being set, even though SCONC1.BMP is still
    // found. The two waits are drawn all the same, so the count of Random calls stays at 2.
    dark.host.SetLoadFails("SCONC3.BMP");
    dark.Start();
    f = dark.Step();
    CHECK(dark.CallsOf(f, kFirstLevelRecord, {"SetMaterial"}).empty());
    CHECK_EQ(dark.CallsOf(f, kFirstLevelRecord, {"Random"}).size(), 2u);
}
