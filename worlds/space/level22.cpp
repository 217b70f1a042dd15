// Level 22: the alien forest, with destructible trees, rovers, splitters in
// two groups and craters.
#include "worlds/space/aer_tree.h"
#include "worlds/space/crater.h"
#include "worlds/space/rover.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

// Constant tables for the forest level, gathered in ThisSpaceLevel. Both splitter types, 4 and 6,
// run the same behaviour, and their registration rows put them in different groups; trees, rovers
// and craters have a behaviour but no row.
const SpaceLoader kLoaders[] = {&LoadAerTreeAssets, &LoadRoverAssets, &LoadSpaceSplitterAssets,
                                &LoadCraterAssets};

// A row holds the address of a function, not a model number, because the number is known only once
// the loaders have run. The fifth value is the group: 0 for type 4, 1 for type 6.
const SpaceRegistration kRegistrations[] = {
    {4, 2, &SpaceSplitterBodyModel, 2, 0, 15},
    {6, 3, &SpaceSplitterBodyModel, 2, 1, 20},
};

// Only the second star set: StarMaterials 0 to 3 stay unused.
const SpaceAssetRow kMaterials[] = {SPACE_ROS_MATERIALS, SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_ROSKCK_TEXTURES, SPACE_STAR_TEXTURES("b", 1), SPACE_ROS1_TEXTURES};
const SceneryRow kScenery[] = {SPACE_ROS_ROWS, SPACE_STARS_FAST(1)};

const SpaceCell kDispatch[] = {
    &SpaceHostCell,           // -1
    nullptr,                  // 0
    &SpaceSceneryBehaviour,   // 1
    &AerTreeBehaviour,        // 2
    &RoverBehaviour,          // 3
    &SpaceSplitterBehaviour,  // 4
    &CraterBehaviour,         // 5
    &SpaceSplitterBehaviour,  // 6
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL22.LEV", PLACE_P1, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
