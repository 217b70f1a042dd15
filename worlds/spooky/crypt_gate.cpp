// The crypt gate: closed, opening, open.
#include "worlds/spooky/crypt_gate.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Blocks a passage with a hit volume and, once the host counter has dropped far enough, narrows
// the gate out of the way. One state runs per frame, and a single scale kept in the object drives
// both the box and the drawn width, so the two shrink together.
i32 CryptGateModel = 0;
i32 CryptOpenSound = 0;

enum { GATE_CLOSED = 0, GATE_OPENING = 1, GATE_OPEN = 2 };

// `model` holds the gate's x scale (16.16).
const i32 kFullWidth = 1028;
const i32 kOpenScale = 0x2000;
const i32 kScaleStep = 0x200;
const u32 kOpenAtCounter = 40;

}  // namespace

void LoadCryptGateAssets() {
    CryptGateModel = LoadModel("newgat.3d0", 0, 0, 0);
    CryptOpenSound = LoadSound("AUDIO\\SPOOKY\\L18\\CRYPTOP.WAV", 0);
}

i32 CryptGateBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 1;
        o->extent_x = kFullWidth;
        o->extent_y = 1164;
        o->extent_z = 200;
        o->yaw = ANGLE_HALF;
        o->model = 0x10000;
    }
    switch (o->state) {
    // The box is added before the counter is read, since && would skip it while the counter is
    // above 40 and nothing would block the way.
    case GATE_CLOSED:
        // Without a box this frame the gate stays closed and asks again next frame.
        if (AddObjectHitVolume(o) && ReadHostCounter() <= kOpenAtCounter) {
            o->state = GATE_OPENING;
            PlaySoundAt(o, CryptOpenSound);
        }
        break;
    case GATE_OPENING:
        // Scale 0x8000 gives 1028 / 2 = 514 units. Once open, no box is added.
        o->extent_x = (i32)(((u32)o->model * (u32)kFullWidth) >> 16);
        AddObjectHitVolume(o);
        o->model = Sub32(o->model, kScaleStep);
        if (o->model <= kOpenScale) o->state = GATE_OPEN;
        break;
    default: break;
    }
    DrawItem* d = DrawModelAt(CryptGateModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->pitch = Neg32(o->pitch);
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->render_mode = 0;
    d->scale_x = o->model;
    return 0;
}
