// Level 20: the crate and rocket field, with UFOs, green slugs and hoppers
// under the l20 sky.
#include "worlds/space/backdrop.h"
#include "worlds/space/crater.h"
#include "worlds/space/green_slug.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/rocket.h"
#include "worlds/space/space_level.h"
#include "worlds/space/ufo.h"

namespace {

const SpaceLoader kLoaders[] = {&LoadL20BackdropAssets, &LoadBoxCrateAssets, &LoadUfoAssets,
                                &LoadGreenSlugAssets,   &LoadRocketAssets,   &LoadHopperAssets};

const SpaceRegistration kRegistrations[] = {
    {7, 3, &PogoHopperFirstModel, 2, -1, 15},
    {9, 3, &PogoHopperFirstModel, 2, -1, 15},
    {6, 3, &GreenSlugFirstModel, 2, -1, 15},
    {8, 3, &GreenSlugFirstModel, 2, -1, 15},
};

// The STARB materials take the first set and so cycle the stara frames; the
// STARA materials the starb frames.
const SpaceAssetRow kMaterials[] = {SPACE_STAR_MATERIALS("B", 0), SPACE_STAR_MATERIALS("A", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_STARS_FAST(0), SPACE_STARS_FAST(1)};

const SpaceCell kDispatch[] = {
    &SpaceHostCell,          // -1
    nullptr,                 // 0
    &SpaceSceneryBehaviour,  // 1
    &BackdropBehaviour,      // 2
    &CraterBehaviour,        // 3: box crate
    &UfoBehaviour,           // 4
    &RocketBehaviour,        // 5
    &GreenSlugBehaviour,     // 6
    &PogoHopperBehaviour,    // 7
    &GreenSlugBehaviour,     // 8
    &PogoHopperBehaviour,    // 9
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL20.LEV", PLACE_P7, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
