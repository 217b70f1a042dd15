// The loaders and the dispatcher of levels 02 and 03.
#include "worlds/oceanic/volcano_island.h"

#include "worlds/oceanic/barrel.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/lavabomb.h"
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/palm_tree.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/volcano.h"

// Loads the assets the volcano islands need and sends each object to the behaviour matching its
// type number, with the default splitter look rather than the sailor.
void LoadVolcanoIslandModules() {
    LoadPopup500Assets();
    LoadNativeAssets();
    LoadVolcanoAssets();
    LoadLavaBombAssets();
    LoadPalmTreeAssets();
    LoadCrabAssets();
    LoadParrotAssets();
    LoadDefaultSplitterAssets();
    LoadBarrelAssets();
}

// The numbers must agree with the types given to objects elsewhere: the volcano's launched
// projectiles get type 5 by default and so reach LavaBombBehaviour here. Types outside 1 to 12 go
// on to DispatchOceanicDefault.
i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return PalmTreeBehaviour(o);
    case 3: return VolcanoNativeBehaviour(o);
    case 4: return VolcanoBehaviour(o);
    case 5: return LavaBombBehaviour(o);
    case 6: return ParrotBehaviour(o);
    case 7: return CrabBehaviour(o);
    case 8: return OceanSplitterBehaviour(o);
    case 9: return BarrelBehaviour(o);
    case 10: return BarrelLidBehaviour(o);
    case 11: return ParrotEggBehaviour(o);
    case 12: return Popup500Behaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
