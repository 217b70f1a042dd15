// What the bonus level shares with its object types: the keys the players
// hold, the frame parity of the object walk, and where a bonus object sits on
// the route network.
#pragma once

#include "framework/framework.h"

enum { kKeyColours = 4 };  // 0 red, 1 green, 2 blue, 3 yellow

// A placement or host value taken as a key colour, clamped to 0..3.
inline i32 KeyColour(i32 value) { return value < 0 ? 0 : value >= kKeyColours ? kKeyColours - 1 : value; }
// A player index from the host, or -1 when it is not 0..3.
inline i32 PlayerIndex(i32 p) { return p >= 0 && p < kPlayerCount ? p : -1; }

// Position words wrap like the 32-bit values they are.
inline i32 Wrapped(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 WrappedSub(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }

// How a star or key looks while it grows, shows, shrinks and floats away
// after a collection: three words side by side in its type data.
struct BonusLook {
    u32 spin_step;   // added to yaw every frame
    i32 rise_speed;  // floating away: added to pos_y every frame
    i32 draw_scale;  // drawn scale on all three axes
};
static_assert(offsetof(BonusLook, rise_speed) == 4 && offsetof(BonusLook, draw_scale) == 8, "");

enum : i32 {
    kLookScaleStep = 0x400,
    kLookFullScale = 0x20000,
    kLookCollectableScale = 0x8000,  // collectable only while draw_scale is above this
    kLookRiseSpeed = 0x80000,
    kLookRiseGain = 0x8000,
    kLookFloatFrames = 64,
};
enum : u32 {
    kLookSpinStep = 0x2222220u,  // 3 degrees
    kLookSpinGain = 0x4444440u,  // 6 degrees
    kLookMaxSpin = 0x40000000u,  // 90 degrees
};

// The look of a freshly placed star or key.
inline void ResetBonusLook(BonusLook* k) {
    k->draw_scale = kLookScaleStep;
    k->spin_step = kLookSpinStep;
    k->rise_speed = kLookRiseSpeed;
}

// One frame of floating away after a collection (timer counts the frames up):
// spinning faster, rising faster, full size for kLookFloatFrames frames, then
// shrinking. True once it has shrunk away.
inline bool StepFloatAway(LevelObject* o, BonusLook* k) {
    if (k->spin_step < kLookMaxSpin) k->spin_step += kLookSpinGain;
    if (o->timer < kLookFloatFrames && k->draw_scale < kLookFullScale) k->draw_scale += kLookScaleStep;
    o->pos_y = Wrapped(o->pos_y, k->rise_speed);
    k->rise_speed += kLookRiseGain;
    o->timer += 1;
    if (o->timer > kLookFloatFrames) {
        k->draw_scale -= kLookScaleStep;
        if (k->draw_scale <= 0) return true;
    }
    return false;
}

// The object's position, angles and scale written into its draw item.
inline void DrawBonusLook(DrawItem* d, const LevelObject* o, const BonusLook* k) {
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->pitch = o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->scale_x = k->draw_scale;
    d->scale_y = k->draw_scale;
    d->scale_z = k->draw_scale;
}

// The held-key table: set while the player holds the key of that colour.
bool HoldsKey(i32 colour, i32 player);
void GiveKey(i32 colour, i32 player);

// Bit 0 of the visit counter while the current record runs: set in every
// second frame of each record, odd and even records taking turns.
bool VisitParitySet();

// The spot a star, key or pick-up sits on: its linked route point when
// point_from equals point_to, otherwise the middle of edge edge_id. The block
// is cleared first.
void GetBonusSpot(const LevelObject* o, EdgePointBlock* block);
