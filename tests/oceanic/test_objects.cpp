// The island objects of this world's own modules: barrel and lid, 500-point
// marker, palm tree, treasure chest, shark, pot and fin wake, each driven
// through a level module alone in the frame.
#include <math.h>

#include "oceanic_fixture.h"

using namespace oceanic;

namespace {

// Draw items of a frame whose model is the given asset.
std::vector<DrawItem> DrawnWith(const Host& h, u32 frame, const char* name) {
    // Keeps the order in which the items were drawn and is empty when the asset was not drawn in
    // that frame.
    std::vector<DrawItem> out;
    for (const DrawItem& d : h.DrawItems(frame))
        if (d.model == h.HandleOf(name)) out.push_back(d);
    return out;
}

// Reads four bytes at a byte offset from the start of the record, for values kept in the part that
// each type uses in its own way. The tests read offset 116, the shark's fin level and the wake's
// angle. The copy with memcpy avoids trouble with alignment and aliasing.
i32 TypeDataWord(const LevelObject* o, i32 byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Barrel and lid (level 00: barrel type 4, lid type 8; level 02: 9 and 10).

TEST(barrel_opens_on_its_trigger_and_throws_its_lid_and_eight_bonuses) {
    Host h;
    OpenOrFail(h, "LEVEL00");
    // Placement type 2 is object type 4; heading +x; trigger 7; standing in water.
    h.SetPlacements({Placed(2, 100, 0, 200, LINK_KIND_POINT | 7, 0, 1, ANGLE_QUARTER)});
    // Frees the scenery's record 68 while the barrel keeps 69. The lid made later therefore lands
    // in 68.
    StartBare(h);
    // Trigger 7 stays quiet for two frames and fires in the third, so both the waiting and the
    // opening can be seen.
    h.SetTriggerFiresAt(7, 3);
    std::vector<i32> randoms;
    // Three values per bonus, in the order the barrel asks for them. For k = 3 they are 16, 9 and
    // 27, which give variant 16 & 7 = 0, kind 9 & 3 = 1 and speed 28 << 19. The values go beyond
    // the masks to show that the masking happens.
    for (i32 k = 0; k < 8; ++k) {
        randoms.push_back(13 + k);  // variant, masked with 7
        randoms.push_back(6 + k);   // kind, masked with 3
        randoms.push_back(9 * k);   // speed: (value + 1) << 19
    }
    h.QueueRandom(randoms);

    for (u32 f = 1; f <= 2; ++f) {
        h.Frame();
        CHECK_EQ(Joined(Names(ObjectCalls(h, f))), "PollTrigger NewDrawItem");
        // The first word is the number from the placement's link, without the bits for its kind.
        CHECK_EQ(Words(Only(ObjectCalls(h, f), "PollTrigger")[0])[0], 7);
        REQUIRE(h.DrawItems(f).size() == 1);
        const DrawItem& d = h.DrawItems(f)[0];
        CHECK_EQ(d.model, h.HandleOf("barrel01.3d0"));
        CHECK(d.pos_x == 100 << 16 && d.pos_y == 0 && d.pos_z == 200 << 16);
        CHECK_EQ((u32)d.yaw, ANGLE_QUARTER);
        CHECK_EQ(d.render_mode, 2);
    }
    CHECK_EQ(h.Object(69)->targetable, 0);

    // Frame 3: the trigger fires, and the sound, the lid, the bonuses and the change of model all
    // happen in this one frame.
    h.Frame();
    const LevelObject* barrel = h.Object(69);
    CHECK_EQ(barrel->state, 1);
    const std::vector<Call> calls = ObjectCalls(h, 3);
    const std::vector<Call> pops = Only(calls, "PlaySound");
    REQUIRE(pops.size() == 1);
    CHECK(Words(pops[0]) == Args({h.HandleOf("AUDIO\\POP.WAV"), 0, 100 << 16, 0, 200 << 16}));

    // The lid, in the lowest free record (the scenery's, taken away): 100
    // units up, 60 units out along the heading, 36 degrees up.
    const LevelObject* lid = h.Object(68);
    REQUIRE(lid->type == 8);
    const i32 lid_x = (100 + 60) << 16, lid_y = 100 << 16, lid_z = 200 << 16;
    CHECK(lid->pos_x == lid_x && lid->pos_y == lid_y && lid->pos_z == lid_z);
    const std::vector<Call> bonuses = Only(calls, "ThrowBonus");
    REQUIRE(bonuses.size() == 8);
    for (i32 k = 0; k < 8; ++k) {
        // The bonuses start from the lid's position, not the barrel's, and take the barrel's
        // heading and the same 36 degrees that the lid gets as its pitch.
        CHECK(Words(bonuses[k]) == Args({lid_x, lid_y, lid_z, (i32)ANGLE_QUARTER, 0x19999980,
                                         (9 * k + 1) << 19, (6 + k) & 3, (13 + k) & 7}));
    }
    // The lid has not run yet in the frame that made it, so this and the following lines see the
    // values the barrel gave it.
    CHECK_EQ(lid->status, (u32)STATUS_FRESH);
    CHECK_EQ(lid->param_a, 1);
    CHECK_EQ((u32)lid->yaw, ANGLE_QUARTER);
    CHECK_EQ(lid->target_yaw, ANGLE_QUARTER);
    CHECK(lid->targetable == 0 && lid->roll == 0);
    CHECK_EQ(lid->pitch, 0x19999980);
    // 80 * sin 36 degrees up, 64 whole units a frame along the heading.
    CHECK_EQ(lid->vel_x, 64 << 16);
    CHECK_EQ(lid->vel_z, 0);
    // The upward speed is 80 times a sine in 16.16 form. Sin 36 degrees is 0.587785, times 65536
    // gives 38521; the check allows 2 either way for the host's own sine.
    const i32 launch_vy = lid->vel_y;
    CHECK_EQ(launch_vy % 80, 0);
    CHECK(abs(launch_vy / 80 - 38521) <= 2);
    REQUIRE(h.DrawItems(3).size() == 1);
    // The open model already shows in the frame of the trigger.
    CHECK_EQ(h.DrawItems(3)[0].model, h.HandleOf("barrel02.3d0"));

    // Next frame the lid flies: velocity added, gravity, 70 degrees of spin.
    h.Frame();
    CHECK_EQ(lid->pos_x, lid_x + (64 << 16));
    CHECK_EQ(lid->pos_y, lid_y + launch_vy);
    CHECK_EQ(lid->vel_y, launch_vy - 0x10000);
    // Added as unsigned, because the sum of two angles may pass the sign bit: here it is
    // 0x4B60B5C0, or 106 degrees.
    CHECK_EQ(lid->pitch, (i32)(0x19999980u + 0x31C71C40u));
    // The lid's first run takes the flag away.
    CHECK_EQ(lid->flags & FLAG_INIT, 0);
    const std::vector<DrawItem> lids = DrawnWith(h, 4, "barrlid.3d0");
    REQUIRE(lids.size() == 1);
    CHECK(lids[0].pos_x == lid->pos_x && lids[0].pos_y == lid->pos_y && lids[0].pitch == lid->pitch &&
          lids[0].yaw == (i32)ANGLE_QUARTER && lids[0].render_mode == 2);

    // Open for good: no more polling, no second lid.
    CHECK(Only(ObjectCalls(h, 4), "PollTrigger").empty());
    CHECK(Only(ObjectCalls(h, 4), "NewObject").empty());
    CHECK(h.Errors().empty());
}

// Opening does not depend on the lid: the state and the model change even when NewObject fails,
// but the sound and the bonuses are dropped with it.
TEST(barrel_with_no_object_left_opens_without_lid_or_bonuses) {
    Host h;
    OpenOrFail(h, "LEVEL02");  // barrel type 9: placement type 7
    h.SetPlacements({Placed(7, 0, 0, 0, LINK_KIND_POINT | 1)});
    StartBare(h);
    h.SetTriggerFiresAt(1, 1);
    // Set after the start, when the barrel already has its record, so the limit hits the lid
    // alone.
    h.SetObjectLimit(0);
    h.Frame();
    const std::vector<Call> calls = ObjectCalls(h, 1);
    CHECK_EQ(Joined(Names(calls)), "PollTrigger NewObject NewDrawItem");
    CHECK_EQ(h.Object(69)->state, 1);
    REQUIRE(h.DrawItems(1).size() == 1);
    CHECK_EQ(h.DrawItems(1)[0].model, h.HandleOf("barrel02.3d0"));
}

// The lid's type comes from the level, 8 in level 00 and 10 here. The second frame proves that
// this level's dispatcher runs that type as a lid.
TEST(level_02_barrel_throws_a_type_10_lid) {
    Host h;
    OpenOrFail(h, "LEVEL02");
    h.SetPlacements({Placed(7, 0, 0, 0, LINK_KIND_POINT | 1)});
    StartBare(h);
    h.SetTriggerFiresAt(1, 1);
    h.Frame();
    CHECK_EQ(h.Object(68)->type, 10);
    h.Frame();
    CHECK(!DrawnWith(h, 2, "barrlid.3d0").empty());  // run as a lid
}

// Places barrels in states a normal run may not reach. Only state 0 polls the trigger, and a state
// outside the model table draws the nearest end of it: 7 gives barrlid.3d0 and -4 gives
// barrel01.3d0.
TEST(barrel_placed_state_picks_its_model_within_the_table) {
    struct Case {
        i16 state;
        const char* model;  // null: captured, no draw
        bool polls;
    } cases[] = {
        {0, "barrel01.3d0", true}, {1, "barrel02.3d0", false},  {3, nullptr, false},
        {7, "barrlid.3d0", false}, {-4, "barrel01.3d0", false},
    };
    for (const Case& c : cases) {
        Host h;
        OpenOrFail(h, "LEVEL00");
        // The placement's param becomes the object's state, so the barrel starts its first frame
        // in the state of the case.
        h.SetPlacements({Placed(2, 0, 0, 0, LINK_KIND_POINT | 1, c.state)});
        StartBare(h);
        h.Frame();
        const std::vector<Call> calls = ObjectCalls(h, 1);
        CHECK_EQ(Only(calls, "PollTrigger").size(), c.polls ? (size_t)1 : (size_t)0);
        if (!c.model) {
            REQUIRE(calls.size() == 1);
            // State 3 hands the whole frame to the capture service, with the open barrel as the
            // model, and neither polls nor draws.
            CHECK_EQ(calls[0].name, "StepCapturedModel");
            CHECK_EQ(Words(calls[0])[1], h.HandleOf("barrel02.3d0"));
            CHECK(h.DrawItems(1).empty());
            continue;
        }
        REQUIRE(h.DrawItems(1).size() == 1);
        CHECK_EQ(h.DrawItems(1)[0].model, h.HandleOf(c.model));
    }
}

// Runs the same fall twice, once with param_a 0 for ground and once with 1 for water, the value a
// barrel hands on to its lid.
TEST(barrel_lid_lands_in_water_or_bursts_on_the_ground) {
    for (i32 water = 0; water <= 1; ++water) {
        Host h;
        OpenOrFail(h, "LEVEL00");
        StartBare(h);
        LevelObject* lid = h.PutObject(100, 8, 40, 1, 50);
        // From 1 unit up, falling 2 units a frame, the lid passes height 0 in its first frame, so
        // the landing can be checked at once.
        lid->vel_y = -0x20000;
        lid->vel_x = 0x10000;
        lid->param_a = (i16)water;
        h.Frame();
        const std::vector<Call> calls = ObjectCalls(h, 1);
        // The sideways move of the landing frame still counts: 40 + 1 = 41. The height is set to 0
        // and not left at -1, as the checks of the sound position show.
        const i32 x = 41 << 16, z = 50 << 16;
        if (!water) {
            // On the ground the lid is gone in the same frame: one sound, five bursts, the record
            // freed and nothing drawn.
            CHECK_EQ(Joined(Names(calls)),
                     "PlaySound SpawnParticles SpawnParticles SpawnParticles SpawnParticles SpawnParticles "
                     "FreeObject");
            CHECK(Words(calls[0]) == Args({h.HandleOf("AUDIO\\OCEANIC\\BARREL02.WAV"), 0, x, 0, z}));
            CHECK(Words(calls[1]) == Args({x, 0, z, 2, 0, 0x8000}));
            CHECK_EQ(h.Object(100)->type, 0);
            CHECK(h.DrawItems(1).empty());
            continue;
        }
        // In water: the splash shows from the landing frame (timer 1) to timer 23.
        CHECK_EQ(Joined(Names(calls)), "PlaySound NewDrawItem");
        CHECK(Words(calls[0]) == Args({h.HandleOf("AUDIO\\OCEANIC\\BARREL03.WAV"), 0, x, 0, z}));
        // Runs all remaining frames first; the draw items are then read back by frame number.
        for (u32 f = 2; f <= 24; ++f) h.Frame();
        for (u32 t = 1; t <= 23; ++t) {
            REQUIRE(h.DrawItems(t).size() == 1);
            const DrawItem& d = h.DrawItems(t)[0];
            // A new picture every 4 frames, beginning with splash2.bmp: t = 3 is still splash2, t
            // = 4 is splash3 and t = 23 is splash7, the last one loaded.
            const std::string sprite = "splash" + std::to_string(2 + (t >> 2)) + ".bmp";
            CHECK_EQ(d.model, h.HandleOf(sprite));
            CHECK(d.pos_x == x && d.pos_y == 0 && d.pos_z == z);
            CHECK_EQ(d.draw_flags, (u32)DRAW_PROJECTILE);
            CHECK(d.scale_x == 0x30000 && d.scale_y == 0x30000 && d.scale_z == 0x30000);
        }
        CHECK(h.DrawItems(24).empty());
        // At timer 24 the lid frees itself before drawing, so the splash is seen for 23 frames.
        CHECK_EQ(Joined(Names(ObjectCalls(h, 24))), "FreeObject");
        CHECK_EQ(h.Object(100)->type, 0);
    }
}

// ---------------------------------------------------------------------------
// 500-point marker (level 00: type 13).

TEST(popup500_rises_with_the_cube_of_its_age_and_frees_itself_above_1024_units) {
    Host h;
    OpenOrFail(h, "LEVEL00");
    StartBare(h);
    h.PutObject(100, 13, 7, 0, 9);
    u32 f = 1;
    // 57 is the last frame below the limit: 57 * 58 * 59 / 6 = 32509 steps of 0x800, which is
    // about 1015.9 units.
    for (; f <= 57; ++f) {
        h.Frame();
        const LevelObject* o = h.Object(100);
        REQUIRE(o->type == 13);
        const i64 n = f;
        // The height is a sum of sums: each frame the rise grows by a little more than the frame
        // before. After 1, 2 and 3 frames it stands at 1, 4 and 10 times 0x800.
        CHECK_EQ((i64)o->pos_y, 0x800 * n * (n + 1) * (n + 2) / 6);
        // Ten degrees a frame. The unsigned product wraps just as the yaw does, for the first time
        // in frame 37.
        CHECK_EQ(o->yaw, (u32)(f * 0x71C71C0u));
        REQUIRE(h.DrawItems(f).size() == 1);
        const DrawItem& d = h.DrawItems(f)[0];
        CHECK(d.model == h.HandleOf("500.3d0") && d.pos_x == 7 << 16 && d.pos_y == o->pos_y &&
              d.pos_z == 9 << 16);
        CHECK(d.yaw == (i32)o->yaw && d.render_mode == 2 && d.pitch == 0 && d.draw_flags == 0);
    }
    // In frame 58 the height would be 34220 * 0x800, about 1069.4 units. That is above 1024, so
    // the marker is freed in this frame and not drawn any more.
    h.Frame();
    CHECK_EQ(h.Object(100)->type, 0);
    CHECK(h.DrawItems(58).empty());

    // Made above 1024 units: gone in its first frame, never drawn.
    h.PutObject(101, 13, 0, 1025, 0);
    h.Frame();
    CHECK_EQ(h.Object(101)->type, 0);
    CHECK(h.DrawItems(59).empty());
}

// The splitter code is shared, but the marker has a different type number in each dispatcher: 13,
// 14 or 12. A wrong number would bring up some other object of the level.
TEST(killed_splitter_leaves_the_levels_popup500_type) {
    struct Case {
        const char* module;
        i32 splitter_type, popup_type;
    } cases[] = {{"LEVEL00", 5, 13}, {"LEVEL01", 5, 14}, {"LEVEL02", 8, 12}, {"LEVEL03", 8, 12}};
    for (const Case& c : cases) {
        Host h;
        OpenOrFail(h, c.module);
        StartBare(h);
        PlayersAway(h);
        LevelObject* s = h.PutObject(100, c.splitter_type, 20, 30, 40);
        // One ordinary frame lets the splitter set itself up before it is marked as killed.
        h.Frame();
        MarkKilled(s, 0x1);
        // Taken before the frame that handles the kill, because the splitter's record may change
        // or be freed in it.
        const i32 x = s->pos_x, y = s->pos_y, z = s->pos_z;
        h.Frame();
        // The lowest free record takes the marker; it runs from the next frame on.
        LevelObject* p = nullptr;
        // Looks through the level object records 68 to 217 by type, leaving out the splitter's own
        // record.
        for (i32 i = 68; i <= 217; ++i)
            if (h.Object(i)->type == c.popup_type && i != 100) p = h.Object(i);
        REQUIRE(p != nullptr);
        CHECK_EQ(p->param_a, 1);
        CHECK(p->flags & FLAG_INIT);
        // An index below the splitter's means its turn in this frame had already passed, which is
        // why the init flag is still set and the position is untouched.
        REQUIRE(h.IndexOf(p) < 100);
        // The marker starts 0x280000, or 40 units, above the spot where the splitter died.
        CHECK(p->pos_x == x && p->pos_y == y + 0x280000 && p->pos_z == z);
        CHECK_EQ(p->yaw, ANGLE_DEGREE);
        CHECK_EQ(h.Score(0), 500);
    }
}

// ---------------------------------------------------------------------------
// Palm tree (type 2 in levels 00 to 03).

namespace {

// One edge of 100 units along x and four nodes. The palm in the first test links to number 3, so
// the node list must reach at least that index.
standin::RouteDesc PalmRoute() {
    standin::RouteDesc r;
    r.points.resize(2);
    r.points[1].x = 100;
    standin::EdgeDesc e;
    e.from = 0;
    e.to = 1;
    r.edges.push_back(e);
    r.nodes.resize(4);
    return r;
}

}  // namespace

// Takes one palm through its whole life: setup, spray, two shots, its fall and the time as a
// stump. Each step checks the full list of calls, so their order within a frame is fixed as well.
TEST(palm_tree_marks_its_node_sprays_on_its_trigger_and_takes_shots) {
    Host h;
    OpenOrFail(h, "LEVEL01");
    // Route and placements must be set before StartBare, as the start reads the placements and the
    // palm asks for its node in its first frame.
    h.SetRoute(PalmRoute());
    h.SetPlacements({Placed(0, 10, 0, 20, LINK_KIND_POINT | 3, 0, 0, 0x1000)});
    StartBare(h);
    h.SetTriggerFiresAt(3, 2);
    h.Frame();
    const LevelObject* palm = h.Object(69);
    // GetRouteNode appears in this first frame and not in the later lists: the node is marked
    // once, during setup.
    CHECK_EQ(Joined(Names(ObjectCalls(h, 1))), "GetRouteNode PollTrigger FindHitterInBox NewDrawItem");
    CHECK_EQ(Words(ObjectCalls(h, 1)[0])[0], 3);
    CHECK(palm->extent_x == 50 && palm->extent_y == 50 && palm->extent_z == 50);
    CHECK(palm->targetable == 1 && palm->hit_points == 30);
    REQUIRE(h.DrawItems(1).size() == 1);
    CHECK(h.DrawItems(1)[0].model == h.HandleOf("palmtree.3d0") && h.DrawItems(1)[0].yaw == 0x1000 &&
          h.DrawItems(1)[0].render_mode == 2 && h.DrawItems(1)[0].draw_flags == 0);

    // The trigger: the spray sound and four sprays 300 units up.
    h.Frame();
    std::vector<Call> calls = ObjectCalls(h, 2);
    CHECK_EQ(Joined(Names(calls)),
             "PollTrigger PlaySound EmitSpray EmitSpray EmitSpray EmitSpray FindHitterInBox NewDrawItem");
    CHECK(Words(calls[1]) == Args({h.HandleOf("AUDIO\\STARSPT3.WAV"), 0, 10 << 16, 0, 20 << 16}));
    // The spray starts at the palm's own x and z, 0x12C0000 above the ground. The next word, 3,
    // equals the number of the palm's link.
    CHECK(Words(calls[2]) == Args({10 << 16, 0x12C0000, 20 << 16, 3, 0, 24, 70, 20}));
    // State 1 means the spray is spent, and the trigger is not polled from here on.
    CHECK_EQ(palm->state, 1);
    h.Frame();
    CHECK(Only(ObjectCalls(h, 3), "PollTrigger").empty());

    // Shots: 10 points each, flash on this frame and the next.
    h.AddShot(2, 20, 10 << 16, 0, 20 << 16);
    // 20 off 30 hit points leaves 10, so the palm stands and the shooter gets the plain 10 points.
    h.Frame();
    calls = ObjectCalls(h, 4);
    CHECK_EQ(Joined(Names(calls)), "FindHitterInBox SpawnParticles AddScore NewDrawItem");
    // The burst takes the model's handle with the top bit set. The sum is made unsigned and then
    // cast, since adding 0x80000000 to a signed handle would overflow.
    CHECK(Words(calls[1]) ==
          Args({10 << 16, 0, 20 << 16, 2, (i32)((u32)h.HandleOf("palm04.3d0") + 0x80000000u), 0x8000}));
    CHECK(Words(calls[2]) == Args({2, 10}));
    CHECK_EQ(palm->hit_points, 10);
    CHECK_EQ(h.DrawItems(4)[0].draw_flags, (u32)DRAW_FLASH);
    h.Frame();
    CHECK_EQ(h.DrawItems(5)[0].draw_flags, (u32)DRAW_FLASH);
    h.Frame();
    CHECK_EQ(h.DrawItems(6)[0].draw_flags, 0u);

    // Below 0: 2490 more and a kill; the burst follows on the next frame.
    h.AddShot(2, 11, 10 << 16, 0, 20 << 16);
    // 11 off the remaining 10 gives -1. The shot scores its usual 10 first, then the 2490 for the
    // kill, and the palm is still drawn in this frame.
    h.Frame();
    calls = ObjectCalls(h, 7);
    CHECK_EQ(Joined(Names(calls)), "FindHitterInBox SpawnParticles AddScore AddScore CountKill NewDrawItem");
    CHECK(Words(calls[3]) == Args({2, 2490}));
    // 10 for the first shot, 10 for the second and 2490 for the kill; the flash and the burst add
    // nothing.
    CHECK_EQ(h.Score(2), 2510);
    CHECK_EQ(h.Kills(2), 1);
    h.Frame();
    calls = ObjectCalls(h, 8);
    const std::vector<Call> parts = Only(calls, "SpawnParticles");
    // 24 bursts in a row, with palm03.3d0 at the front and palm04.3d0 from index 16. The first
    // call of both groups is compared in full.
    REQUIRE(parts.size() == 24);
    CHECK(Words(parts[0]) ==
          Args({10 << 16, 250, 20 << 16, 4, (i32)((u32)h.HandleOf("palm03.3d0") + 0x80000000u), 0x10000}));
    CHECK(Words(parts[16]) ==
          Args({10 << 16, 150, 20 << 16, 2, (i32)((u32)h.HandleOf("palm04.3d0") + 0x80000000u), 0x10000}));
    CHECK(Words(Only(calls, "PlaySound")[0]) ==
          Args({h.HandleOf("AUDIO\\EXPLO3.WAV"), 0, 10 << 16, 0, 20 << 16}));
    // State 2 is the stump. It can no longer be targeted, but FindHitterInBox still runs for it,
    // so shots go on counting.
    CHECK(palm->state == 2 && palm->targetable == 0 && palm->model == h.HandleOf("palm02.3d0"));
    CHECK_EQ(h.DrawItems(8)[0].model, h.HandleOf("palm02.3d0"));

    // The stump takes shots for 10 and never dies again.
    h.AddShot(1, 50, 10 << 16, 0, 20 << 16);
    // 50 is more than a whole palm could take, and still there is no second AddScore and no
    // CountKill.
    h.Frame();
    calls = ObjectCalls(h, 9);
    CHECK_EQ(Joined(Names(calls)), "FindHitterInBox SpawnParticles AddScore NewDrawItem");
    CHECK_EQ(h.Score(1), 10);
    h.Frame();
    CHECK(Only(ObjectCalls(h, 10), "SpawnParticles").empty());
    CHECK(h.Errors().empty());
}

// The fall ends the polling. The trigger would fire in frame 3, but by then the palm is a stump
// and must ignore it.
TEST(palm_tree_shot_down_before_its_trigger_never_sprays) {
    Host h;
    OpenOrFail(h, "LEVEL00");
    h.SetRoute(PalmRoute());
    h.SetPlacements({Placed(0, 0, 0, 0, LINK_KIND_POINT | 1)});
    StartBare(h);
    h.SetTriggerFiresAt(1, 3);
    // 31 is one more than the palm's 30 hit points, so the first frame already brings it to -1.
    h.AddShot(0, 31, 0, 0, 0);
    h.Frame();
    h.Frame();
    CHECK_EQ(h.Object(69)->state, 2);
    for (u32 f = 3; f <= 5; ++f) h.Frame();
    CHECK(h.CallsNamed("EmitSpray").empty());
    // The one poll is from frame 1, before the shot was handled; the falling palm of frame 2 does
    // not poll again.
    CHECK_EQ(h.CallsNamed("PollTrigger").size(), (size_t)1);
}

// ---------------------------------------------------------------------------
// Treasure chest: type 8 in levels 05 to 07, type 4 in level 08.

TEST(treasure_chest_opens_throws_eight_bonuses_and_stays_open) {
    // The chest has a different placement type in level 08, but the checks are the same for all
    // four levels.
    struct Where {
        const char* module;
        u16 placement_type;
    } levels[] = {{"LEVEL05", 6}, {"LEVEL06", 6}, {"LEVEL07", 6}, {"LEVEL08", 2}};
    // Remembers whether any of the four modules could be opened, so that a run that checked
    // nothing says so at the end.
    bool any = false;
    for (const Where& w : levels) {
        Host h;
        if (!Open(h, w.module)) continue;  // built with the underwater and ship levels
        any = true;
        h.SetPlacements({Placed(w.placement_type, 5, 6, 7, LINK_KIND_POINT | 4, 0, 0, 0x2000)});
        StartBare(h);
        h.SetTriggerFiresAt(4, 2);
        std::vector<i32> randoms;
        // Again three values per bonus. For k = 3 they are 43, 8 and 9, giving variant 43 & 31 =
        // 11, kind 8 & 3 = 0 and speed 9 << 19. Unlike the barrel, the chest does not add 1 to the
        // speed, so its first bonus has speed 0.
        for (i32 k = 0; k < 8; ++k) {
            randoms.push_back(40 + k);  // variant & 31
            randoms.push_back(5 + k);   // kind & 3
            randoms.push_back(3 * k);   // speed << 19
        }
        h.QueueRandom(randoms);
        // One model per frame: closed in frame 1, half way in frame 2 when the trigger fires, and
        // open from frame 3 on.
        const char* const looks[] = {"chest01.3d0", "chest02.3d0", "chest03.3d0", "chest03.3d0",
                                     "chest03.3d0"};
        for (u32 f = 1; f <= 5; ++f) {
            h.Frame();
            REQUIRE(h.DrawItems(f).size() == 1);
            const DrawItem& d = h.DrawItems(f)[0];
            CHECK_EQ(d.model, h.HandleOf(looks[f - 1]));
            CHECK(d.pos_x == 5 << 16 && d.pos_y == 6 << 16 && d.render_mode == 1 && d.yaw == 0x2000);
        }
        CHECK_EQ(h.Object(69)->targetable, 0);
        // Polled in frames 1 and 2; once the trigger has fired, the chest stops asking.
        CHECK_EQ(h.CallsNamed("PollTrigger").size(), (size_t)2);
        // The sound and the bonuses come two frames after the trigger, when the lid has already
        // been open for one frame.
        const std::vector<Call> calls = ObjectCalls(h, 4);
        CHECK_EQ(Names(calls).front(), "PlaySound");
        CHECK(Words(calls[0]) ==
              Args({h.HandleOf("AUDIO\\OCEANIC\\CHESTOP.WAV"), 0, 5 << 16, 6 << 16, 7 << 16}));
        const std::vector<Call> bonuses = Only(calls, "ThrowBonus");
        REQUIRE(bonuses.size() == 8);
        // The bonuses start 0x140000, or 20 units, above the chest. The fourth word is -1, where
        // the barrel passes its heading.
        for (i32 k = 0; k < 8; ++k)
            CHECK(Words(bonuses[k]) == Args({5 << 16, (6 << 16) + 0x140000, 7 << 16, -1, 0x19999980,
                                             (3 * k) << 19, (5 + k) & 3, (40 + k) & 31}));
        // Counts over all five frames, so the bonuses are not thrown again while the chest stands
        // open.
        CHECK_EQ(h.CallsNamed("ThrowBonus").size(), (size_t)8);
        CHECK_EQ(h.Object(69)->state, 3);

        // Placed open (state 3) it throws nothing; states outside the model
        // table draw the nearest end of it.
        for (i16 state : {(i16)3, (i16)9, (i16)-2}) {
            // A second host keeps the calls and records of these runs apart from those of h.
            Host g;
            OpenOrFail(g, w.module);
            g.SetPlacements({Placed(w.placement_type, 0, 0, 0, LINK_KIND_POINT | 4, state)});
            StartBare(g);
            // The trigger would fire at once, so a chest that wrongly polled in one of these
            // states would also open and throw.
            g.SetTriggerFiresAt(4, 1);
            g.Frame();
            g.Frame();
            REQUIRE(g.DrawItems(2).size() == 1);
            CHECK_EQ(g.DrawItems(2)[0].model, g.HandleOf(state < 0 ? "chest01.3d0" : "chest03.3d0"));
            CHECK(g.CallsNamed("PollTrigger").empty());
            CHECK(g.CallsNamed("ThrowBonus").empty());
        }
    }
    if (!any) printf("    (no level with the treasure chest is built yet)\n");
}

// ---------------------------------------------------------------------------
// Shark (type 9 in levels 00 and 01).

namespace {

// An L of two edges, each 100 units long: first along x, then along z. This gives the shark one
// corner to turn at and round lengths to count in.
standin::RouteDesc SharkRoute() {
    standin::RouteDesc r;
    r.points.resize(3);
    r.points[1].x = 100;
    r.points[2].x = 100;
    r.points[2].z = 100;
    standin::EdgeDesc e;
    e.from = 0;
    e.to = 1;
    r.edges.push_back(e);
    e.from = 1;
    e.to = 2;
    r.edges.push_back(e);
    return r;
}

// A shark on point 0 of the route, alone with the players far away.
LevelObject* StartShark(Host& h, const char* module = "LEVEL00") {
    // Opens the level, sets the route and the placement before the start reads them, and returns
    // the shark's record. The tests go on reading this pointer after the shark is freed, when its
    // type is 0.
    OpenOrFail(h, module);
    h.SetRoute(SharkRoute());
    h.SetPlacements({Placed(7, 0, 0, 0, LINK_KIND_POINT | 0)});
    StartBare(h);
    PlayersAway(h);
    // Answers "no object found" unless a test scripts something else, so the fin stays down.
    h.SetDefault("FindObjectInBox", -1);
    return h.Object(69);
}

}  // namespace

// Frame 1 covers setup and the first step, frames 2 to 8 the way along the first edge, and frame 9
// the change to the second.
TEST(shark_swims_its_route_at_12_units_a_frame) {
    Host h;
    LevelObject* s = StartShark(h);
    // One random number is drawn when an edge is chosen. 5 is no multiple of 32, so the ordinary
    // NextRouteStep is expected; 32 further down gives the other branch.
    h.QueueRandom({5});
    h.Frame();
    const std::vector<Call> calls = ObjectCalls(h, 1);
    CHECK_EQ(
        Joined(Names(calls)),
        "FitBoxToModel Random NextRouteStep GetEdgePoint FindPlayerInBox FindObjectInBox FindHitterInBox "
        "TurnAngle AddHitVolume NewDrawItem");
    CHECK_EQ(Words(calls[0])[1], h.HandleOf("sff1.3d0"));
    CHECK(Words(calls[2])[0] == 0 && Words(calls[2])[2] == 0);
    CHECK(s->hit_points == 40 && s->targetable == 1 && s->extent_z == s->extent_x);
    // The shark already moves in the frame in which it finds its edge, so after frame f it stands
    // at 12 * f.
    CHECK_EQ(s->edge_pos, 12 << 16);
    CHECK_EQ(s->edge_len, 100 << 16);
    CHECK_EQ(s->point_to, 1);
    // The first edge runs along +x, which is a quarter turn from heading 0.
    CHECK_EQ(s->target_yaw, ANGLE_QUARTER);
    CHECK_EQ(s->pos_x, 12 << 16);
    REQUIRE(h.DrawItems(1).size() == 1);
    const DrawItem& d = h.DrawItems(1)[0];
    CHECK(d.model == h.HandleOf("sff1.3d0") && d.pos_x == 12 << 16 && d.render_mode == 2 &&
          d.yaw == (i32)s->yaw);
    REQUIRE(h.HitVolumes(1).size() == 1);
    CHECK(h.HitVolumes(1)[0].owner == s && h.HitVolumes(1)[0].pos_x == s->pos_x);

    // Turning toward the edge while moving, 12 units every frame; the
    // overshoot carries onto the next edge; one time in 32 a random branch.
    for (i32 f = 2; f <= 8; ++f) {
        // Read before the frame runs, since the frame itself changes the yaw. While the shark is
        // not yet on its target heading, TurnAngle is called a second time.
        const bool turning = s->yaw != s->target_yaw;
        h.Frame();
        CHECK_EQ(s->edge_pos, (12 * f) << 16);
        CHECK_EQ(Only(ObjectCalls(h, (u32)f), "TurnAngle").size(), turning ? (size_t)2 : (size_t)1);
        CHECK(Only(ObjectCalls(h, (u32)f), "Random").empty());
    }
    h.QueueRandom({32});
    h.Frame();  // 108 > 100: 8 units onto the next edge, through PickRouteStep
    const std::vector<Call> picks = Only(ObjectCalls(h, 9), "PickRouteStep");
    REQUIRE(picks.size() == 1);
    // The start point is 1, the end of the edge just finished, and the last word is the shark's
    // present heading.
    CHECK(Words(picks[0]) == Args({1, 0, 0x7FFFFFFF, 0, 1, (i32)s->yaw}));
    CHECK(Only(ObjectCalls(h, 9), "NextRouteStep").empty());
    // The 8 units beyond the corner are kept, so the speed stays at 12 units a frame across it.
    CHECK_EQ(s->edge_pos, 8 << 16);
    CHECK_EQ(s->point_from, 1);
    CHECK(h.Errors().empty());
}

// The shark first asks the host to set condition 4 on the player it has found. A result of 0 lets
// the bite go on to the hit and the sound; with 1 both are left out.
TEST(shark_bites_a_player_unless_the_host_refuses_condition_4) {
    for (i32 refused = 0; refused <= 1; ++refused) {
        Host h;
        StartShark(h);
        // The host reports player 2 in the box, so that number must come back as the first word of
        // the later calls.
        h.Script("FindPlayerInBox", {2});
        h.Script("SetPlayerCondition", {refused});
        h.Frame();
        const std::vector<Call> calls = ObjectCalls(h, 1);
        const std::vector<Call> cond = Only(calls, "SetPlayerCondition");
        REQUIRE(cond.size() == 1);
        CHECK(Words(cond[0]) == Args({2, 4}));
        const std::vector<Call> hits = Only(calls, "HitPlayer");
        const std::vector<Call> sounds = Only(calls, "PlaySound");
        if (refused) {
            CHECK(hits.empty() && sounds.empty());
        } else {
            REQUIRE(hits.size() == 1 && sounds.size() == 1);
            // As a signed word 0xFFE70000 is -25 << 16, so the bite takes 25 whole points.
            CHECK(Words(hits[0]) == Args({2, (i32)0xFFE70000u}));
            CHECK_EQ(Words(sounds[0])[0], h.HandleOf("AUDIO\\OCEANIC\\SHARK.WAV"));
        }
        CHECK(Only(calls, "KnockPlayer").empty());
    }
}

// The fin's height is a level from 0 to 8 that goes up by 2 in a frame with an object in the box
// and down by 1 in a frame without.
TEST(shark_fin_rises_inside_objects_and_sinks_outside) {
    Host h;
    StartShark(h);
    // Five frames with an object found; after that the default of -1 from StartShark applies.
    h.Script("FindObjectInBox", {68, 68, 68, 68, 68});
    const char* const fins[] = {"sff1.3d0", "sff2.3d0", "sff3.3d0", "sff4.3d0", "sff5.3d0"};
    // The fourth frame reaches the upper limit of 8, the fifth stays there, and from the
    // thirteenth on the level rests at 0. Two levels share a model: 7 / 2 and 6 / 2 both give
    // sff4.3d0.
    const i32 levels[] = {2, 4, 6, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0};
    for (u32 f = 1; f <= 14; ++f) {
        h.Frame();
        CHECK_EQ(TypeDataWord(h.Object(69), 116), levels[f - 1]);
        REQUIRE(h.DrawItems(f).size() == 1);
        CHECK_EQ(h.DrawItems(f)[0].model, h.HandleOf(fins[levels[f - 1] / 2]));
    }
}

// Four ways for a shark to end, each in a host of its own. They differ in who scores, how much,
// and in which frame the record is freed.
TEST(shark_scores_for_shots_kill_marks_and_capture) {
    {
        // Shot below 0: 1 + 999 to the shooter, bursts on the next frame without sound.
        Host h;
        LevelObject* s = StartShark(h);
        h.Frame();
        // The shark moves 12 units along +x before it looks for shots.
        h.AddShot(1, 30, 24 << 16, 0, 0);
        h.Frame();
        // 30 off 40 hit points: the shark lives, flashes, and the shot is worth 1 point.
        CHECK_EQ(s->hit_points, 10);
        CHECK_EQ(h.DrawItems(2)[0].draw_flags, (u32)DRAW_FLASH);
        // Placed at 3 * 12 = 36 units, where the shark will be in the next frame. 11 off the
        // remaining 10 gives -1.
        h.AddShot(1, 11, 36 << 16, 0, 0);
        h.Frame();
        std::vector<Call> calls = ObjectCalls(h, 3);
        const std::vector<Call> scores = Only(calls, "AddScore");
        REQUIRE(scores.size() == 2);
        CHECK(Words(scores[0]) == Args({1, 1}));
        CHECK(Words(scores[1]) == Args({1, 999}));
        REQUIRE(!Only(calls, "SpawnParticles").empty());
        CHECK(Words(Only(calls, "SpawnParticles")[0]) == Args({s->pos_x, s->pos_y, s->pos_z, 3, 0, 0x8000}));
        // The frame of the deadly shot already leaves the shark undrawn, though its record lives
        // until the next one.
        CHECK(Only(calls, "NewDrawItem").empty());
        CHECK_EQ(h.Score(1), 1 + 1 + 999);
        CHECK_EQ(h.Kills(1), 1);
        // Kept for the next frame, which frees the record after the bursts at this place.
        const i32 x = s->pos_x, y = s->pos_y, z = s->pos_z;
        h.Frame();
        calls = ObjectCalls(h, 4);
        CHECK_EQ(Only(calls, "SpawnParticles").size(), (size_t)16);
        CHECK(Words(calls[0]) == Args({x, y, z, 3, 0, 0x20000}));
        CHECK(Only(calls, "PlaySound").empty());
        CHECK_EQ(calls.back().name, "FreeObject");
        CHECK_EQ(s->type, 0);
    }
    {
        // Kill mark crediting players 0 and 2: 1000 and a kill each, gone the same frame.
        Host h;
        LevelObject* s = StartShark(h);
        h.Frame();
        // 0x5 has bits 0 and 2 set, one bit per player, so two players are credited and the other
        // two get nothing.
        MarkKilled(s, 0x5);
        h.Frame();
        CHECK(h.Score(0) == 1000 && h.Score(2) == 1000 && h.Score(1) == 0 && h.Score(3) == 0);
        CHECK(h.Kills(0) == 1 && h.Kills(2) == 1);
        CHECK_EQ(s->type, 0);
    }
    {
        // Capture by player 3: 1000 once; from then on only the capture service.
        Host h;
        LevelObject* s = StartShark(h);
        h.Frame();
        MarkCaptured(s, 3);
        h.Frame();
        std::vector<Call> calls = ObjectCalls(h, 2);
        CHECK_EQ(Joined(Names(calls)), "AddScore CountKill StartCapture StepCapturedModel");
        CHECK(Words(calls[0]) == Args({3, 1000}));
        CHECK_EQ(Words(calls[3])[1], h.HandleOf("sharko.3d0"));
        CHECK_EQ(s->state, 1);
        // Marks the shark a second time; being in state 1 already, it must not score or start the
        // capture again.
        MarkCaptured(s, 3);
        h.Frame();
        CHECK_EQ(Joined(Names(ObjectCalls(h, 3))), "StepCapturedModel");
        // Without a kill mark the capturer's byte stays as the host wrote it.
        CHECK_EQ(s->player_bits, 3);
        // A kill mark on a captured shark credits nobody.
        MarkKilled(s, 0x1);
        h.Frame();
        // The kill mark is ignored while the capture runs: the score of player 0 stays 0, player 3
        // keeps the single 1000, and the record stays in use.
        CHECK_EQ(Joined(Names(ObjectCalls(h, 4))), "StepCapturedModel");
        CHECK_EQ(h.Score(0), 0);
        CHECK_EQ(h.Score(3), 1000);
        CHECK_EQ(s->type, 9);
    }
    {
        // No hit volume: destroyed on the next frame, nobody scores.
        Host h;
        LevelObject* s = StartShark(h);
        h.SetHitVolumeFailAt(1);
        h.Frame();
        // Later hit volumes succeed again, so the end in the second frame follows from the failure
        // in the first.
        h.SetHitVolumeFailAt(0);
        h.Frame();
        CHECK_EQ(s->type, 0);
        for (i32 p = 0; p < 4; ++p) CHECK_EQ(h.Score(p), 0);
    }
}

// A touch reported through player_bits costs points, unlike the bite, which works through
// FindPlayerInBox.
TEST(shark_bumped_by_players_costs_them_one_point_without_a_knock) {
    Host h;
    LevelObject* s = StartShark(h);
    h.Frame();
    // Bits 1 and 2: the calls must come for players 1 and 2 in that order, with 1 << 16 taken from
    // each.
    s->player_bits = 0x6;
    h.Frame();
    const std::vector<Call> hits = Only(ObjectCalls(h, 2), "HitPlayer");
    REQUIRE(hits.size() == 2);
    CHECK(Words(hits[0]) == Args({1, -0x10000}));
    CHECK(Words(hits[1]) == Args({2, -0x10000}));
    CHECK(Only(ObjectCalls(h, 2), "KnockPlayer").empty());
    // The shark clears the bits after handling them; otherwise the same touch would cost a point
    // in each later frame.
    CHECK_EQ(s->player_bits, 0);
}

// ---------------------------------------------------------------------------
// Pot (level 01 type 11) and fin wake (level 00 type 10).

TEST(pot_draws_its_model_with_render_mode_0) {
    Host h;
    OpenOrFail(h, "LEVEL01");
    StartBare(h);
    LevelObject* pot = h.PutObject(100, 11, 3, 4, 5);
    pot->yaw = 0x123456;
    h.Frame();
    // One draw request is all a pot does in a frame. Its pictures are changed by the scenery, not
    // by the pot itself.
    CHECK_EQ(Joined(Names(ObjectCalls(h, 1))), "NewDrawItem");
    CHECK_EQ(pot->flags & FLAG_INIT, 0);
    REQUIRE(h.DrawItems(1).size() == 1);
    const DrawItem& d = h.DrawItems(1)[0];
    CHECK(d.model == h.HandleOf("pot.3d0") && d.pos_x == 3 << 16 && d.pos_y == 4 << 16 && d.pos_z == 5 << 16);
    CHECK(d.yaw == 0x123456 && d.render_mode == 0);
}

// The state picks the circle. State 0 goes round with a growing angle and the other two with a
// falling one, so the drawn heading is a quarter turn ahead of the angle or behind it and points
// along the path in each case.
TEST(fin_wake_circles_its_point_on_one_of_three_circles) {
    struct Case {
        i32 state;
        u32 step;
        i32 radius;  // whole units
        u32 turn;
    } cases[] = {
        {0, 0x16C16Cu, 4000, 0x40000000u},
        {1, (u32)-0x1E573A, 3500, (u32)-0x40000000},
        {2, (u32)-0x1A01A0, 3700, (u32)-0x40000000},
    };
    for (const Case& c : cases) {
        Host h;
        OpenOrFail(h, "LEVEL00");
        StartBare(h);
        LevelObject* w = h.PutObject(100, 10, 50, 9, 70);
        w->state = c.state;
        // The placed yaw is where the wake starts on its circle: it goes into the angle at offset
        // 116 before the first step is added.
        w->yaw = 0x10000000;
        for (u32 f = 1; f <= 300; ++f) {
            h.Frame();
            // Unsigned arithmetic wraps at a full turn, which also makes the negative steps come
            // out right.
            const u32 angle = 0x10000000u + f * c.step;
            CHECK_EQ((u32)TypeDataWord(w, 116), angle);
            REQUIRE(h.DrawItems(f).size() == 1);
            const DrawItem& d = h.DrawItems(f)[0];
            CHECK_EQ(d.model, h.HandleOf("finwak.3d0"));
            CHECK_EQ((u32)d.yaw, angle + c.turn);
            // The wake is drawn at height 0 although the object was put at height 9.
            CHECK(d.pos_y == 0 && d.render_mode == 0 && d.sort_key == 0);
            // The point (0, radius) turned by the angle: heading 0 along +z, a quarter turn along +x.
            const double a = angle * (2.0 * M_PI / 4294967296.0);
            // Computed in floating point as an independent check. A whole turn is 2^32, and the
            // result is scaled by 65536 to match the positions.
            const double ex = (50.0 + c.radius * sin(a)) * 65536.0, ez = (70.0 + c.radius * cos(a)) * 65536.0;
            // Up to two units of difference are accepted on each axis, as the game's integer sine
            // is coarser than sin and cos on radii of up to 4000 units.
            if (fabs(d.pos_x - ex) > 2 * 65536.0 || fabs(d.pos_z - ez) > 2 * 65536.0)
                testlib::Fail(__FILE__, __LINE__, "wake off its circle in frame " + std::to_string(f));
        }
    }
}

// The wake asks for its draw item first, so a refused item also skips the step of the angle.
TEST(fin_wake_stands_still_without_a_draw_item_and_sorts_on_request) {
    Host h;
    OpenOrFail(h, "LEVEL00");
    StartBare(h);
    LevelObject* w = h.PutObject(100, 10, 0, 0, 0);
    w->param_a = 1;
    h.SetDrawItemFailAt(1);
    h.Frame();
    CHECK_EQ(TypeDataWord(w, 116), 0);
    h.SetDrawItemFailAt(0);
    h.Frame();
    // One step after two frames: the frame without an item did not count.
    CHECK_EQ((u32)TypeDataWord(w, 116), 0x16C16Cu);
    // Follows from param_a = 1; the wakes of the test before have param_a 0 and a sort key of 0.
    CHECK_EQ(h.DrawItems(2)[0].sort_key, 0x1FFDu);

    // Any other state: no step and no offset, drawn at its centre.
    LevelObject* v = h.PutObject(101, 10, 8, 0, 9);
    v->state = 5;
    h.Frame();
    // The wake in record 100 is drawn first, so the new one in record 101 is the second item.
    REQUIRE(h.DrawItems(3).size() == 2);
    const DrawItem& d = h.DrawItems(3)[1];
    CHECK(d.pos_x == 8 << 16 && d.pos_z == 9 << 16 && d.yaw == 0);
    CHECK_EQ(TypeDataWord(v, 116), 0);
}
