// Level 11: the graveyard with the tombstone that lets a ghost out.
#include "worlds/spooky/crow.h"
#include "worlds/spooky/ghost.h"
#include "worlds/spooky/gravestone.h"
#include "worlds/spooky/haunted_tree.h"
#include "worlds/spooky/lightning.h"
#include "worlds/spooky/pumpkin.h"
#include "worlds/spooky/spooky_level.h"
#include "worlds/spooky/tombstone.h"

namespace {

// Sets up a graveyard level from three hooks and sends each object to its behaviour by type
// number. Loaders brings in the assets, Textures binds the three animated texture sets that the
// scenery object steps, and Tail creates the lightning controller. The ghost and lightning numbers
// come from shared constants, so the cases here agree with the modules that use them.
enum {
    TYPE_SCENERY = 1,
    TYPE_HAUNTED_TREE = 2,
    TYPE_TOMBSTONE = 3,
    TYPE_GRAVESTONE = 4,
    TYPE_CROW = 5,
    TYPE_PUMPKIN = 6,
    TYPE_GHOST = TOMBSTONE_GHOST_TYPE,
    TYPE_LIGHTNING = LIGHTNING_TYPE,
};

void Loaders() {
    LoadHauntedTreeAssets();
    LoadTombstoneAssets();
    LoadCrowAssets();
    LoadGravestoneAssets();
    LoadPumpkinAssets();
    LoadGhostAssets();
    LoadLightningAssets();
    // Follows LoadPumpkinAssets because it needs the pumpkin's model handle.
    RegisterObjectType(TYPE_PUMPKIN, 4, PumkingModelHandle(), 2, -1, 30);
}

void Textures() {
    BindHeadoffTextures();
    BindDustyTextures();
    BindLampTextures();
}

// The result is ignored since nothing comes after it in this hook.
void Tail() { CreateLightningController(TYPE_LIGHTNING); }

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("LEVEL11.LEV", PLACE_P0);
    d.loaders = &Loaders;
    d.world_item_first = true;
    d.after_pickups = &Textures;
    d.tail = &Tail;
    return d;
}

// The textures first, then the level model.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    // The texture steps do not depend on SubmitLevelModel, so the animation keeps its pace even if
    // the model is not drawn.
    StepHeadoffCycle();
    StepDustyCycle();
    StepLampFlicker();
    SubmitLevelModel();
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case TYPE_SCENERY: return SceneryBehaviour(o);
    case TYPE_HAUNTED_TREE: return HauntedTreeBehaviour(o);
    case TYPE_TOMBSTONE: return TombstoneBehaviour(o);
    case TYPE_GRAVESTONE: return GravestoneBehaviour(o);
    case TYPE_CROW: return CrowBehaviour(o);
    case TYPE_PUMPKIN: return PumpkinBehaviour(o);
    case TYPE_GHOST: return GhostBehaviour(o);
    case TYPE_LIGHTNING: return LightningBehaviour(o);
    // Any type without a case here falls to the shared spooky handler.
    default: return DispatchSpookyDefault(o, true);
    }
}
