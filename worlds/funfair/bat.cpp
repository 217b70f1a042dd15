// The bat.
#include "worlds/funfair/bat.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Cycles a bat through four model slots and moves it by a fixed step each frame until its distance
// counter passes 3000 units, then frees it. The loader must fill the slots before the behaviour
// draws from them.
i32 BatModels[4] = {0, 0, 0, 0};  // batno1, 2, 3, then batno2 again

enum { BAT_FLYING = 2 };

struct BatData {
    i32 bat_frame;  // 116: 0..3
};
TYPE_DATA_AT(BatData, bat_frame, 116);
TYPE_DATA_SIZE(BatData);

}  // namespace

void LoadBatAssets() {
    BatModels[0] = LoadModel("batno1.3d0", 0, 0, 0);
    BatModels[1] = LoadModel("batno2.3d0", 0, 0, 0);
    BatModels[2] = LoadModel("batno3.3d0", 0, 0, 0);
    BatModels[3] = BatModels[1];
}

i32 BatBehaviour(LevelObject* o) {
    BatData* d = TypeData<BatData>(o);
    if (TakeInitFlag(o)) {
        // The small start value lets the strict test below pass on the 100th update: 100 steps of
        // 30 units plus 2000 raw is just over 3000 units.
        o->edge_len = 2000;  // the distance flown, 16.16
        o->targetable = 0;
        d->bat_frame = 0;
        o->state = BAT_FLYING;
    }
    if (o->state == BAT_FLYING) {
        d->bat_frame = (i32)((u32)(d->bat_frame + 1) % 4u);
        o->edge_len = AddWrap(o->edge_len, 30 * FIX_ONE);
        // A fixed world direction, whatever the yaw.
        o->pos_x = SubWrap(o->pos_x, 30 * FIX_ONE);
        o->pos_y = AddWrap(o->pos_y, 15 * FIX_ONE);
        o->pos_z = SubWrap(o->pos_z, 15 * FIX_ONE);
        if (o->edge_len > 3000 * FIX_ONE) {
            FreeObject(o);
            return 0;
        }
    }
    DrawPosed(BatModels[d->bat_frame & 3], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    return 0;
}
