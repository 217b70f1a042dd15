// The pot.
#include "worlds/oceanic/pot.h"

#include "framework/behaviour.h"

namespace {
// Loads one model and draws it each frame at the object's position and yaw.
i32 PotModel = 0;
}  // namespace

void LoadPotAssets() { PotModel = LoadModel("pot.3d0", 0, 0, 0); }

i32 PotModelHandle() { return PotModel; }

i32 PotBehaviour(LevelObject* o) {
    // The result is ignored because there is no first-frame setup.
    TakeInitFlag(o);
    DrawItem* d = DrawModelAt(PotModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->yaw = (i32)o->yaw;
    d->render_mode = 0;
    return 0;
}
