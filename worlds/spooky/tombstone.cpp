// The tombstone: scenery that releases one ghost from its route node the first
// time its trigger fires.
#include "worlds/spooky/tombstone.h"

#include "framework/behaviour.h"
#include "worlds/spooky/ghost.h"

#ifndef TOMBSTONE_GHOST_TYPE
#error "TOMBSTONE_GHOST_TYPE: the type of the ghost the tombstone releases"
#endif

namespace {

i32 TombstoneModel = 0;

}  // namespace

void LoadTombstoneAssets() { TombstoneModel = LoadModel("riptom.3d0", 0, 0, 0); }

i32 TombstoneBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    // The status word latches once a ghost is out; without one released
    // (no free object, a node without edges) the next frame tries again.
    if (o->status == 0) {
        TriggerBlock t = {0, {0, 0, 0}};
        PollTrigger(o->point_to, &t);
        if (t.fired != 0 && SpawnAtRouteNode(o->point_to, TOMBSTONE_GHOST_TYPE)) o->status = 1;
    }
    DrawItem* d = DrawModelAt(TombstoneModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->scale_x = d->scale_y = d->scale_z = 0x20000;
    d->render_mode = 1;
    d->yaw = (i32)o->yaw;
    return 0;
}
