// The flying halves of a split walker.
#include "worlds/wildwest/splitter_half.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/splitter_core.h"

#ifndef SPLITTER_HALF_TYPE
#error "SPLITTER_HALF_TYPE must give the level's walker half type"
#endif

namespace {

struct HalfData {
    // The velocity is fixed at spawn and not changed in flight, so a half moves in a straight line
    // at constant height.
    i32 half_vel_x;      // 116: 16.16 a frame
    i32 half_vel_z;      // 120: 16.16 a frame
    i32 half_model;      // 124: left_half or right_half
    u32 half_age;        // 128: frames moved so far
    u32 half_roll_rate;  // 132: added to roll every frame
};
TYPE_DATA_AT(HalfData, half_vel_x, 116);
TYPE_DATA_AT(HalfData, half_vel_z, 120);
TYPE_DATA_AT(HalfData, half_model, 124);
TYPE_DATA_AT(HalfData, half_age, 128);
TYPE_DATA_AT(HalfData, half_roll_rate, 132);
TYPE_DATA_SIZE(HalfData);

// The two rates add up to 2^32, a full turn, so they are exact opposites once the angle wraps.
const u32 kLeftRoll = 0xF1C71C80u;   // -20 degrees
const u32 kRightRoll = 0x0E38E380u;  // +20 degrees
const u32 kHalfLife = 60;

// Negates through unsigned, so the lowest i32 wraps to itself instead of overflowing.
i32 Negated(i32 v) { return (i32)(0u - (u32)v); }

// The box is centred on the world origin, and height is not tested.
bool OutOfBounds(const LevelObject* o) {
    return o->pos_x < Negated(o->extent_x) || o->pos_x > o->extent_x || o->pos_z < Negated(o->extent_z) ||
           o->pos_z > o->extent_z;
}

}  // namespace

void SpawnSplitterHalf(LevelObject* parent, i32 model) {
    LevelObject* n = NewObject(0);
    if (!n) return;
    HalfData* d = TypeData<HalfData>(n);
    // Half the level model's extents, as 16.16: the bounds of the flight.
    FitBoxToModel(n, LevelModelHandle);
    // Shifting by 15 rather than 16 halves and converts in one step: an extent of 4000 units
    // becomes 2000 units in 16.16.
    n->extent_x = (i32)((u32)n->extent_x << 15);
    n->extent_y = (i32)((u32)n->extent_y << 15);
    n->extent_z = (i32)((u32)n->extent_z << 15);
    SetFlag(n, FLAG_INIT);
    n->type = SPLITTER_HALF_TYPE;
    n->targetable = 0;
    n->pos_x = parent->pos_x;
    n->pos_y = (i32)((u32)parent->pos_y + 0x3C0000u);
    n->pos_z = parent->pos_z;
    n->pitch = Negated(parent->pitch);
    n->yaw = parent->yaw;
    n->roll = parent->roll;
    // A quarter turn added to the heading gives the sideways direction; scaling its sine and
    // cosine by 60 gives the speed in 16.16.
    SinCos(parent->yaw + ANGLE_QUARTER, &d->half_vel_x, &d->half_vel_z);
    d->half_vel_x *= 60;
    d->half_vel_z *= 60;
    d->half_model = model;
    // The model handle alone decides the side, so SplitterSkin must still hold the parent's look
    // when this is called.
    if (model == SplitterSkin.left_half) {
        d->half_vel_x = Negated(d->half_vel_x);
        d->half_vel_z = Negated(d->half_vel_z);
        d->half_roll_rate = kLeftRoll;
    } else {
        d->half_roll_rate = kRightRoll;
    }
}

i32 SplitterHalfBehaviour(LevelObject* o) {
    HalfData* d = TypeData<HalfData>(o);
    o->pos_x = (i32)((u32)o->pos_x + (u32)d->half_vel_x);
    o->pos_z = (i32)((u32)o->pos_z + (u32)d->half_vel_z);
    o->roll = (i32)((u32)o->roll + d->half_roll_rate);
    d->half_age += 1;
    // The age has already gone up, so a half is still drawn at 60 and bursts at 61. The move also
    // comes first, which puts the burst where the half has just arrived.
    if (OutOfBounds(o) || d->half_age > kHalfLife) {
        for (i32 k = 0; k < 3; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x80000);
        FreeObject(o);
        return 0;
    }
    DrawItem* item = DrawModelAt(d->half_model, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->render_mode = 2;
    return 0;
}
