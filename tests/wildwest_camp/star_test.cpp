// The x10 star and the plus-ten marker it leaves.
#include "fixture.h"

using namespace camp;

namespace {

const i32 kStarSpin = 0x71C71C0;  // 10 degrees

// A star on point 1 (1000, 0, 0) after its first frame, its box 20 x 60 x 20.
struct StarLevel : Level {
    LevelObject* star;
    explicit StarLevel(const char* module = "LEVEL44") : Level(module) {
        host.SetModelExtents("x10Star.3d0", 40, 60, 20);
        Start();
        star = AtPoint(100, T_STAR, 1);
        Run(1);
    }
    i32 Model() const { return Handle("x10Star.3d0"); }
};

}  // namespace

TEST(star_spins_in_place_and_leans_to_its_edge) {
    struct Case {
        bool on_climb;  // placed on the climbing edge 2 rather than on point 1
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Level level;
        level.host.SetModelExtents("x10Star.3d0", 40, 60, 20);
        std::vector<standin::PlacementDesc> p(1);
        p[0].type = T_STAR - 2, p[0].x = 1000, p[0].y = 0, p[0].z = 0;
        p[0].link = c.on_climb ? (u16)(LINK_KIND_EDGE | 2) : (u16)(LINK_KIND_POINT | 1);
        level.host.SetPlacements(p);
        level.host.Start();
        LevelObject* star = level.Obj(69);
        level.Run(3);
        CHECK_EQ(star->state, 2);
        CHECK(star->pos_x == 1000 * kUnit && star->pos_y == 0 && star->pos_z == 0);  // it never moves
        CHECK_EQ(star->yaw, 3u * kStarSpin);
        CHECK(star->extent_x == 20 && star->extent_y == 60 && star->extent_z == 20);
        CHECK(star->targetable == 1 && star->hit_points == 100 && Field(star, 116) == -1);
        if (c.on_climb) {
            CHECK(star->target_pitch > 0x1E000000 && star->target_pitch < 0x22000000);  // about 45 degrees
            CHECK_EQ(star->pitch, 3 * 8 * (i32)ANGLE_DEGREE);                           // 8 degrees a frame
        } else {
            CHECK(star->target_pitch == 0 && star->pitch == 0);
        }
        for (u32 f = 1; f <= 3; ++f) {
            const std::vector<DrawItem> d = level.Drawn(f, level.Handle("x10Star.3d0"));
            REQUIRE(d.size() == 1u);
            CHECK_EQ(d[0].pos_y, 70 * kUnit);
            CHECK_EQ(d[0].yaw, (i32)(f * kStarSpin));
            CHECK_EQ(d[0].pitch, c.on_climb ? -(i32)(f * 8 * ANGLE_DEGREE) : 0);
            CHECK(d[0].render_mode == 2 && d[0].draw_flags == 0);
            REQUIRE(level.host.HitVolumes(f).size() == 1u);
            const HitVolume& v = level.host.HitVolumes(f)[0];
            CHECK(v.pos_x == 1000 * kUnit && v.extent_x == 20 && v.extent_y == 60 && v.extent_z == 20);
        }
        CHECK_EQ(level.host.CallsNamed("FitBoxToModel").size(), 1u);
        CHECK(level.Clean());
    }
}

// Killed: 1000 points to the first credited player and his stars at once;
// touched: the stars a frame later, no points. Then the marker, then removal.
TEST(star_credits_the_first_player_with_ten_stars_then_leaves_a_marker) {
    struct Case {
        bool kill;
        u8 bits;
        i32 player;    // the one credited
        bool present;  // he is there to take the stars
        u32 stars_frame;
    };
    const Case cases[] = {
        {true, 0x0A, 1, true, 2},    // players 1 and 3 credited: player 1 only
        {false, 0x06, 1, true, 3},   // players 1 and 2 touching: player 1 only
        {false, 0x04, 2, false, 3},  // an absent player: no stars, the rest as ever
    };
    for (const Case& c : cases) {
        StarLevel level;
        for (i32 p = 0; p < kPlayerCount; ++p)
            if (p != c.player || c.present) level.ShowPlayer(p, 5000, 0, 5000);
        if (c.kill)
            MarkKill(level.star, c.bits);
        else
            level.star->player_bits = c.bits;
        level.Run(c.stars_frame + 1);
        const std::vector<std::string> among = {"AddScore",  "CountKill", "GetPlayer",
                                                "PlaySound", "NewObject", "FreeObject"};
        const std::string jingle = "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\BONUS1.WAV")) + ",0," +
                                   Dec(1000 * kUnit) + ",0,0)";
        const std::string credit = c.kill ? "AddScore(" + Dec(c.player) + ",1000) " : std::string();
        CHECK_EQ(level.Calls(c.stars_frame, 100, among),
                 credit + "GetPlayer(" + Dec(c.player) + ") " + jingle);
        if (!c.kill) CHECK_EQ(level.Calls(2, 100, among), "");
        CHECK_EQ(level.Calls(c.stars_frame + 1, 100, among), "NewObject()");
        CHECK_EQ(level.Calls(c.stars_frame + 2, 100, among), "FreeObject(-1)");
        for (i32 p = 0; p < kPlayerCount; ++p) {
            CHECK_EQ(level.host.Score(p), c.kill && p == c.player ? 1000 : 0);
            CHECK_EQ(level.host.Kills(p), 0);
            CHECK_EQ(level.host.Player(p)->star_count, p == c.player && c.present ? 10 : 0);
        }
        // Shown until collected; drawn, without its box, until removed.
        for (u32 f = 2; f <= c.stars_frame + 1; ++f) {
            CHECK_EQ(level.Drawn(f, level.Model()).size(), 1u);
            CHECK_EQ(level.host.HitVolumes(f).size(), f < c.stars_frame ? 1u : 0u);
        }
        CHECK_EQ(level.Drawn(c.stars_frame + 2, level.Model()).size(), 0u);
        CHECK_EQ(level.star->type, 0);
        const LevelObject* marker = level.Obj(69);
        CHECK_EQ(marker->type, T_MARKER);
        CHECK(marker->pos_x == 1000 * kUnit && marker->pos_z == 0);
        CHECK(level.Clean());
    }
}

// The marker the star leaves is the plus-ten marker as type 38: 64 units
// above the star, facing its way, it rises and turns 15 degrees a frame and
// is gone on its 29th update, drawn 28 times.
TEST(star_marker_runs_as_type_38_in_both_camps) {
    for (const char* module : {"LEVEL41", "LEVEL44"}) {
        StarLevel level(module);
        level.star->player_bits = 1;
        level.Run(2);  // collected, then stars credited
        const u32 star_yaw = level.star->yaw;
        level.Run(1);  // the marker is made
        LevelObject* marker = level.Obj(69);
        REQUIRE(marker->type == T_MARKER);
        CHECK(marker->pos_y == 64 * kUnit && marker->yaw == star_yaw && marker->param_a == 1);
        CHECK_EQ(marker->flags, FLAG_INIT);
        const u32 first = level.host.FrameNumber() + 1;
        level.Run(29);
        i32 drawn = 0;
        for (u32 f = first; f < first + 29; ++f)
            for (const DrawItem& d : level.Drawn(f, level.Handle("P10.3d0"))) {
                ++drawn;
                CHECK_EQ(d.yaw, (i32)(star_yaw + (f - first + 1) * 0xAAAAAA0u));
                CHECK(d.pos_y > 64 * kUnit);
            }
        CHECK_EQ(drawn, 28);
        CHECK_EQ(marker->type, 0);
        CHECK_EQ(level.Calls(first + 28, 69, {"FreeObject"}), "FreeObject(-1)");
        CHECK(level.Clean());
    }
}

// A shot: particles, the hit sound and the shot removed; the star flashes in
// that frame only and loses nothing.
TEST(star_flashes_in_the_frame_it_is_shot_only) {
    StarLevel level;
    LevelObject* shot = level.Shoot(2, 50);
    level.Run(2);
    const std::string at = Dec(1000 * kUnit) + ",0,0";
    CHECK_EQ(level.Calls(2, 100, {"SpawnParticles", "PlaySound", "AddScore"}),
             "SpawnParticles(" + at + ",2,7,32768) PlaySound(" +
                 Dec(level.Handle("AUDIO\\WILDWEST\\STARHIT8.WAV")) + ",0," + at + ")");
    CHECK_EQ(shot->type, 0);  // flagged, so the host took it away
    CHECK_EQ(level.Drawn(2, level.Model())[0].draw_flags, DRAW_FLASH);
    CHECK_EQ(level.Drawn(3, level.Model())[0].draw_flags, 0u);
    CHECK(level.star->hit_points == 100 && level.star->state == 2);
    CHECK_EQ(level.host.Score(2), 0);
    CHECK(level.Clean());
}

// Captured while shown: a kill, no points, and the host drives it from then on.
TEST(star_capture_counts_a_kill_and_hands_the_star_to_the_host) {
    StarLevel level;
    level.ShowPlayer(3, 5000, 0, 5000);
    MarkCapture(level.star, 3);
    level.Run(2);
    const std::string step = "StepCapturedModel(-1," + Dec(level.Model()) + ")";
    CHECK_EQ(level.Calls(2, 100), "CountKill(3,1) StartCapture(-1) " + step);
    CHECK_EQ(level.Calls(3, 100), step);
    CHECK(level.host.Score(3) == 0 && level.host.Kills(3) == 1);
    CHECK_EQ(level.star->state, 0);
    CHECK(level.Clean());
}

// Once collected, a kill mark is cleared without credit and a capture mark
// does nothing: the star goes on to its marker and removal.
TEST(star_marks_after_collection_change_nothing) {
    for (const bool capture : {false, true}) {
        StarLevel level;
        level.ShowPlayer(0, 5000, 0, 5000);
        level.star->player_bits = 1;
        level.Run(1);  // touched: collected
        if (capture)
            MarkCapture(level.star, 2);
        else
            MarkKill(level.star, 0x04);
        level.Run(1);
        CHECK_EQ(level.Calls(3, 100, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}), "");
        CHECK_EQ(level.star->state, 5);
        CHECK_EQ(level.star->status_bytes[1] & KILL_EVENT_MASK, 0);
        CHECK_EQ(level.host.Player(0)->star_count, 10);
        level.Run(2);
        CHECK_EQ(level.star->type, 0);
        CHECK(level.Clean());
    }
}

TEST(star_without_its_model_frees_itself_and_without_a_box_stays) {
    {
        Level level;
        level.host.SetLoadFails("x10Star.3d0");
        level.Start();
        LevelObject* star = level.AtPoint(100, T_STAR, 1);
        level.Run(1);
        CHECK_EQ(star->type, 0);
        CHECK_EQ(level.Calls(1, 100), "FreeObject(-1)");
    }
    StarLevel level;
    level.host.SetHitVolumeFailAt(1);
    level.Run(3);
    CHECK_EQ(level.host.HitVolumes(3).size(), 0u);
    CHECK(level.star->type == T_STAR && level.star->state == 2 && !HasFlag(level.star, FLAG_DESTROY));
    CHECK_EQ(level.Drawn(3, level.Model()).size(), 1u);
    CHECK(level.Clean());
}
