// Level 25: the alien forest again, with blue creatures.
#include "worlds/space/aer_tree.h"
#include "worlds/space/bluey.h"
#include "worlds/space/crater.h"
#include "worlds/space/rover.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

// Constant tables for the second forest level, gathered in ThisSpaceLevel. Types 1 to 5 have the
// same behaviours as in level 22, while type 6 is the blue creature here and a second splitter
// there.
const SpaceLoader kLoaders[] = {&LoadAerTreeAssets, &LoadRoverAssets, &LoadSpaceSplitterAssets,
                                &LoadCraterAssets, &LoadBlueyAssets};

// The splitter runs unregistered.
const SpaceRegistration kRegistrations[] = {
    {6, 5, &BlueyFirstModel, 2, 0, 150},
};

// A star set takes four material slots: "A" fills 0 to 3 and "B" starts at 4, so the two starts
// must stay four apart. The 0 and 1 of the textures and scenery count whole sets instead.
const SpaceAssetRow kMaterials[] = {SPACE_STAR_MATERIALS("A", 0), SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_STARS_FAST(0), SPACE_STARS_FAST(1)};

const SpaceCell kDispatch[] = {
    &SpaceHostCell,           // -1
    nullptr,                  // 0
    &SpaceSceneryBehaviour,   // 1
    &AerTreeBehaviour,        // 2
    &RoverBehaviour,          // 3
    &SpaceSplitterBehaviour,  // 4
    &CraterBehaviour,         // 5
    &BlueyBehaviour,          // 6
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL25.LEV", PLACE_P1, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
