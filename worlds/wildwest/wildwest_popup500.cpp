// The WildWest 500-point marker.
#include "worlds/wildwest/wildwest_popup500.h"

#include "framework/behaviour.h"

#ifndef WILDWEST_POPUP500_TYPE
#error "WILDWEST_POPUP500_TYPE must give the level's 500-point marker type"
#endif

namespace {

i32 WildWestPopupModel = 0;

// Three running sums feed one another, so the height grows with the cube of the frame count rather
// than at a steady rate.
struct PopupData {
    i32 popup_start_y;  // 116: pos_y at the first frame
    i32 popup_step;     // 120: 0x1000, added to popup_speed every frame
    i32 popup_speed;    // 124: added to popup_rise every frame
    i32 popup_rise;     // 128: 16.16, added to pos_y every frame
};
TYPE_DATA_AT(PopupData, popup_start_y, 116);
TYPE_DATA_AT(PopupData, popup_step, 120);
TYPE_DATA_AT(PopupData, popup_speed, 124);
TYPE_DATA_AT(PopupData, popup_rise, 128);
TYPE_DATA_SIZE(PopupData);

const i32 kPopupRange = 0x4000000;  // 1024 units above the start
const u32 kPopupSpin = 0x71C71C0u;  // 10 degrees

}  // namespace

void LoadWildWestPopup500Assets() { WildWestPopupModel = LoadModel("500_3.3d0", 0, 0, 0); }

LevelObject* SpawnWildWestPopup500(LevelObject* at) {
    LevelObject* n = NewObject(0);
    if (!n) return 0;
    SetFlag(n, FLAG_INIT);
    n->type = WILDWEST_POPUP500_TYPE;
    n->param_a = 1;
    n->pos_x = at->pos_x;
    n->pos_y = (i32)((u32)at->pos_y + 0x200000u);
    n->pos_z = at->pos_z;
    n->yaw = ANGLE_DEGREE;
    return n;
}

i32 WildWestPopup500Behaviour(LevelObject* o) {
    PopupData* d = TypeData<PopupData>(o);
    if (TakeInitFlag(o)) {
        // The start is read on the first behaviour call, so the range counts from the raised spawn
        // height and not from the object below it.
        d->popup_start_y = o->pos_y;
        d->popup_step = 0x1000;
        d->popup_speed = 0;
        d->popup_rise = 0;
    }
    // The order matters, as each sum uses the one just updated. The first three frames rise by
    // 0x1000, 0x3000 and 0x6000, a total of 0xA000, or 0.625 units.
    d->popup_speed = (i32)((u32)d->popup_speed + (u32)d->popup_step);
    d->popup_rise = (i32)((u32)d->popup_rise + (u32)d->popup_speed);
    o->pos_y = (i32)((u32)o->pos_y + (u32)d->popup_rise);
    // After 45 frames the marker is about 1013 units up and still drawn; the 46th takes it to 1081
    // and removes it.
    if (o->pos_y > (i32)((u32)d->popup_start_y + (u32)kPopupRange)) {
        FreeObject(o);
        return 0;
    }
    o->yaw += kPopupSpin;
    DrawItem* item = DrawModelAt(WildWestPopupModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 2;
    item->yaw = (i32)o->yaw;
    // This is 1.5 in 16.16, and it widens the marker along x only.
    item->scale_x = 0x18000;
    return 0;
}
