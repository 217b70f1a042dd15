// The grandfather clock: stands, waddles along route edges swivelling and
// ticking, and hops at players; landing it chimes. Shot dead it falls over,
// straightens, topples and bursts.
#include "worlds/spooky/grandfather_clock.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Moves one enemy along the route network as a state machine, one step a frame, and draws it. From
// standing, a close player starts a hop; otherwise a pause runs out into another pause, or into
// turning and then waddling along the edge. A blocked hop drops straight down before the clock
// stands again. GrandfatherClockBehaviour saves the route before anything moves so that a step can
// undo it, settles kill and capture marks before the state runs, and tests for shots afterwards.
// Death goes through falling over to toppling, which frees the object.
i32 ClockModel = 0;
i32 ClockTickSounds[4] = {0};
i32 ClockTockSounds[4] = {0};
i32 ClockChimeSounds[2] = {0};
i32 ClockExplodeSound = 0;
// Round robins shared by every clock of the level; bit 0 picks the sound.
u32 ClockTickCounter = 0;
u32 ClockTockCounter = 0;
u32 ClockChimeCounter = 0;

enum {
    CLOCK_STANDING = 0,
    CLOCK_WADDLING = 1,
    CLOCK_HOPPING = 2,
    CLOCK_TURNING = 3,
    CLOCK_FALLING_BACK = 4,
    CLOCK_FALLING_OVER = 5,
    CLOCK_TOPPLING = 6,
    CLOCK_CAPTURED = 7,
};

// Four bytes a field, starting at 116. Inserting or reordering fields moves the ones behind them
// off the offsets stated below.
struct ClockData {
    i32 lean_target;  // 116: angle the roll turns toward
    i32 bounce;       // 120: 16.16 height above the route
    i32 flash;        // 124: frames of hit flash left
};
TYPE_DATA_AT(ClockData, lean_target, 116);
TYPE_DATA_AT(ClockData, bounce, 120);
TYPE_DATA_AT(ClockData, flash, 124);
TYPE_DATA_SIZE(ClockData);

const i32 kGravity = 300000;     // 0x493E0 a frame
// On level ground the take-off speed is 0x249F000 / 16 = 2400000. With gravity taking 300000 a
// frame, the clock peaks about 165 units up after 8 or 9 frames, is level again after 17 and lands
// on the 18th.
const i32 kHopLift = 0x249F000;  // rise of a hop over its 16 frames
const i32 kHopFrames = 16;
const i32 kLandSquash = 6144;  // param_b on landing
const i32 kHopSquash = -6144;  // param_b at take-off
const i32 kNearPlayer = 512 << 16;
const i32 kToppleStep = 0x3CAE75;  // a third of a degree more each frame

// Falling over or toppling: the clock is on its way out.
bool Dying(const LevelObject* o) { return o->state == CLOCK_FALLING_OVER || o->state == CLOCK_TOPPLING; }

i32 Abs(i32 v) { return v < 0 ? Neg32(v) : v; }

// At the far node both end points become the same, so no edge is chosen any more; StepStanding
// picks one before the clock sets off again.
void RestartAtEdgeEnd(LevelObject* o) {
    if (o->edge_pos >= o->edge_len) {
        o->edge_pos = 0;
        o->point_from = o->point_to;
    }
}

// Restores the frame's starting route state and walks the edge the other way
// (the facing is kept).
void BackOff(LevelObject* o, const SavedRoute* saved) {
    // Restoring comes first, since the mirrored position is worked out from the frame's starting
    // values. 30 along an edge of 100 becomes 70 from the other end, which is the same spot.
    RestoreRoute(o, saved);
    o->edge_pos = o->edge_len - o->edge_pos;
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
}

void PickStep(LevelObject* o, i32 choice, i32 mask) {
    const RouteStep* s = PickRouteStep(o->point_from, choice, 0x7FFFFFFF, mask, 0, o->yaw);
    TakeRouteStep(o, s);
}

void StartHop(LevelObject* o, i32 ground) {
    o->state = CLOCK_HOPPING;
    // Spreads what is left of the edge over the hop, so a hop begun mid-edge is shorter but lasts
    // as long. The division can leave up to 15 raw units uncovered after 16 frames; the landing in
    // StepHopping puts the clock on the node regardless.
    o->vel_z = (o->edge_len - o->edge_pos) / kHopFrames;
    o->timer = kHopFrames;
    // Height the clock already has above the ground, such as leftover bounce, is taken out of the
    // rise.
    o->vel_y = Add32(Sub32(ground, o->pos_y), kHopLift) / kHopFrames;
    o->param_b = kHopSquash;
}

void Chime(const LevelObject* o) { PlaySoundAt(o, ClockChimeSounds[NextRoundRobin(&ClockChimeCounter) & 1]); }

void Land(LevelObject* o, i32 ground) {
    o->pos_y = ground;
    o->state = CLOCK_STANDING;
    o->timer = (Random() >> 4) + 15;
    o->param_b = kLandSquash;
}

void StepStanding(LevelObject* o, ClockData* d) {
    RestartAtEdgeEnd(o);
    o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->lean_target, 2);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    d->bounce = (i32)TurnAngle((u32)d->bounce, 0, 2);
    const i32 ground = FollowEdgeGround(o, false);
    o->pos_y = Add32(ground, d->bounce);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // A new edge is picked only at a node. After a dropped hop the clock can stand mid-edge,
        // and then it hops along the rest of that edge.
        if (o->edge_pos == 0 || o->point_to == o->point_from) PickStep(o, p, 255);
        StartHop(o, ground);
        return;
    }
    // The pause ends when the timer goes below zero, so a value of 15 lasts 16 frames.
    o->timer -= 1;
    if (o->timer >= 0) return;
    const i32 q = RandomBits() & 3;
    u32 bearing = 0;
    i32 distance = 0;
    GetPlayerBearing(o->pos_x, o->pos_z, q, &bearing, &distance);
    const PlayerRecord* player = GetPlayer(q);
    // Condition 1 is what StepHopping puts on a player it lands on; a player already in it is not
    // hopped at from here.
    if (player && player->condition == 1) {
        o->timer += 1;  // draws again next frame
        return;
    }
    // Closer than 512 units the clock hops. Otherwise one random bit decides between a further
    // pause, with the timer at 15 to 46, and setting off along an edge.
    if (distance < kNearPlayer) {
        if (o->edge_pos == 0) PickStep(o, q, 255);
        StartHop(o, ground);
    } else if ((Random() & 1) == 0) {
        o->state = CLOCK_STANDING;
        o->vel_y = 0;
        o->timer = (Random() & 0x1F) + 15;
    } else {
        if (o->edge_pos == 0) {
            PickStep(o, 0, 0);
            o->edge_pos = 0;
        }
        o->state = CLOCK_TURNING;
    }
}

void StepTurningToEdge(LevelObject* o) {
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    // The waddle sets the yaw straight from target_yaw, so starting it before the two match would
    // make the clock jump round.
    if (o->yaw == o->target_yaw) {
        o->state = CLOCK_WADDLING;
        o->timer = 0;
        o->roll = 0;
    }
}

void StepWaddling(LevelObject* o, ClockData* d, const SavedRoute* saved) {
    o->timer += 1;
    // 32 frames make one full swing, as f << 27 runs once round the 32-bit circle. Tick and tock
    // lie 16 frames apart, half a swing.
    const u32 f = (u32)o->timer & 0x1F;
    if (f == 10) PlaySoundAt(o, ClockTickSounds[NextRoundRobin(&ClockTickCounter) & 1]);
    if (f == 26) PlaySoundAt(o, ClockTockSounds[NextRoundRobin(&ClockTockCounter) & 1]);

    i32 s = 0, c = 0;
    SinCos(f << 27, &s, &c);
    const i32 swivel = Shl32(s, 13);  // up to 45 degrees either way
    o->yaw = o->target_yaw + (u32)swivel;
    // One variable for both results: the host writes the cosine last, so the
    // clock walks forward at up to 5 units a frame.
    i32 v = 0;
    SinCos((u32)swivel, &v, &v);

    // The lean is greatest when the clock faces straight along the edge. At f = 0 the swivel is 0
    // and the lean 0x10000000, 22.5 degrees; at f = 8 the swivel is 45 degrees and the lean 0; at
    // f = 16 the cosine is negative and the lean is 22.5 degrees the other way.
    i32 lean = (0x20000000 - Abs(swivel)) >> 1;
    if (c < 0) lean = -lean;
    d->lean_target = -lean;
    o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->lean_target, 3);
    i32 s2 = 0, c2 = 0;
    SinCos((u32)lean, &s2, &c2);
    // The height follows the lean: the sine of 22.5 degrees is about 0.383, and 64 times that
    // gives a target of some 24.5 units. Abs makes a lean to either side lift the clock.
    d->bounce = (i32)TurnAngle((u32)d->bounce, (u32)Abs(Shl32(s2, 6)), 2);

    o->edge_pos = Add32(o->edge_pos, Mul32(5, v));
    RestartAtEdgeEnd(o);
    o->pos_y = Add32(FollowEdgeGround(o, false), d->bounce);

    const LevelObject* other = StepObjectContact(o);
    const i32 p = PlayerInBox(o);
    // Either contact undoes this frame's step and reverses the walk, but only a player is also
    // hurt and knocked.
    if (other || p != -1) BackOff(o, saved);
    if (p != -1) {
        HitPlayer(p, -0x50000);
        KnockPlayer(p, 2, -0x2000);
    }
    if (o->edge_pos == 0) {
        o->state = CLOCK_STANDING;
        o->vel_y = 0;
        d->lean_target = 0;
        o->timer = (Random() & 0x1F) + 15;
    }
}

// Stops the hop in mid-air and lets the clock drop back.
void FallBack(LevelObject* o) {
    o->vel_z = 0;
    o->state = CLOCK_FALLING_BACK;
    // StepHopping has already taken this frame's gravity off, so adding it back leaves the speed
    // as it was. A clock stopped while rising therefore still goes up a little before it drops.
    o->vel_y = Add32(o->vel_y, kGravity);
}

// Land's new pause also passes through here in the landing frame, so it starts one lower than the
// value drawn.
void CountDownHop(LevelObject* o) {
    if (o->timer != 0) o->timer -= 1;
}

void StepHopping(LevelObject* o, const SavedRoute* saved) {
    o->edge_pos = Add32(o->edge_pos, o->vel_z);
    RestartAtEdgeEnd(o);
    const i32 ground = FollowEdgeGround(o, false);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);

    i32 p = -1;
    // Only one of these outcomes applies in a frame: the ground is looked at only when neither an
    // object nor a player is touched. If SetPlayerCondition returns 0, the clock simply flies on.
    if (StepObjectContact(o)) {
        BackOff(o, saved);
        FallBack(o);
    } else if ((p = PlayerInBox(o)) >= 0) {
        const PlayerRecord* player = GetPlayer(p);
        if (player && player->bounce > 0) {
            BackOff(o, saved);
            FallBack(o);
        } else if (SetPlayerCondition(p, 1) != 0) {
            HitPlayer(p, -0x140000);  // lands on the player
            FallBack(o);
        }
    } else if (o->pos_y < ground) {
        Land(o, ground);
        o->vel_y = 0;
        // Landing counts as reaching the far node, even when rising ground met the clock early.
        o->point_from = o->point_to;
        o->edge_pos = 0;
        Chime(o);
    }
    CountDownHop(o);
}

// Unlike a finished hop, this leaves the edge and the position on it alone, so the clock may end
// up standing mid-edge.
void StepFallingBack(LevelObject* o) {
    const i32 ground = FollowEdgeGround(o, false);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);
    if (o->pos_y < ground) {
        Land(o, ground);
        Chime(o);
    }
    CountDownHop(o);
}

void StepFallingOver(LevelObject* o, ClockData* d) {
    o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->lean_target, 2);
    o->pitch = (i32)TurnAngle((u32)o->pitch, (u32)o->target_pitch, 2);
    const i32 ground = FollowEdgeGround(o, false);
    // A clock killed in mid-hop first falls with the speed it had. Toppling waits until it is down
    // and both angles have reached their targets.
    if (o->pos_y > ground) {
        o->pos_y = Add32(o->pos_y, o->vel_y);
        o->vel_y = Sub32(o->vel_y, kGravity);
    } else if (o->pitch == o->target_pitch && o->roll == d->lean_target) {
        o->state = CLOCK_TOPPLING;
        o->timer = 0;
    }
}

// True when the clock burst and is gone.
bool StepToppling(LevelObject* o) {
    // The timer serves as the tilt speed here. After n frames the tilt is n(n-1)/2 thirds of a
    // degree: 253 thirds at frame 23, then 276 at frame 24, which passes the 270 of a quarter turn
    // and bursts the clock.
    o->pitch = Add32(o->pitch, o->timer);
    o->timer = Add32(o->timer, kToppleStep);
    if (o->pitch < 0x40000000) return false;
    i32 s = 0, c = 0;
    SinCos(o->yaw, &s, &c);
    static const i32 kLooks[4] = {4, 3, 2, 2};
    for (i32 k = 0; k < 16; ++k) {
        const i32 x = Add32(o->pos_x, Mul32(Random(), s));
        const i32 z = Add32(o->pos_z, Mul32(Random(), c));
        SpawnParticles(x, o->pos_y, z, 3, kLooks[k & 3], 0x222E0);
    }
    PlaySoundAt(o, ClockExplodeSound);
    // Freed last, because the particles and the sound need its position. The caller must return at
    // once without drawing it.
    FreeObject(o);
    return true;
}

i32 HitLook() {
    static const i32 kLooks[4] = {2, 4, 3, 2};
    return kLooks[Random() & 3];
}

void Draw(LevelObject* o, ClockData* d) {
    StepWobble(o);
    DrawItem* item = NewDrawItem(0);
    if (!item) return;
    item->model = ClockModel;
    // Counted only when a draw item was obtained, so a frame that could not be drawn does not use
    // up the flash.
    if (d->flash != 0) {
        d->flash -= 1;
        item->draw_flags = DRAW_FLASH;
    }
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->pitch = -o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = -o->roll;
    // A positive param_a widens and lowers the clock: 4096 gives a squash of 8192, so 1.125 across
    // and 0.875 high before the wobble.
    const i32 squash = 2 * o->param_a;
    item->scale_x = 0x10000 + squash + o->wobble;
    item->scale_y = 0x10000 - squash + o->wobble;
    item->scale_z = 0x10000 + squash - o->wobble;
    item->render_mode = 1;
}

}  // namespace

void LoadGrandfatherClockAssets() {
    ClockModel = LoadModel("gfcltw.3d0", 0, 0, 0);
    static const char* const kTicks[4] = {
        "AUDIO\\SPOOKY\\L10L11\\GFTICK0.WAV", "AUDIO\\SPOOKY\\L10L11\\GFTICK1.WAV",
        "AUDIO\\SPOOKY\\L10L11\\GFTICK2.WAV", "AUDIO\\SPOOKY\\L10L11\\GFTICK3.WAV"};
    static const char* const kTocks[4] = {
        "AUDIO\\SPOOKY\\L10L11\\GFTOCK0.WAV", "AUDIO\\SPOOKY\\L10L11\\GFTOCK1.WAV",
        "AUDIO\\SPOOKY\\L10L11\\GFTOCK2.WAV", "AUDIO\\SPOOKY\\L10L11\\GFTOCK3.WAV"};
    for (i32 k = 0; k < 4; ++k) ClockTickSounds[k] = LoadSound(kTicks[k], 0);
    for (i32 k = 0; k < 4; ++k) ClockTockSounds[k] = LoadSound(kTocks[k], 0);
    ClockChimeSounds[0] = LoadSound("AUDIO\\SPOOKY\\L10L11\\GFCHIME0.WAV", 0);
    ClockChimeSounds[1] = LoadSound("AUDIO\\SPOOKY\\L10L11\\GFCHIME1.WAV", 0);
    ClockExplodeSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\GFEXPLO.WAV", 0);
}

// Gives 0 until the loader has run, so registration has to come after loading.
i32 GrandfatherClockModel() { return ClockModel; }

i32 GrandfatherClockBehaviour(LevelObject* o) {
    ClockData* d = TypeData<ClockData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        o->extent_x = 50;
        o->extent_y = 250;
        o->extent_z = 50;
        o->targetable = 1;
        o->param_a = 0;
        o->param_b = 0;
        o->hit_points = 7;
        o->timer = (Random() >> 2) + 30;
        o->target_yaw = 0;
        d->lean_target = 0;
        o->state = CLOCK_STANDING;
        d->flash = 0;
    }

    // A clock that is falling, toppling or captured takes no further kill
    // mark, destroy request or capture mark.
    const bool out_of_play = Dying(o) || o->state == CLOCK_CAPTURED;
    StepKillEventInPlay(o, out_of_play, 2500);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // The kill only sets the state and the zero targets; StepFallingOver turns the clock to
        // them over the next frames. Clearing targetable also skips StepHitVolume below.
        if (!out_of_play) {
            o->state = CLOCK_FALLING_OVER;
            o->param_a = 0;
            d->lean_target = 0;
            o->target_pitch = 0;
            o->targetable = 0;
        }
    }
    // Asked afresh instead of through out_of_play, because the lines above may have just killed
    // the clock. Death then wins over a capture mark in the same frame.
    if (Dying(o))
        ClearFlag(o, FLAG_CAPTURED);
    else
        StepCapture(o, 1000, CLOCK_CAPTURED);

    switch (o->state) {
    case CLOCK_STANDING: StepStanding(o, d); break;
    case CLOCK_TURNING: StepTurningToEdge(o); break;
    case CLOCK_WADDLING: StepWaddling(o, d, &saved); break;
    case CLOCK_HOPPING: StepHopping(o, &saved); break;
    case CLOCK_FALLING_BACK: StepFallingBack(o); break;
    case CLOCK_FALLING_OVER: StepFallingOver(o, d); break;
    case CLOCK_TOPPLING:
        if (StepToppling(o)) return 0;
        break;
    // A captured clock leaves here and gets no shot test, no bumps and no Draw.
    case CLOCK_CAPTURED: StepCapturedModel(o, ClockModel); return 0;
    default: break;
    }

    if (!Dying(o)) {
        const StruckParams struck = {&d->flash, 2490, &HitLook};
        if (StepStruckForTen(o, struck) == HIT_DESTROYED) return 0;
    }
    StepSquashSpring(o);
    StepBumpedByPlayers(o, -0x10000);
    if (o->targetable != 0) StepHitVolume(o);
    Draw(o, d);
    return 0;
}
