// Level 00: the first island.
#include "worlds/oceanic/barrel.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/fin_wake.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/palm_tree.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/shark.h"
#include "worlds/oceanic/splitter.h"

namespace {

// Sets up the level with three callbacks: this one loads assets and registers two object types,
// Textures binds the animated textures, and DispatchLevelObject sends each object to its behaviour
// by type number. The numbers belong to this level alone, so registrations and switch cases must
// agree.
void Loaders() {
    LoadPopup500Assets();
    LoadPalmTreeAssets();
    LoadBarrelAssets();
    LoadDefaultSplitterAssets();
    LoadCrabAssets();
    LoadParrotAssets();
    LoadSharkAssets();
    LoadFinWakeAssets();
    // Type 5 here is the splitter of case 5 below, and type 6 the crab of case 6; renumber both
    // places together.
    RegisterObjectType(5, 3, SplitterBodyModel(), 2, -1, 150);
    RegisterObjectType(6, 2, CrabStandModel(), 2, -1, 150);
}

void Textures() {
    BindSeaTextures();
    BindBotbobCanniTextures();
}

i32 SceneryBehaviour(LevelObject* o) { return SeaScenery(o, &ShowBotbobCanniFrames); }

}  // namespace

const LevelDescription ThisLevel = OceanicLevel("LEVEL00.LEV", &Loaders, &Textures, PLACE_P1, END_RESET);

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
    case 10: return FinWakeBehaviour(o);
    case 12: return ParrotEggBehaviour(o);
    case 13: return Popup500Behaviour(o);
    // Types without a case, such as 3 and 11, go to the shared handler.
    default: return DispatchOceanicDefault(o);
    }
}
