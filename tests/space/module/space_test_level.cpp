// A test-only Space level for what levels 23 and 28 do not load: the
// satellite sky (type 2) with its solar cells (type 3), the pogo hopper with
// the hopper set (type 4) and the Space splitter (type 5), plus the three
// other sky loaders behind types 6 to 8 (each a backdrop object whose first
// frame loads its set).
#include "framework/behaviour.h"
#include "worlds/space/backdrop.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

const SpaceLoader kLoaders[] = {&LoadSatelliteBackdropAssets, &LoadHopperAssets, &LoadSpaceSplitterAssets};
const SpaceRegistration kRegistrations[] = {{4, 2, &PogoHopperFirstModel, 2, 0, 60}};
const SpaceAssetRow kMaterials[] = {SPACE_ROS_MATERIALS, SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_ROSKCK_TEXTURES, SPACE_STAR_TEXTURES("b", 1), SPACE_ROS1_TEXTURES};
const SceneryRow kScenery[] = {SPACE_ROS_ROWS, SPACE_STARS_FAST(1)};

// A sky object that first switches to another set.
template <void (*Loader)()>
i32 OtherSky(LevelObject* o) {
    if (HasFlag(o, FLAG_INIT)) Loader();
    return BackdropBehaviour(o);
}

const SpaceCell kDispatch[] = {
    &SpaceHostCell,
    nullptr,
    &SpaceSceneryBehaviour,
    &BackdropBehaviour,
    &SatelliteCellsBehaviour,
    &PogoHopperBehaviour,
    &SpaceSplitterBehaviour,
    &OtherSky<&LoadL20BackdropAssets>,
    &OtherSky<&LoadAsterBackdropAssets>,
    &OtherSky<&LoadDstarBackdropAssets>,
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("SPACETST.LEV", PLACE_P7, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
