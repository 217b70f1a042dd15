// Clam and sea mine: two slow route crawlers of levels 06 and 07 on one
// walking core. The clam snaps at players and can be shot and captured; the
// mine blows up the frame after it touches a player.
#pragma once

#include "framework/framework.h"

void LoadClamAssets();
i32 ClamBehaviour(LevelObject* o);
// "clam01.3d0", the clam's body model.
i32 ClamBodyModel();

void LoadSeaMineAssets();
i32 SeaMineBehaviour(LevelObject* o);
// "mine2.3d0", the model the host is given for the mine type.
i32 SeaMineSecondModel();
