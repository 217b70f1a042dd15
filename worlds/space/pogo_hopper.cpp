// The pogo hopper.
#include "worlds/space/pogo_hopper.h"

#include "worlds/space/space_creature.h"

namespace {

// Runs a creature that travels the route network in jumps, one state step a call. Waiting runs the
// timer down, then Decide starts a jump or a turn on the spot; a jump ends in a landing, or in a
// fall back when something is in the way, and both lead back to waiting. Dying and captured ones
// leave this cycle and skip the shared steps for bumps, hits and drawing. Models, sounds and the
// mode are shared by all hoppers, so a set must be loaded before the first one starts, and a
// second load replaces the first.
i32 HopperMode = 0;  // 0: pogo set, 1: hopper set (every decision a jump)
i32 PogoHopperModels[2] = {0, 0};
i32 PogoHopperLandSounds[4] = {0, 0, 0, 0};
i32 PogoHopperDeathSounds[2] = {0, 0};  // the second is loaded, never played
u32 PogoHopperLandSoundCounter = 0;

enum {
    HOP_WAITING = 0,
    HOP_JUMPING = 1,
    HOP_TURNING = 2,
    HOP_FALLING_BACK = 3,
    HOP_DYING = 5,
    HOP_CAPTURED = 6,
};

// Laid over the object's type data, which starts at offset 116; the 28 unused bytes put
// blink_count at 144.
struct HopperData {
    u8 unused_116[28];
    i32 blink_count;  // 144: frames until the blink toggles
    i32 blink;        // 148: 0 eyes open, 1 blinking; index into PogoHopperModels
    u32 heading;      // 152: heading turned to while in the air
    i32 flash;        // 156: frames of hit flash left
};
TYPE_DATA_AT(HopperData, blink_count, 144);
TYPE_DATA_AT(HopperData, blink, 148);
TYPE_DATA_AT(HopperData, heading, 152);
TYPE_DATA_AT(HopperData, flash, 156);
TYPE_DATA_SIZE(HopperData);

const i32 kGravity = 300000;            // 16.16 a frame per frame in the air
const i32 kStretchKick = -6144;         // squash speed at take-off
const i32 kSquashKick = 6144;           // squash speed on landing
const i32 kLandSoundRange = 0x2000000;  // 512.0
const u32 kSpinLeft = 0x0E38E380u;      // +20 degrees a frame
const u32 kSpinRight = 0xF1C71C80u;     // -20 degrees a frame

void LoadSet(i32 mode, const char* const models[2], const char* const land[4], const char* const death[2]) {
    HopperMode = mode;
    for (i32 k = 0; k < 2; ++k) PogoHopperModels[k] = LoadModel(models[k], 0, 0, 0);
    for (i32 k = 0; k < 4; ++k) PogoHopperLandSounds[k] = LoadSound(land[k], 0);
    for (i32 k = 0; k < 2; ++k) PogoHopperDeathSounds[k] = LoadSound(death[k], 0);
}

// One of the four landing sounds when a player is within 512 units.
void PlayLandingSound(LevelObject* o) {
    // Returns at the first player in range, so a landing sounds once however many are near. The
    // counter is shared, so the four sounds rotate across all hoppers.
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if (distance < kLandSoundRange) {
            PlaySoundAt(o, PogoHopperLandSounds[NextRoundRobin(&PogoHopperLandSoundCounter) & 3]);
            return;
        }
    }
}

void StartDeath(LevelObject* o) {
    StartTumbling(o);
    o->targetable = 0;
    o->state = HOP_DYING;
    PlaySoundAt(o, PogoHopperDeathSounds[0]);
}

// Tumbling away; bursts and is freed below height 0.
i32 StepDying(LevelObject* o) {
    if (StepTumbling(o)) {
        for (i32 k = 0; k < 12; ++k) {
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 3, 0x10000);
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 3, 0x10000);
        }
        PlaySoundAt(o, PogoHopperDeathSounds[0]);
        // Freed last, because the particles and the sound still need the object.
        FreeObject(o);
        return 0;
    }
    const DrawParams draw = {nullptr, false, false, 1};
    StepDrawing(o, PogoHopperModels[0], draw);
    return 0;
}

void Land(LevelObject* o, i32 ground, i32 wait) {
    PlayLandingSound(o);
    o->pos_y = ground;
    o->state = HOP_WAITING;
    // The wait is a random part plus a fixed one: 4 after a normal landing, 15 after a fall back.
    o->timer = (Random() >> 4) + wait;
    o->param_b = kSquashKick;
}

void Decide(LevelObject* o, HopperData* d) {
    // The pogo set jumps three times in four and turns otherwise; the hopper set does not even
    // draw the random number.
    if (HopperMode != 0 || (Random() & 3) != 0) {
        // A new edge is chosen only at a route point. Partway along an edge the old heading stays.
        if (o->edge_pos == 0) d->heading = TakeSpaceRouteStep(o, 0, 0)->heading;
        o->state = HOP_JUMPING;
        const i32 rest = Sub32(o->edge_len, o->edge_pos);
        const i32 eighth = o->edge_len / 8;
        // A jump aims at an eighth of the edge or what is left of it, whichever is shorter. With
        // 800 units, an eighth is 100, which gives about 16.7 units a frame.
        const u32 length = (u32)(rest < eighth ? rest : eighth);
        o->vel_z = (i32)(length / 6);
        // With nothing left, as after turning about at the very start of an edge, the speed would
        // be 0; one unit a frame keeps it moving so that the landing can pass the point.
        if (o->vel_z == 0) o->vel_z = FIX_ONE;
        // On level ground the height changes by 3, 2, 1, 0, -1, -2 and -3 times kGravity, so it
        // lands on the seventh frame, after a peak of 6 * kGravity, about 27 units.
        o->vel_y = 3 * kGravity;
        o->param_b = kStretchKick;
    } else {
        o->state = HOP_TURNING;
        o->target_yaw = o->yaw;
        // While turning, vel_y holds the spin a frame, not a vertical speed; the next jump sets it
        // anew. The route heading is left alone, so that jump swings the yaw back to it.
        o->vel_y = (i32)((Random() & 1) ? kSpinLeft : kSpinRight);
        o->timer = (Random() >> 4) + 15;
    }
}

// Rising and falling under gravity, turning to the heading of the jump.
void StepAir(LevelObject* o, HopperData* d) {
    o->yaw = TurnAngle(o->yaw, d->heading, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);
}

void StepJump(LevelObject* o, HopperData* d, const SavedRoute* saved, i32* ground) {
    o->edge_pos = Add32(o->edge_pos, o->vel_z);
    const i32 g = *ground = FollowEdgeGround(o, false);
    StepAir(o, d);
    // Both boxes stand at ground height, not at the hopper's, so something beneath it also blocks
    // the jump. The player box is three times as tall.
    const bool player =
        FindPlayerInBox(o->pos_x, g, o->pos_z, o->extent_x, 3 * o->extent_y, o->extent_z, o->yaw) != -1;
    if (player || FindObjectInBox(o->pos_x, g, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o)) {
        // Takes back this frame's gravity and route advance but keeps the height gained, so the
        // fall back carries on the same arc over the previous spot.
        o->vel_y = Add32(o->vel_y, kGravity);
        RestoreRoute(o, saved);
        o->state = HOP_FALLING_BACK;
    } else if (o->pos_y <= g) {
        Land(o, g, 4);
        // Within one unit of the end counts as arrived, since the division by 6 rounds down and
        // can leave the jump a little short.
        if (o->edge_pos >= Sub32(o->edge_len, FIX_ONE)) {
            o->point_from = o->point_to;
            o->edge_pos = 0;
        }
    }
}

// Does not advance edge_pos: the hopper comes down where it was blocked.
void StepFallBack(LevelObject* o, HopperData* d, i32* ground) {
    const i32 g = *ground = FollowEdgeGround(o, false);
    StepAir(o, d);
    if (o->pos_y > g) return;
    Land(o, g, 15);
    if (o->edge_pos >= o->edge_len) {
        o->point_from = o->point_to;
        o->edge_pos = 0;
    } else {
        // Turns about on its edge.
        d->heading += ANGLE_HALF;
        // The same spot measured from the other end: 30 along an edge of 100 becomes 70, with the
        // two points swapped to match.
        o->edge_pos = Sub32(o->edge_len, o->edge_pos);
        const i16 t = o->point_to;
        o->point_to = o->point_from;
        o->point_from = t;
    }
}

}  // namespace

void LoadPogoAssets() {
    static const char* const models[2] = {"pink201.3d0", "pink202.3d0"};
    static const char* const land[4] = {"AUDIO\\SPACE\\POGO1.WAV", "AUDIO\\SPACE\\POGO2.WAV",
                                        "AUDIO\\SPACE\\POGO3.WAV", "AUDIO\\SPACE\\POGO4.WAV"};
    static const char* const death[2] = {"AUDIO\\SPACE\\POGOB1.WAV", "AUDIO\\SPACE\\POGOB2.WAV"};
    LoadSet(0, models, land, death);
}

void LoadHopperAssets() {
    static const char* const models[2] = {"hopper.3d0", "hopper2.3d0"};
    static const char* const land[4] = {"AUDIO\\SPACE\\HOPPER1.WAV", "AUDIO\\SPACE\\HOPPER2.WAV",
                                        "AUDIO\\SPACE\\HOPPER3.WAV", "AUDIO\\SPACE\\HOPPER4.WAV"};
    static const char* const death[2] = {"AUDIO\\SPACE\\HOPPERB1.WAV", "AUDIO\\SPACE\\HOPPERB2.WAV"};
    LoadSet(1, models, land, death);
}

// Gives 0 until a set is loaded. The level tables keep its address and not its result.
i32 PogoHopperFirstModel() { return PogoHopperModels[0]; }

i32 PogoHopperBehaviour(LevelObject* o) {
    HopperData* d = TypeData<HopperData>(o);
    SavedRoute saved;
    // Taken before the state step moves anything, so that StepJump can undo this frame's advance.
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, PogoHopperModels[0], 50)) {
        o->param_a = 0;
        o->param_b = 0;
        o->timer = (Random() >> 2) + 30;
        o->state = HOP_WAITING;
        d->heading = o->yaw;
        d->flash = 0;
        d->blink_count = 1;
    }
    const bool out_of_play = o->state == HOP_DYING || o->state == HOP_CAPTURED;
    // Comes before the switch, so a death that starts here is stepped in the same frame.
    if (TakeSpaceDestroyRequest(o, out_of_play)) StartDeath(o);
    StepSpaceCapture(o, 5000, HOP_CAPTURED, HOP_DYING);

    // The ground height asked this frame; 0 in a state that asks none.
    i32 ground = 0;
    switch (o->state) {
    case HOP_WAITING:
        ground = FollowEdgeGround(o, true);
        o->timer -= 1;
        if (o->timer <= 0) Decide(o, d);
        break;
    case HOP_JUMPING: StepJump(o, d, &saved, &ground); break;
    case HOP_TURNING:
        ground = FollowEdgeGround(o, true);
        o->target_yaw += (u32)o->vel_y;
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
        o->timer -= 1;
        if (o->timer <= 0) {
            o->state = HOP_WAITING;
            o->timer = (Random() >> 4) + 15;
        }
        break;
    case HOP_FALLING_BACK: StepFallBack(o, d, &ground); break;
    case HOP_DYING: return StepDying(o);
    case HOP_CAPTURED: StepCapturedModel(o, PogoHopperModels[0]); return 0;
    default: break;
    }

    StepBumpedByPlayers(o, kSpaceBumpAmount);
    if (o->hit_points >= 0) {
        const SpaceHit hit = {&d->flash, 3, 0, nullptr};
        if (StepSpaceBeingHit(o, hit)) return 0;
    }
    StepSquashSpring(o);
    StepPitch(o);
    // The hit volume stays at ground height while the hopper is in the air.
    StepHitVolumeAt(o, o->pos_x, ground, o->pos_z);
    StepBlink(&d->blink_count, &d->blink);
    StepWobble(o);

    const DrawParams draw = {&d->flash, false, false, 2};
    DrawItem* item = StepDrawing(o, PogoHopperModels[d->blink & 1], draw);
    if (item) {
        // param_a is the squash: at 0x2000, s2 is 0x4000, so width and depth grow to 1.25 and
        // height shrinks to 0.75. A negative value stretches it upwards instead.
        const i32 s2 = 2 * o->param_a;
        item->scale_x = 0x10000 + s2 + o->wobble;
        item->scale_y = 0x10000 - s2 + o->wobble;
        item->scale_z = 0x10000 + s2 - o->wobble;
    }
    return 0;
}
