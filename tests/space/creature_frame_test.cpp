// The Space creature frame, through the pogo hopper and the splitter of level
// 28: kill marks, capture, being hit, no hit volume, player bumps, and the
// marks that a dying or captured creature no longer takes.
#include "space_fixture.h"

using namespace space;

namespace {

struct Creature {
    const char* name;
    i32 type;
    // Fitted to the box in the first frame, and also the model stepped after a capture that
    // follows that frame.
    const char* first_model;
    // Points for a capture. A kill brings 1000 for either creature, so that number is written into
    // the tests.
    i32 capture_value;
    // The states are numbered by each creature for itself, so the shared tests have to take them
    // from here.
    i32 captured_state;
    i32 dying_state;
    i16 hit_points;
    const char* hit_sound;  // or null
    // The fifth argument of the SpawnParticles call that a hit makes.
    i32 hit_look;
    const char* die_sound;
};

const Creature kCreatures[] = {
    {"pogo hopper", L28_POGO, "pink201.3d0", 5000, 6, 5, 50, nullptr, 3, "AUDIO\\SPACE\\POGOB1.WAV"},
    {"splitter", L28_SPLITTER, "spsid2.3d0", 1000, 2, 1, 25, "AUDIO\\SPACE\\SIDHIT.WAV", 6,
     "AUDIO\\SPACE\\SIDDIE.WAV"},
};

// The calls that credit a player. An empty result for these names means that nobody scored, killed
// or captured in the frame.
const std::vector<std::string> kScoring = {"AddScore", "CountKill", "StartCapture"};

// A creature of level 28 through its first frame.
LevelObject* Placed(Level& level, const Creature& c) {
    // The level is started without placements, and the creature then goes into record 100. On
    // return host frame 1 has been run, so the tests' next frame is 2.
    level.Start();
    LevelObject* o = level.PutAtPoint(100, c.type);
    level.Run(1);
    return o;
}

bool PlayedIn(const Level& level, u32 frame, const char* sound) {
    // Looks for the sound anywhere in the frame and ignores position and other sounds, so it suits
    // checks where only the death sound matters.
    for (const Call& call : level.host.CallsInFrame(frame))
        if (call.name == "PlaySound" && call.args[0] == level.Handle(sound)) return true;
    return false;
}

}  // namespace

TEST(creature_first_frame_sets_up_the_frame) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        // Must be set before Placed, because the box is fitted in the first frame. Of the
        // horizontal 30 and 20 the smaller is kept for both, and the height 12 stays as it is.
        level.host.SetModelExtents(c.first_model, 30, 12, 20);
        LevelObject* o = Placed(level, c);
        CHECK_EQ(Tokens(level.host, 1, {"FitBoxToModel"}),
                 "FitBoxToModel(-1," + Dec(level.Handle(c.first_model)) + ")");
        CHECK_EQ(o->extent_x, 20);  // both horizontal extents the smaller one
        CHECK_EQ(o->extent_z, 20);
        CHECK_EQ(o->extent_y, 12);
        CHECK_EQ(o->targetable, 1);
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(o->flags & FLAG_INIT, 0);
        // The pulse starts from 0 and 0x200 and takes its first step at the draw.
        CHECK_EQ(o->wobble, 0x200);
        CHECK_EQ(o->wobble_speed, 0x200);
        CHECK(level.Clean());
    }
}

TEST(creature_kill_mark_credits_every_marked_player_and_kills) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        LevelObject* o = Placed(level, c);
        // 0x0A has bits 1 and 3 set, so players 1 and 3 each get the full 1000 and a kill; the
        // points are not shared out.
        MarkKilled(o, 0x0A);
        const u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, kScoring),
                 "AddScore(1,1000) CountKill(1,1) AddScore(3,1000) CountKill(3,1)");
        CHECK_EQ(o->state, c.dying_state);
        // The mark is cleared once it has been credited, or the next frame would count it again.
        CHECK_EQ(o->status_bytes[1] & KILL_EVENT_MASK, 0);
        CHECK_EQ(o->targetable, 0);
        CHECK(PlayedIn(level, f, c.die_sound));
        // Dying, it takes no capture and no further kill mark.
        MarkCaptured(o, 2);
        level.Run(1);
        MarkKilled(o, 0x01);
        level.Run(1);
        // The two frames are joined, so the text is empty only if neither of them credited anyone.
        CHECK_EQ(Tokens(level.host, f + 1, kScoring) + Tokens(level.host, f + 2, kScoring), "");
        CHECK_EQ(o->state, c.dying_state);
        CHECK_EQ(o->flags & FLAG_CAPTURED, 0);
        CHECK_EQ(o->status_bytes[1] & KILL_EVENT_MASK, 0);
        CHECK(level.Clean());
    }
}

TEST(creature_capture_scores_once_and_hands_over_to_the_host) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        LevelObject* o = Placed(level, c);
        MarkCaptured(o, 2);
        // The capture pays its own value, counts as a kill and starts the host's capture, all in
        // one frame and in this order.
        u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, kScoring),
                 "AddScore(2," + Dec(c.capture_value) + ") CountKill(2,1) StartCapture(-1)");
        CHECK_EQ(o->state, c.captured_state);
        // From then on only the host's captured step; kill marks and destroy
        // requests are dropped without effect.
        MarkKilled(o, 0x01);
        // Sets the destroy request and a second capture together with the kill mark, to show that
        // none of them takes the creature out of its captured state.
        o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
        f = level.Run(1);
        // Sounds, drawing and hit volumes are in the list too, so the single expected call proves
        // that the creature does none of these itself any more.
        CHECK_EQ(Tokens(level.host, f,
                        {"AddScore", "CountKill", "StartCapture", "StepCapturedModel", "PlaySound",
                         "NewDrawItem", "AddHitVolume"}),
                 "StepCapturedModel(-1," + Dec(level.Handle(c.first_model)) + ")");
        CHECK_EQ(o->state, c.captured_state);
        CHECK_EQ(o->flags & FLAG_DESTROY, 0);
        CHECK_EQ(o->status_bytes[1] & KILL_EVENT_MASK, 0);
        CHECK_EQ(o->player_bits, 0);
        CHECK(level.Clean());
    }
}

TEST(creature_hit_to_exactly_zero_survives_and_the_next_hit_kills) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        LevelObject* o = Placed(level, c);
        // Damage equal to the hit points, 50 or 25, leaves exactly 0. Death needs a value below 0.
        LevelObject* shot = level.Shoot(1, c.hit_points);
        u32 f = level.Run(1);
        const std::string sparks = "SpawnParticles(0,0,0,3," + Dec(c.hit_look) + ",32768)";
        // The sound comes first in the frame's calls. The trailing space is part of the text, so a
        // creature without a hit sound adds nothing at all.
        const std::string hit_sound =
            c.hit_sound ? "PlaySound(" + Dec(level.Handle(c.hit_sound)) + ",0,0,0,0) " : "";
        CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "SpawnParticles", "PlaySound"}),
                 hit_sound + "AddScore(1,1) " + sparks);
        CHECK_EQ(o->hit_points, 0);
        CHECK_EQ(shot->type, 0);  // flagged and removed by the host
        CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), 1);
        // The flash shows on two draws.
        CHECK(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH);
        f = level.Run(1);
        CHECK(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH);
        f = level.Run(1);
        CHECK_EQ(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH, 0u);

        // From 0 a single point of damage is enough. Player 2 fires this shot, so the kill goes to
        // the one who made the last hit and not to player 1.
        level.Shoot(2, 1);
        f = level.Run(1);
        // The hit's 1 point and the kill's 999 add up to 1000, the same as for a kill mark.
        CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "SpawnParticles", "PlaySound"}),
                 hit_sound + "AddScore(2,1) " + sparks + " AddScore(2,999) CountKill(2,1)");
        // The frame ends there: no hit volume, no draw; the death follows.
        CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), 0);
        CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 0);
        // The hit only requests the death; the dying state is entered in the next frame, without a
        // second credit.
        CHECK(o->flags & FLAG_DESTROY);
        level.Run(1);
        CHECK_EQ(o->state, c.dying_state);
        CHECK_EQ(level.host.Score(2), 1000);
        CHECK_EQ(level.host.Kills(2), 1);
        CHECK(level.Clean());
    }
}

TEST(creature_without_a_hit_volume_dies_next_frame_unscored) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        LevelObject* o = Placed(level, c);
        // Set after the first frame, so the creature is already set up when its volume is refused.
        level.host.SetHitVolumeFailAt(1);
        level.Run(1);
        CHECK(o->flags & FLAG_DESTROY);
        // Requests succeed again here, so the death in the next frame comes from the flag that was
        // left and not from a new refusal.
        level.host.SetHitVolumeFailAt(0);
        const u32 f = level.Run(1);
        CHECK_EQ(o->state, c.dying_state);
        CHECK(PlayedIn(level, f, c.die_sound));
        CHECK_EQ(Tokens(level.host, f, kScoring), "");
        CHECK(level.Clean());
    }
}

TEST(creature_bumped_by_players_hurts_each_of_them) {
    for (const Creature& c : kCreatures) {
        Level level("LEVEL28");
        LevelObject* o = Placed(level, c);
        // 0x05 has bits 0 and 2 set, so players 0 and 2 are touching the creature. Each is hurt
        // and then knocked before the next one's turn.
        o->player_bits = 0x05;
        const u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer"}),
                 "HitPlayer(0,-65536) KnockPlayer(0,2,-8192) HitPlayer(2,-65536) KnockPlayer(2,2,-8192)");
        // The bits are used up by the frame, so one bump does not hurt again in the next.
        CHECK_EQ(o->player_bits, 0);
        CHECK(level.Clean());
    }
}
