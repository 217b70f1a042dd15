// Level 08: the pirates' island, with the ship's screen in the sea.
#include "worlds/oceanic/bonus10.h"
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/palm_tree.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/pogo_pirate.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/shark.h"
#include "worlds/oceanic/ship_cannon.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/star_bonus.h"
#include "worlds/oceanic/treasure_chest.h"
#include "worlds/oceanic/volcano.h"

namespace {

// Loads the pirate island's assets, registers four types and dispatches objects by type number.
// Textures binds the sea and the ship's screen, and the scenery behaviour passes ShowScreenFrame
// to the sea step. Two behaviours each serve two types, so a type number stands for a placement
// group as well as a kind of object.
void Loaders() {
    LoadPopup500Assets();
    LoadBonus10PopupAssets();
    LoadStarBonusAssets();
    LoadPalmTreeAssets();
    LoadPogoPirateAssets();
    LoadTreasureChestAssets();
    LoadSailorSplitterAssets();
    LoadParrotAssets();
    LoadSharkAssets();
    LoadEvilSkullAssets();
    LoadNativeAssets();
    LoadFireCannonAssets();
    RegisterObjectType(3, 2, PogoPirateBodyModel(), 1, 0, 600);
    // Natives are registered as both type 10 and type 6, with the same model but different second
    // and fifth arguments; the four registrations use 0 to 3 as the fifth.
    RegisterObjectType(10, 3, NativeWalkModel(), 2, 1, 200);
    RegisterObjectType(5, 4, SplitterBodyModel(), 2, 2, 300);
    RegisterObjectType(6, 4, NativeWalkModel(), 2, 3, 200);
}

void Textures() {
    BindSeaTextures();
    BindScreenTextures();
}

// ShowScreenFrame already fits the callback, so it needs no wrapper like level 01's PotCycles.
i32 SceneryBehaviour(LevelObject* o) { return SeaScenery(o, &ShowScreenFrame); }

}  // namespace

const LevelDescription ThisLevel = OceanicLevel("LEVEL08.LEV", &Loaders, &Textures, PLACE_P0, END_PLAIN);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 2: return PalmTreeBehaviour(o);
    case 3: return PogoPirateBehaviour(o);
    case 4: return TreasureChestBehaviour(o);
    case 5: return OceanSplitterBehaviour(o);
    // Both native types use the plain behaviour, which passes false and so ignores any eruption.
    case 6: return NativeBehaviour(o);
    case 7: return ParrotBehaviour(o);
    case 8: return ShipCannonBehaviour(o);
    case 9: return SharkBehaviour(o);
    case 10: return NativeBehaviour(o);
    case 11: return EvilSkullBehaviour(o);
    case 12: return ParrotEggBehaviour(o);
    case 13: return CannonShotBehaviour(o);
    // Type 14 runs the same pirate code as type 3, though Loaders registers just type 3.
    case 14: return PogoPirateBehaviour(o);
    case 15: return Popup500Behaviour(o);
    case 16: return StarBonusBehaviour(o);
    case 17: return Bonus10PopupBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
