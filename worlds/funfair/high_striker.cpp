// The high striker.
#include "worlds/funfair/high_striker.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Runs an endless cycle of a wait, the hammer's fall and the puck's flight. The end of the wait
// picks the strength of the blow, the end of the fall releases the puck, and FlyPuck sets the next
// wait. o->pos_y is the puck's height, while the hammer keeps its own position and angle in
// StrikerData. The assets must be loaded first, since the behaviour draws and relights through
// their handles.
i32 HighStrikerModels[3] = {0, 0, 0};  // tower, puck, hammer
enum { kScaleLights = 9 };
i32 HighStrikerMaterial = 0;                  // the tower's scale lights
i32 HighStrikerTextures[kScaleLights] = {0};  // TOS02 to TOS10

enum { STRIKER_WAITING = 0, STRIKER_HAMMER_FALLING = 1, STRIKER_PUCK_FLYING = 2 };

enum : i32 {
    kHammerRaised = (i32)0xC0000000u,  // -90 degrees
    kHammerDown = 0x40000000,          // 90 degrees
    kHammerStart = 0x2D82D80,          // 4 degrees
    kHammerLift = 0x5B05B00,           // 8 degrees a frame
    kPuckStep = 0x5B05B00,             // 8 degrees a frame
    kPuckBase = 0xC80000,              // 200.0
    kBell = 0x30D0000,                 // 781.0
    // Bell height less base, 781 - 200 = 581, so a phase of 90 degrees puts the puck exactly at
    // the bell. Change the three together.
    kBellAmplitude = 0x245,            // 581 units
    kScaleStep = 72,                   // units per light
};

// Angles are binary, 2^32 to a turn. The signed ones run from -180 to 180 degrees, so the pitch
// compares directly with its two limits.
struct StrikerData {
    u32 puck_phase;      // 116
    i32 puck_amplitude;  // 120: whole units
    i32 hammer_x;        // 124
    i32 hammer_y;        // 128
    i32 hammer_z;        // 132
    i32 hammer_pitch;    // 136
    i32 hammer_speed;    // 140
};
TYPE_DATA_AT(StrikerData, puck_phase, 116);
TYPE_DATA_AT(StrikerData, puck_amplitude, 120);
TYPE_DATA_AT(StrikerData, hammer_x, 124);
TYPE_DATA_AT(StrikerData, hammer_y, 128);
TYPE_DATA_AT(StrikerData, hammer_z, 132);
TYPE_DATA_AT(StrikerData, hammer_pitch, 136);
TYPE_DATA_AT(StrikerData, hammer_speed, 140);
TYPE_DATA_SIZE(StrikerData);

void Initialise(LevelObject* o, StrikerData* d) {
    o->state = STRIKER_WAITING;
    d->puck_phase = 0;
    d->puck_amplitude = MulWrap(Random() % 11, kScaleStep);
    i32 s = 0, c = 0;
    SinCos(o->yaw, &s, &c);
    // A 16.16 sine times whole units stays 16.16. At yaw 0 the two offsets put the hammer at x -
    // 228, z + 136.
    d->hammer_x = AddWrap(o->pos_x, MulWrap(s, 136));
    d->hammer_z = AddWrap(o->pos_z, MulWrap(c, 136));
    SinCos(o->yaw - ANGLE_QUARTER, &s, &c);
    d->hammer_x = AddWrap(d->hammer_x, MulWrap(s, 228));
    d->hammer_z = AddWrap(d->hammer_z, MulWrap(c, 228));
    d->hammer_y = 0xD20000;  // 210.0
    d->hammer_pitch = kHammerRaised;
    // Runs out in this same call, so the first hammer starts falling at once.
    o->timer = 1;
    o->targetable = 0;
}

void FlyPuck(LevelObject* o, StrikerData* d) {
    // The puck that reaches the bell is held at the top of its arc.
    if (o->pos_y >= kBell) {
        // The test sees last frame's height. With amplitude 648 the puck reaches about 782 at 64
        // degrees; the next frame restarts it from 90 degrees with 581, and the step below brings
        // it to about 775.
        d->puck_phase = ANGLE_QUARTER;
        d->puck_amplitude = kBellAmplitude;
    }
    d->puck_phase += kPuckStep;
    i32 s = 0, c = 0;
    SinCos(d->puck_phase, &s, &c);
    o->pos_y = AddWrap(MulWrap(s, d->puck_amplitude), kPuckBase);
    // From phase 0 the 23rd step passes 180 degrees, where the sine turns negative and would sink
    // the puck below its base.
    if (d->puck_phase >= ANGLE_HALF) {
        o->pos_y = kPuckBase;
        o->state = STRIKER_WAITING;
        o->timer = Random() % 80 + 40;
    }
    // One light per 72 units above the base: height 416 gives 216 / 72 = 3, TOS05. The clamps keep
    // the index inside the texture array.
    i32 k = ((o->pos_y >> 16) - 200) / kScaleStep;
    if (k > kScaleLights - 1) k = kScaleLights - 1;
    if (k < 0) k = 0;
    SetMaterial(HighStrikerModels[0], HighStrikerMaterial, 0xF8F8F8, HighStrikerTextures[k]);
}

}  // namespace

void LoadHighStrikerAssets() {
    HighStrikerModels[0] = LoadModel("Tos01.3d0", 0, 0, 0);
    HighStrikerModels[1] = LoadModel("Tos02.3d0", 0, 0, 0);
    HighStrikerModels[2] = LoadModel("Tos03.3d0", 0, 0, 0);
    static const char* const kLights[kScaleLights] = {"TOS02.BMP", "TOS03.BMP", "TOS04.BMP",
                                                      "TOS05.BMP", "TOS06.BMP", "TOS07.BMP",
                                                      "TOS08.BMP", "TOS09.BMP", "TOS10.BMP"};
    // The material is found by its first texture's name; FlyPuck then swaps the texture on it.
    HighStrikerMaterial = FindMaterial(kLights[0], HighStrikerModels[0]);
    for (i32 k = 0; k < kScaleLights; ++k) HighStrikerTextures[k] = LoadTexture(kLights[k]);
}

i32 HighStrikerBehaviour(LevelObject* o) {
    StrikerData* d = TypeData<StrikerData>(o);
    if (TakeInitFlag(o)) Initialise(o, d);
    switch (o->state) {
    case STRIKER_WAITING:
        o->timer -= 1;
        if (o->timer <= 0) {
            o->state = STRIKER_HAMMER_FALLING;
            // For a non-negative Random() this is 144 to 720 units; only 648 and 720 exceed the
            // 581 needed for the bell.
            d->puck_amplitude = MulWrap(Random() % 9 + 2, kScaleStep);
            d->hammer_speed = kHammerStart;
            d->puck_phase = 0;
        }
        break;
    case STRIKER_HAMMER_FALLING:
        // The speed grows before it is added, so the steps are 8, 12, 16 degrees and so on. From
        // -90 the ninth step reaches 126 and is cut to 90; a step past 180 would wrap negative and
        // miss the test.
        d->hammer_speed = AddWrap(d->hammer_speed, kHammerStart);
        d->hammer_pitch = AddWrap(d->hammer_pitch, d->hammer_speed);
        if (d->hammer_pitch >= kHammerDown) {
            d->hammer_pitch = kHammerDown;
            // The lift after the switch already runs in this call. It ends one step past the
            // raised angle, at about -94 degrees.
            o->state = STRIKER_PUCK_FLYING;
        }
        break;
    case STRIKER_PUCK_FLYING: FlyPuck(o, d); break;
    default: break;
    }
    // The hammer is lifted back, a step a frame, while it is not falling.
    if (o->state != STRIKER_HAMMER_FALLING && d->hammer_pitch >= kHammerRaised)
        d->hammer_pitch = SubWrap(d->hammer_pitch, kHammerLift);

    // Height 0, not o->pos_y, which moves with the puck.
    if (!DrawAttraction(HighStrikerModels[0], o->pos_x, 0, o->pos_z, o->pitch, o->yaw, o->roll)) return 0;
    DrawItem* puck = DrawAttractionAt(o, HighStrikerModels[1]);
    if (!puck) return 0;
    puck->sort_key = 0x800000C0u;
    DrawAttraction(HighStrikerModels[2], d->hammer_x, d->hammer_y, d->hammer_z, d->hammer_pitch,
                   o->yaw + ANGLE_QUARTER, o->roll);
    return 0;
}
