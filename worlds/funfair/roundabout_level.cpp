// The roundabout levels' carousel angle.
#include "worlds/funfair/roundabout_level.h"

namespace {
// Never reset: it keeps its value from an earlier play while the module stays loaded.
u32 CarouselAngle = 0;
}  // namespace

void TurnCarouselRows(FunFairSceneryItem* rows, const CarouselTurn* turns, i32 count) {
    for (i32 k = 0; k < count; ++k) {
        rows[k].yaw = turns[k] == TURN_WITH      ? CarouselAngle
                      : turns[k] == TURN_AGAINST ? 0u - CarouselAngle
                                                 : 0u;
    }
}

void StepCarouselAngle() { CarouselAngle += 0x2222220u; }
