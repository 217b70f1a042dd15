// The attractions no level runs (spin ride, rock ride, high striker,
// balloon, blimp, stunt plane), through the test module.
#include "fixture.h"

using namespace fair;

namespace {

// The texture of each SetMaterial call of a frame, by asset name.
std::string Textures(const Level& level, u32 frame, const std::vector<std::string>& names) {
    // The fourth word of a SetMaterial call is the handle of the texture it sets. Textures outside
    // `names` are dropped, so a caller chooses which of a frame's materials it sees; the rest keep
    // their call order, parted by single spaces.
    std::string s;
    for (const Call& c : level.Calls(frame, "SetMaterial"))
        for (const std::string& n : names)
            if (Words(c)[3] == level.Handle(n)) s += (s.empty() ? "" : " ") + n;
    return s;
}

// The flags must equal DRAW_FIXED, so a part drawn with any further flag fails as well.
bool FixedPart(const DrawItem& d) { return d.draw_flags == DRAW_FIXED && d.render_mode == 0; }

}  // namespace

TEST(spin_ride_speeds_up_spins_slows_down_and_rests_with_its_textures) {
    Level level;
    level.StartBare();
    LevelObject* o = level.Put(T_SPIN, 100, 50, -20);
    level.Run(1);
    CHECK_EQ(o->state, 1);  // the rest of a fresh ride is over at once
    CHECK_EQ(o->yaw, ANGLE_DEGREE);
    CHECK_EQ(o->targetable, 0);
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 2);
    // The ride was put at y 50, yet both parts stand at y 0. Only the second part takes the
    // object's yaw.
    CHECK(d[0].model == level.Handle("Spnride2.3d0") && d[0].pos_x == Fix(100) && d[0].pos_y == 0 &&
          d[0].yaw == 0);
    CHECK(d[1].model == level.Handle("Spnride1.3d0") && d[1].pos_y == 0 && (u32)d[1].yaw == ANGLE_DEGREE);
    CHECK(FixedPart(d[0]) && FixedPart(d[1]));
    const std::vector<Call> materials = level.LastCalls("SetMaterial");
    REQUIRE(materials.size() == 2);
    CHECK_EQ(Words(materials[0])[0], level.Handle("Spnride2.3d0"));
    CHECK_EQ(Words(materials[0])[1], level.Handle("SRIDE01.BMP") - 1);  // FindMaterial just before it
    CHECK_EQ(Words(materials[0])[2], 0xF8F8F8);
    const std::vector<std::string> frames = {"SRIDE01.BMP", "SRIDE01A.BMP", "SRIDE01B.BMP",
                                             "SRIDE03.BMP", "SRIDE03A.BMP", "SRIDE03B.BMP"};
    // With frame 1 this makes seven frames. A pair of pictures lasts two frames, so three pairs
    // fill frames 1 to 6 and frame 7 must show the first pair again.
    level.Run(6);
    std::string cycle;
    for (u32 f = 1; f <= 7; ++f) cycle += Textures(level, f, frames) + ",";
    CHECK_EQ(
        cycle,
        "SRIDE01.BMP SRIDE03.BMP,SRIDE01.BMP SRIDE03.BMP,SRIDE01A.BMP SRIDE03A.BMP,SRIDE01A.BMP SRIDE03A.BMP,"
        "SRIDE01B.BMP SRIDE03B.BMP,SRIDE01B.BMP SRIDE03B.BMP,SRIDE01.BMP SRIDE03.BMP,");
    // 120 steps of 1/8 degree up to 16 degrees, 140 frames, 120 steps down, 70 frames' rest.
    while (level.Frame() < 120) level.Run(1);
    CHECK_EQ(o->state, 1);
    level.Run(1);
    CHECK_EQ(o->state, 2);
    // Byte 116 holds the turn per frame. It starts at 1 degree and 120 eighths add 15, which gives
    // 16 degrees: 16 * 0xB60B60 = 0xB60B600.
    CHECK_EQ(Word(o, 116), 0xB60B600);
    level.Run(140);
    CHECK_EQ(o->state, 3);
    // Stopping one frame short and then running one more pins the change to a single frame: the
    // slowdown starts on frame 121 + 140 = 261, still runs on 380 and is over on 381.
    level.Run(119);
    CHECK_EQ(o->state, 3);
    level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->timer, 70);
    CHECK_EQ(Word(o, 116), (i32)ANGLE_DEGREE);
}

TEST(rock_ride_rocks_29_degrees_turning_9_degrees_a_frame) {
    Level level;
    level.StartBare();
    LevelObject* o = level.Put(T_ROCK, -50, 0, 70);
    level.Run(1);
    CHECK_EQ(o->pitch, 0);
    // Nine degrees are 9 * 0xB60B60 = 0x6666660. The ride turns the negative way, so the unsigned
    // yaw wraps below zero.
    CHECK_EQ(o->yaw, 0u - 0x6666660u);
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 2);
    CHECK(d[0].model == level.Handle("rr1.3d0") && d[0].pos_y == 0 && d[0].yaw == 0 && FixedPart(d[0]));
    CHECK(d[1].model == level.Handle("rr2.3d0") && d[1].pos_y == Fix(252) && d[1].pos_z == Fix(70) &&
          FixedPart(d[1]));
    // This is the handle of the FindMaterial call made right before ROCKR05.BMP is loaded. That
    // call looks for ROCKR07.BMP on the model, not for the name of the first frame.
    CHECK_EQ(Words(level.LastCalls("SetMaterial")[0])[1], level.Handle("ROCKR05.BMP") - 1);
    // The rock starts at angle 0, hence the pitch of 0 on frame 1. Another 45 frames of 2 degrees
    // each reach the peak of the sine.
    level.Run(45);  // 90 degrees into the rock
    // 0x149F0000 is 5279 * 65536, about 29 degrees, so the margin lets the sine be off by two
    // 65536ths.
    CHECK(o->pitch <= -0x149F0000 + 5279 * 2 && o->pitch >= -0x149F0000 - 5279 * 2);
    const std::vector<std::string> base = {"ROCKR05.BMP", "ROCKR06.BMP", "ROCKR07.BMP", "ROCKR08.BMP"};
    const std::vector<std::string> car = {"ROCKR09.BMP", "ROCKR10.BMP", "ROCKR11.BMP"};
    std::string b, c;
    // The strides match the pace of each part: the base shows its next picture every 2 frames and
    // wraps after four, while the car changes every 4 frames and runs 09, 10, 11 and back through
    // 10.
    for (u32 f = 1; f <= 17; f += 2) b += Textures(level, f, base) + " ";
    for (u32 f = 1; f <= 17; f += 4) c += Textures(level, f, car) + " ";
    CHECK_EQ(
        b,
        "ROCKR05.BMP ROCKR06.BMP ROCKR07.BMP ROCKR08.BMP ROCKR05.BMP ROCKR06.BMP ROCKR07.BMP ROCKR08.BMP "
        "ROCKR05.BMP ");
    CHECK_EQ(c, "ROCKR09.BMP ROCKR10.BMP ROCKR11.BMP ROCKR10.BMP ROCKR09.BMP ");
}

TEST(high_striker_hammer_falls_the_puck_rings_the_bell_and_drops_back) {
    Level level;
    level.StartBare();
    LevelObject* o = level.Put(T_STRIKER, 0, 200, 0);
    level.host.QueueRandom({4, 7, 10});  // 288 units, then 648 (to the bell), then a wait of 50
    level.Run(1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Word(o, 120), 648);
    // The hammer's place is kept in the object's own words, and the third draw item takes its x
    // and z from there. The object's position belongs to the puck.
    CHECK(Word(o, 124) == Fix(-228) && Word(o, 128) == Fix(210) && Word(o, 132) == Fix(136));
    CHECK_EQ(Word(o, 136), (i32)0xC0000000u);
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 3);
    CHECK(d[0].model == level.Handle("Tos01.3d0") && d[0].pos_y == 0 && FixedPart(d[0]));
    CHECK(d[1].model == level.Handle("Tos02.3d0") && d[1].pos_y == Fix(200) && d[1].sort_key == 0x800000C0u);
    CHECK(d[2].model == level.Handle("Tos03.3d0") && d[2].pos_x == Fix(-228) && d[2].pos_z == Fix(136));
    CHECK((u32)d[2].yaw == ANGLE_QUARTER && d[2].pitch == (i32)0xC0000000u && FixedPart(d[2]));
    level.Run(8);
    CHECK_EQ(o->state, 1);
    level.Run(1);  // the tenth frame: the hammer is down, and no longer falling it is lifted at once
    CHECK_EQ(o->state, 2);
    // The hammer goes from -90 degrees (0xC0000000) to +90 and is then lifted by 8 degrees a frame
    // (0x5B05B00), so this frame leaves it at 82.
    CHECK_EQ(Word(o, 136), 0x40000000 - 0x5B05B00);
    level.Run(1);
    CHECK_EQ(Word(o, 136), 0x40000000 - 2 * 0x5B05B00);  // a step a frame
    // The puck follows a sine of the drawn height, 8 degrees a frame: 648 * sin 8 is about 90.2
    // above its base of 200.
    CHECK_EQ(o->pos_y >> 16, 200 + 90);
    const std::vector<std::string> lights = {"TOS02.BMP", "TOS03.BMP", "TOS04.BMP", "TOS05.BMP", "TOS06.BMP",
                                             "TOS07.BMP", "TOS08.BMP", "TOS09.BMP", "TOS10.BMP"};
    CHECK_EQ(Textures(level, 11, lights), "TOS03.BMP");
    level.Run(7);
    // Eight steps make 64 degrees, and 648 * sin 64 is about 582, just past the bell at 581 above
    // the base.
    CHECK(o->pos_y >= Fix(781));
    CHECK_EQ(Textures(level, 18, lights), "TOS10.BMP");
    level.Run(1);  // held at the top of its arc
    CHECK_EQ((u32)Word(o, 116), ANGLE_QUARTER + 0x5B05B00u);
    // Ringing the bell replaces the drawn height by 581 and moves the angle past the quarter turn,
    // so the puck falls from the bell and not from the 648 it was aimed at.
    CHECK_EQ(Word(o, 120), 581);
    CHECK(o->pos_y < Fix(781));
    // The angle stands at 98 degrees here. Ten steps of 8 make 178, still in the air; the next one
    // passes 180 and ends the arc.
    level.Run(10);
    CHECK_EQ(o->state, 2);
    level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->pos_y, Fix(200));
    CHECK_EQ(o->timer, 50);
    CHECK_EQ(Textures(level, 30, lights), "TOS02.BMP");
}

TEST(balloon_blimp_and_stunt_plane_fly_round_the_fair) {
    Level level;
    level.StartBare();
    // Each object needs a record of its own. The draw items below come in the order of these
    // indexes.
    LevelObject* balloon = level.Put(T_BALLOON, 0, 300, 1000, 69);
    LevelObject* blimp = level.Put(T_BLIMP, 0, 500, 0, 70);
    LevelObject* plane = level.Put(T_PLANE, 0, 0, 0, 71);
    level.host.QueueRandom({0, 5});  // the plane loops at once, then cruises 5 frames
    level.Run(1);
    const std::vector<Call> turns = level.LastCalls("RotateXZ");
    REQUIRE(turns.size() == 1);
    // Half a degree a frame about the origin, so the distance at which the balloon is placed, here
    // 1000, is the radius of its circle.
    CHECK(Words(turns[0])[0] == 0 && Words(turns[0])[1] == Fix(1000) && Words(turns[0])[2] == 0x5B05B0);
    CHECK(balloon->pos_x > 0 && balloon->pos_z < Fix(1000));
    // The blimp keeps only its placed height: put at z 0, it flies at 3000 from the centre. Its
    // yaw below is a quarter turn less a third of a degree.
    CHECK(blimp->pos_x == 0 && blimp->pos_y == Fix(500) && blimp->pos_z == Fix(3000));
    const std::vector<DrawItem>& d = level.LastDraws();
    REQUIRE(d.size() == 3);
    CHECK(d[0].model == level.Handle("Haball.3d0") && d[0].scale_x == 0x20000 && d[0].scale_z == 0x20000);
    CHECK(d[1].model == level.Handle("blimp3.3d0") && (u32)d[1].yaw == ANGLE_QUARTER - 0x3CAE75u);
    CHECK(d[2].model == level.Handle("plane.3d0") && d[2].scale_y == 0x20000);
    CHECK(FixedPart(d[0]) && FixedPart(d[1]) && FixedPart(d[2]));
    CHECK_EQ(balloon->targetable + blimp->targetable + plane->targetable, 0);

    CHECK_EQ(plane->state, 1);
    CHECK_EQ(plane->timer, 5);
    CHECK_EQ(plane->yaw, ANGLE_QUARTER + ANGLE_DEGREE);
    CHECK_EQ(plane->pos_y, Fix(700));
    // One degree along a circle of 4000 units: 4000 * sin 1 is about 69.8.
    CHECK(plane->pos_x > Fix(69) && plane->pos_x <= Fix(70) && plane->pos_z < Fix(4000));
    // 59 steps of 6 degrees bring the pitch round to 6 degrees: level again.
    level.Run(58);
    CHECK_EQ(plane->state, 1);
    CHECK(plane->pos_y != Fix(700));
    level.Run(1);
    CHECK_EQ(plane->state, 0);
    // No whole angle word is exactly 6 degrees, since 2^32 / 60 leaves a remainder, so equal steps
    // alone would not land on 0; the loop's end has to clear the pitch.
    CHECK_EQ(plane->pitch, 0);
}

TEST(attraction_loaders_bind_each_material_on_its_model_then_its_frames) {
    Level level;
    // StartBare would clear the recorded calls, and the loading calls of frame 0 are what this
    // test reads.
    REQUIRE(level.host.Start() == 0);
    std::string s;
    bool on = false;
    for (const Call& c : level.host.CallsInFrame(0)) {
        if (c.strings.empty()) continue;
        if (c.strings[0] == "Spnride2.3d0") on = true;
        if (!on) continue;
        // The balloon's model is the first asset after those of the three rides, so it closes the
        // stretch being compared.
        if (c.strings[0] == "Haball.3d0") break;
        s += c.name == "FindMaterial" ? "[" + c.strings[0] + " on " + std::to_string(Words(c)[1]) + "] "
                                      : c.strings[0] + " ";
    }
    // Handles depend on everything loaded earlier, so the expected text asks for them by name.
    const auto h = [&](const char* name) { return std::to_string(level.Handle(name)); };
    CHECK_EQ(
        s,
        "Spnride2.3d0 Spnride1.3d0 [SRIDE01.BMP on " + h("Spnride2.3d0") +
            "] SRIDE01.BMP SRIDE01A.BMP SRIDE01B.BMP [SRIDE03.BMP on " + h("Spnride1.3d0") +
            "] SRIDE03.BMP SRIDE03A.BMP SRIDE03B.BMP rr1.3d0 rr2.3d0 [ROCKR07.BMP on " + h("rr1.3d0") +
            "] ROCKR05.BMP ROCKR06.BMP ROCKR07.BMP ROCKR08.BMP [ROCKR09.BMP on " + h("rr2.3d0") +
            "] ROCKR09.BMP ROCKR10.BMP ROCKR11.BMP Tos01.3d0 Tos02.3d0 Tos03.3d0 [TOS02.BMP on " +
            h("Tos01.3d0") +
            "] TOS02.BMP TOS03.BMP TOS04.BMP TOS05.BMP TOS06.BMP TOS07.BMP TOS08.BMP TOS09.BMP TOS10.BMP ");
}
