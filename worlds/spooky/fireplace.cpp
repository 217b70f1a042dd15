// The fireplace: the flames change every two frames, and a flare shows for
// two frames after every 31 to 62 changes.
#include "worlds/spooky/fireplace.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// grfire01, 02, 03, then 01, 03, 02, 01, 03 again.
i32 FireModels[8] = {0};
i32 FireFlareModel = 0;

}  // namespace

void LoadFireplaceAssets() {
    FireModels[0] = LoadModel("grfire01.3d0", 0, 0, 0);
    FireModels[1] = LoadModel("grfire02.3d0", 0, 0, 0);
    FireModels[2] = LoadModel("grfire03.3d0", 0, 0, 0);
    FireModels[3] = FireModels[0];
    FireModels[4] = FireModels[2];
    FireModels[5] = FireModels[1];
    FireModels[6] = FireModels[0];
    FireModels[7] = FireModels[2];
    FireFlareModel = LoadModel("grfire04.3d0", 0, 0, 0);
}

i32 FireplaceBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->timer = 0;
        i32 s = 0, c = 0;
        SinCos(o->yaw, &s, &c);
        o->pos_x = Sub32(o->pos_x, Shl32(s, 8));  // 256 units back
        o->pos_z = Sub32(o->pos_z, Shl32(c, 8));
        o->model = 10;
        o->target_yaw = (u32)FireModels[0];  // a flame to show before the first change
    }

    o->timer = Add32(o->timer, 1);  // a frame counter that may run for ever
    i32 s = 0, c = 0;
    SinCos(((u32)o->timer & 0x1F) << 27, &s, &c);
    const i32 lift = Shl32(c >> 8, 5);  // about an eighth of the cosine, period 32

    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    if (o->timer & 1) {
        o->target_yaw = (u32)FireModels[((u32)o->timer >> 1) & 7];
        o->model -= 1;
        if (o->model == 0) {
            o->target_yaw = (u32)FireFlareModel;
            o->model = (Random() & 0x1F) + 31;
        }
    }
    d->model = (i32)o->target_yaw;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->scale_x = 0x10000;
    d->scale_y = 0x10000 + lift;
    d->scale_z = 0x10000;
    d->render_mode = 1;
    d->sort_key = 0x80000032;
    d->yaw = (i32)o->yaw;
    SinCos(((u32)o->timer & 0x3F) << 26, &s, &c);
    d->draw_arg = Shl32(c >> 8, 6);  // period 64
    d->draw_flags = DRAW_ARG_A;
    return 0;
}
