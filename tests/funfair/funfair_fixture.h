// Helpers shared by the FunFair tests: the Oceanic tests' readers of the call
// record, plus the calls one record made, draw items by asset name and a
// level started on a route with only the objects a test puts in.
#pragma once

#include "tests/oceanic/oceanic_fixture.h"

namespace funfair {

using namespace oceanic;
using standin::RouteDesc;

const u32 kSentinel = 0xA5A5A5A5u;

// The calls made while the given record was being dispatched in a frame.
inline std::vector<Call> RecordCalls(const Host& h, u32 frame, i32 record) {
    std::vector<Call> out;
    for (const Call& c : h.CallsInFrame(frame))
        if (c.record == record) out.push_back(c);
    return out;
}

inline std::string Str(const Call& c) { return c.strings.empty() ? std::string() : c.strings[0]; }

// Draw items of a frame showing the named asset.
inline std::vector<DrawItem> ItemsOf(const Host& h, u32 frame, const std::string& asset) {
    std::vector<DrawItem> out;
    const i32 handle = h.HandleOf(asset);
    for (const DrawItem& d : h.DrawItems(frame))
        if (d.model == handle) out.push_back(d);
    return out;
}

// The level loaded, started on the route with no placements and without its
// scenery object, the call record cleared.
inline void StartOn(Host& h, const char* module, const RouteDesc& route) {
    OpenOrFail(h, module);
    h.SetRoute(route);
    StartBare(h);
}

// A dispatched record at the given whole-unit position with FLAG_INIT set.
inline LevelObject* Put(Host& h, i32 index, i32 type, i32 x, i32 y, i32 z) {
    return h.PutObject(index, type, x, y, z);
}

inline i32 Fix(i32 whole) { return (i32)((u32)whole << 16); }

}  // namespace funfair

namespace funfair {
inline bool HasFlagSet(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }
}  // namespace funfair
