// The gravestone: scenery in one of two looks, drawn every frame.
#include "worlds/spooky/gravestone.h"

#include "framework/behaviour.h"

namespace {

i32 GravestoneModels[2] = {0, 0};

}  // namespace

void LoadGravestoneAssets() {
    GravestoneModels[0] = LoadModel("Sidgv1.3d0", 0, 0, 0);
    GravestoneModels[1] = LoadModel("Sidgv2.3d0", 0, 0, 0);
}

i32 GravestoneBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->param_a = (i16)(Random() & 1);
    }
    // The status word latches the trigger once it has fired.
    if (o->status == 0) {
        TriggerBlock t = {0, {0, 0, 0}};
        PollTrigger(o->point_to, &t);
        if (t.fired != 0) o->status = 1;
    }
    DrawItem* d = DrawModelAt(GravestoneModels[o->param_a & 1], o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->render_mode = 1;
    d->yaw = (i32)o->yaw;
    return 0;
}
