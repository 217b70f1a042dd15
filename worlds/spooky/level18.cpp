// Level 18: the graveyard before the crypt.
#include "worlds/spooky/crow.h"
#include "worlds/spooky/crypt_gate.h"
#include "worlds/spooky/ghost.h"
#include "worlds/spooky/gravestone.h"
#include "worlds/spooky/haunted_tree.h"
#include "worlds/spooky/lightning.h"
#include "worlds/spooky/pumpkin.h"
#include "worlds/spooky/spooky_level.h"

namespace {

// Sets up the graveyard level and sends each object to the behaviour for its type number. Loading
// is split over two callbacks in ThisLevel, GraveyardLoaders first and CryptLoadersAndTextures
// second. Tail then creates the lightning controller, whose type number brings it back through
// DispatchLevelObject.
enum {
    TYPE_SCENERY = 1,
    TYPE_GRAVESTONE = 2,
    TYPE_GHOST = 3,
    TYPE_CROW = 4,
    TYPE_PUMPKIN = 5,
    TYPE_HAUNTED_TREE = 6,
    // Defined elsewhere; if it matched another number here, the switch below would have a
    // duplicate case and not compile.
    TYPE_LIGHTNING = LIGHTNING_TYPE,
    TYPE_CRYPT_GATE = 8,
};

// With "SPOOKY" selected, before the level file.
void GraveyardLoaders() {
    LoadGhostAssets();
    LoadHauntedTreeAssets();
    LoadCrowAssets();
    LoadGravestoneAssets();
    LoadPumpkinAssets();
}

// With "SPOOKY\L18" selected, after the level file.
void CryptLoadersAndTextures() {
    LoadLightningAssets();
    LoadCryptGateAssets();
    // Needs the ghost model, which GraveyardLoaders has loaded by now.
    RegisterObjectType(TYPE_GHOST, 8, GhostModelHandle(), 2, 0, 55);
    BindLampTextures();
    BindMonkLanternTextures();
}

void Tail() { CreateLightningController(TYPE_LIGHTNING); }

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("LEVEL18.LEV", PLACE_P0);
    d.stop_on_missing_level_file = true;
    // Because the directory changes between the two loader callbacks, moving a load from one to
    // the other changes where its file is looked for.
    d.late_level_file_directory = SPOOKY_L18_DIRECTORY;
    d.after_pickups = &GraveyardLoaders;
    d.before_lights = &CryptLoadersAndTextures;
    d.tail = &Tail;
    return d;
}

// The textures first, then the level model.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    StepLampFlicker();
    StepMonkLanternCycles();
    SubmitLevelModel();
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case TYPE_SCENERY: return SceneryBehaviour(o);
    case TYPE_GRAVESTONE: return GravestoneBehaviour(o);
    case TYPE_GHOST: return GhostBehaviour(o);
    case TYPE_CROW: return CrowBehaviour(o);
    case TYPE_PUMPKIN: return PumpkinBehaviour(o);
    case TYPE_HAUNTED_TREE: return HauntedTreeBehaviour(o);
    case TYPE_LIGHTNING: return LightningBehaviour(o);
    case TYPE_CRYPT_GATE: return CryptGateBehaviour(o);
    default: return DispatchSpookyDefault(o, false);
    }
}
