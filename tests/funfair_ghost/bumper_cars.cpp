// Bumper cars: the engine channels, random drives, the chase of the last
// shooter, bumped players, bouncing off objects, capture and the burst.
#include "ghost_fixture.h"

using namespace ghost;

namespace {

// Must match the 500-unit edges that StartAlone lays out, because the tests work out by hand where
// a car crosses onto the next edge.
const i32 kEdge = 500;
const size_t kFixed = 3;  // the level's floor, walls and booth

// A car of the type on edge 0 of the level's straight route, `pos` units along.
LevelObject* PutCar(Host& h, i32 index, i32 type, i32 pos) {
    LevelObject* o = testlib::PutOnFirstEdge(h, index, type, pos, kEdge);
    return o;
}

// Gives the three car models the same extents, so the box searches carry 40,30,60 whichever type a
// test puts in.
void StartCars(Host& h) {
    StartAlone(h, "LEVEL34");
    h.SetModelExtents("dodsid.3d0", 40, 30, 60);
    h.SetModelExtents("dodsid2.3d0", 40, 30, 60);
    h.SetModelExtents("dodsid3.3d0", 40, 30, 60);
}

std::string Path(const char* file) { return std::string("AUDIO\\FunFair\\") + file; }

}  // namespace

TEST(a_car_takes_a_free_engine_channel_draws_a_drive_and_is_drawn_with_its_spark) {
    Host h;
    StartCars(h);
    LevelObject* o = PutCar(h, 100, 3, 490);
    // Queued before the frame because a new car draws its drive in its first update. The draws are
    // used in order: 0x10 gives 255 + 16 = 271 frames, 20 gives the speed and 4 the branch.
    h.QueueRandom({0x10, 20, 4});  // 271 frames at 15 units a frame, branch 1
    h.Frame();
    const i32 engine = h.HandleOf(Path("BCMoves.WAV"));  // the last of the three loads
    const std::string x = std::to_string(Fix(490));
    // The order matters here: the engine starts at 490, where the car was put, then the drive is
    // drawn and the car moves, and the three searches run at 505. In GetEdgePoint, 32768000 is the
    // edge's 500 units times 65536 and 327680 is the 5 units left after the crossing.
    CHECK_EQ(RecordTokens(h, 1, 100),
             "FitBoxToModel(-1," + std::to_string(h.HandleOf("dodsid2.3d0")) + ") PlaySound(" +
                 std::to_string(engine - 2) + ",1," + x +
                 ",0,0) Random() Random() Random() PickRouteStep(1,1," + std::to_string(0x7FFFFFFF) +
                 ",63,1,1073741824) GetEdgePoint(1,2,1,32768000,327680,-1) "
                 "FindHitterInBox(" +
                 std::to_string(Fix(505)) + ",0,0,40,30,60) FindPlayerInBox(" + std::to_string(Fix(505)) +
                 ",0,0,40,30,60,1073741824) FindObjectInBox(" + std::to_string(Fix(505)) +
                 ",0,0,40,30,60,-1) TurnAngle(0,0,2) AddHitVolume() NewDrawItem(0) NewDrawItem(0)");
    CHECK(o->timer == 271 && o->model == 1 && o->hit_points == 40 && o->targetable == 1);
    CHECK(o->wobble == 0 && o->wobble_speed == 0x200 && o->state == 0);
    // 490 + 15 = 505 runs past the 500-unit edge, so the car is now 5 units along the edge from
    // point 1 to point 2.
    CHECK(o->point_from == 1 && o->point_to == 2 && o->edge_pos == Fix(5) && o->pos_x == Fix(505));
    const std::vector<DrawItem> items = ObjectItems(h, 1, kFixed);
    REQUIRE(items.size() == 2);
    CHECK(items[0].model == h.HandleOf("dodsid2.3d0") && items[0].yaw == 0 && items[0].render_mode == 2);
    CHECK(items[1].model == h.HandleOf("Fspark01.3d0") && items[1].pos_y == Fix(30) && items[1].yaw == 0);
    CHECK(items[0].draw_flags == 0 && items[1].render_mode == 2);
}

TEST(a_car_rolls_one_turning_step_from_level_toward_the_slope) {
    Host h;
    standin::RouteDesc ramp = testlib::StraightRoute(2, 500);
    ramp.points[1].y = 500;  // edge 0 climbs 45 degrees
    StartLevelOn(h, "LEVEL34", ramp);
    // StartLevelOn, unlike StartAlone, does not move the players away, so the test does it to keep
    // them out of the car's searches.
    PlayersAway(h);
    LevelObject* o = PutCar(h, 100, 2, 10);
    std::vector<i32> rolls;
    for (i32 f = 0; f < 7; ++f) {
        h.Frame();
        // Kept for every frame, because a step that built up would already read 16 degrees in the
        // second one.
        rolls.push_back(o->roll);
    }
    CHECK(o->target_pitch > (i32)(44 * ANGLE_DEGREE) && o->target_pitch < (i32)(46 * ANGLE_DEGREE));
    // The step always starts from the level pitch, so the roll stays one step up.
    for (i32 roll : rolls) CHECK_EQ(roll, (i32)(8 * ANGLE_DEGREE));
    CHECK_EQ(o->pitch, 0);
}

TEST(three_engine_channels_are_shared_and_freed_by_capture_or_burst) {
    Host h;
    StartCars(h);
    // The types run 2, 3, 4, 2 at 100, 220, 340 and 460, which shows that the channels go by
    // object order and not by car type.
    for (i32 k = 0; k < 4; ++k) PutCar(h, 100 + k, 2 + (k % 3), 100 + 120 * k);
    h.Frame();
    const std::vector<Call> loops = h.CallsNamed("PlaySound");
    REQUIRE(loops.size() == 3);  // the fourth car drives without an engine
    // The sound is loaded three times in a row and HandleOf finds the last load, so the first
    // channel is two handles back.
    const i32 engine0 = h.HandleOf(Path("BCMoves.WAV")) - 2;
    for (i32 k = 0; k < 3; ++k)
        CHECK(loops[k].args[0] == engine0 + k && loops[k].args[1] == 1 && loops[k].record == 100 + k);
    CHECK_EQ(h.LiveVoices().size(), 3u);

    // Captured by player 2: scored once, the engine stopped, then handed to the host.
    MarkCaptured(h.Object(100), 2);
    h.Frame();
    // StopSound must get the voice that PlaySound returned, not the sound's handle, since the
    // three channels play the same file.
    CHECK_EQ(RecordTokens(h, 2, 100),
             "AddScore(2,1000) CountKill(2,1) StopSound(" + std::to_string(loops[0].result) +
                 ") StartCapture(-1) StepCapturedModel(-1," + std::to_string(h.HandleOf("dodsid.3d0")) + ")");
    CHECK_EQ(h.Object(100)->state, 2);
    // A destroy request does not free a captured car.
    h.Object(100)->flags |= FLAG_DESTROY;
    h.Frame();
    CHECK_EQ(RecordTokens(h, 3, 100),
             "StepCapturedModel(-1," + std::to_string(h.HandleOf("dodsid.3d0")) + ")");
    // The object keeps its type; a freed one reads 0, as car 101 does below.
    CHECK_EQ(h.Object(100)->type, 2);

    // A destroyed car bursts, releases its channel and frees itself in that frame.
    h.Object(101)->flags |= FLAG_DESTROY;
    h.Frame();
    const std::vector<Call> burst = OwnCalls(h, 4, 101);
    // 60 particle calls, the explosion, the engine stop and the release of the object make 63.
    REQUIRE(burst.size() == 63);
    for (i32 k = 0; k < 60; ++k)
        CHECK(burst[k].name == "SpawnParticles" && burst[k].args[3] == 3 &&
              burst[k].args[4] == (k < 20   ? 6
                                   : k < 40 ? 2
                                            : 4) &&
              burst[k].args[5] == 0x10000);
    CHECK(burst[60].args[0] == h.HandleOf(Path("BCExplod.WAV")) && burst[60].args[1] == 0);
    CHECK_EQ(Token(burst[61]), "StopSound(" + std::to_string(loops[1].result) + ")");
    CHECK_EQ(burst[62].name, "FreeObject");
    CHECK_EQ(h.Object(101)->type, 0);
    // Car 102's loop is the one left. The fourth car found no channel in its first frame and does
    // not pick up one that is freed later.
    CHECK_EQ(h.LiveVoices().size(), 1u);

    // The two free channels go to the next cars, lowest first.
    PutCar(h, 110, 4, 400);
    PutCar(h, 111, 4, 450);
    h.Frame();
    const std::vector<Call> again = Only(h.CallsInFrame(5), "PlaySound");
    REQUIRE(again.size() == 2);
    CHECK(again[0].args[0] == engine0 && again[1].args[0] == engine0 + 1);
    CHECK(h.Errors().empty());
}

TEST(a_shot_turns_the_car_toward_its_shooter_and_the_last_hit_destroys_it) {
    Host h;
    StartCars(h);
    LevelObject* o = PutCar(h, 100, 2, 100);
    h.Frame();
    const i32 timer = o->timer;
    // The drive must outlast the next frame, or the reset to 255 could come from a new draw
    // instead of the shot.
    CHECK(timer > 1);
    h.AddShot(3, 15, o->pos_x, o->pos_y, o->pos_z);
    h.Frame();
    // Read after the frame, because the hit is handled at the place the car has moved to.
    const std::string at = std::to_string(o->pos_x) + ",0,0";
    CHECK_EQ(
        RecordTokens(h, 2, 100, {"AddScore", "CountKill", "SpawnParticles", "PlaySound", "FindPlayerInBox"}),
        "AddScore(3,1) SpawnParticles(" + at + ",3,0,32768) PlaySound(" +
            std::to_string(h.HandleOf(Path("ricochet.WAV"))) + ",0," + at + ") FindPlayerInBox(" + at +
            ",40,30,60,1073741824)");
    // 40 - 15 leaves 25 hit points. The hit also restarts the timer at 255 and stores the
    // shooter's index as the branch to take.
    CHECK(o->hit_points == 25 && o->timer == 255 && TypeData<i32>(o)[1] == 3);
    CHECK_EQ(ObjectItems(h, 2, kFixed).at(0).draw_flags, (u32)DRAW_FLASH);
    CHECK_EQ(h.LiveCount(2), 1);
    // The chase goes on at the next edge end: the shooter's index is the branch.
    o->edge_pos = o->edge_len;
    h.Frame();
    CHECK_EQ(Only(OwnCalls(h, 3, 100), "PickRouteStep").at(0).args[1], 3);
    CHECK_EQ(ObjectItems(h, 3, kFixed).at(0).draw_flags, (u32)DRAW_FLASH);  // two frames of flash
    h.Frame();
    CHECK_EQ(ObjectItems(h, 4, kFixed).at(0).draw_flags, 0u);

    // 25 - 26 < 0: 1 and 999 for the shooter, the shot gone, and nothing more this frame.
    LevelObject* shot = h.AddShot(1, 26, o->pos_x, o->pos_y, o->pos_z);
    h.Frame();
    // FindPlayerInBox and NewDrawItem are in the list so that their absence shows the update
    // ending at the fatal hit.
    CHECK_EQ(RecordTokens(h, 5, 100, {"AddScore", "CountKill", "FindPlayerInBox", "NewDrawItem"}),
             "AddScore(1,1) AddScore(1,999) CountKill(1,1)");
    CHECK(Flagged(o, FLAG_DESTROY) && shot->type == 0);
    h.Frame();
    CHECK_EQ(o->type, 0);
    // The 1 for the hit and the 999 for the kill add up to the same 1000 that a capture pays.
    CHECK(h.Score(1) == 1000 && h.Kills(1) == 1);
}

TEST(a_car_bumps_players_it_may_hit_and_knocks_every_bumping_player) {
    struct Case {
        u8 hit_gate;
        u8 condition;
        bool hit;
    };
    // A gate of 0 blocks the bump, while 1 and 7 both let it through. Condition 4 blocks it and 3
    // does not; 4 is also what a bump sets, so a bumped player is left alone while it lasts.
    const Case cases[] = {{1, 0, true}, {0, 0, false}, {1, 4, false}, {7, 3, true}};
    for (const Case& c : cases) {
        Host h;
        StartCars(h);
        LevelObject* o = PutCar(h, 100, 2, 100);
        h.Frame();
        h.MovePlayer(2, o->pos_x, 0, 0);
        h.Player(2)->hit_gate = c.hit_gate;
        h.Player(2)->condition = c.condition;
        o->player_bits = 0x9;  // players 0 and 3 bumped into it
        h.Frame();
        // -655360 is Fix(-10), the change the bump asks for.
        const std::string bump = "HitPlayer(2,-655360) SetPlayerCondition(2,4) PlaySound(" +
                                 std::to_string(h.HandleOf(Path("BCBumps.WAV"))) + ",0," +
                                 std::to_string(o->pos_x) + ",0,0) ";
        // The knocks go to the players in player_bits and happen in all four cases, since they do
        // not depend on player 2's gate or condition.
        CHECK_EQ(RecordTokens(h, 2, 100, {"HitPlayer", "SetPlayerCondition", "PlaySound", "KnockPlayer"}),
                 (c.hit ? bump : std::string()) + "KnockPlayer(0,2,-8192) KnockPlayer(3,2,-8192)");
        // The bits must be cleared once used, or the same players would be knocked again in the
        // next frame.
        CHECK_EQ(o->player_bits, 0);
    }
}

TEST(bumping_the_chased_player_ends_the_chase_with_a_new_drive_next_frame) {
    Host h;
    StartCars(h);
    LevelObject* o = PutCar(h, 100, 2, 100);
    h.Frame();
    h.AddShot(2, 1, o->pos_x, o->pos_y, o->pos_z);
    h.Frame();
    CHECK_EQ(o->timer, 255);
    h.MovePlayer(2, o->pos_x, 0, 0);
    h.Player(2)->hit_gate = 1;
    h.Frame();
    // A timer of 1 runs out in the next update, which is how the bump ends the chase without
    // drawing a drive itself.
    CHECK_EQ(o->timer, 1);
    h.Player(2)->condition = 4;  // held: not bumped again
    h.QueueRandom({0, 14, 4});
    h.Frame();
    CHECK_EQ(Only(OwnCalls(h, 4, 100), "Random").size(), 3u);
    // The stored branch was 2, the shooter's index; the third draw replaces it with 1, so the car
    // no longer follows that player.
    CHECK(o->timer == 255 && TypeData<i32>(o)[0] == 24 && TypeData<i32>(o)[1] == 1);
}

TEST(bumping_another_player_keeps_the_chase) {
    Host g;
    StartCars(g);
    LevelObject* q = PutCar(g, 100, 2, 100);
    g.Frame();
    g.AddShot(2, 1, q->pos_x, q->pos_y, q->pos_z);
    g.Frame();
    g.MovePlayer(1, q->pos_x, 0, 0);
    g.Player(1)->hit_gate = 1;
    g.Frame();
    // The chase simply counts on from 255 to 254, because player 1 is not the shooter whose index
    // the car stored.
    CHECK_EQ(q->timer, 254);
}

TEST(a_car_meeting_an_object_backs_up_and_turns_about_while_kill_marks_only_clear) {
    Host h;
    StartCars(h);
    LevelObject* o = PutCar(h, 100, 2, 100);
    h.Frame();
    // A full copy, since the blocked move below must be undone completely and not just in x.
    const LevelObject before = *o;
    h.Script("FindObjectInBox", {120});
    h.Frame();
    CHECK(o->pos_x == before.pos_x && o->edge_id == before.edge_id && o->edge_len == before.edge_len);
    CHECK(o->point_to == before.point_from && o->point_from == before.point_to);
    // The place on the edge is now measured from the other end: 120 units along a 500-unit edge
    // would become 380.
    CHECK_EQ(o->edge_pos, before.edge_len - before.edge_pos);
    // Only the target turns in the frame of the meeting; the yaw itself starts to follow one frame
    // later.
    CHECK(o->target_yaw == ANGLE_QUARTER + ANGLE_HALF && o->yaw == ANGLE_QUARTER);
    // It turns about over the next frames, one rate-1 step a frame.
    h.Frame();
    CHECK_EQ(o->yaw, ANGLE_QUARTER + 4 * ANGLE_DEGREE);

    // The host's kill mark clears the mark and the players, nothing else.
    MarkKilled(o, 0x3);
    h.Frame();
    CHECK_EQ(Joined(Names(Only(OwnCalls(h, 4, 100), "AddScore"))), "");
    CHECK(Only(OwnCalls(h, 4, 100), "KnockPlayer").empty());
    CHECK(o->player_bits == 0 && (o->status_bytes[1] & KILL_EVENT_MASK) == 0 && !Flagged(o, FLAG_DESTROY));
    CHECK_EQ(o->type, 2);
}

TEST(a_car_without_a_hit_volume_bursts_next_frame) {
    Host h;
    StartCars(h);
    LevelObject* o = PutCar(h, 100, 2, 100);
    h.SetHitVolumeFailAt(1);
    h.Frame();
    // The hit volume is asked for before the draw items, so the car is still drawn in the frame
    // that marks it for destruction.
    CHECK(Flagged(o, FLAG_DESTROY) && ObjectItems(h, 1, kFixed).size() == 2);
    h.SetHitVolumeFailAt(0);
    h.Frame();
    CHECK_EQ(o->type, 0);
    // The burst must also stop the engine loop that the car started in its only normal frame.
    CHECK(h.LiveVoices().empty());
}
