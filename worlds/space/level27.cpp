// Level 27: the satellite, with robots, splitters, hoppers and green slugs in
// two groups, and its solar cells.
#include "worlds/space/backdrop.h"
#include "worlds/space/green_slug.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/robot.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

// Constant tables for the satellite level, gathered in ThisSpaceLevel. Robots, splitters, hoppers
// and green slugs each run under two types, one in each group. LoadHopperAssets sets the mode in
// which every decision is a jump, so these hoppers do not turn on the spot. It fills the same
// model and sound tables as LoadPogoAssets, so a level can have only one of the two sets.
const SpaceLoader kLoaders[] = {&LoadSatelliteBackdropAssets, &LoadRobotAssets, &LoadSpaceSplitterAssets,
                                &LoadHopperAssets, &LoadGreenSlugAssets};

// The groups cut across the type order: types 4, 5, 10 and 11 are group 0, types 6 to 9 are group
// 1. The last value swaps between the two rows of a creature: the robot has 60 in group 0 and 90
// in group 1, the splitter 90 and 60.
const SpaceRegistration kRegistrations[] = {
    {4, 2, &RobotFirstModel, 2, 0, 60},       {5, 2, &SpaceSplitterBodyModel, 2, 0, 90},
    {6, 2, &PogoHopperFirstModel, 2, 1, 90},  {7, 2, &GreenSlugFirstModel, 2, 1, 60},
    {8, 2, &RobotFirstModel, 2, 1, 90},       {9, 2, &SpaceSplitterBodyModel, 2, 1, 60},
    {10, 2, &PogoHopperFirstModel, 2, 0, 60}, {11, 2, &GreenSlugFirstModel, 2, 0, 90},
};

const SpaceAssetRow kMaterials[] = {SPACE_ROS_MATERIALS, SPACE_STAR_MATERIALS("A", 0),
                                    SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_ROSKCK_TEXTURES, SPACE_STAR_TEXTURES("a", 0),
                                   SPACE_STAR_TEXTURES("b", 1), SPACE_ROS1_TEXTURES};
const SceneryRow kScenery[] = {SPACE_ROS_ROWS, SPACE_STARS_FAST(0), SPACE_STARS_FAST(1)};

const SpaceCell kDispatch[] = {
    &SpaceHostCell,            // -1
    nullptr,                   // 0
    &SpaceSceneryBehaviour,    // 1
    &BackdropBehaviour,        // 2
    &SatelliteCellsBehaviour,  // 3
    &RobotBehaviour,           // 4
    &SpaceSplitterBehaviour,   // 5
    &PogoHopperBehaviour,      // 6
    &GreenSlugBehaviour,       // 7
    &RobotBehaviour,           // 8
    &SpaceSplitterBehaviour,   // 9
    &PogoHopperBehaviour,      // 10
    &GreenSlugBehaviour,       // 11
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL27.LEV", PLACE_P7, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
