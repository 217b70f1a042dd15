// Level 09's start, walk, dispatcher, scenery and end.
#include "bonus_fixture.h"

using namespace bonus;

namespace {

// "Name:first string" for every call of LevelStart.
std::vector<std::string> StartSequence(const Host& host) {
    std::vector<std::string> out;
    // A call logged without strings contributes its bare name, which is why entries such as
    // NewLight, NewObject and GetPlacements carry no colon in the expected list.
    for (const Call& c : host.Calls())
        out.push_back(c.strings.empty() ? c.name : c.name + ":" + c.strings[0]);
    return out;
}

// The list is a fixed prefix plus a tail that depends on the level's contents. The prefix already
// ends with one NewObject for the scenery record and with GetPlacements, so placed counts only the
// placements. Any change to the load order must be mirrored here, because the comparison goes
// position by position.
std::vector<std::string> ExpectedStart(i32 placed) {
    std::vector<std::string> s = {
        "SetAssetDirectory:BONUSLEV", "SetAssetDirectoryB:BONUSLEV", "LoadModel:LEVEL09.LEV",
        // round stars
        "LoadModel:bonus1.3d0", "LoadModel:bonus2.3d0", "LoadModel:bonus3.3d0", "LoadModel:bonus4.3d0",
        "LoadModel:topstar.3d0", "LoadSound:AUDIO\\BONUSLEV\\SDING1.WAV",
        "LoadSound:AUDIO\\BONUSLEV\\SDING2.WAV", "LoadSound:AUDIO\\BONUSLEV\\SDING3.WAV",
        "LoadSound:AUDIO\\BONUSLEV\\SDING4.WAV",
        // keys and the display models
        "LoadModel:keyR.3d0", "LoadModel:keyG.3d0", "LoadModel:keyB.3d0", "LoadModel:keyY.3d0",
        "LoadModel:vkeyR.3d0", "LoadModel:vkeyG.3d0", "LoadModel:vkeyB.3d0", "LoadModel:vkeyY.3d0",
        "LoadModel:rocbon.3d0", "LoadSound:AUDIO\\BONUSLEV\\KEY.WAV",
        // pick-ups and barriers in loader order
        "LoadModel:1up.3d0", "LoadModel:clock.3d0", "LoadSound:AUDIO\\BONUSLEV\\TIME.WAV",
        "LoadModel:speed.3d0", "LoadSound:AUDIO\\BONUSLEV\\SPEED.WAV", "LoadModel:spbarR.3d0",
        "LoadModel:spbarG.3d0", "LoadModel:spbarB.3d0", "LoadModel:spbarY.3d0", "LoadModel:spbarR2.3d0",
        "LoadModel:spbarG2.3d0", "LoadModel:spbarB2.3d0", "LoadModel:spbarY2.3d0",
        "LoadSound:AUDIO\\BONUSLEV\\BARRIER.WAV", "LoadSound:AUDIO\\BONUSLEV\\DOWN.WAV",
        "LoadSound:AUDIO\\BONUSLEV\\THUNK.WAV", "LoadModel:missile.3d0",
        "LoadSound:AUDIO\\BONUSLEV\\MISSILE.WAV",
        // the spotlight, lights, scenery object and placements
        "FindMaterial:SPECTI1.BMP", "LoadTexture:discob1.bmp", "LoadTexture:discob2.bmp",
        "LoadTexture:discob3.bmp", "LoadTexture:discob4.bmp", "NewLight", "NewLight", "NewObject",
        "GetPlacements"};
    // One object is requested per placement, after the placements have been fetched. With placed =
    // 3 the whole start therefore makes four NewObject calls.
    for (i32 k = 0; k < placed; ++k) s.push_back("NewObject");
    return s;
}

}  // namespace

TEST(level_start_loads_binds_lights_and_places_in_order) {
    BonusLevel level;
    std::vector<PlacementDesc> placed = {AtPoint(PLACE_STAR, 1), OnEdge(PLACE_KEY, 2, 1),
                                         AtPoint11(PLACE_BARRIER, 3)};
    CHECK_EQ(level.Start(placed, false), 0);
    const std::vector<std::string> got = StartSequence(level.host);
    const std::vector<std::string> want = ExpectedStart(3);
    CHECK_EQ(got.size(), want.size());
    // The loop is bounded by both lists, so when the lengths differ the common part is still
    // compared entry by entry without reading past the shorter one.
    for (size_t i = 0; i < got.size() && i < want.size(); ++i) CHECK_EQ(got[i], want[i]);

    // The level file is kind 1, every other model kind 0 with no fixed id; no pick-up models.
    const std::vector<Call> models = level.host.CallsNamed("LoadModel");
    REQUIRE(!models.empty());
    CHECK_EQ(models[0].args[1], 1);
    for (const Call& c : models) {
        CHECK_EQ(c.args[2], 0);
        CHECK_EQ(c.args[3], 0);
        // The level file is recognised by its address in the vector, which works only because c is
        // a reference. With a copy the addresses would never match, and the level file would
        // wrongly be expected to have kind 0.
        if (&c != &models[0]) CHECK_EQ(c.args[1], 0);
    }
    CHECK(level.host.FixedModels().empty());
    CHECK(level.host.CallsNamed("RegisterObjectType").empty());
    const std::vector<Call> material = level.host.CallsNamed("FindMaterial");
    REQUIRE(material.size() == 1);
    // The lookup takes the level model's handle as an argument, so LEVEL09.LEV has to be loaded
    // before FindMaterial is called.
    CHECK_EQ(material[0].args[1], level.Handle("LEVEL09.LEV"));
    CHECK_EQ(level.host.AssetDirectoryOf(level.Handle("missile.3d0")), "BONUSLEV");

    // Lights, form A with the 0x5500 ambient.
    const std::vector<LightRecord>& lights = level.host.Lights();
    REQUIRE(lights.size() == 2);
    CHECK_EQ(lights[0].kind, 1);
    CHECK_EQ(lights[0].red, 0x5500);
    CHECK_EQ(lights[0].blue, 0x5500);
    CHECK_EQ(lights[1].kind, 4);
    CHECK_EQ(lights[1].pos_y, -0x10000);
    CHECK_EQ(lights[1].green, 0x10000);

    CHECK_EQ(level.Obj(SCENERY)->type, 1);
    // Placements fill consecutive records from FIRST in list order: the star becomes type 2, the
    // key type 3 and the barrier type 7.
    CHECK_EQ(level.Obj(FIRST)->type, 2);
    CHECK_EQ(level.Obj(FIRST + 1)->type, 3);
    CHECK_EQ(level.Obj(FIRST + 2)->type, 7);
}

// A refused object ends the start early, yet Start still returns 0. With 0 grants the scenery
// object is refused and the placements are never fetched; with 1 only the scenery exists; with 3
// the scenery and two of the four stars do.
TEST(level_start_stops_when_objects_run_out) {
    struct Case {
        i32 grants;
        i32 typed;  // level records that got a type
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 3}};
    for (const Case& c : cases) {
        BonusLevel level;
        level.host.SetObjectLimit(c.grants);
        // Four stars plus the scenery need five objects, more than the largest grant of 3, so
        // every case is certain to meet a refusal.
        std::vector<PlacementDesc> placed(4, AtPoint(PLACE_STAR, 1));
        CHECK_EQ(level.Start(placed, false), 0);
        const std::vector<std::string> names = level.host.CallNames();
        REQUIRE(!names.empty());
        CHECK_EQ(names.back(), "NewObject");  // nothing after the refused object
        // The refused request is logged too, hence one call more than was granted.
        CHECK_EQ((i32)level.host.CallsNamed("NewObject").size(), c.grants + 1);
        CHECK_EQ((i32)level.host.CallsNamed("GetPlacements").size(), c.grants > 0 ? 1 : 0);
        // This checks both directions: records that were granted have a type, and the ones after
        // them still hold 0.
        for (i32 i = SCENERY; i < SCENERY + 5; ++i) CHECK_EQ(level.Obj(i)->type != 0, i < SCENERY + c.typed);
    }
}

TEST(placement_p3_links) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_STAR, 4, 0, 0, -1), AtPoint11(PLACE_KEY, 2), OnEdge(PLACE_BARRIER, 7, 2, 1)});
    const LevelObject* point = level.Obj(FIRST);
    CHECK_EQ(point->point_to, 4);
    CHECK_EQ(point->point_from, 4);
    // A point placement leaves edge_id at 0, which is also the number of a real edge, so edge_id
    // alone cannot tell a point from edge 0. The other point form below stores -1 instead.
    CHECK_EQ(point->edge_id, 0);
    CHECK_EQ(point->state, -1);
    CHECK_EQ(point->status, 0x80000000u);
    const LevelObject* point11 = level.Obj(FIRST + 1);
    CHECK_EQ(point11->point_to, 2);
    CHECK_EQ(point11->point_from, 2);
    CHECK_EQ(point11->edge_id, -1);
    const LevelObject* edge = level.Obj(FIRST + 2);
    CHECK_EQ(edge->edge_id, 7);
    CHECK_EQ(edge->point_from, 0);
    CHECK_EQ(edge->point_to, 1);
    CHECK_EQ(edge->param_a, 2);
    CHECK_EQ(edge->param_b, 1);
}

// Records with a type the level does not handle must pass through the walk unchanged: not run, not
// freed, not moved and not reported as an error. The state is set to 3 beforehand so that a
// handler clearing it would show up.
TEST(dispatcher_leaves_host_and_unknown_types_untouched) {
    BonusLevel level;
    level.Start({});
    const i32 types[] = {-1, 9, 40};
    for (i32 k = 0; k < 3; ++k) {
        LevelObject* o = level.host.PutObject(120 + k, types[k], 7, 8, 9);
        o->state = 3;
    }
    level.Frames(2);
    CHECK(level.host.CallsNamed("RunHostObject").empty());
    CHECK(level.host.CallsNamed("FreeObject").empty());
    for (i32 k = 0; k < 3; ++k) {
        const LevelObject* o = level.Obj(120 + k);
        CHECK_EQ(o->type, types[k]);
        CHECK_EQ(o->status, 0x80000000u);
        CHECK_EQ(o->state, 3);
        CHECK_EQ(o->pos_y, 8 * UNIT);
    }
    CHECK(level.host.Errors().empty());
}

TEST(scenery_steps_the_spotlight_and_draws_the_level_model) {
    BonusLevel level;
    level.Start({});
    const i32 model = level.Handle("LEVEL09.LEV");
    const i32 material = level.Handle("SPECTI1.BMP");
    const i32 frames[4] = {level.Handle("discob1.bmp"), level.Handle("discob2.bmp"),
                           level.Handle("discob3.bmp"), level.Handle("discob4.bmp")};
    const u32 n = 20;
    level.Frames((i32)n);
    std::vector<i32> shown;  // frame index 0..3 of each frame's texture
    for (u32 f = 1; f <= n; ++f) {
        const std::vector<Call> set = CallsIn(level.host, f, "SetMaterial");
        REQUIRE(set.size() == 1);
        CHECK_EQ(set[0].args[0], model);
        CHECK_EQ(set[0].args[1], material);
        CHECK_EQ(set[0].args[2], 0xF8F8F8);
        // The -1 stays if the texture is none of the four, which the check after the loop catches.
        i32 index = -1;
        for (i32 k = 0; k < 4; ++k)
            if (set[0].args[3] == frames[k]) index = k;
        CHECK(index >= 0);
        shown.push_back(index);
        const std::vector<DrawItem> items = ItemsOfModel(level.host, f, model);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].draw_flags, DRAW_LEVEL_MODEL);
    }
    // The frame counter is the module's own (not reset by a start): the
    // texture follows (counter >> 2) & 3 for one starting count.
    bool fits = false;
    // The expression (counter >> 2) & 3 repeats every 16 counts, so trying 16 starting values
    // covers every possible phase. With c0 = 0, frames 1 to 3 show texture 0, frames 4 to 7
    // texture 1, and frame 16 is back at texture 0. The 20 frames recorded span more than one full
    // cycle.
    for (u32 c0 = 0; c0 < 16 && !fits; ++c0) {
        bool all = true;
        for (u32 f = 1; f <= n; ++f) all = all && shown[f - 1] == (i32)(((c0 + f) >> 2) & 3);
        fits = all;
    }
    CHECK(fits);
}

TEST(level_end_clears_speed_boost_of_all_four_then_resets) {
    BonusLevel level;
    level.Start({});
    level.Frames(1);
    for (i32 p = 0; p < kPlayerCount; ++p) level.host.Player(p)->speed_boost = 1;
    // The log is emptied so that the two names checked below can come only from End.
    level.host.ClearCalls();
    CHECK_EQ(level.host.End(), 0);
    for (i32 p = 0; p < kPlayerCount; ++p) CHECK_EQ(level.host.Player(p)->speed_boost, 0);
    const std::vector<std::string> names = level.host.CallNames();
    REQUIRE(names.size() == 2);
    CHECK_EQ(names[0], "GetPlayer");
    CHECK_EQ(names[1], "ResetHostState");
    // A single GetPlayer call, for player 0, is made although all four boosts are cleared, so the
    // other three records are reached from that one result.
    CHECK_EQ(level.host.CallsNamed("GetPlayer")[0].args[0], 0);
}

// When player 0 is absent there is no record to start from, and the end must skip the clearing
// without an error but still reset the host exactly once.
TEST(level_end_without_player_zero_still_resets) {
    BonusLevel level;
    level.Start({});
    level.host.SetPlayerPresent(0, false);
    level.host.ClearCalls();
    CHECK_EQ(level.host.End(), 0);
    CHECK_EQ(level.host.CallsNamed("ResetHostState").size(), 1u);
    CHECK(level.host.Errors().empty());
}

TEST(first_frame_grants_three_missiles_once_per_start) {
    BonusLevel level;
    // The players start with 0x81, 0x85, 0x89 and 0x8D. All of them must read exactly 3
    // afterwards, which shows that the grant overwrites the whole byte, high bit included, instead
    // of adding to it.
    for (i32 p = 0; p < kPlayerCount; ++p) level.host.Player(p)->inventory = (u8)(0x80 | (p * 4 + 1));
    level.Start({});
    level.Frames(1);
    for (i32 p = 0; p < kPlayerCount; ++p) CHECK_EQ(level.host.Player(p)->inventory, 3);
    // A value other than 3 is planted after the grant, so a grant repeated in a later frame would
    // be noticed.
    level.host.Player(2)->inventory = 9;
    level.Frames(3);
    CHECK_EQ(level.host.Player(2)->inventory, 9);
    // A new start hands them out again.
    level.Start({});
    level.Frames(1);
    CHECK_EQ(level.host.Player(2)->inventory, 3);
}

TEST(the_walk_hands_on_the_update_status_and_flips_parity_every_frame) {
    struct Case {
        i64 update, poll;
        i32 result;
        size_t polls;
    };
    // A nonzero update status ends the frame before the exit poll, so polls is 0 in the first
    // case. In both nonzero cases the result is the scripted value plus 9: 3 gives 12 and 2 gives
    // 11. When both are zero the frame returns 0.
    const Case cases[] = {{3, 0, 12, 0}, {0, 2, 11, 1}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        BonusLevel level;
        level.host.QueueRandom({0, 0});
        level.Start({AtPoint(PLACE_STAR, 1)});
        level.host.Script("EndObjectUpdate", {c.update});
        level.host.Script("PollLevelExit", {c.poll});
        CHECK_EQ(level.host.Frame(), c.result);
        CHECK_EQ(level.host.CallsNamed("PollLevelExit").size(), c.polls);
        // The parity flips even in a frame the host ends: the growing star of
        // record 69 tests its contact in odd frames, so in frame 3, not 2.
        level.Frames(1);
        CHECK_EQ(CallsIn(level.host, 2, "FindPlayerInBox").size(), 0u);
        level.Frames(1);
        CHECK_EQ(CallsIn(level.host, 3, "FindPlayerInBox").size(), 1u);
    }
}
