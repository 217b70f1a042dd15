// The slab monster.
#include "worlds/spooky/slab_monster.h"

#include "framework/behaviour.h"
#include "worlds/spooky/lab_switch.h"
#include "worlds/spooky/wrap.h"

namespace {

// Runs a shaking creature whose behaviour hangs on one charge, SlabEnergy. Each frame powered
// bolts raise the charge, the charge advances the phase in o->timer, and the sine of that phase
// becomes o->wobble, which sets the drawn scale and picks the groans. The charge, last wobble and
// groan side live in the module, not in the object, so two objects running this behaviour would
// share them. LoadSlabMonsterAssets must run first, as it resets them and loads the model.
i32 SlabModel = 0;
i32 SlabBurstSound = 0;
i32 SlabRiseSound = 0;
i32 SlabFallSound = 0;
i32 SlabEnergy = 0;  // binary angle added to the shake's phase every frame
i32 SlabLastWobble = 0;
i32 SlabSoundSide = -1;  // 1 after the rising groan, -1 after the falling one

struct SparkOffset {
    i32 x, z;  // whole units
};
// The spark of bolt bit i comes from pair i; the fifth is never used.
const SparkOffset SlabSparkOffsets[5] = {{-256, 0}, {0, 256}, {256, 0}, {0, -256}, {0, 0}};

const i32 kChargeStep = 0x48D15;    // about 0.025 degrees per powered bolt
const i32 kEnergyCap = 0x1C71C700;  // 40 degrees
const i32 kDrainStep = 0x308B9;     // about 0.017 degrees
const i32 kDrainFloor = 0xB60B60;   // 1 degree
const i32 kGroanFrom = 0x38E38E0;   // 5 degrees
const u32 kAllSwitches = 4;

i32 PoweredBolts(u32 mask) {
    i32 n = 0;
    for (i32 i = 0; i < 4; ++i)
        if (mask & (1u << i)) n += 1;
    return n;
}

void Tint(u32 magenta, u32 red) {
    SetMaterial(SlabModel, 1, magenta, 0);
    SetMaterial(SlabModel, 3, red, 0);
}

void ThrowSparks(const LevelObject* o, u32 mask) {
    for (i32 i = 3; i >= 0; --i) {
        if (GetEffectCount() >= 16) continue;
        // The draw comes before the mask test, so a bolt without power uses up a random number
        // too.
        if ((Random() & 1) != 1) continue;
        if (!(mask & (1u << i))) continue;
        const i32 x = Add32(o->pos_x, WholeToFixed(SlabSparkOffsets[i].x));
        const i32 z = Add32(o->pos_z, WholeToFixed(SlabSparkOffsets[i].z));
        SpawnParticles(x, o->pos_y, z, 2, 6, Add32(Shl32(Random(), 7), 0x10000));
    }
}

// One groan at each turn of the shake, once it is fast enough.
void Groan(const LevelObject* o) {
    if (SlabEnergy < kGroanFrom) return;
    // An unchanged wobble counts as falling. The side remembers the last groan, so a rise over
    // many frames plays one sound; as it starts at -1, the first sound is the rising one.
    if (o->wobble > SlabLastWobble) {
        if (SlabSoundSide != 1) PlaySoundAt(o, SlabRiseSound);
        SlabSoundSide = 1;
    } else {
        if (SlabSoundSide != -1) PlaySoundAt(o, SlabFallSound);
        SlabSoundSide = -1;
    }
    SlabLastWobble = o->wobble;
}

}  // namespace

void LoadSlabMonsterAssets() {
    SlabEnergy = 0;
    SlabLastWobble = 0;
    SlabSoundSide = -1;
    SlabBurstSound = LoadSound("AUDIO\\SPOOKY\\L1617\\FRANKE5.WAV", 0);
    SlabRiseSound = LoadSound("AUDIO\\SPOOKY\\L1617\\FRANKE1.WAV", 0);
    SlabFallSound = LoadSound("AUDIO\\SPOOKY\\L1617\\FRANKE2.WAV", 0);
    SlabModel = LoadModel("SlaSid.3d0", 0, 0, 0);
}

i32 SlabMonsterBehaviour(LevelObject* o) {
    if (HasFlag(o, FLAG_INIT)) {
        if (SlabModel == -1) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        StartWobble(o);
        FitBoxToModel(o, SlabModel);
        o->targetable = 1;
    }

    const u32 mask = PoweredBoltMask();
    if (mask != 0) {
        const i32 n = PoweredBolts(mask);
        SlabEnergy = Add32(SlabEnergy, Mul32(n, kChargeStep));
        if (SlabEnergy > kEnergyCap) SlabEnergy = kEnergyCap;
        // The clamp above makes this equality reachable: from zero, four bolts add 0x123454 a
        // frame and reach the cap on frame 401.
        if (SlabEnergy == kEnergyCap && ThrownSwitchCount() == kAllSwitches) {
            for (i32 k = 0; k < 64; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 6, 0x80000);
            PlaySoundAt(o, SlabBurstSound);
            FreeObject(o);
            return 0;
        }
        // More bolts leave less green: one gives 0x7F, so 0xFF7FFF and 0xFF7F00; four give 0x33,
        // so 0xFF33FF and 0xFF3300.
        const u32 g = 0xFFu / (u32)(n + 1);
        Tint(0xFF00FFu + (g << 8), 0xFF0000u + (g << 8));
    } else {
        Tint(0xFFFFFF, 0xFFFF00);
    }
    ThrowSparks(o, mask);

    // The phase wraps at 32 bits, a full circle: a shake takes 9 frames at the cap and 360 at the
    // drain floor.
    o->timer = Add32(o->timer, SlabEnergy);
    i32 s = 0;
    SinCos((u32)o->timer, &s, &s);
    o->wobble = (i16)(Shl32(s, 13) >> 16);

    const u32 thrown = ThrownSwitchCount();
    // The drain is smaller than one bolt's charge, so a single powered bolt still gains 0x1845C a
    // frame. The floor also lifts an energy of zero to 1 degree.
    if (thrown >= 1 && thrown <= 3) {
        SlabEnergy = Sub32(SlabEnergy, kDrainStep);
        if (SlabEnergy < kDrainFloor) SlabEnergy = kDrainFloor;
    }

    RegisterHitVolume(o);

    DrawItem* item = DrawModelAt(SlabModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 1;
    // Width and depth change by an eighth of what the height does: a wobble of 0x2000 gives 0xFC00
    // across and 0xE000 in height.
    item->scale_x = 0x10000 - (o->wobble >> 3);
    item->scale_z = item->scale_x;
    item->scale_y = 0x10000 - o->wobble;
    item->sort_key = 0x80000040u;
    Groan(o);
    return 0;
}
