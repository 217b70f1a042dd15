// The lab prop.
#include "worlds/spooky/lab_prop.h"

#include "framework/behaviour.h"

namespace {

// Draws one shared model at the object's position and yaw, and skips the frame when no draw item
// is available.
i32 LabPropModel = 0;

}  // namespace

void LoadLabPropAssets() { LabPropModel = LoadModel("bolpgs.3d0", 0, 0, 0); }

i32 LabPropBehaviour(LevelObject* o) {
    DrawItem* item = DrawModelAt(LabPropModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 1;
    item->yaw = (i32)o->yaw;
    return 0;
}
