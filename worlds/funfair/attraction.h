// What the fairground attractions that only turn, rock or fly share with the
// flying cork: each part is drawn as fixed scenery (render mode 0, draw flags
// 0x4000) with the angles it is given.
#pragma once

#include "worlds/funfair/funfair_level.h"

// A fresh draw item for one part, or null when the host had none.
inline DrawItem* DrawAttraction(i32 model, i32 x, i32 y, i32 z, i32 pitch, u32 yaw, i32 roll) {
    DrawItem* d = DrawPosed(model, x, y, z, pitch, yaw, roll, 0);
    if (d) d->draw_flags = DRAW_FIXED;
    return d;
}

// The same at the object's own position and angles.
inline DrawItem* DrawAttractionAt(const LevelObject* o, i32 model) {
    return DrawAttraction(model, o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll);
}

// The flying attractions are drawn at twice their size.
inline DrawItem* DrawAttractionDoubled(const LevelObject* o, i32 model, u32 yaw) {
    DrawItem* d = DrawAttraction(model, o->pos_x, o->pos_y, o->pos_z, o->pitch, yaw, o->roll);
    if (!d) return 0;
    d->scale_x = 0x20000;
    d->scale_y = 0x20000;
    d->scale_z = 0x20000;
    return d;
}
