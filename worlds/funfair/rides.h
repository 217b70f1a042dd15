// Five fairground rides that only draw their models in motion: the ferris
// wheel, the cage ride, the tilt ride, the swing ride and the carousel. No
// collision, score or sound; nothing reaches them but their draw items. One
// source each; this header also holds the steps they share.
#pragma once

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

void LoadFerrisWheelAssets();
void LoadCageRideAssets();
void LoadTiltRideAssets();
void LoadSwingRideAssets();
void LoadCarouselAssets();

i32 FerrisWheelBehaviour(LevelObject* o);
i32 CageRideBehaviour(LevelObject* o);
i32 TiltRideBehaviour(LevelObject* o);
i32 SwingRideBehaviour(LevelObject* o);
i32 CarouselBehaviour(LevelObject* o);

struct RideData {
    u32 ride_phase;      // 116: running phase or spin angle
    u32 ride_amplitude;  // 120: swing amplitude; the carousel's horse bob phase
};
TYPE_DATA_AT(RideData, ride_phase, 116);
TYPE_DATA_AT(RideData, ride_amplitude, 120);

// The first update of every ride: the flag cleared, never a target. True on
// that update.
inline bool TakeRideInit(LevelObject* o) {
    if (!TakeInitFlag(o)) return false;
    o->targetable = 0;
    return true;
}

// A ride part: model, position, angles and render_mode 0, or null.
inline DrawItem* DrawRidePart(i32 model, i32 x, i32 y, i32 z, i32 pitch, u32 yaw, i32 roll) {
    return DrawPosed(model, x, y, z, pitch, yaw, roll, 0);
}

inline i32 RideSine(u32 angle) {
    i32 s = 0, c = 0;
    SinCos(angle, &s, &c);
    return s;
}

// -sin(phase) x the amplitude's whole part: the swing of the tilt and swing rides.
inline i32 SwingPitch(u32 phase, u32 amplitude) {
    return SubWrap(0, MulWrap(RideSine(phase), (i32)(amplitude >> 16)));
}
