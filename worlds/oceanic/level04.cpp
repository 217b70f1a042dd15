// Level 04: the galleon.
#include "worlds/oceanic/bonus10.h"
#include "worlds/oceanic/fin_wake.h"
#include "worlds/oceanic/galleon.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/pogo_pirate.h"
#include "worlds/oceanic/popup500.h"
#include "worlds/oceanic/shark.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/star_bonus.h"

namespace {

// Loads the ship, its crew and the bonus popups, registers two of the types and dispatches objects
// by type number. The galleon and its masts and cannons are separate types, 2 and 8, that share
// one asset loader.
void Loaders() {
    LoadPopup500Assets();
    LoadBonus10PopupAssets();
    LoadStarBonusAssets();
    LoadParrotAssets();
    LoadSailorSplitterAssets();
    LoadPogoPirateAssets();
    LoadGalleonAssets();
    LoadSharkAssets();
    LoadFinWakeAssets();
    RegisterObjectType(3, 1, PogoPirateBodyModel(), 1, 0, 600);
    // Type 6 is registered twice with the same model; the calls differ in their last two
    // arguments, 1 and 300 against 2 and 295.
    RegisterObjectType(6, 6, SplitterBodyModel(), 2, 1, 300);
    RegisterObjectType(6, 6, SplitterBodyModel(), 2, 2, 295);
}

}  // namespace

// No texture callback is passed; the galleon binds its own textures while loading.
const LevelDescription ThisLevel = OceanicLevel("LEVEL04.LEV", &Loaders, nullptr, PLACE_P1, END_PLAIN);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    // Scenery is drawn directly, with no sea step around it.
    case 1: return DrawLevelScenery(o);
    case 2: return GalleonBehaviour(o);
    case 3: return PogoPirateBehaviour(o);
    case 4: return ParrotBehaviour(o);
    case 5: return ParrotEggBehaviour(o);
    case 6: return OceanSplitterBehaviour(o);
    case 7: return SharkBehaviour(o);
    case 8: return GalleonPartBehaviour(o);
    case 9: return FinWakeBehaviour(o);
    case 10: return Popup500Behaviour(o);
    case 11: return StarBonusBehaviour(o);
    case 12: return Bonus10PopupBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
