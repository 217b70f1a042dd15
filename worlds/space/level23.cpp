// Level 23: the invaders stage.
#include "worlds/space/invaders.h"
#include "worlds/space/space_level.h"

namespace {

const SpaceLoader kLoaders[] = {&LoadInvaderAssets, &LoadMothershipAssets};

const SpaceAssetRow kMaterials[] = {SPACE_STAR_MATERIALS("A", 0), SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_STARS_SLOW(0), SPACE_STARS_SLOW(1)};

// Type -1 is not the host's here: it takes the default like any unknown type.
const SpaceCell kDispatch[] = {
    nullptr,                 // -1
    nullptr,                 // 0
    &SpaceSceneryBehaviour,  // 1
    &InvaderBehaviour,       // 2
    &MothershipBehaviour,    // 3
};

// The march beat, then the object walk.
i32 UpdateInvaderLevel(LevelObject* base) {
    StepInvaderMarchBeat();
    return UpdateLevelObjects(base);
}

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL23.LEV", PLACE_P1, true, &UpdateInvaderLevel);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders), SPACE_NONE, &LoadInvaderMarchSounds, SPACE_LIST(kMaterials), SPACE_LIST(kTextures),
    SPACE_LIST(kScenery), 0x1FFC,     SPACE_LIST(kDispatch),
};
