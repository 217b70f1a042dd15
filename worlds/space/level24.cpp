// Level 24: the planet, with pogo hoppers, bug-eyes, splitters and robots in
// two groups.
#include "worlds/space/bug_eye.h"
#include "worlds/space/planet.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/robot.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"

namespace {

// Constant tables for the planet level, gathered in ThisSpaceLevel. Pogo hoppers, bug-eyes,
// splitters and robots each have two types, one in group 0 (types 3 to 6) and one in group 1
// (types 7 to 10), and both types run the same behaviour. The planet, type 2, is dispatched but
// not registered.
const SpaceLoader kLoaders[] = {&LoadPlanetAssets, &LoadPogoAssets, &LoadBugEyeAssets,
                                &LoadSpaceSplitterAssets, &LoadRobotAssets};

// The rows are not in type order: robot 6 stands before splitter 5, and 10 before 9. The first
// value must agree with the cell in kDispatch, so a renumbered type has to change in both tables.
// The last value goes with the creature, not the group: 100 for both hopper types, 130 for both
// splitter types.
const SpaceRegistration kRegistrations[] = {
    {3, 1, &PogoHopperFirstModel, 2, 0, 100}, {4, 1, &BugEyeFirstModel, 2, 0, 110},
    {6, 1, &RobotFirstModel, 2, 0, 120},      {5, 1, &SpaceSplitterBodyModel, 2, 0, 130},
    {7, 1, &PogoHopperFirstModel, 2, 1, 100}, {8, 1, &BugEyeFirstModel, 2, 1, 110},
    {10, 1, &RobotFirstModel, 2, 1, 120},     {9, 1, &SpaceSplitterBodyModel, 2, 1, 130},
};

const SpaceAssetRow kMaterials[] = {SPACE_STAR_MATERIALS("A", 0), SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_STARS_SLOW(0), SPACE_STARS_SLOW(1)};

const SpaceCell kDispatch[] = {
    &SpaceHostCell,           // -1
    nullptr,                  // 0
    &SpaceSceneryBehaviour,   // 1
    &PlanetBehaviour,         // 2
    &PogoHopperBehaviour,     // 3
    &BugEyeBehaviour,         // 4
    &SpaceSplitterBehaviour,  // 5
    &RobotBehaviour,          // 6
    &PogoHopperBehaviour,     // 7
    &BugEyeBehaviour,         // 8
    &SpaceSplitterBehaviour,  // 9
    &RobotBehaviour,          // 10
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL24.LEV", PLACE_P1, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
