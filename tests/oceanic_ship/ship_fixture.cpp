/*
 * Turns the host's recorded calls and draw items into lists and text the tests can compare, and
 * supplies the route and shots they act on. The filters copy matches in recorded order, so a query
 * that finds nothing gives an empty list or empty text.
 */
#include "ship_fixture.h"

#include <sstream>

namespace ship {

standin::RouteDesc LineRoute() { return testlib::StraightRoute(3, 100); }

std::vector<Call> CallsIn(const Host& host, const std::string& name, u32 frame) {
    std::vector<Call> out;
    for (const Call& c : host.Calls())
        if (c.name == name && (frame == 0 || c.frame == frame)) out.push_back(c);
    return out;
}

std::string Args(const std::vector<Call>& calls) {
    std::ostringstream s;
    for (const Call& c : calls) {
        s << "(";
        for (size_t k = 0; k < c.args.size(); ++k) s << (k ? "," : "") << c.args[k];
        s << ")";
    }
    return s.str();
}

std::vector<DrawItem> ItemsIn(const Host& host, u32 frame, i32 excluded_model) {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame)) {
        if (d.draw_flags == DRAW_LEVEL_MODEL) continue;  // the scenery object's
        if (d.model == excluded_model) continue;
        out.push_back(d);
    }
    return out;
}

i32 Shoot(Host& host, i32 p, i32 damage) {
    LevelObject* shot = host.AddShot(p, damage, 0x7000000, 0, 0x7000000);
    REQUIRE(shot);
    const i32 index = host.IndexOf(shot);
    // The hit is scripted by record index, so the shot has to be added first.
    host.Script("FindHitterInBox", {index});
    return index;
}

}  // namespace ship
