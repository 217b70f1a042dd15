#include "levels.h"

#include "testlib.h"

namespace testlib {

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

standin::RouteDesc StraightRoute(i32 count, i32 spacing) {
    standin::RouteDesc r;
    for (i32 k = 0; k < count; ++k) r.points.push_back({k * spacing, 0, 0});
    for (i32 k = 0; k + 1 < count; ++k) {
        standin::EdgeDesc e;
        e.from = k;
        e.to = k + 1;
        e.length = spacing;
        r.edges.push_back(e);
    }
    return r;
}

LevelObject* PutOnFirstEdge(standin::Host& host, i32 index, i32 type, i32 pos, i32 spacing) {
    LevelObject* o = host.PutObject(index, type, pos, 0, 0);
    o->point_from = 0;
    o->point_to = 1;
    o->edge_id = 0;
    o->edge_len = spacing << 16;
    o->edge_pos = pos << 16;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    return o;
}

LevelObject* ScriptShot(standin::Host& host, i32 p, i32 damage, i32 x, i32 y, i32 z) {
    LevelObject* shot = host.AddShot(p, damage, x, y, z);
    REQUIRE(shot);
    host.Script("FindHitterInBox", {host.IndexOf(shot)});
    return shot;
}

std::string CallToken(const standin::Call& c) {
    std::string t = c.name + "(";
    size_t next_string = 0;
    for (size_t i = 0; i < c.args.size(); ++i) {
        if (i) t += ",";
        if (i == 0 && !c.strings.empty())
            t += c.strings[next_string++];
        else
            t += std::to_string((long long)(i32)c.args[i]);
    }
    return t + ")";
}

}  // namespace testlib
