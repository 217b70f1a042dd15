// Level 10: the first graveyard.
#include "worlds/spooky/crow.h"
#include "worlds/spooky/ghost.h"
#include "worlds/spooky/gravestone.h"
#include "worlds/spooky/haunted_tree.h"
#include "worlds/spooky/lightning.h"
#include "worlds/spooky/pumpkin.h"
#include "worlds/spooky/spooky_level.h"

namespace {

// Describes a level through hooks and routes each of its objects to a behaviour by type number.
// TexturesAndLoaders binds the cycling textures and loads the assets, and Tail creates the
// lightning controller and registers the ghost and the pumpkin. During play DispatchLevelObject
// picks the behaviour, and types not listed go to the shared spooky default.
enum {
    TYPE_SCENERY = 1,
    TYPE_GRAVESTONE = 2,
    TYPE_GHOST = 3,
    TYPE_CROW = 4,
    TYPE_PUMPKIN = 5,
    TYPE_HAUNTED_TREE = 6,
    TYPE_LIGHTNING = LIGHTNING_TYPE,
};

i32 LevelPictureSprite = 0;  // "P1.BMP"; nothing reads it

void TexturesAndLoaders() {
    BindHeadoffTextures();
    BindDustyTextures();
    LoadGhostAssets();
    LoadHauntedTreeAssets();
    LoadCrowAssets();
    LoadGravestoneAssets();
    LoadPumpkinAssets();
    LoadLightningAssets();
}

void Tail() {
    // A failed controller ends the hook here, so the registrations, the host reset and the picture
    // are all skipped.
    if (!CreateLightningController(TYPE_LIGHTNING)) return;
    // These handles are filled by the asset loaders, so TexturesAndLoaders must have run before
    // this hook.
    RegisterObjectType(TYPE_GHOST, 4, GhostModelHandle(), 1, -1, 90);
    RegisterObjectType(TYPE_PUMPKIN, 3, PumkingModelHandle(), 2, -1, 90);
    ResetHostState();
    // Selected before LoadSprite so that the picture is looked up in the interface directory.
    SelectAssetDirectory(INTERFACE_DIRECTORY);  // stays selected
    LevelPictureSprite = LoadSprite("P1.BMP", 0, 0);
}

constexpr LevelDescription Describe() {
    // Starts from the shared spooky defaults and replaces only the two hooks.
    LevelDescription d = SpookyLevel("LEVEL10.LEV", PLACE_P4);
    d.after_pickups = &TexturesAndLoaders;
    d.tail = &Tail;
    return d;
}

// The level model first; without it the textures do not step this frame.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    if (!SubmitLevelModel()) return 0;
    StepHeadoffCycle();
    StepDustyCycle();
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
    default: return DispatchSpookyDefault(o, true);
    }
}
