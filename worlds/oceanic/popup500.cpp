// The 500-point marker.
#include "worlds/oceanic/popup500.h"

#include "framework/behaviour.h"

#ifndef POPUP500_TYPE
#error "POPUP500_TYPE must give the level's 500-point marker type"
#endif

namespace {

// Animates a score marker: SpawnPopup500 places it above a source object, and Popup500Behaviour
// then lifts, spins and draws it each frame until it passes a height limit and is freed.
i32 Popup500Model = 0;

struct Popup500Data {
    i32 popup_step;    // 116: 16.16, constant 0x800
    i32 popup_speed;   // 120: 16.16
    i32 popup_offset;  // 124: 16.16, this frame's rise
};
TYPE_DATA_AT(Popup500Data, popup_step, 116);
TYPE_DATA_AT(Popup500Data, popup_speed, 120);
TYPE_DATA_AT(Popup500Data, popup_offset, 124);

}  // namespace

void LoadPopup500Assets() { Popup500Model = LoadModel("500.3d0", 0, 0, 0); }

LevelObject* SpawnPopup500(LevelObject* source) {
    LevelObject* p = NewObject(0);
    if (!p) return 0;
    // Makes the behaviour's first frame set the step and zero the speed and offset.
    SetFlag(p, FLAG_INIT);
    p->type = POPUP500_TYPE;
    p->param_a = 1;
    p->pos_x = source->pos_x;
    p->pos_y = source->pos_y + 0x280000;
    p->pos_z = source->pos_z;
    p->yaw = ANGLE_DEGREE;
    return p;
}

i32 Popup500Behaviour(LevelObject* o) {
    Popup500Data* d = TypeData<Popup500Data>(o);
    if (TakeInitFlag(o)) {
        d->popup_step = 0x800;
        d->popup_speed = 0;
        d->popup_offset = 0;
    }
    // Speed feeds offset and offset feeds height, so the climb keeps steepening: the first three
    // frames rise 0x800, 0x1800 and 0x3000, 0x5000 in all.
    d->popup_speed += d->popup_step;
    d->popup_offset += d->popup_speed;
    o->pos_y += d->popup_offset;
    if (o->pos_y > 0x4000000) {
        FreeObject(o);
        return 0;
    }
    o->yaw += 0x71C71C0u;
    DrawItem* item = DrawModelAt(Popup500Model, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->yaw = (i32)o->yaw;
    item->render_mode = 2;
    return 0;
}
