/*
 * Builds the placements and drives the host for the tests, then filters what the host recorded. A
 * BonusLevel loads the module, sets the route and parks the players; Start must follow before
 * frames are run. The free readers take the host and a frame number, such as the one Frames
 * returns.
 */
#include "bonus_fixture.h"

#include <string.h>

namespace bonus {

standin::RouteDesc BonusRoute() {
    standin::RouteDesc r;
    r.points = {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}, {200, 0, 200}, {0, 0, -200}, {400, 0, 200}};
    const i32 ends[5][2] = {{0, 1}, {1, 2}, {1, 3}, {0, 4}, {2, 5}};
    for (const auto& e : ends) {
        standin::EdgeDesc d;
        d.from = e[0];
        d.to = e[1];
        d.length = 200;
        r.edges.push_back(d);
    }
    return r;
}

// Fields not set here keep their PlacementDesc defaults, so a test that needs a position or yaw
// sets it on the result.
static PlacementDesc Linked(u16 type, u16 link, i16 param_a, i16 param_b, i16 param) {
    PlacementDesc p;
    p.type = type;
    p.link = link;
    p.param = param;
    p.param_a = param_a;
    p.param_b = param_b;
    return p;
}

PlacementDesc AtPoint(u16 type, i32 point, i16 param_a, i16 param_b, i16 param) {
    return Linked(type, (u16)(LINK_KIND_POINT | point), param_a, param_b, param);
}
PlacementDesc AtPoint11(u16 type, i32 point, i16 param_a, i16 param_b) {
    return Linked(type, (u16)(LINK_KIND_POINT2 | point), param_a, param_b, 0);
}
PlacementDesc OnEdge(u16 type, i32 edge, i16 param_a, i16 param_b) {
    return Linked(type, (u16)(LINK_KIND_EDGE | edge), param_a, param_b, 0);
}

BonusLevel::BonusLevel() {
    REQUIRE(testlib::LoadLevel(host, "LEVEL09"));
    host.SetRoute(BonusRoute());
    ParkAll();
}

// Clearing comes after the host's start, so calls made while starting are lost too unless clear is
// false.
i32 BonusLevel::Start(const std::vector<PlacementDesc>& placements, bool clear) {
    host.SetPlacements(placements);
    i32 r = host.Start();
    if (clear) host.ClearCalls();
    return r;
}

u32 BonusLevel::Frames(i32 n) {
    for (i32 k = 0; k < n; ++k) host.Frame();
    return host.FrameNumber();
}

// Player 2, for example, goes to x = 7000, z = 5000 units, while the route ends at 400.
void BonusLevel::Park(i32 p) { host.MovePlayer(p, (5000 + 1000 * p) * UNIT, 0, 5000 * UNIT); }
void BonusLevel::ParkAll() {
    for (i32 p = 0; p < kPlayerCount; ++p) Park(p);
}
void BonusLevel::StandOn(i32 p, const LevelObject* o) { host.MovePlayer(p, o->pos_x, o->pos_y, o->pos_z); }

// Each state is read after a frame, so an object already in the wanted state still costs one
// frame.
u32 BonusLevel::RunUntilState(i32 index, i32 state, i32 limit) {
    for (i32 k = 0; k < limit; ++k) {
        host.Frame();
        if (Obj(index)->state == state) return host.FrameNumber();
    }
    return 0;
}

std::vector<Call> CallsIn(const Host& host, u32 frame, const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : host.CallsInFrame(frame))
        if (c.name == name) out.push_back(c);
    return out;
}

std::vector<Call> CallsAfter(const Host& host, u32 after, const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : host.CallsNamed(name))
        if (c.frame > after) out.push_back(c);
    return out;
}

// No calls give an empty string; arguments 1 and 500 give "(1,500)".
std::string Joined(const std::vector<Call>& calls) {
    std::string s;
    for (const Call& c : calls) {
        s += "(";
        for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + std::to_string(c.args[i]);
        s += ")";
    }
    return s;
}

std::vector<DrawItem> ItemsOfModel(const Host& host, u32 frame, i32 model) {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.model == model) out.push_back(d);
    return out;
}

// The offset counts from the start of the record, and memcpy reads the four bytes without
// alignment or aliasing trouble.
i32 Word(const LevelObject* o, i32 byte) {
    i32 w;
    memcpy(&w, reinterpret_cast<const u8*>(o) + byte, 4);
    return w;
}

}  // namespace bonus
