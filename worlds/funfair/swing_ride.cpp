// The swing ride.
#include "worlds/funfair/rides.h"

namespace {

// Swings one part on a sine under a frame that keeps still. Each update takes the pitch from the
// phase before advancing it, so the swing starts level; at 3 degrees an update a full cycle takes
// 120.
enum { SWING_PART = 0, SWING_FRAME = 1 };

i32 SwingModels[2] = {0, 0};

}  // namespace

void LoadSwingRideAssets() {
    SwingModels[SWING_PART] = LoadModel("Swing1.3d0", 0, 0, 0);
    SwingModels[SWING_FRAME] = LoadModel("Swing2.3d0", 0, 0, 0);
}

// The swinging part swings 74 degrees either way under its frame.
i32 SwingRideBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = 0x349F4A00u;
    }
    o->pitch = SwingPitch(r->ride_phase, r->ride_amplitude);
    r->ride_phase += Degrees(3);
    DrawItem* d = DrawRidePart(SwingModels[SWING_FRAME], o->pos_x, 0, o->pos_z, 0, o->yaw, o->roll);
    // Without a frame the swinging part is skipped too, but the phase has already moved on, so the
    // motion does not pause.
    if (!d) return 0;
    d->draw_flags = DRAW_FIXED;
    d = DrawRidePart(SwingModels[SWING_PART], o->pos_x, AddWrap(o->pos_y, Units(1280)), o->pos_z, o->pitch,
                     o->yaw, o->roll);
    if (!d) return 0;
    d->draw_flags = DRAW_FIXED;
    return 0;
}
