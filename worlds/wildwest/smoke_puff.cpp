// The smoke puff.
#include "worlds/wildwest/smoke_puff.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// Runs a short-lived smoke puff: a spawner places it above another object and sets the init flag,
// and the behaviour then moves, stretches, turns and draws it each frame until it frees itself.
i32 SmokePuffModel = 0;

enum { SMOKE_PUFF_TYPE = 12 };

struct SmokeData {
    i32 unused_116;
    i32 smoke_step;    // 120: added to smoke_speed every frame
    i32 smoke_speed;   // 124: added to smoke_rise every frame
    i32 smoke_rise;    // 128: added to pos_y every frame
    i32 smoke_width;   // 132: x and z draw scale
    i32 smoke_height;  // 136: y draw scale
};
TYPE_DATA_AT(SmokeData, smoke_step, 120);
TYPE_DATA_AT(SmokeData, smoke_speed, 124);
TYPE_DATA_AT(SmokeData, smoke_rise, 128);
TYPE_DATA_AT(SmokeData, smoke_width, 132);
TYPE_DATA_AT(SmokeData, smoke_height, 136);
TYPE_DATA_SIZE(SmokeData);

}  // namespace

void LoadSmokePuffAssets() { SmokePuffModel = LoadModel("smoke.3d0", 0, 0, 1); }

LevelObject* SpawnSmokePuff(LevelObject* at) {
    LevelObject* n = NewObject(0);
    if (!n) return 0;
    SetFlag(n, FLAG_INIT);
    n->type = SMOKE_PUFF_TYPE;
    n->pos_x = at->pos_x;
    n->pos_y = Add32(at->pos_y, 0x300000);
    n->pos_z = at->pos_z;
    n->yaw = at->yaw;
    return n;
}

i32 SmokePuffBehaviour(LevelObject* o) {
    SmokeData* d = TypeData<SmokeData>(o);
    if (TakeInitFlag(o)) {
        d->smoke_step = 0x1000;
        d->smoke_speed = 0;
        d->smoke_rise = 0;
        d->smoke_height = 0x30000;
        d->smoke_width = 0x800;
    }
    // Each value feeds the next, so the climb itself accelerates: rise is 0x1000 in the first
    // frame, 0x3000 in the second and 0x6000 in the third.
    d->smoke_speed = Add32(d->smoke_speed, d->smoke_step);
    d->smoke_rise = Add32(d->smoke_rise, d->smoke_speed);
    o->pos_y = Add32(o->pos_y, d->smoke_rise);
    d->smoke_width = Add32(d->smoke_width, 0xC00);
    d->smoke_height = Sub32(d->smoke_height, 0xF00);
    // Height loses 0xF00 a frame from 0x30000, so the puff is drawn 42 times and freed on the 43rd
    // call; its width has then grown to 0x20000, or 2.0. Nothing may touch the object after the
    // free.
    if (d->smoke_height < 0x8000) {
        FreeObject(o);
        return 0;
    }
    o->yaw += 0x0AAAAAA0u;

    DrawItem* item = DrawModelAt(SmokePuffModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 2;
    item->yaw = (i32)o->yaw;
    item->scale_x = d->smoke_width;
    item->scale_z = d->smoke_width;
    item->scale_y = d->smoke_height;
    return 0;
}
