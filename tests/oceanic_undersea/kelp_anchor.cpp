// Kelp: sways on drawn frames, rustles once when its trigger fires. Anchor:
// two models at random intervals.
#include "fixture.h"

using namespace undersea;

TEST(kelp_rustles_once_when_its_trigger_fires) {
    Level l;
    l.Start();
    LevelObject* o = l.host.PutObject(100, 6, 3, 4, 5);
    o->point_to = 7;
    o->yaw = 0x12345678;
    l.host.SetTriggerFiresAt(7, 5);
    for (i32 f = 0; f < 8; ++f) l.host.Frame();
    for (u32 f = 1; f <= 5; ++f) CHECK_EQ(Tokens(l.host, f, {"PollTrigger"}).size(), 1u);
    CHECK(Tokens(l.host, 6, {"PollTrigger"}).empty());
    CHECK_EQ(Tokens(l.host, 1, {"PollTrigger"})[0].compare(0, 14, "PollTrigger(7,"), 0);
    std::vector<Call> sounds = l.host.CallsNamed("PlaySound");
    REQUIRE(sounds.size() == 1u);
    CHECK_EQ(sounds[0].frame, 5u);
    CHECK_EQ(Token(sounds[0]),
             "PlaySound(" + Dec(H(l.host, "AUDIO\\OCEANIC\\KELP.WAV")) + ",0,196608,262144,327680)");
    const std::string spray = "EmitSpray(196608," + Dec(34 << 16) + ",327680,7,0,24,70,20)";
    CHECK_EQ(Joined(l.host, 5, "EmitSpray"), spray + spray + spray + spray);
    CHECK_EQ(l.host.CallsNamed("EmitSpray").size(), 4u);
    CHECK_EQ(o->targetable, 0);
    std::vector<DrawItem> items = l.ItemsOf(1, "kelp01.3d0");
    REQUIRE(items.size() == 1u);
    CHECK_EQ(items[0].render_mode, 1);
    CHECK_EQ((u32)items[0].yaw, 0x12345678u);
    CHECK_EQ(items[0].pos_y, 4 << 16);
}

TEST(kelp_sways_on_drawn_frames_and_survives_destroy_requests) {
    Level l;
    l.Start();
    LevelObject* o = l.host.PutObject(100, 6, 0, 0, 0);
    o->point_to = 3;  // a trigger that never fires
    const char* sway[4] = {"kelp01.3d0", "kelp02.3d0", "kelp03.3d0", "kelp02.3d0"};
    std::vector<i32> drawn;
    for (u32 f = 1; f <= 140; ++f) {
        // No draw item for the kelp (the second request) in frames 10 to 19.
        l.host.SetDrawItemFailAt(f >= 10 && f < 20 ? 2 : 0);
        if (f == 50) o->flags |= FLAG_DESTROY;
        l.host.Frame();
        const std::vector<i32> m = l.ObjectModels(f);
        drawn.push_back(m.empty() ? 0 : m[0]);
    }
    for (u32 f = 1; f <= 140; ++f) {
        if (f >= 10 && f < 20) {
            CHECK_EQ(drawn[f - 1], 0);
            continue;
        }
        const u32 n = f < 10 ? f - 1 : f - 11;  // drawn frames before this one
        CHECK_EQ(drawn[f - 1], l.host.HandleOf(sway[(n >> 5) & 3]));
    }
    CHECK_EQ(o->type, 6);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    CHECK(l.host.CallsNamed("PlaySound").empty());
}

TEST(anchor_alternates_its_models_at_random_intervals) {
    Level l;
    l.Start();
    LevelObject* o = l.host.PutObject(100, 7, 1, 2, 3);
    o->yaw = ANGLE_HALF;
    // 25 frames of ancor1, (2 & 7) + 1 = 3 of ancor2, then (0 & 31) + 15.
    l.host.QueueRandom({10, 2, 0});
    std::vector<i32> drawn;
    for (u32 f = 1; f <= 44; ++f) {
        if (f == 25) o->player_bits = 0x04;  // cleared with the phase, written as the whole word
        l.host.Frame();
        if (f == 25) CHECK_EQ(o->status, 1u);
        if (f == 28) CHECK_EQ(o->status, 0u);
        const std::vector<i32> m = l.ObjectModels(f);
        REQUIRE(m.size() == 1u);
        drawn.push_back(m[0]);
    }
    const i32 a1 = l.host.HandleOf("ancor1.3d0"), a2 = l.host.HandleOf("ancor2.3d0");
    // Back in phase 0 from frame 28 with 15 frames to go: ancor2 again from frame 44.
    for (u32 f = 1; f <= 44; ++f) CHECK_EQ(drawn[f - 1], ((f >= 26 && f <= 28) || f == 44) ? a2 : a1);
    CHECK_EQ(o->targetable, 0);
    std::vector<DrawItem> items = l.ItemsOf(1, "ancor1.3d0");
    CHECK_EQ(items[0].render_mode, 0);
    CHECK_EQ((u32)items[0].yaw, ANGLE_HALF);
    CHECK_EQ(items[0].pos_z, 3 << 16);
}
