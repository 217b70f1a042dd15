// The Tudor lady: moves for 8 frames and stands for 8 while she walks, pauses
// at route points, and bursts in the frame after she is shot dead.
#include "worlds/spooky/tudor_lady.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

i32 LadyModel = 0;
i32 LadyDebrisModel = 0;
i32 LadyDieSound = 0;

enum { TUDOR_PAUSING = 0, TUDOR_WALKING = 1, TUDOR_DYING = 2, TUDOR_CAPTURED = 3 };

struct TudorData {
    i32 stride;            // 116: 0 or 1; (stride + 1) x 3 units on a moving frame
    u32 step_count;        // 120: frames walked
    u8 unused_124[4];      // 124
    i32 pause_count;       // 128: frames waited in this pause
    u16 branch;            // 132: branch choice for PickRouteStep
    u16 branch_countdown;  // 134: pauses left until the branch is drawn again
    i32 flash;             // 136: frames of hit flash left
};
TYPE_DATA_AT(TudorData, stride, 116);
TYPE_DATA_AT(TudorData, step_count, 120);
TYPE_DATA_AT(TudorData, pause_count, 128);
TYPE_DATA_AT(TudorData, branch, 132);
TYPE_DATA_AT(TudorData, branch_countdown, 134);
TYPE_DATA_AT(TudorData, flash, 136);
TYPE_DATA_SIZE(TudorData);

i32 LongPause() { return (Random() & 0x1F) * 2 + 10; }  // 10 to 72 frames

void Burst(LevelObject* o) {
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, Add32(LadyDebrisModel, (i32)0x80000000u), 0x10000);
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 6, 0x8000);
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 7, 0x8000);
    PlaySoundAt(o, LadyDieSound);
    FreeObject(o);
}

// True when the pause goes on in this frame (she does not walk now).
bool StepPausing(LevelObject* o, TudorData* d) {
    PlaceOnEdge(o);
    o->timer -= 1;
    if (o->timer != 0) {
        d->pause_count += 1;
        return true;
    }
    if (o->edge_pos == 0) {
        TakeRouteStep(o, PickRouteStep(o->point_from, d->branch, 0x7FFFFFFF, 63, 1, o->yaw));
    } else if ((Random() & 3) != 0) {
        ReverseOnEdge(o);
    }
    o->state = TUDOR_WALKING;
    if (d->pause_count != 0) d->stride = Random() & 1;
    d->branch_countdown -= 1;
    if (d->branch_countdown == 0) {
        d->branch_countdown = (u16)((Random() & 7) + 1);
        d->branch = (u16)(Random() & 3);
    }
    if (d->pause_count != 0) {
        d->pause_count = 0;
        return true;
    }
    return false;  // a one-frame pause: she walks in this same frame
}

void StepWalking(LevelObject* o, TudorData* d, const SavedRoute* saved) {
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
        PlaceOnEdge(o);
    }
    d->step_count += 1;
    const u32 phase = (d->step_count >> 2) & 3;
    const i32 step = phase == 3 || phase == 0 ? (d->stride + 1) * 3 * FIX_ONE : 0;
    o->edge_pos = Add32(o->edge_pos, step);
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = 0;  // the overshoot is dropped
        o->point_from = o->point_to;
        o->state = TUDOR_PAUSING;
        o->timer = 1;
        if (Random() & 1) o->timer = LongPause();
    }
    PlaceOnEdge(o);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        RestoreRoute(o, saved);
        o->state = TUDOR_PAUSING;
        o->timer = (Random() & 0xF) * 2 + 10;
        HitPlayer(p, -0x40000);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        if ((Random() & 3) == 0) {
            o->state = TUDOR_PAUSING;
            o->timer = LongPause();
        } else {
            ReverseOnEdge(o);
        }
    }
}

}  // namespace

void LoadTudorLadyAssets() {
    LadyModel = LoadModel("tudor.3d0", 0, 0, 0);
    LadyDebrisModel = LoadModel("tudor3.3d0", 0, 0, 0);
    LadyDieSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\TUDORDIE.WAV", 0);
}

i32 TudorLadyModel() { return LadyModel; }

i32 TudorLadyBehaviour(LevelObject* o) {
    TudorData* d = TypeData<TudorData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBoxToModel(o, LadyModel);
        o->extent_z = o->extent_x;
        o->targetable = 1;
        o->hit_points = 25;
        o->timer = 1;
        d->branch_countdown = 1;
        d->flash = 0;
    }

    // Captured, she takes no further kill mark, destroy request or capture
    // mark; a destroy request makes her burst in this same frame.
    const bool captured = o->state == TUDOR_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) o->state = TUDOR_DYING;
    }
    if (o->state == TUDOR_DYING)
        ClearFlag(o, FLAG_CAPTURED);
    else
        StepCapture(o, 1000, TUDOR_CAPTURED);

    switch (o->state) {
    case TUDOR_CAPTURED: StepCapturedModel(o, LadyModel); return 0;
    case TUDOR_DYING: Burst(o); return 0;
    case TUDOR_PAUSING:
        if (!StepPausing(o, d)) StepWalking(o, d, &saved);
        break;
    case TUDOR_WALKING: StepWalking(o, d, &saved); break;
    default: break;
    }

    if (o->state == TUDOR_PAUSING || o->state == TUDOR_WALKING) {
        const HitParams hit = {&d->flash, 999, 4, 0, false};
        if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    }
    StepBumpedByPlayers(o, -0x10000);
    StepPitch(o);
    StepHitVolume(o);
    const DrawParams draw = {&d->flash, true, true, 2};
    StepDrawing(o, LadyModel, draw);
    return 0;
}
