// The tower.
#include "worlds/wildwest/tower.h"

#include "framework/behaviour.h"

namespace {

i32 TowerModel = 0;

}  // namespace

void LoadTowerAssets() { TowerModel = LoadModel("tower1.3d0", 0, 0, 0); }

i32 TowerBehaviour(LevelObject* o) {
    if (HasFlag(o, FLAG_INIT)) {
        // A negative handle means there is no model to fit or draw, so the tower gives itself
        // back. This is tested only while FLAG_INIT is set.
        if (TowerModel < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        FitBoxToModel(o, TowerModel);
    }
    DrawItem* d = NewDrawItem(0);
    // Without a draw item the tower just misses this frame and tries again on the next.
    if (!d) return 0;
    d->sort_key = 0x40000080u;
    d->model = TowerModel;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->render_mode = 0;
    d->yaw = (i32)o->yaw;
    d->scale_x = FIX_ONE;
    d->scale_y = FIX_ONE;
    d->scale_z = FIX_ONE;
    return 0;
}
