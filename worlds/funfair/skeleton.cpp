// The skeleton.
#include "worlds/funfair/skeleton.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Draws a body that stays put and a head that turns towards a player. Each update drops kill and
// destroy requests, lets the state choose target_yaw, turns o->yaw towards it and draws the two
// parts. o->yaw is therefore the head's angle, and the body's is saved in skeleton_rest_yaw on the
// first update.
i32 SkeletonModels[3] = {0, 0, 0};  // body, head, and a third nothing draws

enum { SKELETON_IDLE = 0, SKELETON_WATCHING = 1 };

struct SkeletonData {
    i32 skeleton_target;    // 116: player being watched
    u32 skeleton_rest_yaw;  // 120: placed yaw
};
TYPE_DATA_AT(SkeletonData, skeleton_target, 116);
TYPE_DATA_AT(SkeletonData, skeleton_rest_yaw, 120);
TYPE_DATA_SIZE(SkeletonData);

const i32 kWatchUnits = 1224;

i32 PlayerInRange(const LevelObject* o) {
    // The box is given the head's current yaw, not the placed one. The result is -1 when nobody is
    // inside.
    return FindPlayerInBox(o->pos_x, o->pos_y, o->pos_z, kWatchUnits, kWatchUnits, kWatchUnits, o->yaw);
}

bool DrawPart(const LevelObject* o, i32 model, u32 yaw) {
    DrawItem* d = DrawPosed(model, o->pos_x, o->pos_y, o->pos_z, o->pitch, yaw, o->roll, 2);
    if (!d) return false;
    d->scale_x = 2 * FIX_ONE;
    d->scale_y = 2 * FIX_ONE;
    d->scale_z = 2 * FIX_ONE;
    return true;
}

}  // namespace

void LoadSkeletonAssets() {
    SkeletonModels[0] = LoadModel("skel01.3d0", 0, 0, 0);
    SkeletonModels[1] = LoadModel("skel02.3d0", 0, 0, 0);
    SkeletonModels[2] = LoadModel("skel03.3d0", 0, 0, 0);
}

i32 SkeletonBehaviour(LevelObject* o) {
    SkeletonData* d = TypeData<SkeletonData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 0;
        o->targetable = 0;
        o->state = SKELETON_IDLE;
        d->skeleton_rest_yaw = o->yaw;
        o->target_yaw = o->yaw;
        d->skeleton_target = 0;
    }
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    ClearFlag(o, FLAG_DESTROY);
    if (o->state == SKELETON_IDLE) {
        const i32 p = PlayerInRange(o);
        if (p != -1) {
            d->skeleton_target = p;
            // Only the state changes here; the head gets a bearing on the next update, if a player
            // is still in range.
            o->state = SKELETON_WATCHING;
        }
    } else if (o->state == SKELETON_WATCHING) {
        const i32 p = PlayerInRange(o);
        if (p == -1) {
            o->state = SKELETON_IDLE;
            // The turn back begins in this same update, since the turning step below runs for both
            // states.
            o->target_yaw = d->skeleton_rest_yaw;
        } else {
            d->skeleton_target = p;
            u32 bearing = 0;
            i32 distance = 0;
            GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
            o->target_yaw = bearing;
        }
    }
    if (o->yaw != o->target_yaw) StepTurning(o, 2);
    // The body keeps the placed yaw; the head turns.
    if (!DrawPart(o, SkeletonModels[0], d->skeleton_rest_yaw)) return 0;
    DrawPart(o, SkeletonModels[1], o->yaw);
    return 0;
}
