// Clam and sea mine: the walking core's timer, the clam's snap, blocking and
// hits, the mine's explosion the frame after a touch, shots and capture.
#include "fixture.h"

using namespace undersea;

namespace {

const std::string kAudio = "AUDIO\\OCEANIC\\";
// CLAM and MINE are object types as level 06, the default module of Level, numbers them; level 05
// gives 9 and 10 to puffers. CRAWLER is a record index, and the speed and swell names are byte
// offsets for Field32.
enum { CRAWLER = 100, CLAM = 9, MINE = 10, CLAM_SPEED = 116, CLAM_SWELL = 128, MINE_SPEED = 120 };

// First-frame expiry: timer (9 & 255) + 1 = 10, the speed draw, a branch choice.
std::vector<i32> FirstFrame(i32 speed_draw) { return {9, speed_draw, 0, 0}; }

// Reads the record as it is now, in 16.16 like the call arguments it is compared with, so take it
// before the frame that frees the object.
std::string At(const LevelObject* o) { return Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z); }

}  // namespace

TEST(crawler_timer_and_speed) {
    struct Case {
        i32 type;
        i32 speed_draw;
        i32 speed;  // drawn speed
        i32 timer;  // after the first frame
        i32 pos_x;  // whole units walked in the first frame
        u16 tag;    // the status word's tag, added to the mine's speed
    };
    const Case cases[] = {
        {CLAM, 0, 0, 10 / 2 + 1 - 0, 0, 0},  // speed 0: sits still about half as long
        {CLAM, 2, 2, 10, 10, 0},             // 5 units per unit of speed
        {CLAM, 2, 2, 10, 10, 2},             // the clam takes no tag
        {MINE, 0, 0, 6, 0, 0},
        {MINE, 3, 3, 10, 3, 0},  // whole units
        {MINE, 1, 3, 10, 3, 2},
    };
    for (const Case& c : cases) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(CRAWLER, c.type);
        // Set before the first frame, in which the speed is drawn: draw 1 plus tag 2 makes the
        // mine's 3, while the clam with draw 2 and tag 2 stays at 2.
        o->tag = c.tag;
        l.host.QueueRandom(FirstFrame(c.speed_draw));
        l.host.Frame();
        CHECK_EQ(Field32(o, c.type == CLAM ? CLAM_SPEED : MINE_SPEED), c.speed);
        // The timer counts down from the expiry's value in the following frames.
        CHECK_EQ(o->timer, c.timer);
        CHECK_EQ(o->pos_x, c.pos_x << 16);
        CHECK_EQ(o->targetable, 1);
        CHECK_EQ(o->hit_points, 25);
    }
}

TEST(clam_snaps_at_a_player_and_turns_back) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(CRAWLER, CLAM);
    l.host.QueueRandom(FirstFrame(2));
    // Without the player this frame would carry the clam 2 x 5 = 10 units. The hit takes the step
    // back and reverses the edge: the end points swap and edge_pos becomes 1000 - 0 = 1000 units.
    l.host.Script("FindPlayerInBox", {1});
    l.host.Frame();
    CHECK_EQ(o->pos_x, 0);  // restored
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK_EQ(o->edge_pos, 1000 << 16);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(Joined(l.host, 1, "PlaySound"),
             "PlaySound(" + Dec(H(l.host, kAudio + "CLAMC.WAV")) + ",0,0,0,0)");
    CHECK_EQ(Joined(l.host, 1, "HitPlayer"), "HitPlayer(1,-655360)");
    CHECK_EQ(Joined(l.host, 1, "KnockPlayer"), "KnockPlayer(1,2,-8192)");
    // While it turns round it asks for no player.
    l.host.ClearCalls();
    // The record had to be cleared before this frame because CallsNamed searches all of it and
    // would still find the first frame's search.
    l.host.Frame();
    CHECK(l.host.CallsNamed("FindPlayerInBox").empty());
    CHECK(o->yaw != ANGLE_QUARTER);
}

TEST(clam_blocked_by_an_object_stops_or_turns_back) {
    struct Case {
        i32 draw;  // Random & 3: 0 turns back, else it stops
        bool turns;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{0, true}}) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(CRAWLER, CLAM);
        l.host.PutObject(150, 7, 500, 0, 0);  // an anchor to be found
        std::vector<i32> random = FirstFrame(2);
        // The fifth draw, taken when the step is blocked. Its low two bits decide: 1 and 3 stop
        // the clam with speed 0 and the edge kept, 0 sends it back with its speed of 2 and the
        // edge reversed.
        random.push_back(c.draw);
        l.host.QueueRandom(random);
        l.host.Script("FindObjectInBox", {150});
        l.host.Frame();
        CHECK_EQ(o->pos_x, 0);
        CHECK_EQ(Field32(o, CLAM_SPEED), c.turns ? 2 : 0);
        CHECK_EQ(o->target_yaw, c.turns ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER);
        CHECK_EQ(o->edge_pos, c.turns ? 1000 << 16 : 0);
    }
}

TEST(clam_hits_by_damage) {
    struct Case {
        i32 damage;
        i32 hit_points;
        bool sound_and_flash;
        i32 swell;
    };
    // A damage of 9 costs 2 of the 25 hit points and swells the clam without sound or flash; 4
    // costs the full 4, with both and no swell. Damage 30 still kills in one shot in the next
    // test, so large damage is not reduced as such.
    for (const Case& c : {Case{9, 23, false, 0x2000}, Case{4, 21, true, 0}}) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(CRAWLER, CLAM);
        // Speed 0 keeps the clam where it was hit, so At(o) after the frame equals the position in
        // the calls.
        l.host.QueueRandom(FirstFrame(0));
        l.Shoot(2, c.damage);
        l.host.Frame();
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(Joined(l.host, 1, "PlaySound"),
                 c.sound_and_flash
                     ? "PlaySound(" + Dec(H(l.host, kAudio + "CLAMHIT.WAV")) + ",0," + At(o) + ")"
                     : "");
        CHECK_EQ(Joined(l.host, 1, "AddScore"), "AddScore(2,1)");
        CHECK_EQ(Joined(l.host, 1, "SpawnParticles"), "SpawnParticles(" + At(o) + ",3,7,32768)");
        std::vector<DrawItem> items = l.ItemsOf(1, "clam01.3d0");
        REQUIRE(items.size() == 1u);
        CHECK_EQ(items[0].draw_flags == DRAW_FLASH, c.sound_and_flash);
        // 512 comes off the scale with or without a swell: 0x11E00 in the first case, 0xFE00 in
        // the second. The swell field loses the same 0x200 in this frame, down to 0x1E00, but
        // stays at 0 when there was no swell.
        CHECK_EQ(items[0].scale_x, 0x10000 + c.swell - 512);
        CHECK_EQ(Field32(o, CLAM_SWELL), c.swell ? c.swell - 0x200 : 0);
    }
}

TEST(clam_shot_down_blows_up_next_frame) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(CRAWLER, CLAM);
    l.host.QueueRandom(FirstFrame(0));
    l.Shoot(0, 30);
    l.host.Frame();
    // The hit scores 1 and the kill 999, together the 1000 that a capture gives.
    CHECK_EQ(Joined(l.host, 1, "AddScore"), "AddScore(0,1)AddScore(0,999)");
    CHECK_EQ(Joined(l.host, 1, "CountKill"), "CountKill(0,1)");
    CHECK(l.ItemsOf(1, "clam01.3d0").empty());
    const std::string at = At(o);
    l.host.Frame();
    std::vector<std::string> debris = Tokens(l.host, 2, {"SpawnParticles"});
    REQUIRE(debris.size() == 10u);
    CHECK_EQ(debris[9], "SpawnParticles(" + at + ",4,7,65536)");
    CHECK_EQ(Joined(l.host, 2, "PlaySound"),
             "PlaySound(" + Dec(H(l.host, kAudio + "CLAMBLOW.WAV")) + ",0," + at + ")");
    CHECK_EQ(o->type, 0);
}

TEST(clam_model_cycle_and_capture) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(CRAWLER, CLAM);
    l.host.QueueRandom(FirstFrame(0));
    const char* models[3] = {"clam01.3d0", "clam02.3d0", "clam03.3d0"};
    for (u32 f = 1; f <= 13; ++f) {
        l.host.Frame();
        CHECK_EQ(l.ItemsOf(f, models[((f - 1) / 4) % 3]).size(), 1u);
    }
    o->flags |= FLAG_CAPTURED;
    // For a capture the byte holds a player index, not a bit per player: 2 credits player 2.
    o->player_bits = 2;
    l.host.Frame();
    // FindPlayerInBox is in the list to show by its absence that a captured clam no longer looks
    // for players.
    const std::vector<std::string> order =
        Tokens(l.host, 14, {"AddScore", "CountKill", "StartCapture", "StepCaptured", "FindPlayerInBox"});
    // The capture starts before the player is credited, as with the puffer fish.
    const std::vector<std::string> expected = {"StartCapture(-1)", "AddScore(2,1000)", "CountKill(2,1)",
                                               "StepCaptured(-1)"};
    CHECK(order == expected);
    CHECK_EQ(l.ObjectModels(14).size(), 1u);  // it draws itself
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->flags & FLAG_CAPTURED, 0);
    // While the host carries it off, byte 62 keeps the capturing player.
    l.host.Frame();
    CHECK_EQ(o->player_bits, 2);
    // A kill mark while captured scores nothing.
    o->status_bytes[1] |= 0x20;
    o->player_bits = 1;
    l.host.Frame();
    CHECK(Tokens(l.host, 16, {"AddScore", "FreeObject", "StartCapture"}).empty());
    CHECK_EQ(o->type, CLAM);
}

TEST(mine_touching_a_player_explodes_the_next_frame) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(CRAWLER, MINE);
    l.host.QueueRandom(FirstFrame(1));
    l.host.Script("FindPlayerInBox", {0});
    l.host.Frame();
    CHECK_EQ(Joined(l.host, 1, "HitPlayer"), "HitPlayer(0,-655360)");
    CHECK(l.host.CallsNamed("KnockPlayer").empty());
    CHECK(l.host.CallsNamed("PlaySound").empty());
    // Touch and explosion take two frames: this one hurts the player and sets the status, and the
    // mine is drawn once more; sound and debris wait for the next.
    CHECK_EQ(o->status, 0x40000000u);
    CHECK_EQ(l.ItemsOf(1, "mine1.3d0").size(), 1u);  // still drawn this frame
    CHECK(l.host.CallsNamed("AddHitVolume").empty());
    const std::string at = At(o);
    const std::string up = Dec(o->pos_x) + "," + Dec(o->pos_y + (20 << 16)) + "," + Dec(o->pos_z);
    // A kill mark on the mine about to blow up scores nothing.
    o->status_bytes[1] |= 0x20;
    o->player_bits = 0x02;
    l.host.Frame();
    CHECK(Tokens(l.host, 2, {"AddScore", "CountKill"}).empty());
    std::vector<std::string> debris = Tokens(l.host, 2, {"SpawnParticles"});
    // The checks at 0, 10 and 30 take the first of the mine4, mine5 and mine6 pieces, the last two
    // 20 units above the mine; 49 shows that the mine6 run goes on to the end.
    REQUIRE(debris.size() == 50u);
    CHECK_EQ(debris[0], "SpawnParticles(" + at + ",4," + Dec(Debris(l.host, "mine4.3d0")) + ",65536)");
    CHECK_EQ(debris[10], "SpawnParticles(" + up + ",4," + Dec(Debris(l.host, "mine5.3d0")) + ",65536)");
    CHECK_EQ(debris[30], "SpawnParticles(" + up + ",5," + Dec(Debris(l.host, "mine6.3d0")) + ",131072)");
    CHECK_EQ(debris[49], debris[30]);
    CHECK_EQ(Joined(l.host, 2, "PlaySound"),
             "PlaySound(" + Dec(H(l.host, kAudio + "MINEEXPL.WAV")) + ",0," + at + ")");
    CHECK_EQ(o->type, 0);
}

TEST(mine_shots_flash_score_and_destroy) {
    struct Case {
        i32 damage;
        const char* scores;
        bool destroyed;
    };
    // 26 is just over the 25 hit points the mine starts with. The destroyed mine is not drawn in
    // the frame of the shot, and its record is freed in the next.
    for (const Case& c : {Case{5, "AddScore(1,1)", false}, Case{26, "AddScore(1,1)AddScore(1,999)", true}}) {
        Level l;
        l.Start();
        LevelObject* o = l.PutOnEdge(CRAWLER, MINE);
        l.host.QueueRandom(FirstFrame(0));
        l.Shoot(1, c.damage);
        l.host.Frame();
        CHECK_EQ(Joined(l.host, 1, "AddScore"), c.scores);
        CHECK_EQ(Joined(l.host, 1, "SpawnParticles"), "SpawnParticles(" + At(o) + ",3,7,32768)");
        CHECK_EQ(Joined(l.host, 1, "CountKill"), c.destroyed ? "CountKill(1,1)" : "");
        std::vector<DrawItem> items = l.ItemsOf(1, "mine1.3d0");
        CHECK_EQ(items.size(), c.destroyed ? 0u : 1u);
        if (!c.destroyed && !items.empty()) {
            CHECK_EQ(items[0].draw_flags, DRAW_FLASH);
            CHECK_EQ(items[0].scale_x, 0x10000 - 512);
        }
        l.host.Frame();
        CHECK_EQ(o->type, c.destroyed ? 0 : MINE);
    }
}

TEST(mine_models_and_capture) {
    Level l;
    l.Start();
    LevelObject* o = l.PutOnEdge(CRAWLER, MINE);
    l.host.QueueRandom(FirstFrame(0));
    const char* models[4] = {"mine1.3d0", "mine2.3d0", "mine3.3d0", "mine2.3d0"};
    for (u32 f = 1; f <= 17; ++f) {
        l.host.Frame();
        CHECK_EQ(l.ItemsOf(f, models[((f - 1) / 4) % 4]).size(), 1u);
    }
    o->flags |= FLAG_CAPTURED;
    o->player_bits = 1;
    l.host.Frame();
    CHECK_EQ(Joined(l.host, 18, "AddScore"), "AddScore(1,1000)");
    // Unlike the clam, which steps with StepCaptured and draws itself, the mine hands its model to
    // the host.
    CHECK_EQ(Joined(l.host, 18, "StepCapturedModel"),
             "StepCapturedModel(-1," + Dec(H(l.host, "mine1.3d0")) + ")");
    CHECK_EQ(o->flags & FLAG_CAPTURED, 0);
    l.host.Frame();
    // The capture is started once and stepped again in the frame after.
    CHECK(l.host.CallsNamed("StartCapture").size() == 1u);
    CHECK_EQ(Tokens(l.host, 19, {"StepCapturedModel"}).size(), 1u);
    CHECK_EQ(o->player_bits, 1);  // still the capturing player's index
}
