// The plus-ten marker: rises from where a collected star stood, spins and
// removes itself 1024 units above its start. Its spawner creates it with the
// build's type number, BONUS10_POPUP_TYPE (12 in level 04, 17 in level 08).
#pragma once

#include "framework/framework.h"

void LoadBonus10PopupAssets();
i32 Bonus10PopupBehaviour(LevelObject* o);
// A new marker 64 units above the source, facing its way; null when the host
// has no free object.
LevelObject* SpawnBonus10Popup(LevelObject* source);
