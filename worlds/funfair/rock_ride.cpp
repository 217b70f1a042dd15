// The rock ride.
#include "worlds/funfair/rock_ride.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Rocks and turns a car above a still base and cycles the textures of both. Loading fills the
// model and texture arrays that the behaviour reads; each update then moves the angles, draws the
// base before the car, and steps the textures only when both draws succeeded.
i32 RockRideModels[2] = {0, 0};  // rr1 the base, rr2 the car
AnimatedTexture RockRideMaterials[2];
// One counter serves all rock rides, so with two of them drawn it advances twice a frame.
u32 RideFrameCounter = 0;

enum : i32 {
    kRockAmplitude = 0x149F4A00,  // 29 degrees
    kRockStep = 0x16C16C0,        // 2 degrees a frame
    kRockTurn = 0x6666660,        // 9 degrees a frame
    kCarHeight = 0xFC0000,        // 252.0
};

struct RockData {
    u32 rock_phase;      // 116
    i32 rock_amplitude;  // 120
};
TYPE_DATA_AT(RockData, rock_phase, 116);
TYPE_DATA_AT(RockData, rock_amplitude, 120);
TYPE_DATA_SIZE(RockData);

}  // namespace

void LoadRockRideAssets() {
    RockRideModels[0] = LoadModel("rr1.3d0", 0, 0, 0);
    RockRideModels[1] = LoadModel("rr2.3d0", 0, 0, 0);
    static const char* const kBase[] = {"ROCKR05.BMP", "ROCKR06.BMP", "ROCKR07.BMP", "ROCKR08.BMP"};
    // The car's fourth frame is ROCKR10 again.
    static const char* const kCar[] = {"ROCKR09.BMP", "ROCKR10.BMP", "ROCKR11.BMP", 0};
    BindAnimatedTexture(&RockRideMaterials[0], "ROCKR07.BMP", RockRideModels[0], kBase, 4);
    BindAnimatedTexture(&RockRideMaterials[1], "ROCKR09.BMP", RockRideModels[1], kCar, 4);
}

i32 RockRideBehaviour(LevelObject* o) {
    RockData* d = TypeData<RockData>(o);
    if (TakeInitFlag(o)) {
        d->rock_phase = 0;
        d->rock_amplitude = kRockAmplitude;
        o->targetable = 0;
    }
    i32 s = 0, c = 0;
    SinCos(d->rock_phase, &s, &c);
    // Only the high half of the amplitude is used, so the product fits 32 bits: a sine of 1.0
    // (0x10000) times 0x149F gives a pitch of -0x149F0000, just short of 29 degrees. The phase
    // comes round every 180 updates.
    o->pitch = MulWrap(-s, d->rock_amplitude >> 16);
    d->rock_phase += kRockStep;
    o->yaw -= kRockTurn;
    if (!DrawAttraction(RockRideModels[0], o->pos_x, 0, o->pos_z, 0, 0, o->roll)) return 0;
    if (!DrawAttraction(RockRideModels[1], o->pos_x, kCarHeight, o->pos_z, o->pitch, o->yaw, o->roll))
        return 0;
    ShowTextureFrame(&RockRideMaterials[0], RockRideModels[0], (RideFrameCounter >> 1) & 3);
    ShowTextureFrame(&RockRideMaterials[1], RockRideModels[1], (RideFrameCounter >> 2) & 3);
    RideFrameCounter += 1;
    return 0;
}
