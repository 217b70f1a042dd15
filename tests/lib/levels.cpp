/*
 * Builds the fixtures that tests run against: modules found and loaded, routes, players, objects
 * and shots. A typical test calls LoadOnRoute, then StartClean, then places objects or players and
 * steps with RunFrames. Helpers differ in their units: some take whole units and shift them into
 * 16.16 here, while ScriptShot passes its coordinates through unchanged.
 */
#include "levels.h"

#include <ctype.h>
#include <dirent.h>
#include <string.h>

#include <algorithm>

#include "testlib.h"

namespace testlib {

std::vector<std::string> ModuleFiles(const std::string& dir, bool levels_only) {
#ifdef _WIN32
    const std::string suffix = ".dll";
#else
    const std::string suffix = ".so";
#endif
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    // A directory that can't be opened gives an empty list, not a failure.
    if (!d) return out;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // The <= also drops a file named just ".so", which would leave an empty stem.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string stem = name.substr(0, name.size() - suffix.size());
        // "LEVEL04" passes; "LEVEL4" and "LEVELT4" do not. The casts keep isdigit defined for
        // negative char values.
        const bool level = stem.size() == 7 && stem.compare(0, 5, "LEVEL") == 0 &&
                           isdigit((unsigned char)stem[5]) && isdigit((unsigned char)stem[6]);
        if (levels_only && !level) continue;
        out.push_back(dir + "/" + name);
    }
    closedir(d);
    // readdir promises no order, so sorting keeps runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

bool LoadLevel(standin::Host& host, const std::string& name) {
    std::string error;
    if (!host.Load(ModulePath(name), &error)) {
        Fail(__FILE__, __LINE__, "load " + name + ": " + error);
        return false;
    }
    if (!host.Bind()) {
        Fail(__FILE__, __LINE__, "bind " + name);
        return false;
    }
    return true;
}

bool LoadOnRoute(standin::Host& host, const std::string& name, const standin::RouteDesc& route) {
    if (!LoadLevel(host, name)) return false;
    host.SetRoute(route);
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
    return true;
}

i32 StartClean(standin::Host& host, const std::vector<standin::PlacementDesc>& placements) {
    host.SetPlacements(placements);
    const i32 result = host.Start();
    // Drops the calls made while starting, so later checks see only what follows.
    host.ClearCalls();
    return result;
}

std::vector<DrawItem> ObjectDrawItems(const standin::Host& host, u32 frame) {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.draw_flags != DRAW_LEVEL_MODEL) out.push_back(d);
    return out;
}

standin::RouteDesc StraightRoute(i32 count, i32 spacing) {
    standin::RouteDesc r;
    for (i32 k = 0; k < count; ++k) r.points.push_back({k * spacing, 0, 0});
    // A route of n points has n - 1 edges; zero or one point gives none.
    for (i32 k = 0; k + 1 < count; ++k) {
        standin::EdgeDesc e;
        e.from = k;
        e.to = k + 1;
        e.length = spacing;
        r.edges.push_back(e);
    }
    return r;
}

standin::RouteDesc BranchRoute() {
    standin::RouteDesc r = StraightRoute(3, 1000);
    // Becomes point 3, after the line's points 0 to 2.
    r.points.push_back({1000, 0, 1000});
    standin::EdgeDesc e;
    e.length = 1000;
    e.from = 1, e.to = 3;
    r.edges.push_back(e);
    return r;
}

LevelObject* PutAtPoint(standin::Host& host, i32 index, i32 type) {
    LevelObject* o = host.PutObject(index, type, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 0;
    return o;
}

void ShowPlayer(standin::Host& host, i32 p, i32 x, i32 y, i32 z) {
    host.SetPlayerPresent(p, true);
    // Multiplies because left-shifting a negative coordinate is undefined before C++20.
    host.MovePlayer(p, x * 0x10000, y * 0x10000, z * 0x10000);
}

u32 RunFrames(standin::Host& host, i32 n) {
    for (i32 i = 0; i < n; ++i) host.Frame();
    return host.FrameNumber();
}

LevelObject* PutOnFirstEdge(standin::Host& host, i32 index, i32 type, i32 pos, i32 spacing) {
    LevelObject* o = host.PutObject(index, type, pos, 0, 0);
    o->point_from = 0;
    o->point_to = 1;
    o->edge_id = 0;
    // In 16.16, so spacing must stay below 32768; it should equal the route's edge length.
    o->edge_len = spacing << 16;
    o->edge_pos = pos << 16;
    o->yaw = ANGLE_QUARTER;
    // Equal to yaw, so the object starts with no turn pending.
    o->target_yaw = ANGLE_QUARTER;
    return o;
}

LevelObject* ScriptShot(standin::Host& host, i32 p, i32 damage, i32 x, i32 y, i32 z) {
    LevelObject* shot = host.AddShot(p, damage, x, y, z);
    // A null shot ends the case here, before IndexOf uses it.
    REQUIRE(shot);
    host.Script("FindHitterInBox", {host.IndexOf(shot)});
    return shot;
}

}  // namespace testlib
