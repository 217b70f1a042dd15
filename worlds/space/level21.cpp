// Level 21: the asteroid field, with bug-eyes, pogo hoppers, a splitter and
// UFOs.
#include "worlds/space/backdrop.h"
#include "worlds/space/bug_eye.h"
#include "worlds/space/pogo_hopper.h"
#include "worlds/space/space_level.h"
#include "worlds/space/space_splitter.h"
#include "worlds/space/ufo.h"

namespace {

// Constant tables for the asteroid level, gathered in ThisSpaceLevel at the end. The type number
// of an object ties them together: a registration row starts with it, and the behaviour for it
// stands in kDispatch at index type + 1, because the first cell is for type -1. LoadPogoAssets is
// listed rather than LoadHopperAssets, so the hoppers here sometimes turn on the spot instead of
// jumping.
const SpaceLoader kLoaders[] = {&LoadAsterBackdropAssets, &LoadBugEyeAssets, &LoadPogoAssets, &LoadUfoAssets,
                                &LoadSpaceSplitterAssets};

// The splitter and the UFO run unregistered.
const SpaceRegistration kRegistrations[] = {
    {4, 3, &PogoHopperFirstModel, 2, -1, 15},
    {8, 3, &PogoHopperFirstModel, 2, -1, 15},
    {3, 3, &BugEyeFirstModel, 2, -1, 15},
    {7, 3, &BugEyeFirstModel, 2, -1, 15},
};

const SpaceAssetRow kMaterials[] = {SPACE_STAR_MATERIALS("A", 0), SPACE_STAR_MATERIALS("B", 4)};
const SpaceAssetRow kTextures[] = {SPACE_STAR_TEXTURES("a", 0), SPACE_STAR_TEXTURES("b", 1)};
const SceneryRow kScenery[] = {SPACE_STARS_FAST(0), SPACE_STARS_FAST(1)};

// Bug-eyes run as types 3 and 7, hoppers as 4 and 8; type 8 is found at index 9.
const SpaceCell kDispatch[] = {
    &SpaceHostCell,           // -1
    nullptr,                  // 0
    &SpaceSceneryBehaviour,   // 1
    &BackdropBehaviour,       // 2
    &BugEyeBehaviour,         // 3
    &PogoHopperBehaviour,     // 4
    &SpaceSplitterBehaviour,  // 5
    &UfoBehaviour,            // 6
    &BugEyeBehaviour,         // 7
    &PogoHopperBehaviour,     // 8
};

}  // namespace

const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL21.LEV", PLACE_P1, true);

const SpaceLevel ThisSpaceLevel = {
    SPACE_LIST(kLoaders),  SPACE_LIST(kRegistrations), nullptr, SPACE_LIST(kMaterials),
    SPACE_LIST(kTextures), SPACE_LIST(kScenery),       0,       SPACE_LIST(kDispatch),
};
