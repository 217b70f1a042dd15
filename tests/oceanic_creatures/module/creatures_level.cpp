// A test-only level with the Oceanic creature types under fixed numbers:
// 2 splitter, 3 crab, 4 parrot, 5 parrot egg, 6 native, 7 volcano native,
// 8 volcano, 9 lava bomb, 10 evil skull, 11 500-point marker. CREATURES_SAILOR
// selects the sailor look of the splitter.
#include "framework/framework.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/lavabomb.h"
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/volcano.h"

namespace {

void LoadCreatures() {
    LoadPopup500Assets();
#if CREATURES_SAILOR
    LoadSailorSplitterAssets();
#else
    LoadDefaultSplitterAssets();
#endif
    LoadCrabAssets();
    LoadParrotAssets();
    LoadNativeAssets();
    LoadVolcanoAssets();
    LoadLavaBombAssets();
    LoadEvilSkullAssets();
    RegisterObjectType(2, 2, SplitterBodyModel(), 2, 0, 300);
    RegisterObjectType(3, 2, CrabStandModel(), 2, 1, 300);
    RegisterObjectType(4, 2, ParrotFlyModel(), 2, 2, 150);
    RegisterObjectType(6, 2, NativeWalkModel(), 2, 3, 300);
}

}  // namespace

const LevelDescription ThisLevel = {
    "OCEANIC", "CREATURE.LEV", false,        &LoadCreatures, true, "Cocon.3d0", false, 0,
    0,         LIGHTS_A,       kLightsA5500, PLACE_P1,       0,    END_PLAIN,   0,     0,
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return OceanSplitterBehaviour(o);
    case 3: return CrabBehaviour(o);
    case 4: return ParrotBehaviour(o);
    case 5: return ParrotEggBehaviour(o);
    case 6: return NativeBehaviour(o);
    case 7: return VolcanoNativeBehaviour(o);
    case 8: return VolcanoBehaviour(o);
    case 9: return LavaBombBehaviour(o);
    case 10: return EvilSkullBehaviour(o);
    case 11: return Popup500Behaviour(o);
    case -1: RunHostObject(o); return 0;
    default: return DispatchDefault(o, DEFAULT_UNTOUCHED);
    }
}
