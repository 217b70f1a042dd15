// The rocket.
#include "worlds/space/rocket.h"

#include "worlds/space/space_creature.h"

namespace {

i32 RocketModel = 0;
i32 RocketFlameModels[4] = {0};  // rckfire1, 2, 3, 2 again
i32 RocketSounds[2] = {0};
i32 RocketCrashSound = 0;
// Shared by all rockets, so ignitions continue a single count; the & 1 where it is used keeps the
// index inside RocketSounds.
u32 RocketSoundCounter = 0;

enum {
    ROCKET_WAITING = 0,
    ROCKET_IGNITION = 1,
    ROCKET_LIFT_OFF = 2,
    ROCKET_PITCHING_OVER = 3,
    ROCKET_CRUISING = 4,
    ROCKET_DIVING = 5,
    ROCKET_EXPLODING = 6,
};

// pos_y stays at the base after Start; the vertical movement of the flight is kept in height,
// which is added for drawing and for the contact test of the dive. vel_y is a rising speed up to
// the cruise and a falling speed in the dive.
struct RocketData {
    u32 flame_count;  // 116: flame animation counter
    i32 height;       // 120: height above the base position, 16.16
    i32 thrust;       // 124: acceleration factor (1)
    i32 nose;         // 128: x offset of the contact point from pos_x, 16.16
};
TYPE_DATA_AT(RocketData, flame_count, 116);
TYPE_DATA_AT(RocketData, height, 120);
TYPE_DATA_AT(RocketData, thrust, 124);
TYPE_DATA_AT(RocketData, nose, 128);
TYPE_DATA_SIZE(RocketData);

const i32 kTopSpeed = 0x100000;        // 16.0 up or down
const i32 kCruiseSpeed = 0x60000;      // 6.0 along x
const i32 kSpeedStep = 8192;           // added each frame below those speeds
const i32 kLiftOffHeight = 0x1000000;  // 256.0
// Also how far StepDive puts the contact point below the drawn position, so that point comes down
// to pos_y just as the dive ends.
const i32 kDiveEnd = 0x800000;         // 128.0
const u32 kLevelFlight = 0xC0000000u;  // pitch of the level flight
const u32 kDivePitch = 0x9FFFFF60u;    // pitch of the dive
const i32 kPlayerHurt = -0x140000;     // -20.0

// Toward +x when the rocket faces exactly 90 degrees, otherwise toward -x.
bool FliesTowardPlusX(const LevelObject* o) { return o->yaw == ANGLE_QUARTER; }

// vel_x carries no direction; the yaw supplies it. From rest, steps of 0.125 reach 6.0 after 48
// frames, and testing before adding stops the speed exactly there.
void StepAlongX(LevelObject* o) {
    if (o->vel_x < kCruiseSpeed) o->vel_x += kSpeedStep;
    o->pos_x = FliesTowardPlusX(o) ? Add32(o->pos_x, o->vel_x) : Sub32(o->pos_x, o->vel_x);
}

void Start(LevelObject* o, RocketData* d) {
    o->targetable = 0;
    FitBoxToModel(o, RocketModel);
    // The box is turned for the flight.
    o->extent_x = o->extent_y;
    // extent_x has already taken the old extent_y; in the other order both would end up as
    // extent_z.
    o->extent_y = o->extent_z;
    TriggerPositionBlock at;
    ZeroBytes(&at, sizeof(at));
    GetTriggerPosition(o->point_to, &at);
    o->pos_x = at.x;
    o->pos_y = Add32(at.y, 0xA0000);
    o->pos_z = at.z;
    const i32 half = WholeToFixed(o->extent_x / 2);
    d->nose = FliesTowardPlusX(o) ? half : Sub32(0, half);
}

void StepDive(LevelObject* o, RocketData* d) {
    StepAlongX(o);
    o->pitch = (i32)TurnAngle((u32)o->pitch, kDivePitch, 4);
    if (o->vel_y < kTopSpeed) o->vel_y += kSpeedStep;
    d->height = Sub32(d->height, o->vel_y);
    // The clamp puts the last contact test exactly at pos_y. That test still runs in this frame,
    // and the explosion follows in the next.
    if (d->height <= kDiveEnd) {
        d->height = kDiveEnd;
        o->state = ROCKET_EXPLODING;
    }
    const i32 x = Add32(o->pos_x, d->nose);
    const i32 y = Sub32(Add32(o->pos_y, d->height), kDiveEnd);
    const i32 p = FindPlayerInBox(x, y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw);
    if (p != -1) {
        SetPlayerCondition(p, 4);
        HitPlayer(p, kPlayerHurt);
        o->state = ROCKET_EXPLODING;
    }
    // A request on itself that nothing acts on: the rocket dives on.
    if (FindObjectInBox(x, y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o)) SetFlag(o, FLAG_DESTROY);
}

// At its base height, the nose's side.
void Explode(LevelObject* o, const RocketData* d) {
    const i32 x = Add32(o->pos_x, d->nose);
    for (i32 k = 0; k < 8; ++k) {
        SpawnParticles(x, o->pos_y, o->pos_z, 3, 1, 0x20000);
        SpawnParticles(x, o->pos_y, o->pos_z, 4, 1, 0x20000);
        SpawnParticles(x, o->pos_y, o->pos_z, 4, 2, 0x20000);
    }
    ThrowBonusBurst(x, o->pos_y, o->pos_z);
    PlaySoundAt(o, RocketCrashSound);
    // Freed last, since the effects and the sound still read o; the caller must return without
    // drawing it.
    FreeObject(o);
}

DrawItem* DrawRocketPart(const LevelObject* o, const RocketData* d, i32 model) {
    DrawItem* item = DrawModelAt(model, o->pos_x, Add32(o->pos_y, d->height), o->pos_z);
    if (!item) return 0;
    item->pitch = -o->pitch;
    item->yaw = (i32)o->yaw;
    item->render_mode = 1;
    return item;
}

}  // namespace

void LoadRocketAssets() {
    RocketModel = LoadModel("rockt.3d0", 0, 0, 0);
    RocketFlameModels[0] = LoadModel("rckfire1.3d0", 0, 0, 0);
    RocketFlameModels[1] = LoadModel("rckfire2.3d0", 0, 0, 0);
    RocketFlameModels[2] = LoadModel("rckfire3.3d0", 0, 0, 0);
    RocketFlameModels[3] = RocketFlameModels[1];
    RocketSounds[0] = LoadSound("AUDIO\\SPACE\\ROCKET1.WAV", 0);
    RocketSounds[1] = LoadSound("AUDIO\\SPACE\\ROCKET2.WAV", 0);
    RocketCrashSound = LoadSound("AUDIO\\SPACE\\RCKTCRSH.WAV", 0);
}

// A state set in one frame is acted on in the next, while the drawing after the switch already
// shows the new position.
i32 RocketBehaviour(LevelObject* o) {
    RocketData* d = TypeData<RocketData>(o);
    if (TakeInitFlag(o)) Start(o, d);

    switch (o->state) {
    case ROCKET_WAITING: {
        TriggerBlock fired;
        ZeroBytes(&fired, sizeof(fired));
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) {
            o->state = ROCKET_IGNITION;
            o->timer = 1;
            PlaySoundAt(o, RocketSounds[NextRoundRobin(&RocketSoundCounter) & 1]);
        }
        break;
    }
    case ROCKET_IGNITION: {
        // The value before the decrement is tested: from a timer of 1 the first frame leaves 0 and
        // the second lifts off.
        const i32 t = o->timer;
        o->timer = Sub32(t, 1);
        if (t == 0) {
            o->state = ROCKET_LIFT_OFF;
            o->vel_y = 0;
            d->thrust = 1;
            d->height = 0;
        }
        break;
    }
    case ROCKET_LIFT_OFF:
        // With thrust 1 the speed grows by 0.125 a frame. After 64 frames it is 8.0 and the height
        // is 260.0, the first above 256.0, so the climb ends well below kTopSpeed.
        if (o->vel_y < kTopSpeed) o->vel_y = Add32(o->vel_y, (i32)((u32)d->thrust << 13));
        d->height = Add32(d->height, o->vel_y);
        if (d->height > kLiftOffHeight) o->state = ROCKET_PITCHING_OVER;
        break;
    case ROCKET_PITCHING_OVER:
        // It still rises while it pitches over.
        if (o->vel_y > 0) {
            // Braking takes 0.25 a frame, so a climb at 8.0 would end after 32 frames. If the
            // pitch is level sooner, the rest of the climb is dropped, as cruising leaves height
            // alone.
            o->vel_y = Sub32(o->vel_y, (i32)((u32)d->thrust << 14));
            d->height = Add32(d->height, o->vel_y);
        }
        StepAlongX(o);
        o->pitch = (i32)TurnAngle((u32)o->pitch, kLevelFlight, 5);
        if ((u32)o->pitch == kLevelFlight) {
            o->state = ROCKET_CRUISING;
            o->timer = (Random() & 255) + 64;
        }
        break;
    case ROCKET_CRUISING:
        StepAlongX(o);
        o->timer = Sub32(o->timer, 1);
        if (o->timer == 0) {
            o->state = ROCKET_DIVING;
            // Drops any climbing speed left from pitching over; the dive counts vel_y downward and
            // must start from zero.
            o->vel_y = 0;
            d->thrust = 1;
        }
        break;
    case ROCKET_DIVING: StepDive(o, d); break;
    case ROCKET_EXPLODING: Explode(o, d); return 0;
    default: break;
    }

    if (!DrawRocketPart(o, d, RocketModel)) return 0;
    if (o->state != ROCKET_WAITING) {
        // Each flame model shows for 4 frames, so the cycle repeats every 16.
        if (!DrawRocketPart(o, d, RocketFlameModels[(d->flame_count >> 2) & 3])) return 0;
        d->flame_count += 1;
    }
    return 0;
}
