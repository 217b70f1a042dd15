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

}  // namespace testlib
