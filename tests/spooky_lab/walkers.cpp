// The laboratory walkers: three looks of the splitter walker core in level 17.
#include <algorithm>

#include "fixture.h"

using namespace lab;

namespace {

const std::string kDir = "AUDIO\\SPOOKY\\L1617\\";

// One row for each walker type. The same SIDHIT.WAV is loaded more than once, so a name alone does
// not say which handle a type plays; `sounds` is the index that tells the loads apart.
struct Look {
    i32 type;
    const char* body;
    int sounds;  // which of the three SIDHIT / SIDDIE loads is its own
};
const Look kLooks[] = {
    {L17_MONSTER, "nfwedg.3d0", 0}, {L17_BRIDE, "bfwedg.3d0", 1}, {L17_VOLT, "drvolt.3d0", 2}};

}  // namespace

TEST(walkers_blink_at_their_own_rate) {
    struct Case {
        i32 type;
        i32 random;
        const char* texture;  // null: no blink at all
    };
    // Random value 0x10 appears for all three types and must give three results: nfrank01 on the
    // monster, bfrank03 on the bride and no SetMaterial on L17_VOLT. A blink limit shared between
    // the types would fail here.
    const Case cases[] = {
        {L17_MONSTER, 0x10, "nfrank01.bmp"}, {L17_MONSTER, 0x20, "nfrank03.bmp"},
        {L17_BRIDE, 0x08, "bfrank01.bmp"},   {L17_BRIDE, 0x10, "bfrank03.bmp"},
        {L17_VOLT, 0x10, nullptr},
    };
    for (const Case& c : cases) {
        Level level("LEVEL17");
        level.StartBare();
        level.PutOnEdge(kObj, c.type, 100);
        // The one queued value has to reach the blink, so a blinking walker must call Random()
        // before anything else, which calls[0] checks below.
        level.host.QueueRandom({c.random});
        const u32 f = level.Step();
        const Seq calls = level.CallsOf(f, kObj);
        REQUIRE(calls.size() > 2u);
        if (c.texture) {
            const bool monster = c.type == L17_MONSTER;
            const std::string body = Dec(level.Handle(monster ? "nfwedg.3d0" : "bfwedg.3d0"));
            // The upper-case name finds the material on the body, while c.texture is the bitmap to
            // be put on that material.
            const std::string material =
                Dec(AssetHandle(level, "FindMaterial", monster ? "NFRANK01.BMP" : "BFRANK01.BMP"));
            CHECK_EQ(calls[0], "Random()");
            CHECK_EQ(calls[1], "SetMaterial(" + body + "," + material + ",16316664," +
                                   Dec(level.Handle(c.texture)) + ")");
        } else {
            CHECK(level.CallsOf(f, kObj, {"SetMaterial"}).empty());
        }
        // The checks do not know which row they run for, so name it and stop at the first bad one.
        if (testlib::CurrentFailed()) {
            printf("    (type %d, random %d)\n", c.type, c.random);
            return;
        }
    }
}

TEST(walkers_run_the_core_with_their_own_look) {
    for (const Look& look : kLooks) {
        Level level("LEVEL17");
        level.StartBare();
        LevelObject* o = level.PutOnEdge(kObj, look.type, 100);
        u32 f = level.Step();
        CHECK_EQ(level.CallsOf(f, kObj, {"FitBoxToModel"}).at(0),
                 "FitBoxToModel(-1," + Dec(level.Handle(look.body)) + ")");
        CHECK_EQ(o->hit_points, 25);
        CHECK_EQ(level.Items(f).at(0).model, level.Handle(look.body));
        // A shot: its own hit sound.
        level.Shoot(1, 5);
        f = level.Step();
        // The shot's 5 damage is well below the 25 hit points checked above, so the walker lives.
        // The whole joined text must equal one PlaySound, so a second sound in the frame would
        // fail too.
        CHECK_EQ(level.Joined(f, kObj, {"PlaySound"}),
                 PlayAt(AssetHandle(level, "LoadSound", kDir + "SIDHIT.WAV", look.sounds), o));
        if (testlib::CurrentFailed()) {
            printf("    (type %d)\n", look.type);
            return;
        }
    }
}

TEST(killed_walker_leaves_a_type_12_marker_and_two_type_14_halves) {
    Level level("LEVEL17");
    level.StartBare();
    LevelObject* o = level.PutOnEdge(kObj, L17_MONSTER, 100);
    level.Step();
    testlib::MarkKilled(o, 0x5);  // players 0 and 2: a marker each
    const u32 f = level.Step();
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.LiveCount(L17_POPUP), 2);
    // 36 and 42 are the popup and half types of the WildWest enum; a walker in level 17 must not
    // leave those numbers behind.
    CHECK_EQ(level.host.LiveCount(36), 0);
    CHECK_EQ(level.host.LiveCount(L17_HALF), 2);
    CHECK_EQ(level.host.LiveCount(42), 0);
    CHECK_EQ(level.host.Score(0), 500);
    CHECK_EQ(level.host.Score(2), 500);
    // A find() result of 0 means the list begins with the death sound; its position and later
    // sounds are left open.
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound"})
                 .find("PlaySound(" + Dec(AssetHandle(level, "LoadSound", kDir + "SIDDIE.WAV", 0)) + ","),
             0u);
    // The marker rises and the halves fly: both run in level 17.
    std::vector<i32> halves;
    // The host picks the records for the halves, so they are found by type.
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (level.Obj(i)->type == L17_HALF) halves.push_back(i);
    REQUIRE(halves.size() == 2u);
    const i32 x0 = level.Obj(halves[0])->pos_x;
    level.Step();
    // Movement on either axis is enough.
    CHECK(level.Obj(halves[0])->pos_x != x0 || level.Obj(halves[0])->pos_z != 0);
    std::vector<i32> models;
    for (const DrawItem& d : level.Items(level.host.FrameNumber())) models.push_back(d.model);
    CHECK(std::find(models.begin(), models.end(), level.Handle("nfwedl.3d0")) != models.end());
    CHECK(std::find(models.begin(), models.end(), level.Handle("nfwedr.3d0")) != models.end());
    CHECK(std::find(models.begin(), models.end(), level.Handle("500_3.3d0")) != models.end());
    CHECK(level.Clean());
}
