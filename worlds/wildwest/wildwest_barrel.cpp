// The WildWest barrel and its lid.
#include "worlds/wildwest/wildwest_barrel.h"

#include "framework/behaviour.h"

namespace {

struct WildWestBarrelAssets {
    i32 barrel_models[2];  // closed, open
    i32 lid_model;
    i32 pop_sound;
    i32 lid_sounds[2];  // both "BARREL02.WAV"; the lid plays the second
};
WildWestBarrelAssets BarrelAssets = {{0, 0}, 0, 0, {0, 0}};

enum { BARREL_CLOSED = 0, BARREL_OPEN = 1 };
enum { kLidType = 4, kBonusItems = 8 };

const u32 kLidElevation = 0x19999980u;  // 36 degrees
const u32 kLidSpin = 0x31C71C40u;       // 70 degrees a frame

i32 Mul(i32 a, i32 b) { return (i32)((u32)a * (u32)b); }
i32 Add(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }

// The lid 100 units up and 60 units out along the barrel's heading, flying
// off at 80 units a frame, 36 degrees up. Null when the host has no object.
LevelObject* ThrowLid(LevelObject* barrel) {
    LevelObject* lid = NewObject(0);
    if (!lid) return 0;
    lid->type = kLidType;
    lid->pos_y = Add(barrel->pos_y, 0x640000);
    i32 s = 0, c = 0;
    SinCos(barrel->yaw, &s, &c);
    lid->pos_x = Add(barrel->pos_x, Mul(60, s));
    lid->pos_z = Add(barrel->pos_z, Mul(60, c));
    lid->roll = 0;
    lid->pitch = (i32)kLidElevation;
    lid->yaw = barrel->yaw;
    lid->target_yaw = barrel->yaw;
    lid->targetable = 0;
    lid->status = STATUS_FRESH;
    i32 s36 = 0, c36 = 0;
    SinCos(kLidElevation, &s36, &c36);
    lid->vel_y = Mul(80, s36);
    const i32 h = Mul(80, c36) >> 16;
    lid->vel_x = Mul(h, s);
    lid->vel_z = Mul(h, c);
    return lid;
}

void OpenBarrel(LevelObject* o) {
    o->state = BARREL_OPEN;
    LevelObject* lid = ThrowLid(o);
    if (!lid) return;
    PlaySoundAt(o, BarrelAssets.pop_sound);
    for (i32 k = 0; k < kBonusItems; ++k) {
        const i32 variant = Random() & 7;
        const i32 kind = Random() & 3;
        // The speed is the unmasked value scaled up, as the host expects it.
        const i32 speed = (i32)(((u32)Random() + 1u) << 19);
        ThrowBonus(lid->pos_x, lid->pos_y, lid->pos_z, o->yaw, kLidElevation, speed, kind, variant);
    }
}

}  // namespace

void LoadWildWestBarrelAssets() {
    BarrelAssets.barrel_models[0] = LoadModel("barrel01.3d0", 0, 0, 0);
    BarrelAssets.barrel_models[1] = LoadModel("barrel02.3d0", 0, 0, 0);
    BarrelAssets.lid_model = LoadModel("barrlid.3d0", 0, 0, 0);
    BarrelAssets.pop_sound = LoadSound("AUDIO\\WILDWEST\\POP.WAV", 0);
    BarrelAssets.lid_sounds[0] = LoadSound("AUDIO\\WILDWEST\\BARREL02.WAV", 0);
    BarrelAssets.lid_sounds[1] = LoadSound("AUDIO\\WILDWEST\\BARREL02.WAV", 0);
}

i32 WildWestBarrelBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    if (o->state == BARREL_CLOSED) {
        TriggerBlock fired;
        ZeroBytes(&fired, sizeof fired);
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) OpenBarrel(o);
    }
    // A placed state outside the two models draws the nearer one (negative
    // as closed), never a handle read from beyond the table.
    const i32 k = o->state >= BARREL_OPEN ? 1 : 0;
    DrawItem* d = DrawModelAt(BarrelAssets.barrel_models[k], o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->yaw = (i32)o->yaw;
    d->render_mode = 2;
    return 0;
}

i32 WildWestBarrelLidBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    o->pos_x = Add(o->pos_x, o->vel_x);
    o->pos_y = Add(o->pos_y, o->vel_y);
    o->pos_z = Add(o->pos_z, o->vel_z);
    o->vel_y = Add(o->vel_y, -0x10000);
    o->pitch = (i32)((u32)o->pitch + kLidSpin);
    if (o->pos_y <= 0) {
        o->pos_y = 0;
        PlaySound(BarrelAssets.lid_sounds[1], 0, o->pos_x, 0, o->pos_z);
        for (i32 k = 0; k < 5; ++k) SpawnParticles(o->pos_x, 0, o->pos_z, 2, 0, 0x8000);
        FreeObject(o);
        return 0;
    }
    DrawItem* d = DrawModelAt(BarrelAssets.lid_model, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->pitch = o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->render_mode = 2;
    return 0;
}
