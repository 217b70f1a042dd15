// The portrait: hangs on a wall and looks left, ahead or right toward player
// 0, blinking now and then.
#include "worlds/spooky/portrait.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

enum { PORTRAITS = 3, VIEWS = 4 };
enum { VIEW_BLINK = 0, VIEW_FRONT = 1, VIEW_LEFT = 2, VIEW_RIGHT = 3 };

// Index portrait + 3 x view.
i32 PortraitModels[PORTRAITS * VIEWS] = {0};

i32 BlinkWait() { return (Random() & 0x3F) + 30; }

// The portrait number: the tag (the status word's low 16 bits), held within
// the three portraits whatever the placement put there.
i32 PortraitNumber(const LevelObject* o) { return o->tag < PORTRAITS ? o->tag : PORTRAITS - 1; }

i32 ViewTowardPlayer(const LevelObject* o) {
    const i32 b = (i32)(BearingToPlayer(o->pos_x, o->pos_z, 0) + ANGLE_QUARTER - o->yaw);
    if (b < 0x1FFFFFE0) return VIEW_RIGHT;  // below 45 degrees
    if (b < 0x5FFFFFA0) return VIEW_FRONT;  // below 135 degrees
    return VIEW_LEFT;
}

}  // namespace

void LoadPortraitAssets() {
    static const char* const kNames[PORTRAITS][VIEWS] = {
        {"port1bl.3d0", "port1f.3d0", "port1l.3d0", "port1r.3d0"},
        {"port2bl.3d0", "port2f.3d0", "port2l.3d0", "port2r.3d0"},
        {"port3bl.3d0", "port3f.3d0", "port3l.3d0", "port3r.3d0"},
    };
    for (i32 n = 0; n < PORTRAITS; ++n)
        for (i32 v = 0; v < VIEWS; ++v) PortraitModels[n + PORTRAITS * v] = LoadModel(kNames[n][v], 0, 0, 0);
}

i32 PortraitBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        i32 s = 0, c = 0;
        SinCos(o->yaw, &s, &c);
        o->timer = BlinkWait();
        o->param_b = (i16)(Random() & 7);
        // 256 units back along its facing; the height from placement parameter A.
        o->pos_x = Sub32(o->pos_x, Shl32(s, 8));
        o->pos_z = Sub32(o->pos_z, Shl32(c, 8));
        o->pos_y = WholeToFixed(o->param_a * 32 + 64);
        o->param_a = VIEW_BLINK;
    }

    o->timer -= 1;
    if (o->timer < 4) {
        o->param_a = VIEW_BLINK;
        if (o->timer <= 0) {
            o->timer = BlinkWait();
            o->param_b = 0;
        }
    } else {
        if (o->param_b < 0) {
            o->param_a = (i16)ViewTowardPlayer(o);
            o->param_b = (i16)((Random() & 7) + 7);
        }
        o->param_b -= 1;
    }

    DrawItem* d =
        DrawModelAt(PortraitModels[PortraitNumber(o) + PORTRAITS * o->param_a], o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->render_mode = 0;
    d->sort_key = 0x8000001E;
    d->yaw = (i32)o->yaw;
    return 0;
}
