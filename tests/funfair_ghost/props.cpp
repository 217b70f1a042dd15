// The ghost-train props: trigger boxes per facing, the spider's drop, swing
// and roll-up, the face's laugh and slide, the clown box's touch and bob,
// and the coffin's fall, crush, shots, rise and burst.
#include "ghost_fixture.h"

using namespace ghost;

namespace {

const size_t kFixed = 1;  // the neon sign
enum { kProp = 100 };

std::string Path(const char* file) { return std::string("AUDIO\\FunFair\\") + file; }

LevelObject* PutProp(Host& h, i32 type, i32 x = 1000, i32 y = 100, i32 z = 2000) {
    StartAlone(h, "LEVEL38");
    return Put(h, kProp, type, x, y, z);
}

// The models a prop drew in frames first..last ("-" for none).
std::vector<std::string> Shown(const Host& h, u32 first, u32 last,
                               std::initializer_list<const char*> models) {
    std::vector<std::string> out;
    for (u32 f = first; f <= last; ++f) {
        std::string shown = "-";
        for (const DrawItem& d : ObjectItems(h, f, kFixed))
            for (const char* m : models)
                if (d.model == h.HandleOf(m)) shown = m;
        out.push_back(shown);
    }
    return out;
}

}  // namespace

TEST(trigger_boxes_lie_ahead_of_the_prop_for_each_facing) {
    struct Case {
        i32 type;
        i16 param_a;
        u32 yaw;
        i32 cx, cz, hx, hz;  // whole units
    };
    // At (1000, 100, 2000); the coffin's box is as wide as its extent_z (30).
    const Case cases[] = {
        {4, 0, 0, 1000, 2256, 512, 512},
        {4, 1, 0, 1256, 2000, 512, 512},
        {4, 2, 0, 1000, 1744, 512, 512},
        {4, 3, 0, 744, 2000, 512, 512},
        {4, 4, 0, 0, 0, 0, 0},
        {4, -1, 0, 0, 0, 0, 0},
        {5, 0, 0, 1000, 2512, 512, 1024},
        {5, 1, 0, 1512, 2000, 1024, 512},
        {5, 2, 0, 1000, 1488, 512, 1024},
        {5, 3, 0, 488, 2000, 1024, 512},
        {5, 7, 0, 0, 0, 0, 0},
        {7, 3, 0, 1000, 2256, 30, 512},
        {7, 0, ANGLE_QUARTER, 1256, 2000, 512, 30},
        {7, 0, ANGLE_HALF, 1000, 1744, 30, 512},
        {7, 0, 0xC0000000u, 744, 2000, 512, 30},
        {7, 0, 0x20000000u, 0, 0, 0, 0},
        {7, 0, ANGLE_QUARTER + 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Host h;
        LevelObject* o = PutProp(h, c.type);
        h.SetModelExtents("coffin.3d0", 40, 80, 30);
        o->param_a = c.param_a;
        o->yaw = c.yaw;
        h.Frame();
        const std::vector<Call> box = Only(OwnCalls(h, 1, kProp), "FindPlayerInBox");
        REQUIRE(box.size() == 1);
        const i32 y = c.type == 7 ? Fix(115) : Fix(100);
        const i32 ey = c.type == 7 ? 80 : 350;
        if (Words(box[0]) != Args({Fix(c.cx), y, Fix(c.cz), c.hx, ey, c.hz, (i64)(i32)c.yaw}))
            testlib::Fail(__FILE__, __LINE__,
                          "type " + std::to_string(c.type) + " facing " + std::to_string(c.param_a) +
                              " yaw " + std::to_string(c.yaw) + ": " + box[0].text);
    }
}

TEST(the_spider_drops_swings_while_a_player_stays_and_rolls_up) {
    Host h;
    LevelObject* o = PutProp(h, 4);
    h.Frame();
    CHECK(o->extent_x == 100 && o->extent_y == 350 && o->extent_z == 512 && o->targetable == 0);
    CHECK_EQ(RecordTokens(h, 1, kProp, {"FitBoxToModel"}),
             "FitBoxToModel(-1," + std::to_string(h.HandleOf("spihan04.3d0")) + ")");
    CHECK(ObjectItems(h, 1, kFixed).empty());
    h.MovePlayer(1, Fix(1000), Fix(100), Fix(2300));
    for (i32 f = 2; f <= 9; ++f) h.Frame();
    // Unrolling: four updates, drawn from the frame it starts; then hanging 392 units down.
    CHECK(Shown(h, 2, 7, {"spihan01.3d0", "spihan02.3d0", "spihan03.3d0", "spihan04.3d0", "spihan06.3d0"}) ==
          std::vector<std::string>({"spihan01.3d0", "spihan02.3d0", "spihan03.3d0", "spihan04.3d0",
                                    "spihan06.3d0", "spihan06.3d0"}));
    CHECK_EQ(o->pos_y, Fix(100 + 392));
    // While hanging the box is tested at the placed height, and it swings 4 degrees a frame.
    const std::vector<Call> hanging = OwnCalls(h, 9, kProp);
    CHECK_EQ(Only(hanging, "FindPlayerInBox").at(0).args[1], Fix(100));
    const std::vector<Call> sines = Only(hanging, "SinCos");
    REQUIRE(sines.size() == 1);
    CHECK_EQ((u32)sines[0].args[0], 2 * 0x2D82D80u);  // its third frame hanging
    CHECK_EQ(o->roll, -SineOf(sines[0]) * 1456);
    CHECK_EQ(ObjectItems(h, 9, kFixed).at(0).roll, o->roll);
    // The player leaves: no swing that frame, back up and rolled up in three updates.
    PlayersAway(h);
    for (i32 f = 10; f <= 14; ++f) h.Frame();
    CHECK(Only(OwnCalls(h, 10, kProp), "SinCos").empty());
    CHECK(
        Shown(h, 10, 14, {"spihan01.3d0", "spihan02.3d0", "spihan03.3d0", "spihan04.3d0", "spihan06.3d0"}) ==
        std::vector<std::string>({"spihan04.3d0", "spihan03.3d0", "spihan02.3d0", "-", "-"}));
    CHECK(o->pos_y == Fix(100) && o->roll == 0 && o->state == 0);
    CHECK_EQ(ObjectItems(h, 10, kFixed).at(0).roll, 0);
}

TEST(a_spider_placed_rolling_up_never_draws_below_its_first_frame) {
    Host h;
    LevelObject* o = PutProp(h, 4);
    o->state = 3;  // the level file's param
    h.Frame();     // rolled up at once, one frame below the first
    CHECK_EQ(o->state, 0);
    h.MovePlayer(0, Fix(1000), Fix(100), Fix(2300));
    h.Frame();
    REQUIRE(ObjectItems(h, 2, kFixed).size() == 1);
    CHECK_EQ(ObjectItems(h, 2, kFixed)[0].model, h.HandleOf("spihan01.3d0"));
}

TEST(the_face_laughs_grows_slides_out_and_shrinks_back_home) {
    struct Case {
        i16 param_b;
        const char* model;
        const char* laugh;
    };
    const Case cases[] = {{0, "face2.3d0", "laugh.WAV"},
                          {1, "face3.3d0", "laugh3.WAV"},
                          {7, "face3.3d0", "laugh3.WAV"},
                          {-3, "face2.3d0", "laugh.WAV"}};
    for (const Case& c : cases) {
        Host h;
        LevelObject* o = PutProp(h, 5);
        o->param_a = 3;  // slides toward -x
        o->param_b = c.param_b;
        h.Frame();
        CHECK(o->vel_x == Fix(-30) && o->vel_z == 0 && o->extent_z == 512 && o->targetable == 0);
        h.MovePlayer(2, Fix(400), Fix(100), Fix(2000));
        h.Frame();
        CHECK_EQ(RecordTokens(h, 2, kProp, {"PlaySound"}),
                 "PlaySound(" + std::to_string(h.HandleOf(Path(c.laugh))) + ",0," +
                     std::to_string(Fix(1000)) + "," + std::to_string(Fix(100)) + "," +
                     std::to_string(Fix(2000)) + ")");
        CHECK(ObjectItems(h, 2, kFixed).at(0).model == h.HandleOf(c.model) &&
              ObjectItems(h, 2, kFixed)[0].scale_x == 1);
        PlayersAway(h);
        std::vector<i32> scales;
        for (i32 f = 3; f <= 60; ++f) {
            h.Frame();
            const std::vector<DrawItem> items = ObjectItems(h, f, kFixed);
            scales.push_back(items.empty() ? -1 : items[0].scale_x);
        }
        // Grows over 16 frames, out to 1024 units at 30 a frame (36 frames), then
        // shrinks over 15 frames while still sliding, and is home at once.
        CHECK(scales[0] == 0x1001 && scales[14] == 0xF001 && scales[15] == 0x10001 && scales[34] == 0x10001);
        CHECK(scales[35] == 0x10000 && scales[36] == 0x10000 - 0x1200 && scales[49] == 0x10000 - 14 * 0x1200);
        CHECK_EQ(scales[50], -1);
        CHECK(o->pos_x == Fix(1000) && o->pos_z == Fix(2000) && o->state == 0);
        CHECK(Only(h.CallsInFrame(51), "PlaySound").empty());
    }
    // The slide: 30 units a frame from the laugh on, 50 steps out and back.
    Host h;
    LevelObject* o = PutProp(h, 5);
    o->param_a = 0;
    h.Frame();
    h.MovePlayer(2, Fix(1000), Fix(100), Fix(2600));
    h.Frame();
    PlayersAway(h);
    h.Frame();
    CHECK_EQ(o->pos_z, Fix(2030));
    for (i32 f = 0; f < 49; ++f) h.Frame();
    CHECK_EQ(o->pos_z, Fix(2000 + 30 * 50));
    h.Frame();
    CHECK_EQ(o->pos_z, Fix(2000));  // back in its hiding place at once
}

TEST(the_clown_box_hurts_once_per_touch_knocks_every_frame_and_bobs) {
    Host h;
    LevelObject* o = PutProp(h, 3, 600, 0, -300);
    h.SetModelExtents("redbox.3d0", 100, 80, 90);
    o->flags |= FLAG_DESTROY;
    h.Frame();
    CHECK(o->extent_x == 100 && o->extent_z == 25 && o->hit_points == 30 && o->targetable == 0);
    CHECK(!Flagged(o, FLAG_DESTROY) && o->type == 3);
    // Bob: 1030 + 80/4 units plus 145 times the sine of a phase stepping 8 degrees a frame.
    CHECK_EQ(o->pos_y, Fix(1050));
    std::vector<DrawItem> items = ObjectItems(h, 1, kFixed);
    REQUIRE(items.size() == 2);
    CHECK(items[0].model == h.HandleOf("clowng.3d0") && items[0].pos_x == Fix(80) && items[0].pos_y == 0 &&
          items[0].pos_z == Fix(450) && items[0].yaw == 0 && items[0].render_mode == 2);
    CHECK(items[1].model == h.HandleOf("redbox.3d0") && items[1].pos_x == Fix(600) && items[1].yaw == 0 &&
          items[1].render_mode == 2 && items[1].sort_key == 0x40000080u);
    h.Frame();
    const std::vector<Call> bob = Only(OwnCalls(h, 2, kProp), "SinCos");
    REQUIRE(bob.size() == 1);
    CHECK_EQ((u32)bob[0].args[0], 0x5B05B00u);
    CHECK_EQ(o->pos_y, Fix(1050) + SineOf(bob[0]) * 145);

    h.MovePlayer(3, Fix(600), o->pos_y, Fix(-300));
    for (i32 f = 3; f <= 5; ++f) h.Frame();
    const std::string at = std::to_string(Fix(600)) + ",";
    CHECK_EQ(RecordTokens(h, 3, kProp, {"HitPlayer", "PlaySound", "KnockPlayer"}),
             "HitPlayer(3,-1310720) PlaySound(" + std::to_string(h.HandleOf(Path("HrsePogo.WAV"))) + ",0," +
                 at + std::to_string(h.CallsNamed("PlaySound")[0].args[3]) + "," + std::to_string(Fix(-300)) +
                 ") PlaySound(" + std::to_string(h.HandleOf(Path("laugh2.WAV"))) + ",0," + at +
                 std::to_string(h.CallsNamed("PlaySound")[1].args[3]) + "," + std::to_string(Fix(-300)) +
                 ") KnockPlayer(3,1,-536870912)");
    CHECK_EQ(RecordTokens(h, 4, kProp, {"HitPlayer", "PlaySound", "KnockPlayer"}),
             "KnockPlayer(3,1,-536870912)");
    CHECK_EQ(RecordTokens(h, 5, kProp, {"HitPlayer", "PlaySound", "KnockPlayer"}),
             "KnockPlayer(3,1,-536870912)");
    // Away and back: a new touch hurts again.
    PlayersAway(h);
    h.Frame();
    h.MovePlayer(3, Fix(600), o->pos_y, Fix(-300));
    h.Frame();
    CHECK_EQ(Only(OwnCalls(h, 7, kProp), "HitPlayer").size(), 1u);
}

namespace {

// A coffin at (1000, 100, 2000) facing +z whose first frame has run.
LevelObject* PutCoffin(Host& h) {
    LevelObject* o = PutProp(h, 7);
    h.SetModelExtents("coffin.3d0", 40, 80, 30);
    h.Frame();
    return o;
}

}  // namespace

TEST(the_coffin_falls_on_a_near_player_lies_forty_frames_and_rises_again) {
    Host h;
    LevelObject* o = PutCoffin(h);
    CHECK(o->extent_x == 80 && o->pos_y == Fix(115) && o->hit_points == 50 && o->targetable == 1);
    CHECK_EQ(o->model, h.HandleOf("coffin.3d0"));
    // A player already crushed does not trip it.
    h.MovePlayer(0, Fix(1000), Fix(115), Fix(2300));
    h.Player(0)->condition = 1;
    h.Frame();
    CHECK_EQ(o->state, 0);
    h.Player(0)->condition = 0;
    h.Frame();
    CHECK(o->state == 1 && o->target_pitch == (i32)ANGLE_QUARTER);
    // Accelerating one degree more each frame; past 90 it lands on 90 the frame after.
    std::vector<i32> pitches;
    for (i32 f = 0; f < 14; ++f) {
        h.Frame();
        pitches.push_back(o->pitch);
    }
    CHECK_EQ(pitches[0], (i32)ANGLE_DEGREE);
    CHECK_EQ(pitches[11], (i32)(78 * ANGLE_DEGREE));
    CHECK_EQ(pitches[12], (i32)(91 * ANGLE_DEGREE));
    CHECK(pitches[13] == (i32)ANGLE_QUARTER && o->state == 2 && o->timer == 40);
    CHECK_EQ(RecordTokens(h, 17, kProp, {"PlaySound"}),
             "PlaySound(" + std::to_string(h.HandleOf("AUDIO\\FUNFAIR\\IMPACT.WAV") - 2) + ",0," +
                 std::to_string(Fix(1000)) + "," + std::to_string(Fix(115)) + "," +
                 std::to_string(Fix(2000)) + ")");
    // The lying coffin's boxes lie along -z: half its height back, extent_y deep.
    h.Frame();
    const std::vector<Call> hits = Only(OwnCalls(h, 18, kProp), "FindHitterInBox");
    REQUIRE(hits.size() == 1);
    CHECK(Words(hits[0]) == Args({Fix(1000), Fix(115), Fix(2000 - 40), 80, 80, 80}));
    const std::vector<HitVolume> volumes = h.HitVolumes(18);
    REQUIRE(volumes.size() == 1);
    CHECK(volumes[0].pos_z == Fix(1960) && volumes[0].extent_x == 80 && volumes[0].extent_z == 80);
    for (i32 f = 19; f <= 57; ++f) h.Frame();
    CHECK(o->state == 3 && o->target_pitch == 0);
    CHECK_EQ(Only(OwnCalls(h, 57, kProp), "PlaySound").at(0).args[0], h.HandleOf(Path("creak1.wav")));
    CHECK_EQ(Only(OwnCalls(h, 57, kProp), "FindHitterInBox").size(), 1u);  // still lying that frame
    // Rising at 4 degrees a frame, standing in the update that goes below 0.
    i32 frames = 0;
    while (o->state == 3 && frames < 40) {
        h.Frame();
        ++frames;
    }
    CHECK(frames == 23 && o->pitch == 0 && o->state == 0);
    CHECK(h.HitVolumes(h.FrameNumber()).empty());
    // The counters step on: the next fall plays the second impact.
    for (i32 f = 0; f < 16; ++f) h.Frame();
    CHECK_EQ(Only(h.CallsNamed("PlaySound"), "PlaySound").back().args[0],
             h.HandleOf("AUDIO\\FUNFAIR\\IMPACT.WAV") - 1);
}

TEST(the_falling_coffin_crushes_a_player_under_it_from_58_degrees) {
    Host h;
    LevelObject* o = PutCoffin(h);
    h.MovePlayer(0, Fix(1000), Fix(115), Fix(2300));
    h.Frame();
    h.MovePlayer(0, Fix(1000), Fix(115), Fix(1960));  // where it falls
    u32 first = 0;
    i32 pitch_before = 0, pitch_at_first = 0;
    for (i32 f = 0; f < 14 && first == 0; ++f) {
        pitch_before = o->pitch;
        h.Frame();
        if (!Only(OwnCalls(h, h.FrameNumber(), kProp), "HitPlayer").empty()) {
            first = h.FrameNumber();
            pitch_at_first = pitch_before;
        }
    }
    // 55 degrees is short of it, 66 (the next step) is past.
    CHECK_EQ(pitch_at_first, (i32)(66 * ANGLE_DEGREE));
    REQUIRE(first != 0);
    CHECK_EQ(RecordTokens(h, first, kProp, {"SetPlayerCondition", "HitPlayer"}),
             "SetPlayerCondition(0,1) HitPlayer(0,-1310720)");
    // Crushed once: the next frames leave him be.
    h.Frame();
    CHECK(Only(OwnCalls(h, h.FrameNumber(), kProp), "HitPlayer").empty());
}

TEST(shooting_the_lying_coffin_scores_100_a_hit_and_2490_for_the_fiftieth) {
    Host h;
    LevelObject* o = PutCoffin(h);
    h.MovePlayer(0, Fix(1000), Fix(115), Fix(2300));  // trips it whenever it stands
    i32 shots = 0, unshot = 0;
    for (i32 f = 0; f < 1000 && o->type == 7; ++f) {
        if (o->state == 2) {
            h.AddShot(1, 5, Fix(1000), Fix(115), Fix(1960));
            ++shots;
        } else {
            // Standing, falling or rising, it cannot be shot.
            LevelObject* stray = h.AddShot(2, 5, Fix(1000), Fix(115), Fix(1960));
            ++unshot;
            h.Frame();
            memset(stray, 0, sizeof *stray);
            continue;
        }
        h.Frame();
    }
    CHECK_EQ(shots, 51);  // the last comes in the frame it bursts and hits nothing
    CHECK(h.Score(1) == 50 * 100 + 2490 && h.Kills(1) == 1);
    CHECK(unshot > 0 && h.Score(2) == 0);
    // The burst: twenty fragments along the fallen coffin, the sound, twenty at its foot.
    const std::vector<Call> burst = OwnCalls(h, h.FrameNumber(), kProp);
    REQUIRE(burst.size() == 43);
    CHECK_EQ(burst[0].name, "SinCos");
    CHECK(burst[1].name == "SpawnParticles" && burst[21].name == "PlaySound" &&
          burst.back().name == "FreeObject");
    CHECK_EQ(burst[22].args[2], Fix(2000));
    // Struck while lying: particles at the shot, twice, and the flash.
    const std::vector<Call> struck = Only(h.CallsInFrame(h.FrameNumber() - 1), "SpawnParticles");
    REQUIRE(struck.size() == 2);
    CHECK(Words(struck[0]) == Args({Fix(1000), Fix(115), Fix(1960), 3, 11, 0x8000}));
    CHECK_EQ(struck[1].args[5], 0x10000);
}

TEST(a_coffin_destroyed_from_outside_bursts_in_the_frame_it_sees_the_flag) {
    for (bool lying : {false, true}) {
        Host h;
        LevelObject* o = PutCoffin(h);
        if (lying) {
            h.MovePlayer(0, Fix(1000), Fix(115), Fix(2300));
            for (i32 f = 0; f < 16; ++f) h.Frame();
            PlayersAway(h);
            CHECK_EQ(o->state, 2);
        }
        o->flags |= FLAG_DESTROY;
        h.Frame();
        CHECK_EQ(o->type, 0);
        const std::vector<Call> burst = OwnCalls(h, h.FrameNumber(), kProp);
        REQUIRE(burst.size() == 43);
        // Standing, the fragments fall at its foot; lying, extent_y - 60 units toward -z.
        CHECK_EQ(burst[1].args[2], lying ? Fix(2000) - Fix(20) : Fix(2000));
        CHECK_EQ(burst[21].args[0], h.HandleOf("AUDIO\\FUNFAIR\\WOODEXPL.WAV"));
    }
}
