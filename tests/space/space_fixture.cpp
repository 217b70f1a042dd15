#include "space_fixture.h"

namespace space {

const char* const kTestModule = "tests/TEST_SPACE";

Level::Level(const std::string& module, const standin::RouteDesc* route) {
    REQUIRE(testlib::LoadOnRoute(host, module, route ? *route : testlib::BranchRoute()));
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start(const std::vector<PlacementDesc>& placements, bool keep_scenery) {
    host.SetPlacements(placements);
    REQUIRE(host.Start() == 0);
    if (!keep_scenery) host.Object(kScenery)->type = 0;
    host.ClearCalls();
}

LevelObject* Level::PutAtPoint(i32 index, i32 type, u32 yaw) {
    LevelObject* o = testlib::PutAtPoint(host, index, type);
    o->yaw = yaw;
    o->target_yaw = yaw;
    return o;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::Shoot(i32 p, i32 damage) { return testlib::ScriptShot(host, p, damage); }

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Run(i32 n) { return testlib::RunFrames(host, n); }

// The ping-pong order of a star's four frames.
static const i32 kPingPong[8] = {1, 2, 3, 4, 4, 3, 2, 1};

void StarRows(std::vector<MaterialShown>* out, const char* material_letter, const char* texture_letter, u32 c,
              bool slow) {
    // Only stars 1 and 3 differ between the forms. At c = 0 the fast indices 0, 1, 4, 3 give
    // frames 1, 2, 4, 4; the slow ones 0, 1, 0, 3 give 1, 2, 1, 4.
    const u32 idx[4] = {slow ? (c >> 4) & 7 : (c >> 2) & 7, ((c + 8) >> 3) & 7,
                        slow ? ((c + 16) >> 5) & 7 : ((c + 16) >> 2) & 7, ((c + 24) >> 3) & 7};
    for (i32 m = 0; m < 4; ++m)
        out->push_back({std::string("STAR") + material_letter + Dec(m + 1) + ".BMP",
                        std::string("star") + texture_letter + Dec(kPingPong[idx[m]]) + ".bmp"});
}

}  // namespace space
