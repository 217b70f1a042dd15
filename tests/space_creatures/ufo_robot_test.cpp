// The UFO (hover, flight, proximity sound, draw) and the robot (gait, sway,
// turning, bumps with SetPlayerCondition).
#include "fixture.h"

using namespace creatures;

namespace {

struct UfoData {
    i32 gait, sound_wait, hover_count;
    u16 branch;
    i16 branch_count;
    u32 spin;
    i16 bob, bob_speed;
    i32 flash;
};
// The cast gives a view into the record, not a copy, so a test that writes a field here, as with
// gait = 3 below, changes what the creature does on its next frame.
UfoData* Ufo(LevelObject* o) { return reinterpret_cast<UfoData*>(o->type_data); }

struct RobotData {
    i32 gait;
    u16 branch;
    i16 branch_count;
    u8 unused[4];
    u32 sway;
    i32 sway_dir, sway_count;
    u32 walk_count;
    i32 flash;
};
RobotData* Robot(LevelObject* o) { return reinterpret_cast<RobotData*>(o->type_data); }

const i32 kUp = 150 * kUnit;
// Unsigned, so multiples of it wrap round the circle as the record's angles do; signed counts of
// degrees have to be cast before they are compared.
const u32 kDegree = ANGLE_DEGREE;

// The UFO's bob after n steps from 0 and 0x200.
i16 Bob(i32 n) {
    // The speed is changed first, from the old bob, and the new speed is then added. From rest,
    // the speeds 512, 480, 418 give bobs of 512, 992, 1410. Swapping the two lines would shift
    // every expected height in the draw test.
    i16 bob = 0, speed = 0x200;
    for (i32 k = 0; k < n; ++k) {
        speed = (i16)(speed - (bob >> 4));
        bob = (i16)(bob + speed);
    }
    return bob;
}

}  // namespace

TEST(ufo_flies_150_units_up_and_hovers_at_points) {
    Level level("LEVEL21");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L21_UFO);
    // Its bob phase (3 steps), then the branch draw of its first decision.
    level.host.QueueRandom({3, 0, 0});
    level.Run(1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->pos_x, 3 * kUnit);  // gait 0: 3 units a frame, off at once
    CHECK_EQ(o->pos_y, kUp);
    CHECK_EQ(level.host.HitVolumes(1)[0].pos_y, kUp);
    // A gait g flies 3 * (g + 1) units a frame, so gait 3 adds 12 to the 3 already flown and gives
    // 15.
    Ufo(o)->gait = 3;
    level.Run(1);
    CHECK_EQ(o->pos_x, 15 * kUnit);
    // At the end of the edge it hovers one time in two, for (Random() & 31) * 2 + 10 frames.
    o->edge_pos = 995 * kUnit;
    // The first draw, 1, chooses the hover; the second gives its length, 2 * 2 + 10 = 14 frames.
    level.host.QueueRandom({1, 2});
    level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->timer, 14);
    // From 995 a step of 12 would reach 1007, so this also checks that the position is held at the
    // end of the edge.
    CHECK_EQ(o->pos_x, 1000 * kUnit);
    level.Run(13);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(Ufo(o)->hover_count, 13);
    // The hover ends: the route step, a new gait; it flies on from the next frame.
    level.host.QueueRandom({2});
    // This is the 14th frame of the hover. It makes the decision but does not move, so edge_pos is
    // still 0 after it, and the first 9 units of gait 2 come one frame later.
    u32 f = level.Run(1);
    CHECK_EQ(CountIn(level.host, f, "PickRouteStep"), 1);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Ufo(o)->gait, 2);
    CHECK_EQ(Ufo(o)->hover_count, 0);
    CHECK_EQ(o->edge_pos, 0);
    f = level.Run(1);
    CHECK_EQ(o->edge_pos, 9 * kUnit);
    CHECK(level.Clean());
}

TEST(ufo_stops_for_a_player_and_hurts_them) {
    Level level("LEVEL21");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L21_UFO);
    level.Run(1);
    // The script makes the next box query report player 1, so no real player has to be put in the
    // way.
    level.host.Script("FindPlayerInBox", {1});
    level.host.QueueRandom({4});
    const u32 f = level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK_EQ(o->timer, 4 * 2 + 10);
    // Still where frame 1 left it: the step of the frame that met the player is not kept.
    CHECK_EQ(o->pos_x, 3 * kUnit);
    // PlaySound is in the filter though the expected text has none, so a sound on this contact
    // would fail the check.
    CHECK_EQ(Tokens(level.host, f, {"PlaySound", "HitPlayer", "KnockPlayer"}),
             "HitPlayer(1,-262144) KnockPlayer(1,2,-8192)");
    CHECK(level.Clean());
}

TEST(ufo_plays_to_a_near_player_every_31_frames_in_table_order) {
    Level level("LEVEL20");
    level.Start();
    level.ShowPlayer(2, 20, 0, 0);
    LevelObject* o = level.PutAtPoint(100, L20_UFO);
    level.Run(1);
    // Setting the state by hand with a timer longer than the whole test keeps the UFO at x = 3
    // units, with no decision that could move it out of hearing.
    o->state = 0;
    o->timer = 1000;  // hovering near the player
    const char* const order[8] = {"UFO1", "UFO2", "UFO3", "UFO3", "UFO2", "UFO3", "UFO2", "UFO3"};
    std::vector<u32> frames;
    std::string heard;
    // With sounds on frames 1, 32, 63 and so on, the loop up to frame 248 sees the seven on frames
    // 32 to 218. The next would be due on frame 249, just after the player has been moved away.
    for (u32 f = 2; f <= 8 * 31; ++f) {
        level.Run(1);
        for (const Call& c : level.host.CallsInFrame(f)) {
            if (c.name != "PlaySound") continue;
            frames.push_back(f);
            // The handle is turned back into a name by trying each of the three files; a sound
            // that matches none adds nothing to the text, so the comparison with the table fails.
            for (i32 k = 1; k <= 3; ++k)
                if (c.args[0] == level.Handle("AUDIO\\SPACE\\UFO" + Dec(k) + ".WAV"))
                    heard += "UFO" + Dec(k) + " ";
            CHECK_EQ(c.args[3], 0);  // at the height of the route below it
        }
    }
    std::string want;
    for (i32 k = 1; k < 8; ++k) want += std::string(order[k]) + " ";
    CHECK_EQ(heard, want);  // the first was heard on the first frame
    REQUIRE(frames.size() == 7u);
    for (size_t k = 1; k < frames.size(); ++k) CHECK_EQ(frames[k] - frames[k - 1], 31u);
    // A player 32 units away hears nothing.
    level.host.MovePlayer(2, (3 + 32) * kUnit, 0, 0);
    level.Run(40);
    // Seven from the loop and the one of frame 1; the 40 frames after the move include frame 249
    // and must add none.
    CHECK_EQ(level.host.CallsNamed("PlaySound").size(), 8u);
    CHECK(level.Clean());
}

TEST(ufo_draws_tilted_spinning_and_bobbing) {
    Level level("LEVEL20");
    level.Start();
    level.host.SetSentinelFill(true);
    LevelObject* o = level.PutAtPoint(100, L20_UFO);
    level.host.QueueRandom({5});
    level.Run(1);
    for (i32 n = 1; n <= 3; ++n) {
        // Frame 1 has already been run to use up the queued draw, so the first pass only reads it
        // and the later passes each run one more.
        const u32 f = n == 1 ? 1 : level.Run(1);
        REQUIRE(level.host.DrawItems(f).size() == 1);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle("ufo1.3d0"));
        // The draw of 5 starts the bob five steps in, and each frame takes one more step before
        // drawing. Frame 1 therefore shows Bob(6) = 2062, which is 2062 * 1024 above the flying
        // height.
        CHECK_EQ(d.pos_y, kUp + Bob(5 + n) * 1024);
        CHECK_EQ((u32)d.pitch, 15 * kDegree);  // the route is flat
        CHECK_EQ((u32)d.yaw, (u32)n * 15 * kDegree);
        CHECK_EQ(d.render_mode, 2);
        CHECK_EQ((u32)d.scale_x, 0xA5A5A5A5u);  // not written
        CHECK_EQ((u32)d.scale_y, 0xA5A5A5A5u);
        CHECK_EQ(o->wobble, 0);  // its own bob, not the record's pulse
    }
    CHECK(level.Clean());
}

TEST(robot_strides_at_its_gait_and_cycles_three_frames) {
    Level level("LEVEL24");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L24_ROBOT);
    // Timer 20 + 1, gait 3 + 1, then a new branch count and branch.
    level.host.QueueRandom({20, 3, 0, 0});
    level.Run(1);
    // The first frame only sets up the walk: the timer is still whole and no distance has been
    // covered, which is why the loop below starts from n * 12 with n = 1.
    CHECK_EQ(o->timer, 21);
    CHECK_EQ(Robot(o)->gait, 4);
    CHECK_EQ(o->point_to, 1);
    const char* const frames[3] = {"robot101.3d0", "robot102.3d0", "robot101.3d0"};
    for (i32 n = 1; n <= 20; ++n) {
        const u32 f = level.Run(1);
        CHECK_EQ(o->pos_x, n * 12 * kUnit);
        // The model changes every 4 counts and repeats after 12: counts 2 and 3 show entry 0, 4 to
        // 7 entry 1, 8 to 11 entry 2, and 12 starts again. Entries 0 and 2 are the same model.
        CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(frames[(Robot(o)->walk_count >> 2) % 3]));
        CHECK_EQ(Robot(o)->walk_count, (u32)n + 1);
        if (testlib::CurrentFailed()) break;
    }
    // The gait runs out: a new one, the branch count steps on.
    level.host.QueueRandom({0, 0});
    // The 21st walking frame uses up the timer. Both draws are 0 and each has 1 added, hence gait
    // 1 and timer 1.
    level.Run(1);
    CHECK_EQ(Robot(o)->gait, 1);
    CHECK_EQ(o->timer, 1);
    CHECK(level.Clean());
}

TEST(robot_sways_between_minus_90_and_plus_110_degrees) {
    Level level("LEVEL24");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L24_ROBOT);
    struct At {
        u32 frame;
        i32 degrees;
    };
    u32 f = 0;
    // The sway moves 10 degrees a frame and reverses at its limits: -10 on frame 1 reaches -90 on
    // frame 9, and 20 frames later it is at 110. The entries must stay in rising frame order
    // because f carries on from one to the next.
    for (const At at :
         {At{1, -10}, At{9, -90}, At{10, -80}, At{29, 110}, At{30, 100}, At{49, -90}, At{50, -80}}) {
        while (f < at.frame) f = level.Run(1);
        CHECK_EQ(Robot(o)->sway, (u32)(at.degrees * (i32)kDegree));
        // The sway is added only to the drawn yaw; the record's own yaw stays the plain heading.
        CHECK_EQ((u32)level.host.DrawItems(f)[0].yaw, o->yaw + (u32)(at.degrees * (i32)kDegree));
        if (testlib::CurrentFailed()) printf("      at frame %u\n", f);
    }
    CHECK(level.Clean());
}

TEST(robot_turns_on_the_spot_without_contact_tests) {
    Level level("LEVEL24");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L24_ROBOT);
    level.Run(1);
    const i32 pos = o->edge_pos;
    o->target_yaw = o->yaw + ANGLE_HALF;
    // A player is ready to be found, so a robot that did make its contact test while turning would
    // show it in the counts below.
    level.host.Script("FindPlayerInBox", {0});
    const u32 f = level.Run(1);
    CHECK_EQ(o->edge_pos, pos);
    CHECK_EQ(CountIn(level.host, f, "FindPlayerInBox"), 0);
    CHECK_EQ(CountIn(level.host, f, "FindObjectInBox"), 0);
    CHECK_EQ(Tokens(level.host, f, {"TurnAngle"}).substr(0, 10), "TurnAngle(");
    // The gait count goes on during the turn, although the robot covers no ground.
    CHECK_EQ(Robot(o)->walk_count, 2u);
    CHECK(level.Clean());
}

TEST(robot_walks_back_from_players_and_objects_with_a_noise) {
    struct Case {
        bool player;
        i32 noise;  // Random() & 3
    };
    for (const Case c : {Case{true, 2}, Case{false, 3}}) {
        Level level("LEVEL27");
        level.Start();
        LevelObject* o = level.PutAtPoint(100, L27_ROBOT);
        level.host.QueueRandom({20, 0, 0, 0});
        level.Run(2);  // 3 units along edge 0
        // Only one of the two queries is scripted to find something, which decides the kind of
        // contact being tested.
        if (c.player)
            level.host.Script("FindPlayerInBox", {3});
        else
            level.host.Script("FindObjectInBox", {kScenery});
        level.host.QueueRandom({c.noise});
        const u32 f = level.Run(1);
        const std::string noise =
            Sound(level, ("AUDIO\\SPACE\\ROBOT" + Dec(c.noise + 1) + ".WAV").c_str(), 3 * kUnit, 0, 0);
        CHECK_EQ(Tokens(level.host, f, {"PlaySound", "HitPlayer", "KnockPlayer", "SetPlayerCondition"}),
                 c.player ? noise + " HitPlayer(3,-524288) KnockPlayer(3,2,-8192) SetPlayerCondition(3,4)"
                          : noise);
        // Turned back on its edge from where the frame began.
        CHECK_EQ(o->point_to, 0);
        // The position is now measured from the other end of the edge: 3 units from the old start
        // is 1000 - 3 = 997 from the new one.
        CHECK_EQ(o->edge_pos, 997 * kUnit);
        CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
        CHECK(level.Clean());
    }
}

TEST(robot_placed_destroyed_is_freed_on_its_first_frame) {
    Level level("LEVEL24");
    PlacementDesc p;
    // Placement types are 2 lower than the type of the object they create.
    p.type = L24_ROBOT - 2, p.link = LINK_KIND_POINT | 0, p.param = 1;
    level.Start({p});
    const u32 f = level.Run(1);
    CHECK_EQ(level.host.LiveCount(L24_ROBOT), 0);
    CHECK_EQ(CountIn(level.host, f, "SpawnParticles"), 0);
    CHECK(level.Clean());
}

TEST(ufo_and_robot_deaths_burst_with_their_own_pieces) {
    struct Case {
        const char* module;
        i32 type;
        std::vector<std::string> pieces;  // kind, look (or model) and size of each call
        const char* sound;                // or null
    };
    std::vector<std::string> ufo, robot;
    // The order of the calls is part of the check: five of look 0, eight of look 6, then five of
    // kind 3.
    for (i32 k = 0; k < 18; ++k) ufo.push_back(k < 5 ? "4,0,65536" : k < 13 ? "4,6,65536" : "3,2,65536");
    for (const char* m : {"robot103.3d0", "robot104.3d0", "robot105.3d0"}) robot.push_back(m);
    for (i32 k = 0; k < 8; ++k) robot.push_back("4,1,65536");
    const Case cases[] = {{"LEVEL20", L20_UFO, ufo, nullptr},
                          {"LEVEL24", L24_ROBOT, robot, "AUDIO\\SPACE\\ROBOTEX.WAV"}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        LevelObject* o = level.PutAtPoint(100, c.type);
        level.Run(1);
        o->flags |= FLAG_DESTROY;
        // Read before the death frame, so the pieces are expected where the last live frame left
        // the creature.
        const std::string at = Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z) + ",";
        const u32 f = level.Run(1);
        std::string want;
        for (const std::string& p : c.pieces) {
            const bool model = p.find(".3d0") != std::string::npos;
            // A model piece passes its handle with the top bit set, printed as a signed number and
            // so negative; the other pieces already hold their full text.
            const std::string look =
                model ? "3," + Dec((i32)((u32)level.Handle(p) | 0x80000000u)) + ",32768" : p;
            want += "SpawnParticles(" + at + look + ") ";
        }
        if (c.sound) want += Sound(level, c.sound, o->pos_x, o->pos_y, o->pos_z) + " ";
        want += "FreeObject(-1)";
        CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "PlaySound", "FreeObject"}), want);
        CHECK(level.Clean());
        if (testlib::CurrentFailed()) printf("      in %s\n", c.module);
    }
}

TEST(route_creatures_turn_toward_their_heading_at_their_own_rate) {
    struct Case {
        const char* module;
        i32 type;
        i32 walking_state;
        i32 rate;
    };
    const Case cases[] = {{"LEVEL21", L21_BUG_EYE, 1, 3},
                          {"LEVEL20", L20_SLUG, 1, 3},
                          {"LEVEL20", L20_UFO, 1, 3},
                          {"LEVEL24", L24_ROBOT, 0, 2}};
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        LevelObject* o = level.PutAtPoint(100, c.type);
        level.Run(1);
        // State and timer are forced so that the frame is an ordinary walking one with no
        // decision, which could replace the target yaw. The robot walks in state 0, the others in
        // state 1.
        o->state = c.walking_state;
        o->timer = 50;
        o->target_yaw = o->yaw + 0x10000000u;
        const u32 f = level.Run(1);
        const std::vector<std::string> turns = testlib::Tokens(level.host, f, {"TurnAngle"});
        REQUIRE(!turns.empty());
        // Only the first TurnAngle call is compared, since a frame may make others. It must start
        // from ANGLE_QUARTER, the heading along edge 0.
        CHECK_EQ(turns[0], "TurnAngle(" + Dec(ANGLE_QUARTER) + "," + Dec(ANGLE_QUARTER + 0x10000000u) + "," +
                               Dec(c.rate) + ")");
        if (testlib::CurrentFailed()) printf("      in %s type %d\n", c.module, c.type);
        CHECK(level.Clean());
    }
}
