// The cage ride.
#include "worlds/funfair/rides.h"

namespace {

// Swings the arm through a repeating cycle by changing o->roll, while the cage's spin advances in
// ride_phase whatever the state. The states share o->timer for the two pauses, and the tilt itself
// ends on the angle, not on a count. Motion is stepped before anything is drawn, so a failed draw
// drops the remaining parts for that frame but does not halt the ride.
enum { CAGE_BASE = 0, CAGE_ARM = 1, CAGE_CAGE = 2 };
enum { CAGE_RESTING = 0, CAGE_TILTING = 1, CAGE_HOLDING = 2, CAGE_RETURNING = 3 };

i32 CageModels[3] = {0, 0, 0};

}  // namespace

void LoadCageRideAssets() {
    CageModels[CAGE_BASE] = LoadModel("cage01.3d0", 0, 0, 0);
    CageModels[CAGE_ARM] = LoadModel("cage02.3d0", 0, 0, 0);
    CageModels[CAGE_CAGE] = LoadModel("cage03.3d0", 0, 0, 0);
}

// The arm rests, tilts to 90 degrees, holds and returns; the cage spins.
i32 CageRideBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = ANGLE_QUARTER;
        o->state = CAGE_RESTING;
        o->timer = 70;
    }
    switch (o->state) {
    case CAGE_RESTING:
        o->timer -= 1;
        if (o->timer <= 0) o->state = CAGE_TILTING;
        break;
    case CAGE_TILTING:
        o->roll = SubWrap(o->roll, (i32)Degrees(5));
        // Angles are signed here: the tilt runs from 0 down to -90 degrees, about 18 steps of 5.
        if (o->roll <= SubWrap(0, (i32)r->ride_amplitude)) {
            o->state = CAGE_HOLDING;
            o->timer = 100;
        }
        break;
    case CAGE_HOLDING:
        o->timer -= 1;
        if (o->timer <= 0) o->state = CAGE_RETURNING;
        break;
    case CAGE_RETURNING:
        o->roll = AddWrap(o->roll, (i32)Degrees(5));
        // Equal steps back up bring a roll that started at 0 to exactly 0 again.
        if (o->roll >= 0) {
            o->state = CAGE_RESTING;
            o->timer = 70;
        }
        break;
    default: break;
    }
    r->ride_phase += Degrees(8);
    if (!DrawRidePart(CageModels[CAGE_BASE], o->pos_x, o->pos_y, o->pos_z, 0, o->yaw, 0)) return 0;
    if (!DrawRidePart(CageModels[CAGE_ARM], o->pos_x, AddWrap(o->pos_y, Units(150)), o->pos_z, o->pitch,
                      o->yaw, o->roll))
        return 0;
    DrawItem* d = DrawModelAt(CageModels[CAGE_CAGE], Units(-492), Units(50), 0);
    if (!d) return 0;
    d->yaw = (i32)(o->yaw + r->ride_phase);
    d->render_mode = 0;
    d->aux_mode = 1;
    return 0;
}
