// The wigwam.
#include "worlds/wildwest/wigwam.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/smoke_puff.h"
#include "worlds/wildwest/wrap32.h"

namespace {

i32 WigwamModel = 0;

struct WigwamData {
    i32 smoke_countdown;  // 116: frames to the next puff, less one
};
TYPE_DATA_AT(WigwamData, smoke_countdown, 116);
TYPE_DATA_SIZE(WigwamData);

const i32 kSmokeHole = 0xC80000;  // 200 units up; the puff rises from 48 above that

}  // namespace

void LoadWigwamAssets() { WigwamModel = LoadModel("3dWam.3d0", 0, 0, 0); }

i32 WigwamBehaviour(LevelObject* o) {
    WigwamData* d = TypeData<WigwamData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        if (WigwamModel < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        FitBoxToModel(o, WigwamModel);
    }
    // A puff on the first frame, then one every 9, 17, 25 or 33 frames.
    d->smoke_countdown = Sub32(d->smoke_countdown, 1);
    if (d->smoke_countdown == -1) {
        o->pos_y = Add32(o->pos_y, kSmokeHole);
        SpawnSmokePuff(o);
        o->pos_y = Sub32(o->pos_y, kSmokeHole);
        d->smoke_countdown = ((Random() & 3) + 1) * 8;
    }
    DrawItem* item = DrawModelAt(WigwamModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->yaw = (i32)o->yaw;
    item->render_mode = 0;
    item->scale_x = FIX_ONE;
    item->scale_y = FIX_ONE;
    item->scale_z = FIX_ONE;
    return 0;
}
