// The spin ride.
#include "worlds/funfair/spin_ride.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"

namespace {

// Turns a top over a fixed base through a repeating cycle of speeds. StepSpin sets this update's
// speed from the state and the timer, then the behaviour adds it to the yaw, draws both parts and
// picks their texture frame. After the first rest a cycle takes 450 updates: 120 speeding up, 140
// at full speed, 120 slowing down and 70 at rest.
i32 SpinRideModels[2] = {0, 0};  // base, top
AnimatedTexture SpinRideMaterials[2];
u32 RideFrameCounter = 0;

enum { SPIN_RESTING = 0, SPIN_SPEEDING_UP = 1, SPIN_SPINNING = 2, SPIN_SLOWING_DOWN = 3 };

enum : i32 {
    // A resting ride still creeps round, since this is its lowest speed and not 0.
    kSpinSlowest = 0xB60B60,   // 1 degree a frame
    kSpinFastest = 0xB60B600,  // 16 degrees a frame
    kSpinChange = 0x16C16C,    // 1/8 degree a frame per frame
    kSpinTime = 140,
    kRestTime = 70,
};

struct SpinData {
    i32 spin_speed;  // 116: binary angle a frame
};
TYPE_DATA_AT(SpinData, spin_speed, 116);
TYPE_DATA_SIZE(SpinData);

void StepSpin(LevelObject* o, SpinData* d) {
    switch (o->state) {
    case SPIN_RESTING:
        o->timer -= 1;
        if (o->timer <= 0) o->state = SPIN_SPEEDING_UP;
        break;
    case SPIN_SPEEDING_UP:
        d->spin_speed += kSpinChange;
        if (d->spin_speed >= kSpinFastest) {
            o->state = SPIN_SPINNING;
            // The timer serves both the full-speed spell and the rest, so the state that leads
            // into each has to load it.
            o->timer = kSpinTime;
        }
        break;
    case SPIN_SPINNING:
        o->timer -= 1;
        if (o->timer <= 0) o->state = SPIN_SLOWING_DOWN;
        break;
    case SPIN_SLOWING_DOWN:
        d->spin_speed -= kSpinChange;
        if (d->spin_speed <= kSpinSlowest) {
            o->state = SPIN_RESTING;
            o->timer = kRestTime;
        }
        break;
    default: break;
    }
}

}  // namespace

void LoadSpinRideAssets() {
    SpinRideModels[0] = LoadModel("Spnride2.3d0", 0, 0, 0);
    SpinRideModels[1] = LoadModel("Spnride1.3d0", 0, 0, 0);
    static const char* const kBase[] = {"SRIDE01.BMP", "SRIDE01A.BMP", "SRIDE01B.BMP"};
    static const char* const kTop[] = {"SRIDE03.BMP", "SRIDE03A.BMP", "SRIDE03B.BMP"};
    BindAnimatedTexture(&SpinRideMaterials[0], kBase[0], SpinRideModels[0], kBase, 3);
    BindAnimatedTexture(&SpinRideMaterials[1], kTop[0], SpinRideModels[1], kTop, 3);
}

i32 SpinRideBehaviour(LevelObject* o) {
    SpinData* d = TypeData<SpinData>(o);
    if (TakeInitFlag(o)) {
        o->state = SPIN_RESTING;
        d->spin_speed = kSpinSlowest;
        o->targetable = 0;
    }
    StepSpin(o, d);
    o->yaw += (u32)d->spin_speed;
    if (!DrawAttraction(SpinRideModels[0], o->pos_x, 0, o->pos_z, 0, 0, o->roll)) return 0;
    if (!DrawAttraction(SpinRideModels[1], o->pos_x, 0, o->pos_z, o->pitch, o->yaw, o->roll)) return 0;
    // Each frame lasts two counts: 0 to 5 give frames 0, 0, 1, 1, 2, 2. The 3 has to match the
    // frame counts bound at load.
    const u32 frame = (RideFrameCounter >> 1) % 3;
    ShowTextureFrame(&SpinRideMaterials[0], SpinRideModels[0], frame);
    ShowTextureFrame(&SpinRideMaterials[1], SpinRideModels[1], frame);
    // Reached only when both parts were drawn; all spin rides share this counter.
    RideFrameCounter += 1;
    return 0;
}
