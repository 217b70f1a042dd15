/*
 * Puts the test level on a small fixed route and gives tests short ways to place objects, step
 * frames and read back what the host recorded. The constructor loads the module and its route;
 * Start clears the call record, so frame numbers and calls seen by a test begin with its own Run.
 */
#include "fixture.h"

namespace camp {

Level::Level(const std::string& module) {
    standin::RouteDesc r = testlib::StraightRoute(3, 1000);
    r.points.push_back({2000, 1000, 1000});
    standin::EdgeDesc climb;
    climb.from = 2, climb.to = 3;
    r.edges.push_back(climb);
    REQUIRE(testlib::LoadOnRoute(host, module, r));
    // -1 is the answer for no object found, so a box query reports nothing until a test scripts an
    // index.
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start() { testlib::StartClean(host, {}); }

LevelObject* Level::AtPoint(i32 index, i32 type, i32 point) {
    // Must agree with the route built in the constructor, since objects are placed from this
    // table.
    static const i32 kPoints[4][3] = {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {2000, 1000, 1000}};
    LevelObject* o = host.PutObject(index, type, kPoints[point][0], kPoints[point][1], kPoints[point][2]);
    o->point_from = (i16)point;
    o->point_to = (i16)point;
    return o;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::Shoot(i32 p, i32 damage) { return testlib::ScriptShot(host, p, damage); }

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

void Level::Run(i32 n) {
    for (i32 i = 0; i < n; ++i) host.Frame();
}

i32 Level::NthHandle(const std::string& asset, i32 n) const {
    // The name is compared first, so n drops only on a matching load: n = 1 skips one match and
    // returns the second.
    for (const standin::Asset& a : host.Assets())
        if (a.name == asset && n-- == 0) return a.handle;
    return 0;
}

std::string Level::Calls(u32 frame, i32 record, const std::vector<std::string>& among) const {
    return testlib::Joined(testlib::Tokens(host, frame, among, record));
}

std::vector<DrawItem> Level::Drawn(u32 frame, i32 model) const {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.model == model) out.push_back(d);
    return out;
}

}  // namespace camp
