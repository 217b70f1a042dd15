// The ghost-train doors, skeleton, bat spawner and bats that no level runs,
// through a test module that dispatches them (2 door, 3 skeleton, 4 bat
// spawner, 11 bat).
#include "ghost_fixture.h"

using namespace ghost;

namespace {

const char* const kModule = "tests/TEST_GHOST_TRAIN";
// The index of the one object each test puts in, used to pick out its calls from the frame.
enum { kObj = 100 };

}  // namespace

TEST(doors_draw_the_model_param_b_picks_clamped_to_the_three) {
    struct Case {
        i16 param_b;
        const char* model;
    };
    // The values 3 and -1 lie just outside the three doors, so they show the clamp at both ends.
    const Case cases[] = {
        {0, "Fdoor.3d0"}, {1, "Sdoor.3d0"}, {2, "Wdoor.3d0"}, {3, "Wdoor.3d0"}, {-1, "Fdoor.3d0"}};
    for (const Case& c : cases) {
        Host h;
        StartAlone(h, kModule);
        // New draw items are filled with a marker first, so a field that still holds kSentinel was
        // not written by the door.
        h.SetSentinelFill(true);
        LevelObject* o = Put(h, kObj, 2, 10, 20, 30);
        o->param_b = c.param_b;
        o->yaw = 0x11111111u;
        o->pitch = 5;
        h.Frame();
        CHECK(o->extent_x == 100 && o->extent_y == 350 && o->extent_z == 512 && o->targetable == 0);
        REQUIRE(h.DrawItems(1).size() == 1);
        const DrawItem& d = h.DrawItems(1)[0];
        CHECK(d.model == h.HandleOf(c.model) && d.pos_x == Fix(10) && d.pos_y == Fix(20) &&
              d.pos_z == Fix(30));
        // The object's angles pass through unchanged, while the scale is left unwritten.
        CHECK(d.pitch == 5 && d.yaw == 0x11111111 && d.roll == 0 && d.render_mode == 0 &&
              d.scale_x == (i32)kSentinel);
    }
}

TEST(the_skeletons_head_watches_a_player_in_range_and_turns_back) {
    Host h;
    StartAlone(h, kModule);
    LevelObject* o = Put(h, kObj, 3, 0, 0, 0);
    o->yaw = o->target_yaw = 0;
    MarkKilled(o, 0x1);
    o->flags |= FLAG_DESTROY;
    h.Frame();
    // The kill mark and the destroy request are both cleared in the update, so the skeleton can't
    // be removed by either.
    CHECK(o->state == 0 && (o->status_bytes[1] & KILL_EVENT_MASK) == 0 && !Flagged(o, FLAG_DESTROY));
    CHECK_EQ(o->type, 3);
    CHECK_EQ(RecordTokens(h, 1, kObj, {"FindPlayerInBox"}), "FindPlayerInBox(0,0,0,1224,1224,1224,0)");
    // Player 2 due east, inside the box.
    h.MovePlayer(2, Fix(1000), 0, 0);
    h.Frame();
    // The frame that finds the player only stores its index and changes state; the head starts to
    // turn one frame later.
    CHECK(o->state == 1 && TypeData<i32>(o)[0] == 2);
    h.Frame();
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    CHECK_EQ(o->yaw, 8 * ANGLE_DEGREE);  // TurnAngle at rate 2
    const std::vector<DrawItem>& items = h.DrawItems(3);
    REQUIRE(items.size() == 2);
    CHECK(items[0].model == h.HandleOf("skel01.3d0") && items[0].yaw == 0 && items[0].scale_x == 0x20000 &&
          items[0].scale_y == 0x20000 && items[0].scale_z == 0x20000 && items[0].render_mode == 2);
    CHECK(items[1].model == h.HandleOf("skel02.3d0") && items[1].yaw == (i32)(8 * ANGLE_DEGREE) &&
          items[1].scale_z == 0x20000 && items[1].render_mode == 2);
    // The 90 degrees take twelve steps, eleven of 8 and a last one of 2. One is already done, so
    // twelve more frames are enough.
    for (i32 f = 0; f < 12; ++f) h.Frame();
    CHECK_EQ(o->yaw, ANGLE_QUARTER);
    // Out of range: the head turns back to the placed yaw; the body never turned.
    h.MovePlayer(2, Fix(1300), 0, 0);
    // 1300 units is beyond the 1224 of the search box. Turning back takes twelve steps again, and
    // fourteen frames leave room for the change of state.
    for (i32 f = 0; f < 14; ++f) h.Frame();
    CHECK(o->state == 0 && o->target_yaw == 0 && o->yaw == 0);
    for (u32 f = 1; f <= h.FrameNumber(); ++f) CHECK_EQ(h.DrawItems(f).at(0).yaw, 0);
    CHECK(h.CallsNamed("GetPlayerBearing").size() >= 12);
}

TEST(a_bat_spawner_rests_then_releases_ten_bats_on_the_diagonal) {
    Host h;
    StartAlone(h, kModule);
    LevelObject* o = Put(h, kObj, 4, 500, 900, -200);
    o->param_a = 1;  // looks along +x
    o->yaw = ANGLE_QUARTER;
    h.MovePlayer(1, Fix(650), Fix(256), Fix(-200));
    h.Frame();
    CHECK(o->pos_y == Fix(256) && o->extent_x == 100 && o->extent_y == 550 && o->extent_z == 300);
    // The rest starts at 200 and the first frame already counts, which leaves 199.
    CHECK(o->timer == 199 && o->state == 0 && o->targetable == 0);
    CHECK(h.CallsNamed("FindPlayerInBox").empty());
    // 1 + 198 = 199 frames with no search; frame 200 brings the timer to its end.
    for (i32 f = 0; f < 198; ++f) h.Frame();
    CHECK(h.CallsNamed("FindPlayerInBox").empty());
    h.Frame();  // the rest is over: the box 150 units ahead finds player 1
    // The box centre is the spawner's x of 500 plus 150 along the way it looks.
    CHECK_EQ(RecordTokens(h, 200, kObj, {"FindPlayerInBox"}),
             "FindPlayerInBox(" + std::to_string(Fix(650)) + "," + std::to_string(Fix(256)) + "," +
                 std::to_string(Fix(-200)) + ",300,550,300,1073741824)");
    CHECK(o->state == 1 && o->timer == 1 && TypeData<i32>(o)[4] == 10);
    CHECK(h.DrawItems(200).empty());  // never drawn

    // One bat a frame whose gap runs out: offsets r - 128 on x and z alike.
    const i32 offsets[10] = {0, 255, 128, 1, 200, 7, 64, 99, 150, 30};
    for (i32 k = 0; k < 10; ++k) {
        h.QueueRandom({offsets[k], 0});  // and a gap of 2 frames
        h.Frame();
        h.Frame();
    }
    CHECK_EQ(h.LiveCount(11), 10);
    // The tenth bat leaves in frame 219 and restarts the rest at 200, so frame 220 reads 199. The
    // count is refilled to ten for the next round.
    CHECK(o->state == 0 && o->timer == 199 && TypeData<i32>(o)[4] == 10);
    const std::vector<Call> grants = h.CallsNamed("NewObject");
    REQUIRE(grants.size() == 10);
    for (i32 k = 0; k < 10; ++k) {
        // Bat k was released in frame 201 + 2k and has flown since.
        const LevelObject* b = h.Object((i32)grants[k].result);
        // Frame 220 is the last one run, and a bat first moves in the frame after its release: 220
        // - (201 + 2k) = 19 - 2k.
        const i32 flown = 20 - 2 * k - 1;
        const i32 r = offsets[k] - 128;
        CHECK_EQ(b->type, 11);
        // Bat 0 has flown 19 frames from an offset of -128, so it is at 500 - 128 - 570 = -198.
        CHECK_EQ(b->pos_x, Fix(500 + r - 30 * flown));
        CHECK_EQ(b->pos_z, Fix(-200 + r - 15 * flown));
        CHECK_EQ(b->pos_y, Fix(256 + 15 * flown));
        CHECK(b->pitch == (i32)0xE0000000u && b->yaw == 0x20000000u && b->roll == 0);
    }
}

TEST(a_bat_spawner_without_a_free_object_tries_again_next_frame) {
    Host h;
    StartAlone(h, kModule);
    LevelObject* o = Put(h, kObj, 4, 0, 0, 0);
    o->state = 1;  // releasing
    h.Frame();     // its first update: back to waiting, as initialised
    o->state = 1;
    o->timer = 1;
    TypeData<i32>(o)[4] = 10;
    h.SetObjectLimit(0);
    h.Frame();
    // The timer stands at 1 again, so the gap runs out anew in the next frame and no bat is lost
    // from the count.
    CHECK(o->timer == 1 && o->state == 1 && TypeData<i32>(o)[4] == 10);
    // The object is asked for before the draws, so a failed try uses up no random numbers.
    CHECK(Only(h.CallsInFrame(2), "Random").empty());
    h.SetObjectLimit(-1);
    h.Frame();
    CHECK_EQ(h.LiveCount(11), 1);
    CHECK_EQ(TypeData<i32>(o)[4], 9);
}

TEST(a_bat_flaps_through_its_four_frames_and_is_gone_in_its_hundredth) {
    Host h;
    StartAlone(h, kModule);
    LevelObject* b = Put(h, kObj, 11, 0, 0, 0);
    b->yaw = 0x12345678u;
    std::vector<i32> models;
    for (i32 f = 1; f <= 100; ++f) {
        h.Frame();
        // A frame without an item is recorded as 0, which marks the frame in which the bat is
        // gone.
        models.push_back(h.DrawItems(f).empty() ? 0 : h.DrawItems(f)[0].model);
    }
    const i32 two = h.HandleOf("batno2.3d0");
    CHECK(models[0] == two && models[1] == h.HandleOf("batno3.3d0") && models[2] == two &&
          models[3] == h.HandleOf("batno1.3d0") && models[4] == two);
    // Frame 99 is two frames into the 2, 3, 2, 1 cycle, because 98 mod 4 is 2.
    CHECK_EQ(models[98], two);
    CHECK_EQ(models[99], 0);
    CHECK_EQ(b->type, 0);
    CHECK_EQ(OwnCalls(h, 100, kObj).back().name, "FreeObject");
    // Whatever its yaw, it flies toward -x, up and toward -z.
    const DrawItem& last = h.DrawItems(99)[0];
    // It moves in its first frame too, so 99 drawn frames give -2970, 1485 and -1485.
    CHECK(last.pos_x == Fix(-30 * 99) && last.pos_y == Fix(15 * 99) && last.pos_z == Fix(-15 * 99));
    CHECK(last.yaw == 0x12345678 && last.render_mode == 0);
}
