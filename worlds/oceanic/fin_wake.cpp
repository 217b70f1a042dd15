// The fin wake.
#include "worlds/oceanic/fin_wake.h"

#include "framework/behaviour.h"

namespace {

// Draws a wake model moving round the object's placed point, which itself stays put. The placed
// yaw gives the starting angle; a state of 0 to 2 picks the circle, whose step advances that angle
// before radius and angle become an offset.
i32 FinWakeModel = 0;

struct FinWakeData {
    u32 wake_angle;  // 116: the wake's angle on its circle
};
TYPE_DATA_AT(FinWakeData, wake_angle, 116);

struct WakeCircle {
    // A full turn is 2^32, so 0x16C16C goes round in about 2880 frames; a negative step wraps and
    // circles the other way.
    u32 step;    // angle step a frame
    i32 radius;  // 16.16
    u32 turn;    // draw yaw = wake_angle + turn
};
const WakeCircle kCircles[3] = {
    {0x16C16Cu, 0xFA00000, 0x40000000u},
    {(u32)-0x1E573A, 0xDAC0000, (u32)-0x40000000},
    {(u32)-0x1A01A0, 0xE740000, (u32)-0x40000000},
};

}  // namespace

void LoadFinWakeAssets() { FinWakeModel = LoadModel("finwak.3d0", 0, 0, 0); }

i32 FinWakeBehaviour(LevelObject* o) {
    FinWakeData* data = TypeData<FinWakeData>(o);
    if (TakeInitFlag(o)) data->wake_angle = o->yaw;
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = FinWakeModel;
    if (o->state >= 0 && o->state < 3) {
        const WakeCircle& circle = kCircles[o->state];
        data->wake_angle += circle.step;
        RotateXZ(0, circle.radius, data->wake_angle, &d->pos_x, &d->pos_z);
        d->yaw = (i32)(data->wake_angle + circle.turn);
    }
    d->pos_x = (i32)((u32)d->pos_x + (u32)o->pos_x);
    d->pos_z = (i32)((u32)d->pos_z + (u32)o->pos_z);
    if (o->param_a != 0) d->sort_key = 0x1FFD;
    return 0;
}
