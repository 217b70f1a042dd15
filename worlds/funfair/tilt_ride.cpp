// The tilt ride.
#include "worlds/funfair/rides.h"

namespace {

// Rocks a turning top over a fixed base. The rock repeats every 72 updates and the turn every 45,
// so the same pose returns after 360.
enum { TILT_BASE = 0, TILT_TOP = 1 };

i32 TiltRideModels[2] = {0, 0};

}  // namespace

void LoadTiltRideAssets() {
    TiltRideModels[TILT_BASE] = LoadModel("Rides01.3d0", 0, 0, 0);
    TiltRideModels[TILT_TOP] = LoadModel("Rides02.3d0", 0, 0, 0);
}

// The top rocks 37 degrees either way and turns 8 degrees a frame.
i32 TiltRideBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = 0x1A4FA500u;
    }
    o->pitch = SwingPitch(r->ride_phase, r->ride_amplitude);
    r->ride_phase += Degrees(5);
    o->yaw -= Degrees(8);
    // The base gets pitch and yaw 0, so neither the motion nor the placed yaw shows on it.
    if (!DrawRidePart(TiltRideModels[TILT_BASE], o->pos_x, o->pos_y, o->pos_z, 0, 0, o->roll)) return 0;
    DrawRidePart(TiltRideModels[TILT_TOP], o->pos_x, AddWrap(o->pos_y, Units(495)), o->pos_z, o->pitch,
                 o->yaw, o->roll);
    return 0;
}
