// Anchor: the tag of the status word is its phase; phase 0 shows the first
// model for 15 to 46 frames, phase 1 the second for 1 to 8.
#include "worlds/oceanic/anchor.h"

#include "framework/behaviour.h"

namespace {

i32 AnchorModels[2] = {0};

}  // namespace

void LoadAnchorAssets() {
    AnchorModels[0] = LoadModel("ancor1.3d0", 0, 0, 0);
    AnchorModels[1] = LoadModel("ancor2.3d0", 0, 0, 0);
}

i32 AnchorBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->timer = (Random() & 31) + 15;
    }
    if (o->tag == 0) {
        o->timer -= 1;
        if (o->timer <= 0) {
            o->status = 1;  // the phase is written as the whole status word
            o->timer = (Random() & 7) + 1;
        }
        o->vel_z = 0;
    } else if (o->tag == 1) {
        o->timer -= 1;
        if (o->timer <= 0) {
            o->status = 0;
            o->timer = (Random() & 31) + 15;
        }
        o->vel_z = 1;
    }
    // Another phase leaves vel_z as it was; anything but 0 or 1 draws the first model.
    const i32 model = AnchorModels[o->vel_z == 1 ? 1 : 0];
    DrawItem* d = DrawModelAt(model, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->yaw = (i32)o->yaw;
    d->render_mode = 0;
    return 0;
}
