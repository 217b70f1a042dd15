// Level 01: the island with the natives' pots.
#include "worlds/oceanic/barrel.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/fin_wake.h"
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/palm_tree.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/pot.h"
#include "worlds/oceanic/shark.h"
#include "worlds/oceanic/splitter.h"

namespace {

// Loads the island's assets, registers the splitter and the native, and routes objects by type to
// their behaviours. The pot model links the callbacks: it is loaded here, gets its textures bound
// in Textures, and has its frames shown from the scenery behaviour through PotCycles.
void Loaders() {
    LoadPopup500Assets();
    LoadPalmTreeAssets();
    LoadBarrelAssets();
    LoadDefaultSplitterAssets();
    LoadCrabAssets();
    LoadParrotAssets();
    LoadSharkAssets();
    LoadPotAssets();
    LoadNativeAssets();
    LoadFinWakeAssets();
    RegisterObjectType(5, 3, SplitterBodyModel(), 2, -1, 300);
    // Must follow LoadNativeAssets, because NativeWalkModel returns 0 until the walk models are
    // loaded.
    RegisterObjectType(10, 2, NativeWalkModel(), 2, -1, 300);
}

void Textures() {
    BindSeaTextures();
    BindPotTextures(PotModelHandle());
}

// SeaScenery's callback receives just the counter, so this wrapper supplies the pot model as well.
void PotCycles(u32 c) { ShowPotFrames(PotModelHandle(), c); }

i32 SceneryBehaviour(LevelObject* o) { return SeaScenery(o, &PotCycles); }

}  // namespace

const LevelDescription ThisLevel = OceanicLevel("LEVEL01.LEV", &Loaders, &Textures, PLACE_P1, END_PLAIN);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 2: return PalmTreeBehaviour(o);
    case 4: return BarrelBehaviour(o);
    case 5: return OceanSplitterBehaviour(o);
    case 6: return CrabBehaviour(o);
    case 7: return ParrotBehaviour(o);
    case 8: return BarrelLidBehaviour(o);
    case 9: return SharkBehaviour(o);
    // Type 10 is a native here but a fin wake in level 00; the wake is type 13 in this level.
    case 10: return NativeBehaviour(o);
    case 11: return PotBehaviour(o);
    case 12: return ParrotEggBehaviour(o);
    case 13: return FinWakeBehaviour(o);
    case 14: return Popup500Behaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
