// The lightning controller: waiting, strike, hold, restore.
#include "worlds/spooky/lightning.h"

#include "framework/behaviour.h"

#ifndef LIGHTNING_LEVEL18
#error "LIGHTNING_LEVEL18: 1 for the level-18 strike, 0 for the counted one"
#endif

namespace {

i32 LightningModel = 0;
i32 LightningSounds[2] = {0, 0};

// The phase is the whole status word.
enum : u32 { PHASE_WAITING = 0, PHASE_STRIKE = 1, PHASE_RESTORE = 2, PHASE_HOLD = 3 };

#if LIGHTNING_LEVEL18
const i32 kSparks = 16;  // a shower on the strike frame and on every hold frame
#else
const i32 kSparks = 3;  // on every hold frame
#endif

// The strike point: a route point or a route node, half and half. False
// when the network has none of the kind drawn.
bool ChooseStrikePoint(LevelObject* o) {
    if (Random() & 1) {
#if LIGHTNING_LEVEL18
        const i32 k = Random() & 0x3F;
#else
        const u32 n = (u32)CountRoutePoints();
        if (n == 0) return false;
        const i32 k = (i32)(((u32)Random() * 4u) % n);
#endif
        EdgePointBlock b;
        ZeroBytes(&b, sizeof b);
        GetEdgePoint(k, k, 0, 0, 0, &b);
        o->pos_x = b.x;
        o->pos_y = b.y;
        o->pos_z = b.z;
        return true;
    }
#if LIGHTNING_LEVEL18
    const i32 k = Random() % 48;
#else
    const i32 n = CountRouteNodes();
    if (n == 0) return false;
    u32 s = (u32)Random();
    // Large networks add a draw per 256 nodes.
    for (i32 c = n; c > 256; c -= 256) s += (u32)Random();
    const i32 k = (i32)(s % (u32)n);
#endif
    const RouteNode* node = GetRouteNode(k);
    o->pos_x = WholeToFixed(node->pos_x);
    o->pos_y = WholeToFixed(node->pos_y);
    o->pos_z = WholeToFixed(node->pos_z);
    return true;
}

bool DrawBolt(const LevelObject* o) {
    DrawItem* d = DrawModelAt(LightningModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return false;
    d->yaw = (i32)((u32)Random() << 24);  // one of 256 headings
    d->render_mode = 0;
    return true;
}

void Sparks(const LevelObject* o) {
    for (i32 k = 0; k < kSparks; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 5, 0, 0x10000);
}

void Strike(LevelObject* o) {
    for (i32 i = 0; i < LevelLightHandles.count; ++i) FadeLight(LevelLightHandles.lights[i], 0xFFFFFF, 1, 0);
    FadeSceneLight(0xFFFFFF, 0x7F7F7F, 0x010101, 0x010101, 1, 0);
    o->status = PHASE_HOLD;
    if (!ChooseStrikePoint(o)) {
        // Nowhere to strike: the flash fades back at once.
        o->status = PHASE_RESTORE;
        return;
    }
    PlaySound(LightningSounds[Random() & 1], 0, o->pos_x, o->pos_y, o->pos_z);
    o->timer = 10;
    if (!DrawBolt(o)) return;
#if LIGHTNING_LEVEL18
    Sparks(o);
#endif
}

void Hold(LevelObject* o) {
    o->timer -= 1;
    if (o->timer <= 0) o->status = PHASE_RESTORE;
    LevelObject* hit =
        FindObjectTouching(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o);
    if (hit) SetFlag(hit, FLAG_DESTROY);
    if (!DrawBolt(o)) return;
    Sparks(o);
}

void Restore(LevelObject* o) {
    for (i32 i = 0; i < LevelLightHandles.count; ++i) FadeLight(LevelLightHandles.lights[i], 0, 12, 1);
    FadeSceneLight(0, 0, 0, 0, 12, 1);
    o->status = PHASE_WAITING;
    o->timer = (Random() >> 1) + 60;
}

}  // namespace

void LoadLightningAssets() {
    LightningModel = LoadModel("forkligt.3d0", 0, 0, 0);
    LightningSounds[0] = LoadSound("AUDIO\\SPOOKY\\L10L11\\LIGHT1.WAV", 0);
    LightningSounds[1] = LoadSound("AUDIO\\SPOOKY\\L10L11\\LIGHT2.WAV", 0);
}

i32 LightningBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->timer = 60;
        o->targetable = 0;
        o->extent_x = 20;
        o->extent_y = 2000;
        o->extent_z = 20;
    }
    switch (o->status) {
    case PHASE_WAITING:
        o->timer -= 1;
        if (o->timer <= 0) o->status = PHASE_STRIKE;
        break;
    case PHASE_STRIKE: Strike(o); break;
    case PHASE_HOLD: Hold(o); break;
    case PHASE_RESTORE: Restore(o); break;
    default: break;
    }
    return 0;
}
