// Set-up for the tests of levels 22 and 25 (tree, rover, blue creature): the
// Space fixture (a level on a small route, players away, quiet box queries)
// and a few readers of its own.
#pragma once

#include "../space/space_fixture.h"

namespace forest {

using namespace space;

// Types of the levels under test.
enum {
    TREE = 2,
    ROVER = 3,
    L22_SPLITTER = 4,
    CRATER = 5,
    L22_SPLITTER_B = 6,
    L25_SPLITTER = 4,
    BLUEY = 6,
};

// "PlaySound(<handle of name>,0,x,y,z)" with the position in 16.16.
std::string Sound(const Level& level, const char* name, i32 x, i32 y, i32 z);
// "SpawnParticles(x,y,z,kind,<handle of model> | 0x80000000,scale)", `count` times, space-joined.
std::string Debris(const Level& level, i32 count, i32 x, i32 y, i32 z, i32 kind, const char* model,
                   i32 scale);
// The fields of a fresh draw item that a behaviour leaves unwritten read as
// this with the host's sentinel fill on.
const i32 kUnwritten = (i32)0xA5A5A5A5;
const i16 kUnwritten16 = (i16)0xA5A5;

}  // namespace forest
