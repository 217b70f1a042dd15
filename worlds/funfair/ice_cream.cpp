// The ice-cream stand.
#include "worlds/funfair/ice_cream.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Keeps a turning stand on show: a destroy request only makes it untargetable, and the spray step
// is run while the state is 0.
i32 IceCreamModel = 0;

}  // namespace

void LoadIceCreamAssets() {
    IceCreamModel = LoadModel("icecre.3d0", 0, 0, 0);
    for (i32 id = 147; id <= 150; ++id) LoadModel("icefruit.3d0", 0, id, 0);
}

i32 IceCreamBehaviour(LevelObject* o) {
    if (HasFlag(o, FLAG_INIT)) {
        FitBoxToModel(o, IceCreamModel);
        ClearFlag(o, FLAG_INIT);
        o->targetable = 1;
        o->hit_points = 30;
        o->model = IceCreamModel;
    }
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
    }
    if (o->state == 0) StepTriggerSpray(o);
    DrawItem* d = DrawModelAt(IceCreamModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->render_mode = 0;
    d->yaw = (i32)o->yaw;
    // Turned after the yaw is copied, so the change shows next frame; a call that gets no draw
    // item does not turn the stand.
    o->yaw += ANGLE_DEGREE;  // one turn in 360 frames
    return 0;
}
