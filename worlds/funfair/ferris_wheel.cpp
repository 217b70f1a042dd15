// The ferris wheel.
#include "worlds/funfair/rides.h"

namespace {

// Spins a wheel model on a fixed stand by stepping the object's roll, which just the wheel is
// drawn with.
enum { FERRIS_WHEEL = 0, FERRIS_STAND = 1 };

i32 FerrisModels[2] = {0, 0};

}  // namespace

void LoadFerrisWheelAssets() {
    FerrisModels[FERRIS_WHEEL] = LoadModel("Feris1.3d0", 0, 0, 0);
    FerrisModels[FERRIS_STAND] = LoadModel("Feris2.3d0", 0, 0, 0);
}

// The wheel turns 4 degrees a frame on its stand.
i32 FerrisWheelBehaviour(LevelObject* o) {
    TakeRideInit(o);
    o->roll = SubWrap(o->roll, (i32)Degrees(4));
    // The stand takes the first draw item; if that fails, the wheel is skipped too, though its
    // angle has already moved on.
    if (!DrawRidePart(FerrisModels[FERRIS_STAND], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, 0))
        return 0;
    DrawRidePart(FerrisModels[FERRIS_WHEEL], o->pos_x, AddWrap(o->pos_y, Units(651)), o->pos_z, o->pitch,
                 o->yaw, o->roll);
    return 0;
}
