// Shootable scenery: totem poles, telegraph poles, cacti and pine trees. A
// piece stands still, sprays stars when its linked trigger fires, chips and
// flashes when shot, and once shot below 0 hit points bursts into debris and
// leaves a stump. One core draws its look from the scenery skin, which the
// two wrappers fill before every call: TotemBehaviour from the variant table
// (totems or telegraph poles, by param_a), SceneryFromTableBehaviour from the
// fixed table (cactus or pine tree). Which loader a level calls decides the
// look of each wrapper.
#pragma once

#include "framework/framework.h"

// The variant table: four totems or five telegraph poles.
void LoadTotemAssets();
void LoadTelegraphPoleAssets();
// The fixed table: the cactus or the pine tree.
void LoadCactusAssets();
void LoadPineTreeAssets();
// Fills the skin itself with the palm tree's look (no level calls it).
void LoadDefaultScenerySkin();

i32 TotemBehaviour(LevelObject* o);
i32 SceneryFromTableBehaviour(LevelObject* o);
i32 DestructibleSceneryBehaviour(LevelObject* o);
