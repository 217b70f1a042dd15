// Levels 31, 32, 36 and 37: LevelStart and its cut-offs, the fixed scenery
// over frames and the short frame, the tower texture cycles, the dispatchers.
#include <algorithm>

#include "fixture.h"

using namespace fair;

namespace {

// SetSentinelFill(true) puts this value into draw items, so a field that still reads as kSentinel
// after an update was not written by the level. Its four bytes are alike, so it does not matter
// where in the item a 32-bit field sits.
const u32 kSentinel = 0xA5A5A5A5u;

// The calls of LevelStart as "Name:text" for loads and "Name" for the rest.
std::string StartSequence(const Host& h) {
    // The calls made by Start are recorded under frame 0. Only the first string of a call is kept,
    // which is enough to name the file. Numeric arguments are left out, so handles have to be
    // checked separately.
    std::string s;
    for (const Call& c : h.CallsInFrame(0)) {
        s += s.empty() ? "" : " ";
        s += c.name;
        if (!c.strings.empty()) s += ":" + c.strings[0];
    }
    return s;
}

// Ends in a bare "LoadModel:" so that a case can append its level file name straight after it. The
// asset lists below have no space at either end. The cases add the separators, and one too many or
// too few fails the string comparison.
const char* const kStartOf = "SetAssetDirectory:FunFair SetAssetDirectoryB:FunFair LoadModel:";
const char* const kHelterSkelterAssets =
    "LoadModel:sidski.3d0 LoadModel:sidski01.3d0 LoadModel:sidski02.3d0 LoadModel:altski.3d0 "
    "LoadModel:altski01.3d0 LoadModel:altski02.3d0 LoadSound:AUDIO\\FunFair\\crush.wav "
    "LoadSound:AUDIO\\FunFair\\HSMove1.wav LoadSound:AUDIO\\FunFair\\HSMoveS1.wav "
    "LoadSound:AUDIO\\FunFair\\HSMove2.wav LoadSound:AUDIO\\FunFair\\HSMoveS2.wav "
    "LoadSound:AUDIO\\FunFair\\HSMove3.wav LoadSound:AUDIO\\FunFair\\HSMoveS3.wav "
    "LoadSound:AUDIO\\FunFair\\HSStops.wav";
// Shared by levels 32 and 36. The comparison is on exact text, so the order of the loads and the
// letter case of names such as HrsePogo.WAV count too.
const char* const kHobbyHorseAssets =
    "LoadModel:horses01.3d0 LoadModel:horses02.3d0 LoadModel:horses03.3d0 "
    "LoadSound:AUDIO\\FunFair\\HrsePogo.WAV "
    "LoadSound:AUDIO\\FunFair\\HrseWny2.WAV LoadSound:AUDIO\\FunFair\\HrseWny3.WAV "
    "LoadSound:AUDIO\\FunFair\\HrseExpl.WAV";
// The scenery object and the placement step for one placement record.
const char* const kPlacing = "NewObject GetPlacements NewObject";

// One placed mat or horse (placement type 0: object type 2).
void PlaceOne(Host& h) {
    // Has to be called before Start, because LevelStart asks for the placements there. The link
    // names route point 0.
    PlacementDesc p;
    p.type = 0;
    p.link = LINK_KIND_POINT | 0;
    h.SetPlacements({p});
}

}  // namespace

// Compares all calls of LevelStart as one string per level, so a moved, missing or extra call
// fails. In levels 31 and 37 FindMaterial needs the handle of the level model and therefore comes
// after that load. It stands directly before the four textures, which the texture cycle test
// relies on for its handle arithmetic.
TEST(helter_skelter_levels_bind_the_tower_textures_after_the_lights) {
    struct Case {
        const char* module;
        std::string sequence;
    } cases[] = {
        {"LEVEL31",
         std::string(kStartOf) +
             "level31.lev LoadModel:tower.3d0 LoadModel:matting.3d0 LoadModel:helfen.3d0 "
             "LoadModel:hill.3d0 LoadModel:sheep.3d0 " +
             kHelterSkelterAssets +
             " NewLight NewLight FindMaterial:HELT1.BMP LoadTexture:HELT1.BMP LoadTexture:HELT2.BMP "
             "LoadTexture:HELT3.BMP LoadTexture:HELT4.BMP " +
             kPlacing},
        {"LEVEL37", std::string(kStartOf) + "level37.lev LoadModel:tower2.3d0 " + kHelterSkelterAssets +
                        " LoadModel:helnig.3d0 LoadModel:matting.3d0 NewLight SetLight LoadModel:horiz2.3d0 "
                        "FindMaterial:HELTN1.BMP LoadTexture:HELTN1.BMP LoadTexture:HELTN2.BMP "
                        "LoadTexture:HELTN3.BMP LoadTexture:HELTN4.BMP " +
                        kPlacing},
        {"LEVEL32",
         std::string(kStartOf) +
             "level32.lev LoadModel:merroof.3d0 LoadModel:merpol.3d0 LoadModel:merflo3.3d0 "
             "LoadModel:merflo4.3d0 LoadModel:daygr.3d0 LoadModel:dayhor.3d0 LoadModel:altsha.3d0 " +
             kHobbyHorseAssets + " NewLight NewLight " + kPlacing},
        {"LEVEL36",
         std::string(kStartOf) +
             "level36.lev LoadModel:merrgo03.3d0 LoadModel:merrgo04.3d0 LoadModel:merrgo05.3d0 "
             "LoadModel:merpo201.3d0 LoadModel:merpo202.3d0 LoadModel:merpo203.3d0 "
             "LoadModel:merrgo01.3d0 LoadModel:grill.3d0 LoadModel:horiz.3d0 " +
             kHobbyHorseAssets +
             " LoadModel:pops2.3d0 LoadSound:AUDIO\\FunFair\\POP.WAV LoadModel:dobcor.3d0 NewLight "
             "SetLight " +
             kPlacing + " RegisterObjectType"},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        PlaceOne(level.host);
        CHECK_EQ(level.host.Start(), 0);
        CHECK_EQ(StartSequence(level.host), c.sequence);
        // Objects get records from 68 upward in the order they are requested. The scenery object,
        // type 1, comes first and the placed one, type 2, gets 69.
        CHECK_EQ(level.host.Object(68)->type, 1);
        CHECK_EQ(level.host.Object(69)->type, 2);
        CHECK_EQ(level.host.FixedModels().size(), 0u);  // no pick-ups
        const std::vector<Call> level_file = level.host.CallsNamed("LoadModel");
        CHECK_EQ(Words(level_file[0])[1], 1);
        const std::vector<Call> material = level.host.CallsNamed("FindMaterial");
        // The material belongs to the level model, so FindMaterial must be given the handle that
        // the first LoadModel gave back. Levels 32 and 36 make no such call and skip the check.
        if (!material.empty()) CHECK_EQ(Words(material[0])[1], level_file[0].result);
        const std::vector<Call> reg = level.host.CallsNamed("RegisterObjectType");
        // Of the four levels only 36 gets here. It registers type 3 with the pops2 model, the same
        // type that its dispatcher runs as the pop gun.
        if (!reg.empty()) CHECK(Words(reg[0]) == Args({3, 2, level.Handle("pops2.3d0"), 1, 0, 100}));
    }
}

// Limit 0 refuses the scenery object, so the calls end at the first NewObject. Limit 1 grants it
// and refuses the placed one, so they end in NewObject GetPlacements NewObject. Start still gives
// 0 in both cases, and NewObject as the last call shows that nothing was done after the refusal.
TEST(levels_stop_starting_when_the_host_has_no_object_left) {
    const char* modules[] = {"LEVEL31", "LEVEL32", "LEVEL36", "LEVEL37"};
    for (const char* m : modules) {
        for (i32 limit = 0; limit <= 1; ++limit) {
            Level level(m);
            PlaceOne(level.host);
            level.host.SetObjectLimit(limit);
            CHECK_EQ(level.host.Start(), 0);
            const std::vector<std::string> names = level.host.CallNames();
            // The check for limit 1 reads the last name but one, so there must be two.
            REQUIRE(names.size() >= 2);
            CHECK_EQ(names.back(), "NewObject");
            // Without a scenery object nothing is placed; without a second object
            // level 36 does not register its pop guns.
            const bool placed = std::find(names.begin(), names.end(), "GetPlacements") != names.end();
            CHECK_EQ(placed, limit == 1);
            if (limit == 1) CHECK_EQ(names[names.size() - 2], "GetPlacements");
        }
    }
}

// No placements are set, so the only object that draws is the scenery object with its level model.
// The fixed items must fill the front of the list in the order given. The sentinel fill separates
// a sort key that the level leaves alone from one that it sets.
TEST(tower_levels_draw_their_fixed_items_before_the_objects_and_stop_short_without_one) {
    struct Item {
        const char* model;
        u32 sort_key;  // kSentinel: not written
    };
    struct Case {
        const char* module;
        std::vector<Item> items;
    } cases[] = {
        {"LEVEL31",
         {{"tower.3d0", kSentinel},
          {"matting.3d0", 0x1FFC},
          {"helfen.3d0", kSentinel},
          {"hill.3d0", 0x1FFE},
          {"sheep.3d0", kSentinel}}},
        {"LEVEL37",
         {{"tower2.3d0", kSentinel},
          {"matting.3d0", 0x1FFA},
          {"horiz2.3d0", 0x1FFF},
          {"helnig.3d0", kSentinel}}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.host.SetSentinelFill(true);
        REQUIRE(level.host.Start() == 0);
        level.Run(1);
        const std::vector<DrawItem>& d = level.LastDraws();
        REQUIRE(d.size() == c.items.size() + 1);  // then the level model from the scenery object
        for (size_t k = 0; k < c.items.size(); ++k) {
            CHECK_EQ(d[k].model, level.Handle(c.items[k].model));
            CHECK(d[k].pos_x == 0 && d[k].pos_y == 0 && d[k].pos_z == 0);
            CHECK(d[k].pitch == 0 && d[k].yaw == 0 && d[k].roll == 0);
            CHECK_EQ(d[k].draw_flags, (u32)DRAW_FIXED);
            CHECK_EQ(d[k].render_mode, 0);
            CHECK_EQ(d[k].sort_key, c.items[k].sort_key);
            // The scale is not written on these items, so nothing may depend on its value.
            CHECK_EQ((u32)d[k].scale_x, kSentinel);
        }
        // No third draw item: the two already taken stay, nothing else runs.
        level.host.SetDrawItemFailAt(3);
        level.host.ClearCalls();
        level.Run(1);
        // The level gives up at the first refusal: three requests, two items kept, and neither the
        // SetMaterial call nor the level model that a whole frame has.
        CHECK_EQ(Names(level.host.CallsInFrame(level.Frame())), "NewDrawItem NewDrawItem NewDrawItem");
        CHECK_EQ(level.LastDraws().size(), 2u);
        CHECK_EQ(level.LastDraws()[1].draw_flags, (u32)DRAW_FIXED);
    }
}

// The texture index follows the frame number divided by 2, modulo 4. Frame 1 gives 0, frames 2 and
// 3 give 1, frames 6 and 7 give 3, and frame 8 wraps round to 0. With 1 added for printing, nine
// frames read 122334411, so the first texture shows for a single frame at the start and for two
// from then on.
TEST(tower_texture_steps_every_second_frame_on_the_level_model) {
    const char* frames31[] = {"HELT1.BMP", "HELT2.BMP", "HELT3.BMP", "HELT4.BMP"};
    const char* frames37[] = {"HELTN1.BMP", "HELTN2.BMP", "HELTN3.BMP", "HELTN4.BMP"};
    for (i32 which = 0; which < 2; ++which) {
        Level level(which ? "LEVEL37" : "LEVEL31");
        const char* const* frames = which ? frames37 : frames31;
        REQUIRE(level.host.Start() == 0);
        const i32 model = level.Handle(which ? "level37.lev" : "level31.lev");
        std::string seen;
        for (i32 f = 1; f <= 9; ++f) {
            level.Run(1);
            const std::vector<Call> set = level.LastCalls("SetMaterial");
            REQUIRE(set.size() == 1);
            // The material handle is one less than that of the first texture, because FindMaterial
            // is the call right before that LoadTexture and handles are given out in sequence.
            CHECK(Words(set[0])[0] == model && Words(set[0])[1] == level.Handle(frames[0]) - 1 &&
                  Words(set[0])[2] == 0xF8F8F8);
            // A handle that matches none of the four adds no digit, so the string comes out short
            // and the final check fails.
            for (i32 k = 0; k < 4; ++k)
                if (Words(set[0])[3] == level.Handle(frames[k])) seen += std::to_string(k + 1);
            CHECK_EQ(level.LastDraws().back().model, model);
            CHECK_EQ(level.LastDraws().back().draw_flags, (u32)DRAW_LEVEL_MODEL);
        }
        CHECK_EQ(seen, "122334411");
    }
}

// A frame draws with the current angle and adds to it afterwards, but only when no item was
// refused. Frame 1 draws 0, frame 2 draws a, the short frame 3 leaves the angle at 2a, and frame 4
// draws 2a. If frame 3 had counted, frame 4 would show 3a.
TEST(roundabout_items_turn_3_degrees_a_frame_only_after_a_whole_frame) {
    // A full turn is 2^32, so 3 degrees would be 2^32 / 120 = 0x2222222. The step used is 2 less,
    // which leaves 120 frames 256 units short of a whole turn.
    const i32 a = 0x2222220;
    Level level("LEVEL32");
    level.host.SetSentinelFill(true);
    REQUIRE(level.host.Start() == 0);
    struct Item {
        const char* model;
        i32 y;
        i32 turn;  // yaw = turn x angle
        u32 sort_key;
    } items[] = {
        {"merroof.3d0", 880, -1, kSentinel}, {"merpol.3d0", 143, 1, kSentinel},
        {"merflo3.3d0", 100, 0, 0x1FFB},     {"merflo4.3d0", 0, -1, 0x1FFD},
        {"daygr.3d0", 0, -1, kSentinel},     {"dayhor.3d0", 0, -1, 0x1FFF},
        {"altsha.3d0", 0, -1, 0x1FFE},
    };
    level.Run(2);
    const std::vector<DrawItem>& d = level.LastDraws();
    // Seven fixed items, then the level model of the scenery object.
    REQUIRE(d.size() == 8);
    for (i32 k = 0; k < 7; ++k) {
        CHECK_EQ(d[k].model, level.Handle(items[k].model));
        CHECK(d[k].pos_x == 0 && d[k].pos_y == Fix(items[k].y) && d[k].pos_z == 0);
        CHECK_EQ(d[k].yaw, items[k].turn * a);
        CHECK(d[k].pitch == 0 && d[k].roll == 0 && d[k].render_mode == 0);
        CHECK_EQ(d[k].sort_key, items[k].sort_key);
        // Unlike the tower levels, this level does not write draw_flags on its fixed items.
        CHECK_EQ(d[k].draw_flags, kSentinel);
    }
    level.host.SetDrawItemFailAt(7);  // the last item missing: no turn this frame
    level.Run(1);
    CHECK_EQ(level.LastDraws().size(), 6u);
    // LastCalls looks at the short frame alone, CallsNamed at the whole run. A short frame that
    // makes neither call leaves 0 + 2, the 2 being the exit polls of the two whole frames before
    // it.
    CHECK_EQ(level.LastCalls("EndObjectUpdate").size() + level.host.CallsNamed("PollLevelExit").size(), 2u);
    level.host.SetDrawItemFailAt(0);
    level.Run(1);
    CHECK_EQ(level.LastDraws()[0].yaw, -2 * a);
    CHECK_EQ(level.LastDraws()[1].yaw, 2 * a);
}

// Two values advance by different rules here. The frame counter behind the models steps before the
// first item is requested, while the angle moves only after a whole frame, so one frame without
// items pulls them apart.
TEST(carousel_top_and_poles_step_their_frames_before_any_item_is_taken) {
    Level level("LEVEL36");
    level.host.SetSentinelFill(true);
    REQUIRE(level.host.Start() == 0);
    level.Run(1);
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 6);
    const char* models[] = {"merrgo03.3d0", "merpo201.3d0", "merrgo01.3d0", "grill.3d0", "horiz.3d0"};
    const i32 heights[] = {980, 256, 0, 0, 0};
    const i16 modes[] = {1, 0, 2, 1, 0};
    const u32 keys[] = {kSentinel, kSentinel, 0x1FFC, kSentinel, 0x1FFF};
    for (i32 k = 0; k < 5; ++k) {
        CHECK_EQ(d[k].model, level.Handle(models[k]));
        CHECK_EQ(d[k].pos_y, Fix(heights[k]));
        CHECK_EQ(d[k].render_mode, modes[k]);
        CHECK_EQ(d[k].sort_key, keys[k]);
        CHECK(d[k].yaw == 0 && d[k].pitch == 0 && d[k].draw_flags == kSentinel);
    }
    // Frame 2 gets no item at all: the frame counter has stepped, the angle has not.
    level.host.SetDrawItemFailAt(1);
    level.Run(1);
    CHECK_EQ(level.LastDraws().size(), 0u);
    level.host.SetDrawItemFailAt(0);
    std::string tops, poles;
    for (i32 f = 3; f <= 8; ++f) {
        level.Run(1);
        if (f == 3) {
            // Frame 1 moved the angle by one step and frame 2 added nothing, so frame 3 draws one
            // step: the first item backward, the second forward, the third not turned.
            CHECK_EQ(level.LastDraws()[0].yaw, -0x2222220);
            CHECK_EQ(level.LastDraws()[1].yaw, 0x2222220);
            CHECK_EQ(level.LastDraws()[2].yaw, 0);
        }
        // The three models of a set are loaded one after the other, so the difference of handles
        // is 0, 1 or 2 and gives one digit per frame.
        tops += std::to_string(level.LastDraws()[0].model - level.Handle("merrgo03.3d0"));
        poles += std::to_string(level.LastDraws()[1].model - level.Handle("merpo201.3d0"));
    }
    // The models change every second frame in the order 0, 1, 2, 1. Frames 4 and 5 show 2, and
    // frame 8 is back at 0. If the empty frame 2 had not counted, the string would be 112211.
    CHECK_EQ(tops, "122110");  // merrgo04, 05, 05, 04 (the copy), 04, then 03
    CHECK_EQ(poles, "122110");
}

// Six objects of different types are put into known records and updated once. A record whose
// status is still STATUS_FRESH was not run by the level's own object code.
TEST(dispatchers_send_only_their_own_types_on) {
    struct Case {
        const char* module;
        bool host_objects;  // type -1 goes to RunHostObject
    } cases[] = {{"LEVEL31", false}, {"LEVEL32", false}, {"LEVEL36", true}, {"LEVEL37", false}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.StartBare();
        const bool guns = std::string(c.module) == "LEVEL36";
        level.Put(-1, 0, 0, 0, 70);
        level.Put(5, 0, 0, 0, 71);
        level.Put(6, 0, 0, 0, 72);
        level.Put(40, 0, 0, 0, 73);
        level.Put(3, 0, 0, 0, 74);
        level.Put(4, 0, 0, 0, 75);
        level.host.Script("RunHostObject", {7});
        level.Run(1);
        const std::vector<Call> host = level.LastCalls("RunHostObject");
        CHECK_EQ(host.size(), c.host_objects ? 1u : 0u);
        // Types 3 and 4: the gun and its cork in 36; untouched elsewhere.
        for (i32 r = 70; r <= 75; ++r) {
            // Only types 3 and 4, in records 74 and 75, can count as run. The object of type -1 in
            // record 70 stays fresh even in level 36, because it is handed to the host's
            // RunHostObject and not to level code.
            const bool runs = guns && r >= 74;
            CHECK_EQ(level.host.Object(r)->status == STATUS_FRESH, !runs);
        }
        i32 calls = 0;
        for (const Call& call : level.LastCalls())
            if (call.record >= 70 && call.record <= 75 && call.name != "RunHostObject") ++calls;
        CHECK_EQ(calls > 0, guns);
    }
}

// The first update sets the gun up. Player 0 is then brought to 400 units along x, and the second
// update creates the cork as an object of its own, which lands in record 68, below the gun's 70.
TEST(level36_pop_guns_fire_corks_of_type_4) {
    Level level("LEVEL36");
    level.host.SetRoute(testlib::StraightRoute(3, 500));
    level.StartBare();
    level.PlayersAway();
    LevelObject* gun = level.Put(3, 0, 0, 0, 70);
    gun->point_to = 1;
    gun->edge_len = Fix(500);
    gun->yaw = gun->target_yaw = ANGLE_QUARTER;
    // Queued before the first update, so that the gun's random choices are the same in every run.
    level.host.QueueRandom({99, 0, 0, 0});
    level.Run(1);
    SetWord(gun, 128, 0);
    level.MovePlayer(0, 400, 0, 0);
    level.Run(1);
    const LevelObject* cork = level.host.Object(68);
    CHECK_EQ(cork->type, 4);
    level.Run(1);                                // the cork flies first (its record comes before the gun's)
    REQUIRE(level.LastDraws().size() == 5 + 3);  // the fixed items, the cork, the gun and its barrel cork
    // Items 0 to 4 are the fixed ones, so 5 is the first that comes from an object. After
    // StartBare there is no level model in the list, which the total of 8 confirms.
    const DrawItem& flying = level.LastDraws()[5];
    CHECK_EQ(flying.model, level.Handle("dobcor.3d0"));
    CHECK_EQ(flying.draw_flags, (u32)DRAW_FIXED);
}
