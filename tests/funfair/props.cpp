// The toffee tree and the ice-cream stand: the trigger spray, the tree's
// blink, its shots, fall and burst, a held tree, and the stand's turn.
#include "funfair_fixture.h"

using namespace funfair;

namespace {

const i32 kProp = 100;

LevelObject* PutProp(Host& h, const char* module, i32 type, i16 trigger = 7) {
    StartOn(h, module, testlib::StraightRoute(3, 500));
    PlayersAway(h);
    LevelObject* o = Put(h, kProp, type, 1000, 0, 2000);
    o->point_to = trigger;
    o->point_from = trigger;
    return o;
}

// The asset names the prop showed in frames first..last.
std::vector<std::string> ShownModels(const Host& h, u32 first, u32 last) {
    std::vector<std::string> out;
    for (u32 f = first; f <= last; ++f) {
        std::string shown = "-";
        for (const char* m : {"toftre.3d0", "toftre01.3d0", "toftre02.3d0"})
            if (!ItemsOf(h, f, m).empty()) shown = m;
        out.push_back(shown);
    }
    return out;
}

}  // namespace

TEST(props_spray_once_when_their_trigger_fires) {
    for (auto prop : std::vector<std::pair<const char*, i32>>{{"LEVEL33", 5}, {"LEVEL30", 4}}) {
        Host h;
        LevelObject* o = PutProp(h, prop.first, prop.second);
        h.SetModelExtents(prop.second == 5 ? "toftre.3d0" : "icecre.3d0", 40, 300, 40);
        h.SetTriggerFiresAt(7, 3);
        for (i32 f = 0; f < 4; ++f) h.Frame();
        CHECK(h.CallsNamed("EmitSpray").size() == 4 && Only(h.CallsInFrame(3), "EmitSpray").size() == 4);
        const std::vector<Call> sprays = Only(h.CallsInFrame(3), "EmitSpray");
        for (i32 i = 0; i < 4; ++i)
            CHECK(Words(sprays[i]) == Args({Fix(1000), Fix(300), Fix(2000), 7, 3 - i, 10, 70, 20}));
        CHECK_EQ(o->state, 1);
        CHECK(Only(h.CallsInFrame(4), "PollTrigger").empty());
    }
    // A placed state other than 0 never polls the trigger.
    Host h;
    LevelObject* o = PutProp(h, "LEVEL30", 4);
    o->state = 1;
    h.Frame();
    CHECK(h.CallsNamed("PollTrigger").empty());
}

TEST(toffee_tree_blinks_at_the_end_of_each_period_in_drawn_frames) {
    Host h;
    LevelObject* o = PutProp(h, "LEVEL33", 5);
    h.QueueRandom({0x45});  // next period (0x45 & 0x3F) + 30 = 35 frames
    for (u32 f = 1; f <= 96; ++f) h.Frame();
    const std::vector<std::string> first = ShownModels(h, 55, 61);
    CHECK(first == std::vector<std::string>({"toftre.3d0", "toftre01.3d0", "toftre01.3d0", "toftre02.3d0",
                                             "toftre02.3d0", "toftre01.3d0", "toftre.3d0"}));
    const std::vector<std::string> second = ShownModels(h, 90, 96);
    CHECK(second == first);
    // Without a draw item the countdown waits.
    const i32 timer = o->timer;
    h.SetDrawItemFailAt(2);  // the roller takes the first
    h.Frame();
    CHECK_EQ(o->timer, timer);
}

TEST(toffee_tree_falls_away_from_the_fourth_shot_and_bursts_lying_flat) {
    for (u32 shot_yaw : {ANGLE_QUARTER, ANGLE_HALF}) {
        Host h;
        LevelObject* o = PutProp(h, "LEVEL33", 5);
        h.SetModelExtents("toftre.3d0", 40, 300, 40);
        h.Frame();
        for (i32 k = 0; k < 4; ++k) {
            LevelObject* shot = h.AddShot(2, 10, o->pos_x, o->pos_y, o->pos_z);
            shot->yaw = shot_yaw;
            h.Frame();
        }
        CHECK_EQ(h.Score(2), 4 * 10 + 2490);
        CHECK_EQ(h.Kills(2), 1);
        const bool back = shot_yaw == ANGLE_HALF;  // shot yaw - tree yaw is negative: -90 degrees
        CHECK_EQ((u32)o->target_pitch, back ? 0xC0000000u : ANGLE_QUARTER);
        // The fall accelerates by a degree a frame: 1, 3, 6, ... 91 degrees
        // after 13 frames, held at 90 in the 14th, which bursts the tree.
        const u32 start = h.FrameNumber() + 1;
        for (i32 k = 0; k < 13; ++k) {
            if (k == 4) {
                LevelObject* late = h.AddShot(1, 10, o->pos_x, o->pos_y, o->pos_z);
                late->yaw = shot_yaw;
            }
            h.Frame();
        }
        CHECK_EQ(o->state, 2);
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ((u32)o->pitch, back ? 0u - 91 * ANGLE_DEGREE : 91 * ANGLE_DEGREE);
        CHECK_EQ(h.Score(1), 10);  // a shot during the fall scores 10 and no kill
        CHECK_EQ(h.Kills(1), 0);
        h.Frame();
        const std::vector<Call> burst = RecordCalls(h, start + 13, kProp);
        const std::vector<Call> particles = Only(burst, "SpawnParticles");
        REQUIRE(particles.size() == 40);
        // At the fallen crown: sin and cos of pitch - 90 degrees put it 220
        // units along +z (fallen to +90) or -z (fallen to -90).
        const i32 crown = Fix(2000) + (back ? Fix(-220) : Fix(220));
        CHECK(Words(particles[0]) == Args({Fix(1000), 0, crown, 3, 2, 0x10000}));
        CHECK(Words(particles[39]) == Args({Fix(1000), 0, Fix(2000), 3, 11, 0x10000}));
        CHECK_EQ(Only(burst, "FreeObject").size(), (size_t)1);
        CHECK_EQ(o->type, 0);
    }
}

TEST(toffee_tree_bursts_at_once_on_an_outside_destroy_request) {
    Host h;
    LevelObject* o = PutProp(h, "LEVEL33", 5);
    h.SetModelExtents("toftre.3d0", 40, 300, 40);
    h.Frame();
    o->flags |= FLAG_DESTROY;
    h.Frame();
    const std::vector<Call> particles = Only(RecordCalls(h, 2, kProp), "SpawnParticles");
    REQUIRE(particles.size() == 40);
    // Standing: pitch - 90 degrees puts the crown 220 units toward -x.
    CHECK(Words(particles[0]) == Args({Fix(1000 - 220), 0, Fix(2000), 3, 2, 0x10000}));
    CHECK_EQ(o->type, 0);
    CHECK_EQ(h.Score(0) + h.Score(1) + h.Score(2) + h.Score(3), 0);
}

TEST(held_toffee_tree_is_stepped_by_the_host_and_ignores_destroy_requests) {
    Host h;
    LevelObject* o = PutProp(h, "LEVEL33", 5);
    o->state = 3;
    h.Frame();
    o->flags |= FLAG_DESTROY;
    h.AddShot(0, 10, o->pos_x, o->pos_y, o->pos_z);
    h.Frame();
    CHECK_EQ(h.CallsNamed("StepCaptured").size(), (size_t)2);
    CHECK(h.CallsNamed("FindHitterInBox").empty() && h.CallsNamed("PollTrigger").empty());
    CHECK(o->type == 5 && o->state == 3 && (o->flags & FLAG_DESTROY) == 0);
    const std::vector<DrawItem> items = ItemsOf(h, 2, "toftre.3d0");
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].render_mode, 2);
}

TEST(ice_cream_stand_turns_a_degree_in_each_drawn_frame_and_never_dies) {
    Host h;
    LevelObject* o = PutProp(h, "LEVEL30", 4);
    h.SetSentinelFill(true);
    o->yaw = 0x1000;
    h.Frame();
    h.Frame();
    std::vector<DrawItem> items = ItemsOf(h, 2, "icecre.3d0");
    REQUIRE(items.size() == 1);
    CHECK_EQ((u32)items[0].yaw, 0x1000 + ANGLE_DEGREE);
    CHECK(items[0].render_mode == 0 && (u32)items[0].pitch == kSentinel && (u32)items[0].roll == kSentinel);
    CHECK(items[0].draw_flags == kSentinel);
    CHECK_EQ(o->yaw, 0x1000 + 2 * ANGLE_DEGREE);
    CHECK(o->targetable == 1 && o->hit_points == 30);
    o->flags |= FLAG_DESTROY;
    h.AddShot(0, 10, o->pos_x, o->pos_y, o->pos_z);
    h.SetDrawItemFailAt(8);  // after level 30's seven fixed items
    h.Frame();
    CHECK_EQ(o->type, 4);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->flags, 0);
    CHECK_EQ(o->yaw, 0x1000 + 2 * ANGLE_DEGREE);  // no draw item: no turn
    CHECK(h.CallsNamed("FindHitterInBox").empty());
}
