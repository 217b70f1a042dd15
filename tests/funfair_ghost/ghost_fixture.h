// Helpers of the bumper-car, pirate-ship and ghost-train tests, on top of the
// FunFair ones.
#pragma once

#include <stdio.h>

#include "call_tokens.h"
#include "tests/funfair/funfair_fixture.h"

namespace ghost {

using namespace funfair;
using testlib::Token;
using testlib::Tokens;

// The sine a SinCos call wrote.
inline i32 SineOf(const Call& c) {
    int s = 0, co = 0;
    sscanf(c.result_text.c_str(), "sin %d, cos %d", &s, &co);
    return s;
}

// The calls a level's fixed scenery makes at the start of every frame,
// before the object walk.
inline size_t& PrologueCallCount() {
    static size_t n = 0;
    return n;
}

// StartOn, noting the level's fixed-scenery calls.
inline void StartLevelOn(Host& h, const char* module, const RouteDesc& route) {
    const std::string m = module;
    PrologueCallCount() = m == "LEVEL34" || m == "LEVEL35" ? 3 : m == "LEVEL38" ? 1 : 0;
    StartOn(h, module, route);
}

// A level started on a straight route of three 500-unit edges with only the
// objects a test puts in, every player far away.
inline void StartAlone(Host& h, const char* module) {
    StartLevelOn(h, module, testlib::StraightRoute(4, 500));
    PlayersAway(h);
}

// The calls made for one record in a frame's object walk. The fixed scenery
// comes first and belongs to no record, but the host's search of the stack
// can credit it to a record whose pointer lingers there, so it is left out.
inline std::vector<Call> OwnCalls(const Host& h, u32 frame, i32 record) {
    const std::vector<Call> all = h.CallsInFrame(frame);
    std::vector<Call> out;
    for (size_t k = PrologueCallCount(); k < all.size(); ++k)
        if (all[k].record == record) out.push_back(all[k]);
    return out;
}

// Tokens of the calls one record made in a frame, all or only the named ones.
inline std::string RecordTokens(const Host& h, u32 frame, i32 record,
                                const std::vector<std::string>& among = {}) {
    std::vector<std::string> out;
    for (const Call& c : OwnCalls(h, frame, record)) {
        bool take = among.empty();
        for (const std::string& n : among) take = take || c.name == n;
        if (take) out.push_back(Token(c));
    }
    return testlib::Joined(out);
}

// The draw items of a frame after the level's own fixed scenery items.
inline std::vector<DrawItem> ObjectItems(const Host& h, u32 frame, size_t fixed) {
    const std::vector<DrawItem>& all = h.DrawItems(frame);
    return std::vector<DrawItem>(all.begin() + (all.size() < fixed ? all.size() : fixed), all.end());
}

inline bool Flagged(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }

}  // namespace ghost
