// Through the FunFair test module: the shared fixed-scenery forms (rows
// rewritten every frame, all items taken first, the two dispatcher defaults)
// and the five rides that no level runs.
#include <math.h>
#include <string.h>

#include "funfair_fixture.h"

using namespace funfair;

namespace {

const i32 kRide = 100;

// The test module's three fixed items come first in every frame.
std::vector<DrawItem> RideItems(const Host& h, u32 frame) {
    // The frame must have produced all three fixed items; with fewer, begin() + 3 would lie past
    // the end.
    const std::vector<DrawItem>& all = h.DrawItems(frame);
    return std::vector<DrawItem>(all.begin() + 3, all.end());
}

// The three coordinates differ, so a swapped axis shows up in the position checks. Sentinel fill
// is on from the first frame.
LevelObject* PutRide(Host& h, i32 type) {
    StartOn(h, "tests/TEST_FUNFAIR", testlib::StraightRoute(3, 500));
    h.SetSentinelFill(true);
    return Put(h, kRide, type, 100, 200, 300);
}

// The distance between a and b, for comparisons with a tolerance. The difference has to fit in an
// i32, so it suits values expected to lie close together.
i32 Near(i32 a, i32 b) { return a - b < 0 ? b - a : a - b; }

// sin(degrees) x 120 as 16.16, as the host's sine gives it to within a unit.
i32 Bob(double degrees) { return (i32)lround(sin(degrees * M_PI / 180.0) * 65536.0) * 120; }

}  // namespace

TEST(fixed_scenery_rows_can_change_every_frame_and_wait_for_a_full_frame) {
    Host h;
    OpenOrFail(h, "tests/TEST_FUNFAIR");
    h.SetSentinelFill(true);
    CHECK_EQ(h.Start(), 0);
    h.SetDrawItemFailAt(3);
    h.Frame();  // the third item is missing: the turning angle does not step on
    // 0 switches the failure off again, so frames 2 and 3 get all their items.
    h.SetDrawItemFailAt(0);
    h.Frame();
    h.Frame();
    // The two items taken before the failed request stay in the frame, already filled.
    REQUIRE(h.DrawItems(1).size() == 2);
    const DrawItem& plain = h.DrawItems(2)[0];
    CHECK(plain.model == h.HandleOf("plain.3d0") && plain.pos_x == Fix(10) && plain.pos_y == Fix(-20) &&
          plain.pos_z == Fix(30));
    CHECK(plain.pitch == 0 && plain.yaw == 0x1000 && plain.roll == 0 && plain.render_mode == 0);
    CHECK((u32)plain.scale_x == kSentinel && plain.sort_key == kSentinel && plain.draw_flags == kSentinel);
    // This row sets scale, sort key, draw flags and a render mode of its own, yet draw_arg and
    // aux_mode still keep the sentinel.
    const DrawItem& full = h.DrawItems(2)[1];
    CHECK(full.scale_x == 0x10000 && full.scale_y == 0x1500 && full.scale_z == 0xA000);
    CHECK(full.sort_key == 0x1FFD && full.draw_flags == DRAW_FIXED && full.render_mode == 2);
    CHECK((u32)full.draw_arg == kSentinel && (u16)full.aux_mode == 0xA5A5);
    const DrawItem& turning = h.DrawItems(2)[2];
    CHECK((u32)turning.pitch == kSentinel && (u32)turning.yaw == kSentinel && (u32)turning.roll == kSentinel);
    // Frame 2 still shows the starting value, because the cut-short frame 1 did not step it. Had
    // it stepped, this would already be 0x10000, the value frame 3 shows.
    CHECK_EQ(turning.pos_x, 0);
    CHECK_EQ(h.DrawItems(3)[2].pos_x, 0x10000);
}

// In this build every item is requested before any is filled. When the third is missing, the two
// already taken stay in the frame with nothing written to them.
TEST(fixed_scenery_taken_all_first_leaves_taken_items_unfilled_when_one_is_missing) {
    Host h;
    OpenOrFail(h, "tests/TEST_FUNFAIR_TAKEALL");
    h.SetSentinelFill(true);
    CHECK_EQ(h.Start(), 0);
    CHECK_EQ(h.Lights().size(), (size_t)1);  // form S
    CHECK(h.FixedModels().empty());          // no pick-ups in this build
    h.SetDrawItemFailAt(3);
    CHECK_EQ(h.Frame(), 0);
    REQUIRE(h.DrawItems(1).size() == 2);
    for (const DrawItem& d : h.DrawItems(1)) CHECK((u32)d.model == kSentinel);
    // Two successful requests and the failed one, with no walk after them.
    CHECK_EQ(h.CallsInFrame(1).size(), (size_t)3);
    h.SetDrawItemFailAt(0);
    h.Frame();
    CHECK_EQ(h.DrawItems(2)[0].model, h.HandleOf("plain.3d0"));
    CHECK_EQ(h.DrawItems(2)[2].pos_x, 0);
    h.Frame();
    CHECK_EQ(h.DrawItems(3)[2].pos_x, 0x10000);
}

// The builds differ only for type -1: one passes it to RunHostObject, the other ignores it. Type
// 7, which neither handles, makes no calls in either.
TEST(funfair_dispatcher_defaults_hand_type_minus_one_to_the_host_or_not) {
    for (const char* module : {"tests/TEST_FUNFAIR", "tests/TEST_FUNFAIR_TAKEALL"}) {
        Host h;
        StartOn(h, module, testlib::StraightRoute(3, 500));
        Put(h, kRide, -1, 0, 0, 0);
        Put(h, kRide + 1, 7, 0, 0, 0);
        h.Frame();
        const bool host_case = std::string(module) == "tests/TEST_FUNFAIR";
        CHECK_EQ(Only(RecordCalls(h, 1, kRide), "RunHostObject").size(), host_case ? (size_t)1 : (size_t)0);
        CHECK(RecordCalls(h, 1, kRide + 1).empty());
    }
}

TEST(ferris_wheel_turns_its_wheel_on_the_stand) {
    Host h;
    LevelObject* o = PutRide(h, 2);
    h.Frame();
    h.Frame();
    const std::vector<DrawItem> items = RideItems(h, 2);
    REQUIRE(items.size() == 2);
    CHECK(items[0].model == h.HandleOf("Feris2.3d0") && items[0].pos_y == Fix(200) && items[0].roll == 0);
    CHECK(items[1].model == h.HandleOf("Feris1.3d0") && items[1].pos_y == Fix(200 + 651));
    // The wheel turns before it is drawn: -4 degrees in frame 1 and -8 in frame 2. Subtracting
    // from 0u gives the negative angle as an unsigned word.
    CHECK_EQ((u32)items[1].roll, 0u - 2 * 4 * ANGLE_DEGREE);
    CHECK(items[0].render_mode == 0 && items[1].render_mode == 0 && items[1].draw_flags == kSentinel);
    CHECK_EQ(o->targetable, 0);
}

// Follows the cage through its four states, 0 rest, 1 tilt, 2 hold and 3 return, by sampling state
// and roll on both sides of each change.
TEST(cage_ride_rests_tilts_holds_and_returns) {
    Host h;
    LevelObject* o = PutRide(h, 3);
    const i32 step = (i32)(5 * ANGLE_DEGREE);
    // The state and roll expected once the given frame has run. Rows must be in ascending frame
    // order, because the loop below only runs forward.
    struct Check {
        u32 frame;
        i32 state;
        i32 roll;
    };
    // Rest 70 frames; 19 steps of 5 degrees pass -90 (18 stop just short of
    // it); hold 100 frames; 19 steps back to 0.
    const Check checks[] = {{69, 0, 0},           {70, 1, 0},           {71, 1, -step},
                            {88, 1, -18 * step},  {89, 2, -19 * step},  {188, 2, -19 * step},
                            {189, 3, -19 * step}, {190, 3, -18 * step}, {208, 0, 0},
                            {209, 0, 0}};
    u32 f = 0;
    for (const Check& c : checks) {
        while (f < c.frame) {
            h.Frame();
            ++f;
        }
        CHECK_EQ(o->state, c.state);
        CHECK_EQ(o->roll, c.roll);
    }
    const std::vector<DrawItem> items = RideItems(h, 209);
    REQUIRE(items.size() == 3);
    CHECK(items[0].model == h.HandleOf("cage01.3d0") && items[0].pitch == 0 && items[0].roll == 0);
    CHECK(items[1].model == h.HandleOf("cage02.3d0") && items[1].pos_y == Fix(350));
    const DrawItem& cage = items[2];
    CHECK(cage.pos_x == Fix(-492) && cage.pos_y == Fix(50) && cage.pos_z == 0);
    CHECK(cage.aux_mode == 1 && cage.render_mode == 0 && (u32)cage.pitch == kSentinel);
    // The cage turns 8 degrees in every frame, whatever the state. 209 frames make 1672 degrees,
    // and the unsigned product wraps past four full turns to about 232.
    CHECK_EQ((u32)cage.yaw, 209 * 8 * ANGLE_DEGREE);
}

// Runs each ride up to the frame where its sine peaks and compares the drawn pitch with the full
// amplitude.
TEST(tilt_and_swing_rides_rock_by_the_sine_of_their_phase) {
    struct Case {
        i32 type;
        u32 step;       // phase step a frame
        i32 amplitude;  // whole part of the amplitude angle
        const char* first;
        const char* second;
        i32 second_height;
    };
    const Case cases[] = {{4, 5 * ANGLE_DEGREE, 0x1A4F, "Rides01.3d0", "Rides02.3d0", 495},
                          {5, 3 * ANGLE_DEGREE, 0x349F, "Swing2.3d0", "Swing1.3d0", 1280}};
    for (const Case& c : cases) {
        Host h;
        LevelObject* o = PutRide(h, c.type);
        // Phase is 0 in frame 1, so frame f shows f - 1 steps. Type 4 needs 90 / 5 = 18 steps and
        // peaks in frame 19; type 5 needs 30 and peaks in frame 31.
        const u32 quarter = (u32)(ANGLE_QUARTER / c.step) + 1;  // the frame whose phase is nearest 90 degrees
        for (u32 f = 1; f <= quarter; ++f) h.Frame();
        std::vector<DrawItem> first = RideItems(h, 1);
        REQUIRE(first.size() == 2);
        CHECK(first[0].model == h.HandleOf(c.first) && first[1].model == h.HandleOf(c.second));
        CHECK_EQ(first[1].pitch, 0);  // phase 0 in the first frame
        CHECK_EQ(first[1].pos_y, Fix(200 + c.second_height));
        const std::vector<DrawItem> top = RideItems(h, quarter);
        // At the peak the sine is about 0x10000, and the pitch is its negative times the
        // amplitude. One unit of error in the sine shifts the product by one amplitude, which is
        // the tolerance.
        CHECK(Near(top[1].pitch, -c.amplitude * 0x10000) <= c.amplitude);
        if (c.type == 4) {
            CHECK(first[0].yaw == 0 && first[0].pitch == 0);
            // Yaw has already stepped by 8 degrees in frame 1 while the phase is still 0: the turn
            // is applied before drawing, the phase step after it.
            CHECK_EQ(first[1].yaw, -(i32)(8 * ANGLE_DEGREE));
        } else {
            // The swing's first item stays at height 0 although the object is at 200; only the
            // second item follows the object's height.
            CHECK(first[0].pos_y == 0 && first[0].draw_flags == DRAW_FIXED &&
                  first[1].draw_flags == DRAW_FIXED);
        }
        CHECK_EQ(o->pitch, top[1].pitch);
    }
}

TEST(carousel_turns_and_bobs_its_horse_about_height_0) {
    Host h;
    PutRide(h, 6);
    h.Frame();
    std::vector<DrawItem> items = RideItems(h, 1);
    REQUIRE(items.size() == 3);
    CHECK(items[0].model == h.HandleOf("merryg01.3d0") && items[0].sort_key == 0x40000100u &&
          items[0].roll == 0);
    // Both moving items take the same angle, already stepped once in the first frame.
    CHECK_EQ((u32)items[1].yaw, 0u - 4 * ANGLE_DEGREE);
    CHECK_EQ((u32)items[2].yaw, 0u - 4 * ANGLE_DEGREE);
    CHECK(items[1].sort_key == kSentinel && items[2].pos_x == Fix(100) && items[2].pos_z == Fix(300));
    // sin(8 degrees) x 120 = 16.7 units, whatever the object's height.
    CHECK(Near(items[2].pos_y, Bob(8)) <= 240);
    // Without the second item the bob phase waits.
    h.SetDrawItemFailAt(5);
    // The three fixed items and the platform are requests 1 to 4, so the fifth is the ride's
    // second item.
    h.Frame();
    h.SetDrawItemFailAt(0);
    h.Frame();
    // Frame 3 shows 16 degrees, one step on from frame 1; had the short frame 2 counted, it would
    // be 24. The tolerance of 240 is two units of sine times 120.
    CHECK(Near(RideItems(h, 3)[2].pos_y, Bob(16)) <= 240);
}

TEST(rides_ignore_shots_and_marks) {
    for (i32 type = 2; type <= 6; ++type) {
        Host h;
        LevelObject* o = PutRide(h, type);
        h.Frame();
        // Set after a first normal frame, so the second frame meets both marks and a shot at the
        // ride's own position.
        o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
        h.AddShot(0, 10, o->pos_x, o->pos_y, o->pos_z);
        h.Frame();
        // The marks must still be set afterwards: rides neither act on them nor clear them.
        CHECK(o->type == type &&
              (o->flags & (FLAG_DESTROY | FLAG_CAPTURED)) == (FLAG_DESTROY | FLAG_CAPTURED));
        CHECK(!RideItems(h, 2).empty());
        for (const char* n : {"FindHitterInBox", "StartCapture", "FreeObject", "PlaySound", "AddHitVolume"})
            CHECK(h.CallsNamed(n).empty());
    }
}
