// The gunman's bullet (type 35): flies 48 units a frame along the route
// network, hurts the first player it meets, knocks out most objects it
// touches, and ends in a short impact animation.
#pragma once

#include "framework/framework.h"

void LoadBulletAssets();
i32 BulletBehaviour(LevelObject* o);
