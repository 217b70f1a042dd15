// The barrel and its lid.
#include "worlds/oceanic/barrel.h"

#include "framework/behaviour.h"

#ifndef BARREL_LID_TYPE
#error "BARREL_LID_TYPE must give the level's barrel lid type"
#endif

namespace {

// Runs a barrel that opens when its trigger fires and the lid it throws, as two per-frame
// behaviours sharing the asset handles below. LoadBarrelAssets has to fill those handles first.
// The barrel polls its trigger while closed, then turns open and calls ThrowLid, which spawns a
// separate lid object and hands it param_a. The lid flies by itself until it comes down to height
// 0, where param_a chooses between a burst that frees it at once and a splash that StepSplash
// plays out before freeing it.
enum { BARREL_CLOSED_MODEL = 0, BARREL_OPEN_MODEL = 1, BARREL_LID_MODEL = 2, kBarrelModels = 3 };
enum { kSplashSprites = 7 };
i32 BarrelModels[kBarrelModels] = {0, 0, 0};
i32 SplashSprites[kSplashSprites] = {0, 0, 0, 0, 0, 0, 0};
i32 BarrelPopSound = 0;
i32 BarrelSplashSound = 0;
i32 BarrelBurstSound = 0;

enum { BARREL_CLOSED = 0, BARREL_OPEN = 1, BARREL_CAPTURED = 3 };
enum { LID_FLYING = 0, LID_SPLASHING = 1 };

const u32 kLidElevation = 0x19999980u;  // 36 degrees
const u32 kLidSpin = 0x31C71C40u;       // 70 degrees a frame
enum { kSplashFrames = 24 };

const char* const kSplashNames[kSplashSprites] = {"splash1.bmp", "splash2.bmp", "splash3.bmp", "splash4.bmp",
                                                  "splash5.bmp", "splash6.bmp", "splash7.bmp"};

// Without a free object for the lid this returns at once, so the pop sound and the bonus items are
// dropped too, while the barrel stays open.
void ThrowLid(LevelObject* barrel) {
    LevelObject* lid = NewObject(0);
    if (!lid) return;
    i32 s = 0, c = 0;
    SinCos(barrel->yaw, &s, &c);
    lid->type = BARREL_LID_TYPE;
    lid->pos_y = barrel->pos_y + 0x640000;
    lid->pos_x = barrel->pos_x + 60 * s;
    lid->pos_z = barrel->pos_z + 60 * c;
    lid->roll = 0;
    lid->pitch = (i32)kLidElevation;
    lid->yaw = barrel->yaw;
    lid->target_yaw = barrel->target_yaw;
    lid->targetable = 0;
    lid->status = STATUS_FRESH;
    lid->param_a = barrel->param_a;
    i32 s36 = 0, c36 = 0;
    SinCos(kLidElevation, &s36, &c36);
    lid->vel_y = 80 * s36;
    // Cut to whole units before the multiplication by the 16.16 sine and cosine: 80 * cos 36 is
    // 64.7, so h is 64. Multiplying two 16.16 values directly would overflow an i32.
    const i32 h = (80 * c36) >> 16;
    lid->vel_x = h * s;
    lid->vel_z = h * c;
    PlaySoundAt(barrel, BarrelPopSound);
    for (i32 k = 0; k < 8; ++k) {
        const i32 variant = Random() & 7;
        const i32 kind = Random() & 3;
        const i32 speed = (Random() + 1) << 19;
        ThrowBonus(lid->pos_x, lid->pos_y, lid->pos_z, barrel->yaw, kLidElevation, speed, kind, variant);
    }
}

// Splash frame of the lid's timer (1 to 23): "splash2.bmp" to "splash7.bmp".
i32 SplashSprite(i32 timer) {
    // Four frames to a sprite: timer 1 gives index 1, timer 4 index 2 and timer 23 index 6.
    i32 k = 1 + (timer >> 2);
    return SplashSprites[k < 0 ? 0 : (k >= kSplashSprites ? kSplashSprites - 1 : k)];
}

i32 StepSplash(LevelObject* lid) {
    lid->timer += 1;
    if (lid->timer >= kSplashFrames) {
        FreeObject(lid);
        return 0;
    }
    DrawItem* d = DrawModelAt(SplashSprite(lid->timer), lid->pos_x, lid->pos_y, lid->pos_z);
    if (!d) return 0;
    d->draw_flags = DRAW_PROJECTILE;
    d->scale_x = 0x30000;
    d->scale_y = 0x30000;
    d->scale_z = 0x30000;
    return 0;
}

}  // namespace

void LoadBarrelAssets() {
    BarrelModels[BARREL_CLOSED_MODEL] = LoadModel("barrel01.3d0", 0, 0, 0);
    BarrelModels[BARREL_OPEN_MODEL] = LoadModel("barrel02.3d0", 0, 0, 0);
    BarrelModels[BARREL_LID_MODEL] = LoadModel("barrlid.3d0", 0, 0, 0);
    for (i32 k = 0; k < kSplashSprites; ++k) SplashSprites[k] = LoadSprite(kSplashNames[k], 0, 0);
    BarrelPopSound = LoadSound("AUDIO\\POP.WAV", 0);
    BarrelSplashSound = LoadSound("AUDIO\\OCEANIC\\BARREL03.WAV", 0);
    BarrelBurstSound = LoadSound("AUDIO\\OCEANIC\\BARREL02.WAV", 0);
}

i32 BarrelBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    if (o->state == BARREL_CAPTURED) {
        StepCapturedModel(o, BarrelModels[BARREL_OPEN_MODEL]);
        return 0;
    }
    if (o->state == BARREL_CLOSED) {
        TriggerBlock fired;
        // Cleared first, so that fired reads 0 if the poll writes nothing.
        ZeroBytes(&fired, sizeof(fired));
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) {
            // Leaving the closed state stops the polling, so the lid is thrown once; the open
            // model is drawn in this same call.
            o->state = BARREL_OPEN;
            ThrowLid(o);
        }
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    // The placed state may lie outside the model table: clamp it.
    const i32 look = o->state < 0 ? 0 : (o->state >= kBarrelModels ? kBarrelModels - 1 : o->state);
    d->model = BarrelModels[look];
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->yaw = (i32)o->yaw;
    d->render_mode = 2;
    return 0;
}

i32 BarrelLidBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    if (o->state == LID_FLYING) {
        o->pos_x += o->vel_x;
        o->pos_y += o->vel_y;
        o->pos_z += o->vel_z;
        // Gravity of 1 unit a frame, applied after the move. From a barrel at height 0 the lid
        // starts at 100 with about 47 upward, so frame 97 leaves it near 5 and frame 98 takes it
        // below 0.
        o->vel_y -= 0x10000;
        o->pitch = (i32)((u32)o->pitch + kLidSpin);
        if (o->pos_y > 0) {
            DrawItem* d = DrawModelAt(BarrelModels[BARREL_LID_MODEL], o->pos_x, o->pos_y, o->pos_z);
            if (!d) return 0;
            d->pitch = o->pitch;
            d->yaw = (i32)o->yaw;
            d->roll = o->roll;
            d->render_mode = 2;
            return 0;
        }
        o->pos_y = 0;
        if (o->param_a == 0) {
            PlaySoundAt(o, BarrelBurstSound);
            for (i32 k = 0; k < 5; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 0, 0x8000);
            FreeObject(o);
            return 0;
        }
        o->state = LID_SPLASHING;
        o->timer = 0;
        PlaySoundAt(o, BarrelSplashSound);
        return StepSplash(o);
    }
    if (o->state == LID_SPLASHING) return StepSplash(o);
    return 0;
}
