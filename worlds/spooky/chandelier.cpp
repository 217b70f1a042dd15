// The chandelier: hangs at its trigger point and flickers; its trigger
// releases a spray once.
#include "worlds/spooky/chandelier.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

i32 ChandelierModel = 0;
i32 CandleTextures[2] = {0};

enum { CHANDELIER_WAITING = 0, CHANDELIER_FIRED = 1 };
// The model's candle material: every chandelier sets it every frame, so the
// last one in a frame decides the look of all.
const i32 kCandleMaterial = 3;

}  // namespace

void LoadChandelierAssets() {
    ChandelierModel = LoadModel("chande.3d0", 0, 0, 0);
    CandleTextures[0] = LoadTexture("chande02.bmp");
    CandleTextures[1] = LoadTexture("chande01.bmp");
    LoadModel("sklfrt.3d0", 0, 147, 0);
}

i32 ChandelierBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->state = CHANDELIER_WAITING;
        o->timer = 60;
        o->targetable = 0;
        o->extent_x = 20;
        o->extent_y = 2000;
        o->extent_z = 20;
        TriggerPositionBlock at;
        ZeroBytes(&at, sizeof(at));
        GetTriggerPosition(o->point_to, &at);
        o->pos_x = at.x;
        o->pos_y = at.y;
        o->pos_z = at.z;
    }
    // Destroy requests and the other marks are not acted on.

    if (o->state == CHANDELIER_WAITING) {
        TriggerBlock trigger;
        ZeroBytes(&trigger, sizeof(trigger));
        PollTrigger(o->point_to, &trigger);
        if (trigger.fired != 0) {
            o->state = CHANDELIER_FIRED;
            for (i32 k = 0; k < 4; ++k)
                EmitSpray(o->pos_x, Add32(o->pos_y, 300 * FIX_ONE), o->pos_z, o->point_to, 0, 24, 70, 20);
        }
    }

    o->timer = Add32(o->timer, 1);  // a frame counter that may run for ever
    SetMaterial(ChandelierModel, kCandleMaterial, 0xF8F8F8, CandleTextures[o->timer & 1]);

    DrawItem* d = DrawModelAt(ChandelierModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->scale_x = 0x30000;
    d->scale_y = 0x30000;
    d->scale_z = 0x30000;
    d->render_mode = 0;
    d->yaw = (i32)(o->yaw + ANGLE_QUARTER);
    return 0;
}
