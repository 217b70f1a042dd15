// The robot: strides along the route network without stopping, at one of four
// speeds that it changes every few dozen frames, swaying its body from side to
// side; turns on the spot at route points, and walks back from players
// (hitting them hard) and from other objects, with a robot noise.
#pragma once

#include "framework/framework.h"

void LoadRobotAssets();
i32 RobotBehaviour(LevelObject* o);
// "robot101.3d0", for RegisterObjectType.
i32 RobotFirstModel();
