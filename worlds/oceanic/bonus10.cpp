// The plus-ten marker and its spawner.
#include "worlds/oceanic/bonus10.h"

#include "framework/behaviour.h"

// The marker's type in this build (level 04: 12, level 08: 17, the camp levels: 38).
#ifndef BONUS10_POPUP_TYPE
#error "BONUS10_POPUP_TYPE: each build gives the marker's type"
#endif

namespace {

i32 Bonus10PopupModel = 0;

struct Bonus10Data {
    i32 start_y;  // 116: pos_y at the first frame
    i32 step;     // 120: 16.16, constant 0x4000
    i32 speed;    // 124: 16.16
    i32 offset;   // 128: 16.16, the rise of the current frame
};
TYPE_DATA_AT(Bonus10Data, start_y, 116);
TYPE_DATA_AT(Bonus10Data, step, 120);
TYPE_DATA_AT(Bonus10Data, speed, 124);
TYPE_DATA_AT(Bonus10Data, offset, 128);

const u32 kBonus10Range = 0x4000000;  // 1024 units above the start
const u32 kBonus10Spin = 0xAAAAAA0;   // 15 degrees a frame

}  // namespace

void LoadBonus10PopupAssets() { Bonus10PopupModel = LoadModel("P10.3d0", 0, 0, 0); }

i32 Bonus10PopupBehaviour(LevelObject* o) {
    Bonus10Data* d = TypeData<Bonus10Data>(o);
    if (TakeInitFlag(o)) {
        d->start_y = o->pos_y;
        d->step = 0x4000;
        d->speed = 0;
        d->offset = 0;
    }
    d->speed += d->step;
    d->offset += d->speed;
    o->pos_y = (i32)((u32)o->pos_y + (u32)d->offset);
    // The rise is measured from the start, so a marker is removed on the same
    // frame at any height (wrapping arithmetic near the top of the range).
    if ((u32)o->pos_y - (u32)d->start_y > kBonus10Range) {
        FreeObject(o);
        return 0;
    }
    o->yaw += kBonus10Spin;
    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    item->model = Bonus10PopupModel;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->yaw = (i32)o->yaw;
    item->render_mode = 2;
    return 0;
}

LevelObject* SpawnBonus10Popup(LevelObject* source) {
    LevelObject* e = NewObject(0);
    if (!e) return 0;
    SetFlag(e, FLAG_INIT);
    e->type = BONUS10_POPUP_TYPE;
    e->param_a = 1;
    e->pos_x = source->pos_x;
    e->pos_y = source->pos_y + 0x400000;
    e->pos_z = source->pos_z;
    e->yaw = source->yaw;
    return e;
}
