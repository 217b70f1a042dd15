// Set-up for the tests of the Space creatures, UFO, planet, crater and rocket:
// the Space fixture (a level on a small route, players away, quiet box
// queries) and a few readers of its own.
#pragma once

#include "../space/space_fixture.h"

namespace creatures {

using namespace space;

// Types of the levels under test.
enum {
    L20_BACKDROP = 2,
    L20_CRATE = 3,
    L20_UFO = 4,
    L20_ROCKET = 5,
    L20_SLUG = 6,
    L20_HOPPER = 7,
    L21_BUG_EYE = 3,
    L21_UFO = 6,
    L24_PLANET = 2,
    L24_BUG_EYE = 4,
    L24_ROBOT = 6,
    L27_BACKDROP = 2,
    L27_ROBOT = 4,
    L27_HOPPER = 6,
    L27_SLUG = 7,
};

// "PlaySound(<handle of name>,0,x,y,z)" with the position in 16.16.
std::string Sound(const Level& level, const char* name, i32 x, i32 y, i32 z);
// The handles of the named sounds played in a frame, as their names, in order.
std::string SoundsPlayed(const Level& level, u32 frame, const std::vector<const char*>& names);

}  // namespace creatures
