// Level 15: its start, placement, dispatcher with the rationing of rats and
// books, and the clocks of its scenery.
#include "fixture.h"

using namespace lab;

namespace {

const std::string kDir = "AUDIO\\Spooky\\L14L15\\";

Seq RoomStart(const Level& l) {
    Seq s = Directory("Spooky\\L14L15");
    s.push_back("LoadModel(level15.lev,1,0,0)");
    for (const char* m : {"rat03", "rat", "rat04", "rat01", "rat01a", "rat02", "rat05", "rat06", "ratbom"})
        s.push_back(Model(std::string(m) + ".3d0"));
    for (const char* n : {"RatSquk1", "RatSquk2", "RatSquk3", "RatHit", "RatDies"})
        s.push_back(Sound(kDir + n + ".wav"));
    for (const char* m : {"book", "book01", "book02", "book03", "book04", "book05", "bookf01", "bookf02"})
        s.push_back(Model(std::string(m) + ".3d0"));
    for (const char* n : {"BkFly", "BkFly", "BkExpl1", "BkExpl2", "BkTakOff", "BkTakOff", "BkLand"})
        s.push_back(Sound(kDir + n + ".wav"));
    Add(&s, Pickups());
    const std::string level = Dec(l.Handle("level15.lev"));
    const std::vector<std::vector<std::string>> textures = {
        {"15MHOLE1", "15MHOLE2", "15MHOLE3"}, {"15CLOC04", "15CLOC05", "15CLOC06"}, {"15CLOC10", "15CLOC11"}};
    for (const auto& t : textures) {
        s.push_back("FindMaterial(" + t[0] + ".BMP," + level + ")");
        for (const std::string& n : t) s.push_back("LoadTexture(" + n + ".BMP)");
    }
    for (const char* n : {"Tick2", "Tock2", "Chime"}) s.push_back(Sound(kDir + n + ".wav"));
    Add(&s, {"NewLight()", "SetLight(-1,1,0,0,0,7829367,0)", "NewLight()",
             "SetLight(-1,4,0,-655360,0,8947848,10000)", "NewObject()", "GetPlacements()"});
    return s;
}

// A rat hole, rat, shelf or book placed fresh at x whole units.
LevelObject* Put(Level& l, i32 index, i32 type, i32 x = 0) { return l.host.PutObject(index, type, x, 0, 0); }

}  // namespace

TEST(level15_starts_in_order_and_hands_0xff_records_to_the_host) {
    Level level("LEVEL15", 31);
    PlacementDesc special = Placed(0xFF, 2, 0x4009);
    special.yaw = ANGLE_QUARTER;
    level.host.SetPlacements({Placed(0, 3), special, Placed(1)});
    CHECK_EQ(level.host.Start(), 0);
    Seq want = RoomStart(level);
    Add(&want, {"NewObject()", "NewObject()", "AddSpecialPlacement(2,9,1073741824)", "NewObject()"});
    CheckSequence(Tokens(level.host, 0), want);
    // P6: the base form with extents 50 and targetable; no item 147, no registrations.
    const LevelObject* hole = level.Obj(69);
    CHECK_EQ(hole->type, L15_HOLE);
    CHECK_EQ(hole->state, 3);
    CHECK_EQ(hole->status, STATUS_FRESH);
    CHECK_EQ(hole->extent_x, 50);
    CHECK_EQ(hole->extent_z, 50);
    CHECK_EQ(hole->targetable, 1);
    // The 0xFF record's object stays untyped, so the next record takes it.
    CHECK_EQ(level.Obj(70)->type, L15_SHELF);
    CHECK_EQ(level.Obj(71)->type, 0);
    CHECK(level.host.FixedModels().count(147) == 0);
    CHECK(level.Clean());

    // Out of objects after the first record: nothing follows.
    Level cut("LEVEL15", 31);
    cut.host.SetObjectLimit(2);
    cut.host.SetPlacements({Placed(0), Placed(0), Placed(0)});
    CHECK_EQ(cut.host.Start(), 0);
    CHECK_EQ(cut.host.CallsNamed("NewObject").size(), 3u);
    CHECK_EQ(cut.host.CallNames().back(), "NewObject");
}

TEST(level15_dispatcher_leaves_other_types_untouched) {
    Level level("LEVEL15", 31);
    level.Start();
    const i32 others[] = {-1, 6, 7, 11, 14};
    std::vector<LevelObject> before;
    for (i32 k = 0; k < 5; ++k) before.push_back(*Put(level, kObj + k, others[k]));
    for (i32 type = 1; type <= 5; ++type)
        if (type != 1) Put(level, kObj + 10 + type, type, 5000 + 2000 * type);
    const u32 f = level.Step();
    for (i32 k = 0; k < 5; ++k) {
        CHECK(level.CallsOf(f, kObj + k).empty());
        CHECK(memcmp(level.Obj(kObj + k), &before[(size_t)k], sizeof(LevelObject)) == 0);
    }
    CHECK(!level.CallsOf(f, kFirstLevelRecord).empty());
    for (i32 type = 2; type <= 5; ++type) CHECK(!level.CallsOf(f, kObj + 10 + type).empty());
    CHECK(level.host.CallsNamed("RunHostObject").empty());
}

TEST(level15_rations_rats) {
    // Five waiting holes: four are admitted; the fifth is neither run nor
    // drawn until a rat is gone. A rat placed by the level file is not
    // counted, but its burst at a count of 0 leaves the count at 0.
    Level level("LEVEL15", 31);
    level.Start();
    LevelObject* placed = Put(level, kObj - 1, L15_RAT, 20000);
    placed->flags |= FLAG_DESTROY;  // bursts on its first frame: a 99 at a count of 0
    for (i32 k = 0; k < 5; ++k) Put(level, kObj + k, L15_HOLE);
    u32 f = level.Step();
    CHECK_EQ(level.Obj(kObj - 1)->type, 0);
    for (i32 k = 0; k < 4; ++k) CHECK_EQ(level.Obj(kObj + k)->state, 2);
    CHECK(level.CallsOf(f, kObj + 4).empty());
    CHECK_EQ(level.Obj(kObj + 4)->flags, FLAG_INIT);

    // The holes walk out and let their rats out; the fifth still waits.
    for (i32 k = 0; k < 21; ++k) f = level.Step();
    CHECK_EQ(level.host.LiveCount(L15_RAT), 4);
    CHECK(level.CallsOf(f, kObj + 4).empty());
    // A rat shot dead returns 0 on that frame (still counted) and 99 on the
    // next, which admits the first waiting hole in object order in the same
    // frame (the holes that let their rats out wait at home again).
    std::vector<i32> rats;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (level.Obj(i)->type == L15_RAT) rats.push_back(i);
    REQUIRE(rats.size() == 4u && rats[0] < kObj);
    LevelObject* shot = level.host.AddShot(2, 40, 0, 0, 0);
    level.host.Script("FindHitterInBox", {level.host.IndexOf(shot)});
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, rats[0], {"CountKill"})), "CountKill(2,1)");
    CHECK(level.CallsOf(f, kObj + 4).empty());
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, rats[0], {"FreeObject"})), "FreeObject(-1)");
    CHECK_EQ(level.Obj(kObj)->state, 2);
    for (i32 k = 1; k < 5; ++k) CHECK(level.CallsOf(f, kObj + k).empty());
    CHECK(level.Clean());
}

TEST(level15_rations_books) {
    // The fifth book is admitted at a count of 4, the sixth waits.
    Level level("LEVEL15", 31);
    level.Start();
    for (i32 k = 0; k < 6; ++k) Put(level, kObj + k, L15_SHELF, 1000 * k);
    u32 f = level.Step();
    for (i32 k = 0; k < 5; ++k) CHECK_EQ(Joined(level.CallsOf(f, kObj + k, {"NewObject"})), "NewObject()");
    CHECK(level.CallsOf(f, kObj + 5).empty());
    CHECK_EQ(level.host.LiveCount(L15_BOOK), 5);
    // A book that bursts (99) lets the next waiting shelf in object order
    // release one in the same frame.
    i32 book = -1;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord && book < 0; ++i)
        if (level.Obj(i)->type == L15_BOOK) book = i;
    level.Obj(book)->flags |= FLAG_DESTROY;
    f = level.Step();
    CHECK_EQ(Joined(level.CallsOf(f, book, {"FreeObject"})), "FreeObject(-1)");
    for (i32 k = 0; k < 6; ++k)
        CHECK_EQ(Joined(level.CallsOf(f, kObj + k, {"NewObject"})), k == 0 ? "NewObject()" : "");
    CHECK_EQ(level.host.LiveCount(L15_BOOK), 5);
}

TEST(level15_mouse_hole_texture_plays_once_per_admission) {
    Level level("LEVEL15", 31);
    level.Start();
    Put(level, kObj, L15_HOLE);
    const std::string material = Dec(level.Handle("level15.lev")) + ",";
    Seq got;
    for (i32 k = 0; k < 7; ++k) {
        const u32 f = level.Step();
        got.push_back(Joined(level.CallsOf(f, kObj, {"SetMaterial"})));
    }
    auto frame = [&](const char* t) {
        return "SetMaterial(" + material + Dec(AssetHandle(level, "FindMaterial", "15MHOLE1.BMP")) +
               ",16316664," + Dec(level.Handle(t)) + ")";
    };
    // Admitted in frame 1 (frame 0 set); frames 2 to 6 show 1, 2, 3, 2, 1.
    const Seq want = {"",
                      frame("15MHOLE1.BMP"),
                      frame("15MHOLE2.BMP"),
                      frame("15MHOLE3.BMP"),
                      frame("15MHOLE2.BMP"),
                      frame("15MHOLE1.BMP"),
                      ""};
    CheckSequence(got, want);
}

TEST(level15_clocks_tick_tock_and_chime) {
    Level level("LEVEL15", 31);
    level.Start();
    std::vector<std::pair<u32, std::string>> sounds;
    Seq faces;
    std::vector<size_t> face_counts;
    for (i32 k = 0; k < 80; ++k) {
        const u32 f = level.Step();
        for (const Call& c : level.host.CallsInFrame(f))
            if (c.name == "PlaySound") sounds.push_back({f, Token(c)});
        const Seq mats = level.CallsOf(f, kFirstLevelRecord, {"SetMaterial"});
        faces.push_back(Joined(mats));
        face_counts.push_back(mats.size());
    }
    const std::string at = ",0,48758784,26214400,-125829120)";
    const std::string chime = ",0,-52428800,26214400,-125829120)";
    auto play = [&](const char* n) { return "PlaySound(" + Dec(level.Handle(kDir + n + ".wav")); };
    const std::vector<std::pair<u32, std::string>> want = {
        {8, play("Tick2") + at},     {24, play("Tock2") + at},    {40, play("Tick2") + at},
        {56, play("Tock2") + at},    {64, play("Chime") + chime}, {72, play("Tick2") + at},
        {80, play("Chime") + chime},
    };
    CHECK_EQ(sounds.size(), want.size());
    for (size_t k = 0; k < sounds.size() && k < want.size(); ++k) {
        CHECK_EQ(sounds[k].first, want[k].first);
        CHECK_EQ(sounds[k].second, want[k].second);
    }
    // A new clock face every 8 frames; the chime face from frame 64 on.
    auto face = [&](const char* t) { return "," + Dec(level.Handle(t)) + ")"; };
    CHECK(faces[0].find(face("15CLOC04.BMP")) != std::string::npos);
    CHECK(faces[7].find(face("15CLOC05.BMP")) != std::string::npos);
    CHECK(faces[31].find(face("15CLOC04.BMP")) != std::string::npos);
    CHECK_EQ(face_counts[62], 1u);
    CHECK_EQ(face_counts[63], 2u);
    CHECK(faces[63].find(face("15CLOC10.BMP")) != std::string::npos);
    CHECK(faces[79].find(face("15CLOC11.BMP")) != std::string::npos);
}
