/*
 * Binds the testlib helpers to the fixture's own host, so a test names only what varies.
 */
#include "fixture.h"

namespace house {

i64 Piece(const Host& host, const std::string& name) {
    // Added unsigned so it wraps, then narrowed to i32 before widening: handle -1 gives
    // 2147483647, handle 5 gives -2147483643.
    return (i64)(i32)((u32)host.HandleOf(name) + 0x80000000u);
}

Level::Level(const std::string& module) {
    REQUIRE(testlib::LoadOnRoute(host, module, testlib::StraightRoute(3, 1000)));
}

i32 Level::Start(const std::vector<PlacementDesc>& placements) {
    return testlib::StartClean(host, placements);
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    // 1000 repeats the spacing given to StraightRoute in the constructor; change both together.
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::PutAtPoint(i32 index, i32 type) { return testlib::PutAtPoint(host, index, type); }

LevelObject* Level::Shoot(i32 p, i32 damage) {
    return testlib::ScriptShot(host, p, damage, 0x7000000, 0, 0x7000000);
}

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Step() { return testlib::RunFrames(host, 1); }

std::vector<DrawItem> Level::Items(u32 frame) const { return testlib::ObjectDrawItems(host, frame); }

}  // namespace house
