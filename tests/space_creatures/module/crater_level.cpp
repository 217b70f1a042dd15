// A test-only Space level for the crater set, which levels 20 to 27 do not
// load: the crater as type 2.
#include "worlds/space/crater.h"
#include "worlds/space/space_level.h"

namespace {

const SpaceLoader kLoaders[] = {&LoadCraterAssets};
const SpaceCell kDispatch[] = {&SpaceHostCell, nullptr, &SpaceSceneryBehaviour, &CraterBehaviour};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("CRATER.LEV", PLACE_P1, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders), SPACE_NONE, nullptr, SPACE_NONE, SPACE_NONE, SPACE_NONE, 0, SPACE_LIST(kDispatch),
};
