// The fairground rides.
#include "worlds/funfair/rides.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Moves and draws five independent fairground rides. On an update a behaviour takes the init flag,
// advances its angles and then draws its parts, giving up for that frame when a needed draw item
// is missing. RideData carries angles from frame to frame for four of the rides, while the Ferris
// wheel keeps its turn in the object's own roll. A ride's Load function has to run before its
// behaviour, or its model handles are still 0.
enum { FERRIS_WHEEL = 0, FERRIS_STAND = 1 };
enum { CAGE_BASE = 0, CAGE_ARM = 1, CAGE_CAGE = 2 };
enum { TILT_BASE = 0, TILT_TOP = 1 };
enum { SWING_PART = 0, SWING_FRAME = 1 };

i32 FerrisModels[2] = {0, 0};
i32 CageModels[3] = {0, 0, 0};
i32 TiltRideModels[2] = {0, 0};
i32 SwingModels[2] = {0, 0};
i32 CarouselModels[3] = {0, 0, 0};

struct RideData {
    u32 ride_phase;      // 116: running phase or spin angle
    u32 ride_amplitude;  // 120: swing amplitude; the carousel's horse bob phase
};
TYPE_DATA_AT(RideData, ride_phase, 116);
TYPE_DATA_AT(RideData, ride_amplitude, 120);

enum { CAGE_RESTING = 0, CAGE_TILTING = 1, CAGE_HOLDING = 2, CAGE_RETURNING = 3 };

// A full turn is 2^32, so 3 degrees is 2^32 / 120 = 0x2222222, stored here with the low digit
// cleared. Unsigned angles that run past a full turn simply wrap to the start.
const u32 kDeg3 = 0x2222220u;
const u32 kDeg4 = 0x2D82D80u;
const u32 kDeg5 = 0x38E38E0u;
const u32 kDeg8 = 0x5B05B00u;

// The first update of every ride: the flag cleared, never a target.
bool TakeRideInit(LevelObject* o) {
    if (!TakeInitFlag(o)) return false;
    o->targetable = 0;
    return true;
}

// A draw item with model, position, angles and render_mode 0, or null.
DrawItem* DrawRidePart(i32 model, i32 x, i32 y, i32 z, i32 pitch, u32 yaw, i32 roll) {
    DrawItem* d = DrawModelAt(model, x, y, z);
    if (!d) return 0;
    d->pitch = pitch;
    d->yaw = (i32)yaw;
    d->roll = roll;
    d->render_mode = 0;
    return d;
}

i32 Sine(u32 angle) {
    i32 s = 0, c = 0;
    SinCos(angle, &s, &c);
    return s;
}

// -sin(phase) x the amplitude's whole part: the swing of the tilt and swing rides.
i32 SwingPitch(u32 phase, u32 amplitude) { return SubWrap(0, MulWrap(Sine(phase), (i32)(amplitude >> 16))); }

}  // namespace

void LoadFerrisWheelAssets() {
    FerrisModels[FERRIS_WHEEL] = LoadModel("Feris1.3d0", 0, 0, 0);
    FerrisModels[FERRIS_STAND] = LoadModel("Feris2.3d0", 0, 0, 0);
}

void LoadCageRideAssets() {
    CageModels[CAGE_BASE] = LoadModel("cage01.3d0", 0, 0, 0);
    CageModels[CAGE_ARM] = LoadModel("cage02.3d0", 0, 0, 0);
    CageModels[CAGE_CAGE] = LoadModel("cage03.3d0", 0, 0, 0);
}

void LoadTiltRideAssets() {
    TiltRideModels[TILT_BASE] = LoadModel("Rides01.3d0", 0, 0, 0);
    TiltRideModels[TILT_TOP] = LoadModel("Rides02.3d0", 0, 0, 0);
}

void LoadSwingRideAssets() {
    SwingModels[SWING_PART] = LoadModel("Swing1.3d0", 0, 0, 0);
    SwingModels[SWING_FRAME] = LoadModel("Swing2.3d0", 0, 0, 0);
}

void LoadCarouselAssets() {
    CarouselModels[0] = LoadModel("merryg01.3d0", 0, 0, 0);
    CarouselModels[1] = LoadModel("merryg02.3d0", 0, 0, 0);
    CarouselModels[2] = LoadModel("merryg03.3d0", 0, 0, 0);
}

// The wheel turns 4 degrees a frame on its stand.
i32 FerrisWheelBehaviour(LevelObject* o) {
    TakeRideInit(o);
    o->roll = SubWrap(o->roll, (i32)kDeg4);
    // The stand is given roll 0, so only the wheel shows the turning roll. The wheel's centre is
    // placed 651 units above the stand's origin.
    if (!DrawRidePart(FerrisModels[FERRIS_STAND], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, 0))
        return 0;
    DrawRidePart(FerrisModels[FERRIS_WHEEL], o->pos_x, AddWrap(o->pos_y, Units(651)), o->pos_z, o->pitch,
                 o->yaw, o->roll);
    return 0;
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
        o->roll = SubWrap(o->roll, (i32)kDeg5);
        // The test is for reaching or passing the limit, not for equality. From roll 0, eighteen
        // steps come to 0x3FFFFFC0, just short of a quarter turn, so the nineteenth ends the tilt
        // at about 95 degrees.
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
        o->roll = AddWrap(o->roll, (i32)kDeg5);
        // The way back uses the same step as the way out, so a tilt that began at roll 0 returns
        // to exactly 0 and no error builds up over the cycles.
        if (o->roll >= 0) {
            o->state = CAGE_RESTING;
            o->timer = 70;
        }
        break;
    default: break;
    }
    // Outside the switch, so the cage keeps spinning while the arm rests or holds; a turn takes
    // about 45 frames.
    r->ride_phase += kDeg8;
    if (!DrawRidePart(CageModels[CAGE_BASE], o->pos_x, o->pos_y, o->pos_z, 0, o->yaw, 0)) return 0;
    if (!DrawRidePart(CageModels[CAGE_ARM], o->pos_x, AddWrap(o->pos_y, Units(150)), o->pos_z, o->pitch,
                      o->yaw, o->roll))
        return 0;
    // The cage gets constant coordinates instead of the object's position, and it is the one ride
    // part here with aux_mode 1.
    DrawItem* d = DrawModelAt(CageModels[CAGE_CAGE], Units(-492), Units(50), 0);
    if (!d) return 0;
    d->yaw = (i32)(o->yaw + r->ride_phase);
    d->render_mode = 0;
    d->aux_mode = 1;
    return 0;
}

// The top rocks 37 degrees either way and turns 8 degrees a frame.
i32 TiltRideBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        // SwingPitch uses only the upper half, 0x1A4F. At the sine's peak of 0x10000 the pitch is
        // -0x1A4F0000, just under 37 degrees.
        r->ride_amplitude = 0x1A4FA500u;
    }
    // Taken before the phase moves on, so the first frame starts level.
    o->pitch = SwingPitch(r->ride_phase, r->ride_amplitude);
    r->ride_phase += kDeg5;
    o->yaw -= kDeg8;
    // The base is drawn with yaw 0, because the object's yaw is what spins the top.
    if (!DrawRidePart(TiltRideModels[TILT_BASE], o->pos_x, o->pos_y, o->pos_z, 0, 0, o->roll)) return 0;
    DrawRidePart(TiltRideModels[TILT_TOP], o->pos_x, AddWrap(o->pos_y, Units(495)), o->pos_z, o->pitch,
                 o->yaw, o->roll);
    return 0;
}

// The swinging part swings 74 degrees either way under its frame.
i32 SwingRideBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = 0x349F4A00u;
    }
    o->pitch = SwingPitch(r->ride_phase, r->ride_amplitude);
    r->ride_phase += kDeg3;
    // The frame is drawn at height 0 whatever the object's height, while the swinging part hangs
    // 1280 units above pos_y. Changing pos_y therefore moves only the swing.
    DrawItem* d = DrawRidePart(SwingModels[SWING_FRAME], o->pos_x, 0, o->pos_z, 0, o->yaw, o->roll);
    if (!d) return 0;
    d->draw_flags = DRAW_FIXED;
    d = DrawRidePart(SwingModels[SWING_PART], o->pos_x, AddWrap(o->pos_y, Units(1280)), o->pos_z, o->pitch,
                     o->yaw, o->roll);
    if (!d) return 0;
    d->draw_flags = DRAW_FIXED;
    return 0;
}

// The platform turns 4 degrees a frame; the horse bobs 120 units about height 0.
i32 CarouselBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = 0;
    }
    // The phase serves directly as the yaw of the platform and horse; the object's own yaw turns
    // only the first model.
    r->ride_phase -= kDeg4;
    DrawItem* d = DrawRidePart(CarouselModels[0], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, 0);
    if (!d) return 0;
    d->sort_key = 0x40000100u;
    if (!DrawRidePart(CarouselModels[1], o->pos_x, o->pos_y, o->pos_z, o->pitch, r->ride_phase, o->roll))
        return 0;
    // Here ride_amplitude is a running angle, not a size. It advances 8 degrees against the
    // platform's 4, so the horse bobs twice in a revolution.
    r->ride_amplitude += kDeg8;
    // The sine is 16.16 fixed point, so multiplying by 120 gives a height in the same format as
    // the positions. The object's pos_y plays no part in it.
    DrawRidePart(CarouselModels[2], o->pos_x, MulWrap(Sine(r->ride_amplitude), 120), o->pos_z, o->pitch,
                 r->ride_phase, o->roll);
    return 0;
}
