// Level 17: the laboratory. Jacob's ladders, switches that charge the slab
// monster, and monster, bride and volt walkers on the splitter walker core.
#include "worlds/spooky/jacobs_ladder.h"
#include "worlds/spooky/lab_prop.h"
#include "worlds/spooky/lab_switch.h"
#include "worlds/spooky/lab_walkers.h"
#include "worlds/spooky/slab_monster.h"
#include "worlds/spooky/spooky_level.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Sets up the laboratory level and sends each object to the behaviour for its type number.
// ThisLevel carries Loaders and Registrations as callbacks, and DispatchLevelObject forwards an
// object by its type and returns what that behaviour returns. The state kept here is the flicker
// of two sconces, which Loaders resets and SceneryBehaviour advances just before it submits the
// level model.
enum {
    TYPE_SCENERY = 1,
    TYPE_JACOBS_LADDER = 2,
    TYPE_LAB_SWITCH = 4,
    TYPE_MONSTER_WALKER = 5,
    TYPE_BRIDE_WALKER = 6,
    TYPE_SLAB_MONSTER = LAB_SWITCH_SLAB_TYPE,
    TYPE_VOLT_WALKER = 8,
    TYPE_LAB_PROP = 9,
    TYPE_POPUP = WILDWEST_POPUP500_TYPE,
    TYPE_SPLITTER_HALF = SPLITTER_HALF_TYPE,
};
// These three numbers are defined elsewhere, so a changed constant stops the build instead of
// sending objects to another case.
static_assert(TYPE_SLAB_MONSTER == 7 && TYPE_POPUP == 12 && TYPE_SPLITTER_HALF == 14,
              "level 17 runs the slab as 7, the pop-up as 12 and the halves as 14");

#define LAB_DIRECTORY "SPOOKY\\L1617"

// The two flickering sconces of the level model: each steps to its next
// texture after 1 to 4 frames.
i32 SconceMaterials[2] = {0};
i32 SconceTextures[4] = {0};
// Frames left before the next texture; the step comes when a count passes from 0 to -1.
i32 SconceWaits[2] = {0};
// Counts on without a reset during play; the mask with 3 at its use keeps it inside
// SconceTextures.
u32 SconceFrames[2] = {0};

void Loaders() {
    LoadWildWestPopup500Assets();
    LoadJacobsLadderAssets();
    LoadLabSwitchAssets();
    LoadSlabMonsterAssets();
    LoadMonsterWalkerAssets();
    LoadBrideWalkerAssets();
    LoadVoltWalkerAssets();
    LoadLabPropAssets();
    // With a wait of 0 the first scenery frame already steps both sconces, to frame 1 (SCONC2);
    // after that their random waits let them drift apart.
    for (i32 k = 0; k < 2; ++k) {
        SconceWaits[k] = 0;
        SconceFrames[k] = 0;
    }
    SconceMaterials[0] = FindMaterial("SCONC1.BMP", LevelModelHandle);
    SconceMaterials[1] = FindMaterial("SCONC3.BMP", LevelModelHandle);
    static const char* const kSconces[4] = {"SCONC1.BMP", "SCONC2.BMP", "SCONC3.BMP", "SCONC4.BMP"};
    for (i32 k = 0; k < 4; ++k) SconceTextures[k] = LoadTexture(kSconces[k]);
}

void Registrations() {
    RegisterObjectType(TYPE_MONSTER_WALKER, 2, MonsterWalkerBodyModel(), 2, -1, 90);
    RegisterObjectType(TYPE_BRIDE_WALKER, 3, BrideWalkerBodyModel(), 2, -1, 90);
}

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("LEVEL17.LEV", PLACE_P0);
    d.directory = LAB_DIRECTORY;
    d.loaders = &Loaders;
    d.world_item = nullptr;  // the ladder's loader puts the batteries under 147 to 150
    d.light_form = LIGHTS_A;
    d.light_table = kLightsA6000;
    d.tail = &Registrations;
    return d;
}

// The cast makes this a sign test: -1 becomes 0xFFFFFFFF and fails, while 0 passes as a material.
bool ValidMaterial(i32 material) { return (u32)material < 0x80000000u; }

i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    for (i32 k = 0; k < 2; ++k) {
        SconceWaits[k] -= 1;
        // A drawn wait of 2 runs 1, 0, -1, so that texture stays for three frames.
        if (SconceWaits[k] == -1) {
            SconceWaits[k] = Random() & 3;
            SconceFrames[k] += 1;
        }
    }
    // If either material is missing, neither sconce is changed, though the counts above go on.
    if (ValidMaterial(SconceMaterials[0]) && ValidMaterial(SconceMaterials[1])) {
        for (i32 k = 0; k < 2; ++k)
            SetMaterial(LevelModelHandle, SconceMaterials[k], 0xF8F8F8, SconceTextures[SconceFrames[k] & 3]);
    }
    SubmitLevelModel();
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case TYPE_SCENERY: return SceneryBehaviour(o);
    case TYPE_JACOBS_LADDER: return JacobsLadderBehaviour(o);
    case TYPE_LAB_SWITCH: return LabSwitchBehaviour(o);
    case TYPE_MONSTER_WALKER: return MonsterWalkerBehaviour(o);
    case TYPE_BRIDE_WALKER: return BrideWalkerBehaviour(o);
    case TYPE_SLAB_MONSTER: return SlabMonsterBehaviour(o);
    case TYPE_VOLT_WALKER: return VoltWalkerBehaviour(o);
    case TYPE_LAB_PROP: return LabPropBehaviour(o);
    case TYPE_POPUP: return WildWestPopup500Behaviour(o);
    case TYPE_SPLITTER_HALF: return SplitterHalfBehaviour(o);
    default: return DispatchSpookyDefault(o, false, DEFAULT_FREE);
    }
}
