// Keys and key barriers: collection into the held-key table, the barrier's
// refusal, opening for the holder, its side boxes and its closing.
#include "bonus_fixture.h"

using namespace bonus;

namespace {

enum { BARRIER = FIRST, KEY = FIRST + 1 };
const i32 kSide = 128 * UNIT;  // side boxes across a heading of 0 (+z): at x +- 128

i32 SoundHandle(const BonusLevel& level, const char* wav) {
    return level.Handle(std::string("AUDIO\\BONUSLEV\\") + wav);
}

size_t SoundsIn(const BonusLevel& level, u32 frame, const char* wav) {
    size_t n = 0;
    for (const Call& c : CallsIn(level.host, frame, "PlaySound"))
        if (c.args[0] == SoundHandle(level, wav)) ++n;
    return n;
}

// A red barrier at route point 0 (heading 0) and a red key at route point 3
// collected by player 1 in frame 33.
struct Barrier : BonusLevel {
    explicit Barrier(i16 colour = 0) {
        Start({AtPoint(PLACE_BARRIER, 0, colour), AtPoint(PLACE_KEY, 3, colour)});
        host.MovePlayer(1, 200 * UNIT, 0, 200 * UNIT);
    }
    void TakeKey() {
        while (host.FrameNumber() < 33) Frames(1);
        REQUIRE(Obj(KEY)->state == 4);
        Park(1);
    }
    LevelObject* b() { return Obj(BARRIER); }
};

void CheckSideBoxes(const BonusLevel& level, u32 frame, const LevelObject* owner, bool present) {
    std::vector<HitVolume> mine;
    for (const HitVolume& v : level.host.HitVolumes(frame))
        if (v.owner == owner) mine.push_back(v);
    REQUIRE(mine.size() == (present ? 2u : 0u));
    if (!present) return;
    CHECK_EQ(mine[0].pos_x, owner->pos_x + kSide);
    CHECK_EQ(mine[1].pos_x, owner->pos_x - kSide);
    for (const HitVolume& v : mine) {
        CHECK_EQ(v.pos_y, owner->pos_y);
        CHECK_EQ(v.pos_z, owner->pos_z);
        CHECK_EQ(v.extent_x, 40);
        CHECK_EQ(v.extent_y, 100);
        CHECK_EQ(v.extent_z, 40);
    }
}

}  // namespace

TEST(key_collected_into_the_table_with_score_sound_and_key_bit) {
    Barrier level;
    level.Frames(32);
    CHECK_EQ(level.Obj(KEY)->state, 1);  // 0x8000 is not above half size
    level.Frames(1);
    const LevelObject* key = level.Obj(KEY);
    CHECK_EQ(key->state, 4);
    CHECK_EQ(Joined(CallsIn(level.host, 33, "AddScore")), "(1,500)");
    const std::vector<Call> sound = CallsIn(level.host, 33, "PlaySound");
    REQUIRE(sound.size() == 1);
    CHECK_EQ(sound[0].args[0], SoundHandle(level, "KEY.WAV"));
    CHECK_EQ(sound[0].args[2], 200 * UNIT);
    CHECK_EQ(sound[0].args[4], 200 * UNIT);
    CHECK_EQ(level.host.Player(1)->inventory, 0x83);  // three missiles and the key bit
    // The key is drawn with its colour's model while it floats away.
    const std::vector<DrawItem> drawn = ItemsOfModel(level.host, 33, level.Handle("keyR.3d0"));
    REQUIRE(drawn.size() == 1);
    CHECK_EQ(drawn[0].render_mode, 2);
    CHECK_EQ(drawn[0].scale_y, 0x8400);
}

TEST(barrier_refuses_once_per_touch_then_opens_for_the_holder) {
    Barrier level;
    level.Frames(1);
    CheckSideBoxes(level, 1, level.b(), true);
    CHECK_EQ(ItemsOfModel(level.host, 1, level.Handle("spbarR.3d0")).size(), 1u);

    // Player 0 has no red key: THUNK on the first frame of each touch only.
    const bool touching[5] = {true, true, false, true, true};
    u32 f = 0;
    for (bool t : touching) {
        if (t) level.b()->player_bits = 1;
        f = level.Frames(1);
        CHECK_EQ(level.b()->player_bits, 0);
        CHECK_EQ(level.b()->state, 0);
        CheckSideBoxes(level, f, level.b(), true);
    }
    CHECK_EQ(level.host.CallsNamed("PlaySound").size(), 2u);
    CHECK_EQ(SoundsIn(level, 2, "THUNK.WAV"), 1u);
    CHECK_EQ(SoundsIn(level, 5, "THUNK.WAV"), 1u);
    CHECK(level.host.CallsNamed("AddScore").empty());

    level.TakeKey();
    level.host.Player(1)->barrier_flag = 9;
    level.b()->player_bits = 2;
    const u32 open = level.Frames(1);
    CHECK_EQ(level.b()->state, 1);
    CHECK_EQ(level.b()->timer, 60);
    CHECK_EQ(Joined(CallsIn(level.host, open, "AddScore")), "(1,100)");
    CHECK_EQ(SoundsIn(level, open, "BARRIER.WAV"), 1u);
    CHECK_EQ(level.host.Player(1)->barrier_flag, 0);
    CHECK_EQ(ItemsOfModel(level.host, open, level.Handle("spbarR2.3d0")).size(), 1u);
    // The frame it opens still belongs to the closed barrier: it is solid once more.
    CheckSideBoxes(level, open, level.b(), true);

    // Open for 60 frames, without side boxes, and then as long as a player
    // stands in one of them.
    level.host.MovePlayer(1, kSide, 0, 0);
    level.Frames(60);
    for (u32 g = open + 1; g <= open + 60; ++g) CheckSideBoxes(level, g, level.b(), false);
    for (u32 g = open + 1; g <= open + 60; ++g) CHECK(CallsIn(level.host, g, "FindPlayerInBox").empty());
    level.Frames(20);
    CHECK_EQ(CallsIn(level.host, open + 61, "FindPlayerInBox").size(), 2u);
    CHECK_EQ(level.b()->state, 1);
    level.host.MovePlayer(1, -kSide, 20 * UNIT, 0);
    level.Frames(20);
    CHECK_EQ(level.b()->state, 1);
    level.Park(1);
    const u32 shut = level.Frames(1);
    CHECK_EQ(level.b()->state, 0);
    CHECK_EQ(SoundsIn(level, shut, "DOWN.WAV"), 1u);
    CheckSideBoxes(level, shut, level.b(), true);  // solid again in the frame it closes
    // The player keeps his key: it opens again.
    level.b()->player_bits = 2;
    level.Frames(1);
    CHECK_EQ(level.b()->state, 1);
}

TEST(barrier_handles_every_touching_player_in_one_frame) {
    struct Case {
        u8 bits;
        const char* scores;
        size_t refusals;
    };
    // Player 1 holds the key; players 0 and 2 do not.
    const Case cases[] = {
        {0x03, "(1,100)", 1},  // a refusal, then the holder opens
        {0x06, "(1,100)", 1},  // the holder first: the refusal still sounds
        {0x02, "(1,100)", 0},
        {0x05, "", 1},  // two without the key: one THUNK
    };
    for (const Case& c : cases) {
        Barrier level;
        level.TakeKey();
        level.b()->player_bits = c.bits;
        const u32 f = level.Frames(1);
        CHECK_EQ(Joined(CallsIn(level.host, f, "AddScore")), c.scores);
        CHECK_EQ(SoundsIn(level, f, "THUNK.WAV"), c.refusals);
        CHECK_EQ(level.b()->state, c.scores[0] ? 1 : 0);
    }
}

TEST(two_key_holders_both_score) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_BARRIER, 0, 2), AtPoint(PLACE_KEY, 3, 2), AtPoint(PLACE_KEY, 5, 2)});
    level.host.MovePlayer(0, 200 * UNIT, 0, 200 * UNIT);
    level.host.MovePlayer(3, 400 * UNIT, 0, 200 * UNIT);
    level.Frames(33);
    level.ParkAll();
    level.Obj(BARRIER)->player_bits = 0x09;
    const u32 f = level.Frames(1);
    CHECK_EQ(Joined(CallsIn(level.host, f, "AddScore")), "(0,100)(3,100)");
    CHECK_EQ(SoundsIn(level, f, "BARRIER.WAV"), 2u);
}

TEST(barrier_draw_tilt_and_colour_clamp) {
    struct Case {
        i16 colour, tilt;
        const char* model;
        i32 pitch;
    };
    const Case cases[] = {
        {1, 0, "spbarG.3d0", 0},         {2, 1, "spbarB.3d0", 0x3E93E90},
        {3, 2, "spbarY.3d0", 0xC16C160}, {9, 0, "spbarY.3d0", 0},  // outside the table: the last colour
        {-4, 0, "spbarR.3d0", 0},                                  // and the first
    };
    for (const Case& c : cases) {
        BonusLevel level;
        PlacementDesc placed = AtPoint(PLACE_BARRIER, 2, c.colour, c.tilt);
        placed.x = 400;  // barriers stand where they are placed
        level.Start({placed});
        const u32 f = level.Frames(1);
        const std::vector<DrawItem> d = ItemsOfModel(level.host, f, level.Handle(c.model));
        REQUIRE(d.size() == 1);
        CHECK_EQ(d[0].pitch, c.pitch);
        CHECK_EQ(d[0].render_mode, 1);
        CHECK_EQ(d[0].pos_x, 400 * UNIT);
    }
}

TEST(barrier_side_boxes_follow_the_heading) {
    BonusLevel level;
    PlacementDesc d = AtPoint(PLACE_BARRIER, 1);
    d.yaw = 0x40000000;
    d.x = 200;  // facing +x: the boxes lie along z, 128 units each side
    level.Start({d});
    level.Frames(1);
    const std::vector<HitVolume>& v = level.host.HitVolumes(1);
    REQUIRE(v.size() == 2);
    CHECK_EQ(v[0].pos_x, 200 * UNIT);
    CHECK_EQ(v[1].pos_x, 200 * UNIT);
    CHECK_EQ(v[0].pos_z, -kSide);  // sin and cos of yaw + 90 degrees
    CHECK_EQ(v[1].pos_z, kSide);
}

TEST(placed_key_comes_back_151_frames_after_floating_away) {
    Barrier level;
    level.TakeKey();
    const LevelObject* key = level.Obj(KEY);
    const u32 gone = level.RunUntilState(KEY, 0, 300);
    CHECK_EQ(gone, 195u);  // placed again in the frame after it vanished
    CHECK_EQ(key->pos_y, 0);
    CHECK_EQ(key->pos_x, 200 * UNIT);
    CHECK_EQ(level.RunUntilState(KEY, 1, 300), 345u);
    CHECK_EQ(key->type, 3);
}

TEST(key_modes_random_colour_and_timing_out) {
    BonusLevel level;
    // Random colour 1 (green), shown for (10 + 30) >> 3 = 5 frames.
    level.host.QueueRandom({1, 10});
    level.Start({AtPoint(PLACE_KEY, 4, 0, 2)});
    const LevelObject* key = level.Obj(FIRST);
    level.Frames(1);
    CHECK_EQ(key->param_a, 1);
    CHECK_EQ(key->timer, 59);
    CHECK_EQ(level.RunUntilState(FIRST, 1, 100), 60u);
    CHECK_EQ(level.RunUntilState(FIRST, 2, 200), 187u);
    CHECK_EQ(key->timer, 5);
    CHECK_EQ(level.RunUntilState(FIRST, 3, 100), 192u);
    CHECK_EQ(level.RunUntilState(FIRST, 0, 200), 320u);
    CHECK_EQ(key->timer, 60);
    CHECK(!ItemsOfModel(level.host, 190, level.Handle("keyG.3d0")).empty());
}

TEST(key_colour_outside_the_table_is_clamped) {
    BonusLevel level;
    level.Start({AtPoint(PLACE_KEY, 3, 7)});
    level.host.MovePlayer(2, 200 * UNIT, 0, 200 * UNIT);
    level.host.SetHudPlayer(2);
    level.Frames(34);
    CHECK(!ItemsOfModel(level.host, 33, level.Handle("keyY.3d0")).empty());
    CHECK_EQ(ItemsOfModel(level.host, 34, level.Handle("vkeyY.3d0")).size(), 1u);
    CHECK(level.host.Errors().empty());
}
