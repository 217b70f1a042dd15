// What the two roundabout levels (32 and 36) share: the carousel angle that
// turns their fixed scenery, 3 degrees a frame whenever all of it was drawn.
#pragma once

#include "worlds/funfair/funfair_level.h"

// Which way a fixed item turns with the carousel.
enum CarouselTurn : i8 { TURN_AGAINST = -1, TURN_NONE = 0, TURN_WITH = 1 };

// Writes each row's yaw from the carousel angle a: -a, 0 or a.
void TurnCarouselRows(FunFairSceneryItem* rows, const CarouselTurn* turns, i32 count);
// The carousel angle += 3 degrees (the fixed scenery's `after` step).
void StepCarouselAngle();
