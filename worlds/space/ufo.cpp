// The UFO.
#include "worlds/space/ufo.h"

#include "worlds/space/bug_eye.h"

namespace {

i32 UfoModel = 0;
i32 UfoSounds[8] = {0};  // UFO1, UFO2, UFO3, UFO3, UFO2, UFO3, UFO2, UFO3
u32 UfoSoundCounter = 0;

struct UfoData {
    i32 gait;          // 116: 0..3; speed (gait + 1) * 3 units a frame
    i32 sound_wait;    // 120: frames before the next proximity sound may play
    i32 hover_count;   // 124: frames hovered at the current stop; 0 when it did not stop
    u16 branch;        // 128: branch choice for PickRouteStep
    i16 branch_count;  // 130: decisions left before a new branch
    u32 spin;          // 132: the angle drawn as its yaw
    i16 bob;           // 136: bob oscillator offset
    i16 bob_speed;     // 138: bob oscillator speed
    i32 flash;         // 140: frames of hit flash left
};
TYPE_DATA_AT(UfoData, gait, 116);
TYPE_DATA_AT(UfoData, sound_wait, 120);
TYPE_DATA_AT(UfoData, hover_count, 124);
TYPE_DATA_AT(UfoData, branch, 128);
TYPE_DATA_AT(UfoData, branch_count, 130);
TYPE_DATA_AT(UfoData, spin, 132);
TYPE_DATA_AT(UfoData, bob, 136);
TYPE_DATA_AT(UfoData, bob_speed, 138);
TYPE_DATA_AT(UfoData, flash, 140);
TYPE_DATA_SIZE(UfoData);

const i32 kFlightHeight = 0x960000;  // 150.0 above the route
const i32 kSoundRange = 0x200000;    // 32.0
const i32 kSoundWait = 30;
const i32 kPlayerHurt = -0x40000;   // -4.0
const u32 kSpinStep = 0x0AAAAAA0u;  // 15 degrees
const i32 kTilt = 0x0AAAAAA0;       // 15 degrees

// The edge point, 150 units up.
void FlyOnEdge(LevelObject* o) {
    PlaceOnEdge(o);
    o->pos_y = Add32(o->pos_y, kFlightHeight);
}

void StepBob(UfoData* d) {
    d->bob_speed = (i16)(d->bob_speed - (d->bob >> 4));
    d->bob = (i16)(d->bob + d->bob_speed);
}

void Burst(LevelObject* o) {
    for (i32 k = 0; k < 5; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 0, 0x10000);
    for (i32 k = 0; k < 8; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 6, 0x10000);
    for (i32 k = 0; k < 5; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 2, 0x10000);
}

// A hover; true when the flight follows in this frame.
bool StepHover(LevelObject* o, UfoData* d) {
    FlyOnEdge(o);
    o->timer -= 1;
    if (o->timer != 0) {
        d->hover_count += 1;
        return false;
    }
    const bool hovered = d->hover_count != 0;
    const BugSchemeFields fields = {&d->gait, 3, &d->branch, &d->branch_count};
    DecideAfterStop(o, fields, hovered);
    if (!hovered) return true;
    d->hover_count = 0;
    return false;
}

void StepFlight(LevelObject* o, UfoData* d, const SavedRoute* saved) {
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
        FlyOnEdge(o);
    }
    o->edge_pos = Add32(o->edge_pos, (i32)((u32)(d->gait + 1) * 0x30000u));
    if (o->edge_pos > o->edge_len) StopAtEdgeEnd(o);
    FlyOnEdge(o);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        StopForPlayer(o, saved);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) StopOrTurnForObject(o, saved);
}

// The first player found within range (horizontally), in player order.
bool PlayerNear(const LevelObject* o, i32 range) {
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if (distance < range) return true;
    }
    return false;
}

void StepProximitySound(LevelObject* o, UfoData* d) {
    if (d->sound_wait != 0) {
        d->sound_wait -= 1;
        return;
    }
    if (!PlayerNear(o, kSoundRange)) return;
    PlaySound(UfoSounds[NextRoundRobin(&UfoSoundCounter) & 7], 0, o->pos_x, Sub32(o->pos_y, kFlightHeight),
              o->pos_z);
    d->sound_wait = kSoundWait;
}

}  // namespace

void LoadUfoAssets() {
    UfoModel = LoadModel("ufo1.3d0", 0, 0, 0);
    UfoSounds[0] = LoadSound("AUDIO\\SPACE\\UFO1.WAV", 0);
    UfoSounds[1] = LoadSound("AUDIO\\SPACE\\UFO2.WAV", 0);
    UfoSounds[2] = LoadSound("AUDIO\\SPACE\\UFO3.WAV", 0);
    UfoSounds[3] = UfoSounds[2];
    UfoSounds[4] = UfoSounds[1];
    UfoSounds[5] = UfoSounds[2];
    UfoSounds[6] = UfoSounds[1];
    UfoSounds[7] = UfoSounds[2];
}

i32 UfoBehaviour(LevelObject* o) {
    UfoData* d = TypeData<UfoData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        // Each UFO starts its bob at a phase of its own.
        d->bob = 0;
        d->bob_speed = 0x200;
        const i32 steps = Random() & 31;
        for (i32 k = 0; k < steps; ++k) StepBob(d);
        FitBox(o, UfoModel, true);
        o->targetable = 1;
        o->hit_points = 25;
        o->timer = 1;
        d->branch_count = 1;
        d->sound_wait = 0;
        d->flash = 0;
    }
    const bool out_of_play = o->state == BUG_DYING || o->state == BUG_CAPTURED;
    if (TakeSpaceDestroyRequest(o, out_of_play)) o->state = BUG_DYING;
    StepSpaceCapture(o, 1000, BUG_CAPTURED, BUG_DYING);

    switch (o->state) {
    case BUG_CAPTURED: StepCapturedModel(o, UfoModel); return 0;
    case BUG_DYING:
        Burst(o);
        FreeObject(o);
        return 0;
    case BUG_STOP:
        if (StepHover(o, d)) StepFlight(o, d, &saved);
        break;
    case BUG_WALK: StepFlight(o, d, &saved); break;
    default: break;
    }

    const SpaceHit hit = {&d->flash, 4, 0, nullptr};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepProximitySound(o, d);
    StepPitch(o);
    StepHitVolume(o);
    d->spin += kSpinStep;
    StepBob(d);

    // Drawn bobbing about the height of its hit volume, tilted, turning on its spin.
    const DrawParams draw = {&d->flash, true, false, 2};
    DrawItem* item = StepDrawing(o, UfoModel, draw);
    if (!item) return 0;
    item->pos_y = Add32(o->pos_y, (i32)((u32)(i32)d->bob * 1024u));
    item->pitch = Sub32(kTilt, o->pitch);
    item->yaw = (i32)d->spin;
    return 0;
}
