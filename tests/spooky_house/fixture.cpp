#include "fixture.h"

namespace house {

i64 Piece(const Host& host, const std::string& name) {
    return (i64)(i32)((u32)host.HandleOf(name) + 0x80000000u);
}

Level::Level(const std::string& module) {
    REQUIRE(testlib::LoadLevel(host, module));
    host.SetRoute(testlib::StraightRoute(3, 1000));
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
}

i32 Level::Start(const std::vector<PlacementDesc>& placements) {
    host.SetPlacements(placements);
    const i32 result = host.Start();
    host.ClearCalls();
    return result;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::PutAtPoint(i32 index, i32 type) { return testlib::PutAtPoint(host, index, type); }

LevelObject* Level::Shoot(i32 p, i32 damage) {
    return testlib::ScriptShot(host, p, damage, 0x7000000, 0, 0x7000000);
}

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Step() {
    host.Frame();
    return host.FrameNumber();
}

std::vector<DrawItem> Level::Items(u32 frame) const {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.draw_flags != DRAW_LEVEL_MODEL) out.push_back(d);
    return out;
}

}  // namespace house
