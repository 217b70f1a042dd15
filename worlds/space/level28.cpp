// Level 28: the death star, with barriers across its corridors, splitters and
// pogo hoppers in four groups.
#include "worlds/space/backdrop.h"
#include "worlds/space/barrier.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

// Constant tables for the death star level, gathered in ThisSpaceLevel. Each of the four groups
// has a splitter type and, one above it, a hopper type. The backdrop and the barriers, types 2 and
// 3, are dispatched but not registered.
const SpaceLoader kLoaders[] = {&LoadDstarBackdropAssets, &LoadBarrierAssets, &LoadSpaceSplitterAssets,
                                &LoadPogoAssets};

// Group g has its splitter at type 6 + 4 * g and its hopper at 7 + 4 * g: group 2 gives 14 and 15.
// The last values repeat every second group: 25 and 30 for groups 0 and 2, 20 and 15 for groups 1
// and 3.
const SpaceRegistration kRegistrations[] = {
    {6, 1, &SpaceSplitterBodyModel, 2, 0, 25},  {7, 1, &PogoHopperFirstModel, 2, 0, 30},
    {10, 1, &SpaceSplitterBodyModel, 2, 1, 20}, {11, 1, &PogoHopperFirstModel, 2, 1, 15},
    {14, 1, &SpaceSplitterBodyModel, 2, 2, 25}, {15, 1, &PogoHopperFirstModel, 2, 2, 30},
    {18, 1, &SpaceSplitterBodyModel, 2, 3, 20}, {19, 1, &PogoHopperFirstModel, 2, 3, 15},
};

const SpaceAssetRow kMaterials[] = {SPACE_ARROW_MATERIALS, SPACE_STAR_MATERIALS("A", 0),
                                    SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1),
                                   SPACE_ARROW_TEXTURES("a", 0), SPACE_ARROW_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_ARROW_ROWS, SPACE_STARS_FAST(0), SPACE_STARS_FAST(1)};

// Types 12 and 16 run although they are not registered.
const SpaceCell kDispatch[] = {
    &SpaceHostCell,           // -1
    nullptr,                  // 0
    &SpaceSceneryBehaviour,   // 1
    &BackdropBehaviour,       // 2
    &BarrierBehaviour,        // 3
    &SpaceNothingCell,        // 4
    &SpaceNothingCell,        // 5
    &SpaceSplitterBehaviour,  // 6
    &PogoHopperBehaviour,     // 7
    &SpaceNothingCell,        // 8
    &SpaceNothingCell,        // 9
    &SpaceSplitterBehaviour,  // 10
    &PogoHopperBehaviour,     // 11
    &SpaceSplitterBehaviour,  // 12
    &SpaceNothingCell,        // 13
    &SpaceSplitterBehaviour,  // 14
    &PogoHopperBehaviour,     // 15
    &PogoHopperBehaviour,     // 16
    &SpaceNothingCell,        // 17
    &SpaceSplitterBehaviour,  // 18
    &PogoHopperBehaviour,     // 19
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL28.LEV", PLACE_P1, false);

// Filled by position, so the order counts. The nullptr stands where level 23 passes one more
// loader, the one for its march sounds.
const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
