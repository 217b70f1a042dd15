// The star bonus and the plus-ten marker it leaves behind.
#include "ship_fixture.h"

using namespace ship;

namespace {

enum { STAR = 100 };
enum { S_CAPTURED = 0, S_SPINNING = 2, S_COLLECTED = 3, S_MARKER_MADE = 5, S_REMOVAL = 6 };
// With a full turn as 2^32, this is ten times the whole-number degree 0xB60B60, so 36 steps end
// 256 short of a turn.
const u32 kTen = 0x71C71C0;      // 10 degrees
const u32 kFifteen = 0xAAAAAA0;  // 15 degrees

// A started level with a star standing at (10, 20, 30) whose first frame has
// run; the players are present (their records take the stars) but touch
// nothing on their own.
struct Star : Level {
    // The route and extents are set before Start, the star is placed after it. Pass false to
    // change the record before its first frame, which does the set-up. The nonzero yaw shows that
    // the spin adds to the placed heading.
    explicit Star(bool run_first = true) {
        host.SetRoute(LineRoute());
        host.SetModelExtents("x10Star.3d0", 30, 50, 20);
        Start();
        LevelObject* o = host.PutObject(STAR, T_STAR, 10, 20, 30);
        o->yaw = 0x1000;
        if (run_first) host.Frame();
    }
    LevelObject* o() { return Obj(STAR); }
    i32 model() const { return H("x10Star.3d0"); }
    i32 collect() const { return H("AUDIO\\OCEANIC\\BONUS1.WAV"); }
    // The marker the star made, or null.
    LevelObject* Marker() {
        for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
            if (Obj(i)->type == T_BONUS10) return Obj(i);
        return nullptr;
    }
};

}  // namespace

TEST(star_first_frame_sets_up_spins_and_draws_raised) {
    Star s;
    LevelObject* o = s.o();
    CHECK_EQ(o->state, S_SPINNING);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->hit_points, 100);
    // The model's x extent is 30, so a 20 here can only have come from z.
    CHECK_EQ(o->extent_x, 20);  // extent_x = extent_z
    CHECK_EQ(o->extent_z, 20);
    CHECK_EQ(o->extent_y, 50);
    CHECK_EQ(o->yaw, 0x1000 + kTen);
    // It stays where it was placed.
    CHECK_EQ(o->pos_x, 10 << 16);
    CHECK_EQ(o->pos_y, 20 << 16);
    CHECK_EQ(s.host.HitVolumes(1).size(), 1u);
    std::vector<DrawItem> items = ItemsIn(s.host, 1);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].model, s.model());
    // Only the drawn item is lifted: 0x460000 is 70 units in 16.16, so the star shows at 90 while
    // its record stays at 20.
    CHECK_EQ(items[0].pos_y, (20 << 16) + 0x460000);
    CHECK_EQ(items[0].yaw, (i32)(0x1000 + kTen));
    CHECK_EQ(items[0].render_mode, 2);
    CHECK_EQ(items[0].draw_flags, 0u);
}

TEST(star_tilts_to_the_slope_of_its_edge) {
    // The edge must be in the record before the first frame, so that frame is held back.
    Star s(false);
    standin::RouteDesc r = LineRoute();
    r.points[1].y = 100;  // edge 0 climbs 45 degrees
    s.host.SetRoute(r);
    LevelObject* o = s.o();
    o->point_from = 0;
    o->point_to = 1;
    o->edge_len = 100 << 16;
    o->edge_pos = 50 << 16;
    s.host.Frame();
    CHECK(o->target_pitch != 0);
    // The 45 degree slope is further than one frame's turn, so the pitch has moved 8 degrees
    // towards the target. Taking the sign from the target keeps the check free of the pitch
    // convention.
    CHECK_EQ(o->pitch, (i32)(8 * ANGLE_DEGREE) * (o->target_pitch > 0 ? 1 : -1));  // rate 2 turns 8 degrees
    // The edge lends only its slope: edge_pos is 50, yet the star does not move along the route.
    CHECK_EQ(o->pos_x, 10 << 16);
    std::vector<DrawItem> items = ItemsIn(s.host, 1);
    REQUIRE(items.size() == 1);
    CHECK_EQ(items[0].pitch, -o->pitch);
}

TEST(star_collection_table) {
    // Killed by the host: the first credited player gets 1000 points and the
    // ten stars in that frame. Touched: no points, the stars on the next frame.
    struct Case {
        bool kill;
        u8 bits;
        i32 player;
    };
    // The lowest set bit names the credited player: 0x6 marks players 1 and 2 and credits 1, 0xC
    // marks 2 and 3 and credits 2.
    const Case cases[] = {
        {true, 0x6, 1}, {true, 0x1, 0}, {true, 0x8, 3}, {false, 0x6, 1}, {false, 0xC, 2}, {false, 0x1, 0},
    };
    for (const Case& c : cases) {
        Star s;
        LevelObject* o = s.o();
        // Ten more stars make 260, which wraps to 4 in the counter.
        s.host.Player(c.player)->star_count = 250;  // an 8-bit counter
        if (c.kill) KillEventByte(o) |= 0x10;
        o->player_bits = c.bits;
        s.host.Frame();
        CHECK_EQ(o->player_bits, 0);
        // Frame in which the stars are granted. The fixture ran frame 1, so a kill pays in frame 2
        // and a touch in frame 3.
        u32 f = 2;
        if (!c.kill) {
            CHECK_EQ(o->state, S_COLLECTED);
            CHECK_EQ(s.host.Player(c.player)->star_count, 250);
            s.host.Frame();
            f = 3;
        }
        CHECK_EQ(Args(s.host.CallsNamed("AddScore")),
                 c.kill ? "(" + std::to_string(c.player) + ",1000)" : "");
        CHECK_EQ(s.host.CallsNamed("CountKill").size(), 0u);
        CHECK_EQ(s.host.Player(c.player)->star_count, (250 + 10) & 0xFF);
        for (i32 p = 0; p < kPlayerCount; ++p)
            if (p != c.player) CHECK_EQ(s.host.Player(p)->star_count, 0);
        CHECK_EQ(o->state, S_MARKER_MADE);
        CHECK_EQ(Args(CallsIn(s.host, "PlaySound", f)),
                 "(" + std::to_string(s.collect()) + ",0,655360,1310720,1966080)");
        CHECK_EQ(CallsIn(s.host, "AddHitVolume", f).size(), 0u);  // collected: no box
        CHECK_EQ(ItemsIn(s.host, f).size(), 1u);                  // still drawn
        CHECK(s.Marker() == nullptr);
        // Next frame the marker, 64 units up and facing the star's way.
        s.host.Frame();
        LevelObject* m = s.Marker();
        REQUIRE(m != nullptr);
        CHECK_EQ(m->pos_x, 10 << 16);
        CHECK_EQ(m->pos_y, (20 << 16) + 0x400000);
        CHECK_EQ(m->pos_z, 30 << 16);
        // The marker copies the yaw reached so far: one step from frame 1 for a killed star, two
        // for a touched one, which also spun in frame 2.
        CHECK_EQ(m->yaw, 0x1000 + (c.kill ? 1 : 2) * kTen);  // a touched star spun once more
        CHECK_EQ(m->param_a, 1);
        CHECK_EQ(o->state, S_REMOVAL);
        CHECK_EQ(ItemsIn(s.host, f + 1).size(), 1u);
        // And the star is gone on the frame after.
        s.host.Frame();
        CHECK_EQ(o->type, 0);
        CHECK_EQ(CallsIn(s.host, "FreeObject").size(), 1u);
        CHECK_EQ(s.host.Errors().size(), 0u);
    }
}

TEST(star_once_collected_ignores_kill_and_capture_marks) {
    Star s;
    LevelObject* o = s.o();
    o->player_bits = 0x2;  // touched
    s.host.Frame();
    KillEventByte(o) |= 0x10;
    // Player 1 made the touch. Naming player 0 now must not redirect the stars, so the collector
    // has to be remembered from the earlier frame.
    o->player_bits = 0x1;
    o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
    s.host.Frame();
    CHECK_EQ(s.host.CallsNamed("AddScore").size(), 0u);
    CHECK_EQ(s.host.CallsNamed("StartCapture").size(), 0u);
    CHECK_EQ(s.host.Player(1)->star_count, 10);
    CHECK_EQ(s.host.Player(0)->star_count, 0);
    CHECK_EQ(o->state, S_MARKER_MADE);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);  // a request never destroys the star
}

TEST(star_capture_gives_no_points_and_hands_it_to_the_host) {
    Star s;
    LevelObject* o = s.o();
    o->flags |= FLAG_CAPTURED;
    // Touched and captured in the same frame: the capture wins, and the star does not enter its
    // collected state.
    o->player_bits = 2;
    s.host.Frame();
    CHECK_EQ(o->state, S_CAPTURED);
    CHECK_EQ(CallsIn(s.host, "StartCapture", 2).size(), 1u);
    CHECK_EQ(Args(CallsIn(s.host, "StepCapturedModel", 2)), "(-1," + std::to_string(s.model()) + ")");
    CHECK_EQ(s.host.CallsNamed("AddScore").size(), 0u);
    CHECK_EQ(ItemsIn(s.host, 2).size(), 0u);
    // Marking it again must not start a second capture, while the captured model is still stepped
    // in each frame.
    o->flags |= FLAG_CAPTURED;
    s.host.Frame();
    CHECK_EQ(s.host.CallsNamed("StartCapture").size(), 1u);
    CHECK_EQ(CallsIn(s.host, "StepCapturedModel", 3).size(), 1u);
}

TEST(star_shot_flashes_two_drawn_frames_and_loses_nothing) {
    Star s;
    LevelObject* o = s.o();
    const i32 shot = Shoot(s.host, 0, 30);
    // The flash counts frames in which the star's item was really made. Frame 2 gets none, so
    // frames 3 and 4 flash and frame 5 is plain.
    s.host.SetDrawItemFailAt(2);  // the star's item (after the scenery's): the flash waits
    s.host.Frame();
    CHECK_EQ(o->hit_points, 100);
    CHECK_EQ(s.host.CallsNamed("AddScore").size(), 0u);
    CHECK_EQ(Args(CallsIn(s.host, "SpawnParticles", 2)), "(655360,1310720,1966080,2,7,32768)");
    std::vector<Call> sound = CallsIn(s.host, "PlaySound", 2);
    REQUIRE(sound.size() == 1);
    CHECK_EQ(sound[0].args[0], s.H("AUDIO\\OCEANIC\\STARHIT8.WAV"));
    // The shot is used up either way, already freed or marked for destruction.
    CHECK(s.Obj(shot)->type == 0 || (s.Obj(shot)->flags & FLAG_DESTROY) != 0);
    s.host.SetDrawItemFailAt(0);
    for (u32 f = 3; f <= 5; ++f) {
        s.host.Frame();
        std::vector<DrawItem> items = ItemsIn(s.host, f);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].draw_flags, f <= 4 ? DRAW_FLASH : 0u);
    }
}

TEST(star_without_its_model_removes_itself) {
    Level l;
    // The failure has to be set before Start, which is why this test does not use the Star
    // fixture.
    l.host.SetLoadFails("x10Star.3d0");
    l.Start();
    LevelObject* o = l.host.PutObject(STAR, T_STAR, 0, 0, 0);
    l.host.Frame();
    CHECK_EQ(o->type, 0);
    CHECK_EQ(CallsIn(l.host, "FreeObject").size(), 1u);
    CHECK_EQ(l.host.DrawItems(1).size(), 1u);  // the scenery alone
}

TEST(star_without_a_free_object_still_goes) {
    Star s;
    LevelObject* o = s.o();
    o->player_bits = 1;
    s.host.Frame();
    s.host.Frame();
    // Frame 2 took the touch and frame 3 gave the stars, so the limit falls just before the frame
    // that would make the marker.
    s.host.SetObjectLimit(0);
    s.host.Frame();  // no marker to be had
    CHECK_EQ(o->state, S_REMOVAL);
    s.host.Frame();
    CHECK_EQ(o->type, 0);
    CHECK(s.Marker() == nullptr);
}

TEST(bonus10_marker_rises_spins_and_goes_on_its_29th_frame) {
    // At any height: measured from where it started.
    const i32 starts[] = {0, -300, 0x7F00};
    // 0x7F00 is 32512 units, only 256 below the top of signed 16.16, so this marker passes the
    // limit on frame 18 and its height wraps.
    for (i32 y0 : starts) {
        Level l;
        l.Start();
        LevelObject* m = l.host.PutObject(150, T_BONUS10, 5, y0, 7);
        m->yaw = 0x100;
        for (i32 n = 1; n <= 28; ++n) {
            l.host.Frame();
            REQUIRE(m->type == T_BONUS10);
            // Closed form of a 0x4000 step summed three times over: a quarter unit after frame 1,
            // one unit after frame 2, 1015 units after frame 28. Both sides are compared unsigned
            // so that a wrapped height still matches.
            const u32 rise = (u32)(0x4000 * n * (n + 1) * (n + 2) / 6);
            CHECK_EQ((u32)m->pos_y, (u32)(y0 * 65536) + rise);
            std::vector<DrawItem> items = ItemsIn(l.host, (u32)n);
            REQUIRE(items.size() == 1);
            CHECK_EQ(items[0].model, l.H("P10.3d0"));
            CHECK_EQ(items[0].pos_x, 5 << 16);
            CHECK_EQ(items[0].pos_z, 7 << 16);
            CHECK_EQ(items[0].pos_y, m->pos_y);
            // Twenty-eight steps are 420 degrees, so the yaw passes a full turn; unsigned
            // arithmetic wraps it, reaching exactly 0 at step 24.
            CHECK_EQ((u32)items[0].yaw, 0x100 + (u32)n * kFifteen);
            CHECK_EQ(items[0].render_mode, 2);
        }
        // The 29th frame frees the marker without drawing it again.
        l.host.Frame();
        CHECK_EQ(m->type, 0);
        CHECK_EQ(ItemsIn(l.host, 29).size(), 0u);
        CHECK_EQ(l.host.Errors().size(), 0u);
    }
}
