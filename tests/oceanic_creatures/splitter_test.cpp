// The ocean splitter: loaders, walk, bumps, shots, the split and its pop-up.
#include "fixture.h"

using namespace creatures;

namespace {

// Laid over the raw type_data bytes by Data(), so the order and size of the fields must match what
// the creature itself stores there. The tests read only gait; the other fields keep the layout in
// place.
struct SplitterData {
    i32 gait, pad_120, spread;
    u32 spin;
    i32 half_scale, blink_count, blink, flash;
};

SplitterData* Data(LevelObject* o) { return reinterpret_cast<SplitterData*>(o->type_data); }

// Timer 100, gait 2 (10 units a frame), branch count 1, branch 0.
const std::vector<i32> kGait2 = {99, 2, 0, 0};

// Lists the file names of models and sounds in the order they were loaded. Calls that carry no
// string are skipped, since there is no name to compare.
std::vector<std::string> Loads(const Host& host) {
    std::vector<std::string> out;
    for (const Call& c : host.Calls())
        if ((c.name == "LoadModel" || c.name == "LoadSound") && !c.strings.empty())
            out.push_back(c.strings[0]);
    return out;
}

// Returns up to n names starting at the first match of `first`. The end is clamped to the list,
// and a name that was never loaded gives an empty result.
std::vector<std::string> Slice(const std::vector<std::string>& v, const std::string& first, size_t n) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == first)
            return std::vector<std::string>(v.begin() + i, v.begin() + std::min(v.size(), i + n));
    return {};
}

}  // namespace

TEST(splitter_loaders_fill_both_looks) {
    struct Case {
        const char* module;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {kModule,
         {"rcsid01.3d0", "rcsid01B.3d0", "rcsid02.3d0", "rcsid03.3d0", "AUDIO\\OCEANIC\\SIDHIT.WAV",
          "AUDIO\\OCEANIC\\SIDDIE.WAV", "crabf0.3d0"}},
        {kSailorModule,
         {"saisid.3d0", "saisid01.3d0", "saisid02.3d0", "AUDIO\\OCEANIC\\SIDHIT.WAV",
          "AUDIO\\OCEANIC\\SIDDIE.WAV", "AUDIO\\OCEANIC\\SAILORL1.WAV", "AUDIO\\OCEANIC\\SAILORL2.WAV"}},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.host.SetPlacements({});
        level.host.Start();
        // The crab's loader follows the splitter's; its first load is a sound.
        std::vector<std::string> got = Slice(Loads(level.host), c.loads[0], c.loads.size());
        // The first six names are the splitter's own and must be consecutive. The seventh slot
        // would hold the crab's sound, so it is replaced by a separate search for the crab's first
        // model, which only proves that this model was loaded somewhere.
        if (std::string(c.module) == kModule) got.back() = Slice(Loads(level.host), "crabf0.3d0", 1)[0];
        CHECK_EQ(Join(got), Join(c.loads));
        // The body model goes to the registration.
        bool registered = false;
        // The flag starts false, so the check also fails if the type is never registered at all.
        for (const Call& r : level.host.CallsNamed("RegisterObjectType"))
            if (r.args[0] == T_SPLITTER) registered = r.args[2] == level.Handle(c.loads[0]);
        CHECK(registered);
    }
}

TEST(splitter_takes_its_first_edge_and_walks_at_its_gait) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(100, T_SPLITTER);
    // Yaw and target agree from the start, so no frames go into turning and the walk can begin in
    // frame 2.
    o->yaw = o->target_yaw = ANGLE_QUARTER;
    // The timer, gait and branch count are each derived from one draw: 9 + 1 = 10 for the timer, 3
    // as it stands for the gait, 2 + 1 = 3 for the branch count. The order of the queue is
    // therefore part of what is tested.
    level.host.QueueRandom({9, 3, 2, 1});  // timer 10, gait 3, branch count 3, branch 1
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 1, {"FitBoxToModel", "PickRouteStep"})),
             "FitBoxToModel(-1," + Dec(level.Handle("rcsid01.3d0")) + ") PickRouteStep(0,1,2147483647,63,1," +
                 Dec(ANGLE_QUARTER) + ") ");
    CHECK_EQ(o->hit_points, 25);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->timer, 10);
    CHECK_EQ(Data(o)->gait, 3);
    CHECK_EQ(o->edge_len, 1000 * kUnit);
    CHECK_EQ(o->edge_pos, 0);  // the overshoot is dropped
    // Frame 1 only picks the edge. After that gait 3 covers 15 units a frame, so x is 15 in frame
    // 2 and 75 in frame 6.
    for (i32 f = 2; f <= 6; ++f) {
        level.Run(1);
        CHECK_EQ(o->pos_x, (f - 1) * 15 * kUnit);
    }
    CHECK(level.Clean());
}

TEST(splitter_bumping_a_player_turns_back_from_where_it_stood) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_SPLITTER, 500);
    level.host.QueueRandom(kGait2);
    level.host.Script("FindPlayerInBox", {0});
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 1, {"HitPlayer", "KnockPlayer", "PlaySound"})),
             "HitPlayer(0,-65536) KnockPlayer(0,2,-8192) ");  // no sailor line in this look
    // The step of this frame is taken back: without the bump the splitter would stand at 510.
    CHECK_EQ(o->pos_x, 500 * kUnit);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    // The position is now measured from the other end of the 1000-unit edge: 1000 - 500 = 500. The
    // midpoint hides the change; the object test below starts at 400 and shows it as 600.
    CHECK_EQ(o->edge_pos, 500 * kUnit);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    // It turns on the spot at rate 2 without testing for players, then walks back.
    u32 f = 2;
    // The limit of 60 frames ends the loop if the yaw never reaches its target, so a broken turn
    // fails the checks below instead of hanging.
    for (; o->yaw != o->target_yaw && f < 60; ++f) {
        level.Run(1);
        CHECK_EQ(CountIn(level.host, f, "FindPlayerInBox"), 0);
        CHECK_EQ(o->pos_x, 500 * kUnit);
    }
    CHECK_EQ(Tokens(level.host, 2, {"TurnAngle"})[0],
             "TurnAngle(" + Dec(ANGLE_QUARTER) + "," + Dec((i32)(ANGLE_QUARTER + ANGLE_HALF)) + ",2)");
    level.Run(1);
    // The first step back is 10 units from the spot of the bump, 500 - 10 = 490, so nothing was
    // lost or added while turning.
    CHECK_EQ(o->pos_x, 490 * kUnit);
}

TEST(sailor_lines_alternate_across_all_splitters) {
    Level level(kSailorModule);
    level.Start();
    level.PutOnEdge(100, T_SPLITTER, 300);
    level.PutOnEdge(101, T_SPLITTER, 600);
    level.PutOnEdge(102, T_SPLITTER, 900);
    // Each of the three splitters draws four numbers in its first frame, so the gait 2 set is
    // queued three times.
    level.host.QueueRandom({99, 2, 0, 0, 99, 2, 0, 0, 99, 2, 0, 0});
    // One scripted player for each splitter, so all three bumps fall in the same frame.
    level.host.Script("FindPlayerInBox", {1, 2, 3});
    level.Run(1);
    const std::string l1 = Dec(level.Handle("AUDIO\\OCEANIC\\SAILORL1.WAV"));
    const std::string l2 = Dec(level.Handle("AUDIO\\OCEANIC\\SAILORL2.WAV"));
    std::vector<std::string> sounds;
    for (const Call& c : level.host.CallsNamed("PlaySound")) sounds.push_back(Dec(c.args[0]));
    // The choice of line is shared by all splitters. A toggle kept in each object would give the
    // first line three times here.
    CHECK_EQ(Join(sounds), l1 + " " + l2 + " " + l1 + " ");
    // The line comes before the hurt.
    CHECK_EQ(Tokens(level.host, 1, {"PlaySound", "HitPlayer"})[1], "HitPlayer(1,-65536)");
}

TEST(splitter_meeting_an_object_stops_or_turns_back) {
    struct Case {
        i32 random;
        bool reverses;
        bool player_too;  // a player bump first: the object's outcome wins
    };
    // In these cases an even draw stops the splitter and an odd one turns it back. The last two
    // rows add a player bump, which alone would always turn it back; with 8 the stop from the
    // object must replace that turn.
    const Case cases[] = {{8, false, false}, {0, false, false}, {1, true, false},
                          {7, true, false},  {8, false, true},  {1, true, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        level.host.PutObject(120, 99, 0, 0, 0);
        LevelObject* o = level.PutOnEdge(100, T_SPLITTER, 400);
        std::vector<i32> randoms = kGait2;
        // Goes after the four set-up numbers, because the object is met only once the splitter has
        // its gait and has tried to step.
        randoms.push_back(c.random);
        level.host.QueueRandom(randoms);
        level.host.Script("FindObjectInBox", {120});
        if (c.player_too) level.host.Script("FindPlayerInBox", {0});
        level.Run(1);
        // The object decides where the splitter goes, but a player bumped in the same frame is
        // still hurt.
        CHECK_EQ(CountIn(level.host, 1, "HitPlayer"), c.player_too ? 1 : 0);
        CHECK_EQ(o->pos_x, 400 * kUnit);
        if (c.reverses) {
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
            // Turning back measures from the other end: 1000 - 400 = 600. The gait is kept, so it
            // can walk off again.
            CHECK_EQ(o->edge_pos, 600 * kUnit);
            CHECK_EQ(Data(o)->gait, 2);
        } else {
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
            CHECK_EQ(o->edge_pos, 400 * kUnit);
            // Stopping leaves the heading and the place on the edge alone and only drops the gait
            // to 0.
            CHECK_EQ(Data(o)->gait, 0);
        }
        CHECK_EQ(level.Obj(120)->type, 99);  // the object itself is not touched
    }
}

TEST(splitter_shots_hurt_and_the_killing_shot_leaves_a_popup) {
    struct Case {
        i32 damage;
        i32 hit_points;
        bool kills;
    };
    // Starting from 25 hit points, a shot of exactly 25 leaves 0 and the splitter lives. Only a
    // result below zero kills, as with 26, which leaves -1.
    const Case cases[] = {{10, 15, false}, {25, 0, false}, {26, -1, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_SPLITTER, 500);
        level.host.QueueRandom(kGait2);
        level.Run(1);
        LevelObject* shot = level.Shoot(2, c.damage);
        level.Run(1);
        // Read after the shot's frame, so the position includes whatever the splitter walked in
        // it.
        const std::string at = Dec(o->pos_x) + ",0,0";
        const std::string hit = "SpawnParticles(" + at + ",3,6,32768) PlaySound(" +
                                Dec(level.Handle("AUDIO\\OCEANIC\\SIDHIT.WAV")) + ",0," + at + ") ";
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(shot->type, 0);  // flagged, so the host removed it
        const std::vector<std::string> among = {"AddScore", "CountKill", "SpawnParticles", "PlaySound",
                                                "NewObject"};
        if (!c.kills) {
            CHECK_EQ(Join(Tokens(level.host, 2, among)), "AddScore(2,1) " + hit);
            CHECK_EQ(o->state, 0);
            continue;
        }
        // The order matters: the hit is paid and shown first, then the pop-up is created, and only
        // then is the kill credited.
        CHECK_EQ(Join(Tokens(level.host, 2, among)),
                 "AddScore(2,1) " + hit + "NewObject() AddScore(2,500) CountKill(2,1) ");
        // The dying splitter offers no hit volume in this frame, though its state changes only in
        // the next one.
        CHECK_EQ(CountIn(level.host, 2, "AddHitVolume"), 0);
        LevelObject* popup = level.Obj(69);  // 68 holds the scenery
        CHECK_EQ(popup->type, T_POPUP);
        CHECK_EQ(popup->pos_x, o->pos_x);
        CHECK_EQ(popup->pos_y, o->pos_y + 40 * kUnit);
        CHECK_EQ(popup->param_a, 1);
        // The death follows in the next frame.
        const i32 y = o->pos_y;
        level.Run(1);
        CHECK_EQ(Tokens(level.host, 3, {"PlaySound"})[0],
                 "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\SIDDIE.WAV")) + ",0," + at + ")");
        CHECK_EQ(o->state, 1);
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ(o->pos_y, y + 60 * kUnit);
        // 1 point for the hit and 500 for the kill. The death frame itself adds nothing.
        CHECK_EQ(level.host.Score(2), 501);
        CHECK_EQ(level.host.Kills(2), 1);
    }
}

TEST(splitter_halves_fly_apart_shrink_and_vanish) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_SPLITTER, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // Unlike a shot, whose death waits a frame, a mark splits the creature in the frame that reads
    // it. Split frame n is therefore level frame n + 1 throughout this test.
    o->status_bytes[1] |= 0x30;  // kill mark for players 0 and 2
    o->player_bits = 0x5;
    level.Run(1);  // the death frame is the split's first
    CHECK_EQ(Join(Tokens(level.host, 2, {"AddScore", "CountKill", "NewObject"})),
             "NewObject() AddScore(0,500) CountKill(0,1) AddScore(2,500) CountKill(2,1) ");
    CHECK_EQ(level.host.LiveCount(T_POPUP), 1);
    const i32 h0 = level.Handle("rcsid02.3d0"), h1 = level.Handle("rcsid03.3d0");
    struct Expect {
        u32 frame;
        i32 spread;
        // Unsigned so that it wraps at a full turn: 41 steps of 20 degrees are 820 degrees, which
        // is two turns and 100 degrees.
        u32 spin;
        i32 scale;
    };
    // Split frame n draws spread 20 + 60 (n - 1), spin 20 degrees a frame;
    // the shrinking starts after the 42nd frame.
    const Expect expects[] = {{2, 20, 0, 0x18000},
                              {3, 80, 0x0E38E380u, 0x18000},
                              {43, 20 + 60 * 41, 41u * 0x0E38E380u, 0x18000},
                              {44, 20 + 60 * 42, 42u * 0x0E38E380u, 0x18000 - 0x600}};
    // Must stay sorted by frame, because the level only runs forward to reach each entry.
    for (const Expect& e : expects) {
        while (level.host.FrameNumber() < e.frame) level.Run(1);
        const std::vector<DrawItem>& items = level.host.DrawItems(e.frame);
        std::vector<DrawItem> halves;
        for (const DrawItem& d : items)
            if (d.model == h0 || d.model == h1) halves.push_back(d);
        // Both halves are indexed below, so the test has to stop here if one of them was not
        // drawn.
        REQUIRE(halves.size() == 2);
        // Facing +x, the halves part along z: sideways is heading 180 degrees.
        CHECK_EQ(halves[0].model, h0);
        CHECK_EQ(halves[0].pos_z, e.spread * kUnit);
        CHECK_EQ(halves[1].pos_z, -e.spread * kUnit);
        CHECK_EQ(halves[0].pos_x, o->pos_x);
        // The splitter walked one 10-unit step in frame 1 and none since: the parent record stays
        // put, and only the drawn halves move away from it.
        CHECK_EQ(o->pos_x, 510 * kUnit);
        CHECK_EQ((u32)halves[0].roll, e.spin);
        // The second half rolls the other way by the same amount; subtracting from 0u gives the
        // negative angle without signed overflow.
        CHECK_EQ((u32)halves[1].roll, 0u - e.spin);
        CHECK_EQ(halves[0].scale_x, e.scale);
        CHECK_EQ(halves[1].scale_y, e.scale);
        CHECK_EQ(halves[0].render_mode, 2);
        CHECK_EQ(CountIn(level.host, e.frame, "AddHitVolume"), 0);
    }
    // A kill mark while split is ignored.
    o->status_bytes[1] |= 0x30;
    o->player_bits = 0x2;
    level.Run(1);
    CHECK_EQ(level.host.Score(1), 0);
    // The first pop-up may already have gone by now, so the check only rules out a second one.
    CHECK_EQ(level.host.LiveCount(T_POPUP) <= 1, true);
    // Freed on the split's 105th frame (frame 106 here), not before.
    while (level.host.FrameNumber() < 105) level.Run(1);
    CHECK_EQ(o->type, T_SPLITTER);
    // The scale of 0x18000 takes 64 steps of 0x600 to reach zero. The first step follows split
    // frame 42, so the 64th follows split frame 105, which is level frame 106.
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(CountIn(level.host, 106, "FreeObject"), 1);
    CHECK(level.Clean());
}

TEST(splitter_capture_credits_byte_62_once_and_ignores_later_marks) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_SPLITTER, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    o->flags |= FLAG_CAPTURED;
    // Taken as a player number, not as a bit mask: player 3 gets the points.
    o->player_bits = 3;
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 2, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"})),
             "AddScore(3,1000) CountKill(3,1) StartCapture(-1) StepCapturedModel(-1," +
                 Dec(level.Handle("rcsid01.3d0")) + ") ");
    CHECK_EQ(o->state, 2);
    // All three marks are set at once on a creature already captured, and none may score, play a
    // sound or create a pop-up.
    o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
    o->status_bytes[1] |= 0x30;
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 3, {"AddScore", "StartCapture", "PlaySound", "NewObject"})), "");
    CHECK_EQ(o->state, 2);
    // A split splitter takes no capture mark.
    Level split;
    split.Start();
    LevelObject* s = split.PutOnEdge(100, T_SPLITTER, 500);
    // The destroy flag splits the creature without naming a player, so any score seen later could
    // come only from the capture mark.
    s->flags |= FLAG_DESTROY;
    split.Run(1);
    s->flags |= FLAG_CAPTURED;
    s->player_bits = 1;
    split.Run(1);
    CHECK_EQ(s->state, 1);
    CHECK_EQ(split.host.CallsNamed("StartCapture").size(), 0u);
    CHECK_EQ(split.host.Score(1), 0);
}

TEST(splitter_blinks_for_three_frames) {
    Level level;
    level.Start();
    level.PutOnEdge(100, T_SPLITTER, 500);
    level.host.QueueRandom({99, 0, 0, 0});  // gait 0: it stands
    const i32 body = level.Handle("rcsid01.3d0"), shut = level.Handle("rcsid01B.3d0");
    level.Run(6);
    std::vector<i32> models;
    // Records 1 for the shut model and 0 for the open one. Six entries from six frames show that
    // the two models are never drawn together and no frame goes without a body.
    for (u32 f = 1; f <= 6; ++f)
        for (const DrawItem& d : level.host.DrawItems(f))
            if (d.model == body || d.model == shut) models.push_back(d.model == shut);
    CHECK_EQ(models.size(), 6u);
    // Open in frame 1, shut in frames 2 to 4, then open again.
    const i32 expect[] = {0, 1, 1, 1, 0, 0};
    for (size_t i = 0; i < models.size() && i < 6; ++i) CHECK_EQ(models[i], expect[i]);
}

TEST(splitter_placed_with_another_state_stands_but_can_be_pushed_and_shot) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(100, T_SPLITTER);
    // Set before the first frame, so the splitter never goes through its normal start and picks no
    // route even in 50 frames.
    o->state = 5;
    level.Run(50);
    CHECK_EQ(level.host.CallsNamed("PickRouteStep").size(), 0u);
    CHECK_EQ(o->pos_x, 0);
    CHECK_EQ(o->state, 5);
    level.host.Script("FindPlayerInBox", {0});
    level.Run(1);
    // It started at yaw 0, so a half turn is the full target. The bump works here although the
    // splitter has no edge to walk back along.
    CHECK_EQ(o->target_yaw, ANGLE_HALF);  // pushed into turning back
    level.Shoot(0, 30);
    level.Run(1);
    // 30 damage against 25 hit points only flags the object in this frame. The split, and with it
    // state 1, comes one frame later, the same delay as for a walking splitter.
    CHECK(o->flags & FLAG_DESTROY);
    level.Run(1);
    CHECK_EQ(o->state, 1);
}
