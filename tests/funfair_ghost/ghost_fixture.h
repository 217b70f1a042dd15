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

// A level started on a straight route of three 500-unit edges with only the
// objects a test puts in, every player far away.
inline void StartAlone(Host& h, const char* module) {
    StartOn(h, module, testlib::StraightRoute(4, 500));
    PlayersAway(h);
}

// Tokens of the calls one record made in a frame.
inline std::string RecordTokens(const Host& h, u32 frame, i32 record,
                                const std::vector<std::string>& among = {}) {
    return testlib::Joined(Tokens(h, frame, among, record));
}

// The draw items of a frame after the level's own fixed scenery items.
inline std::vector<DrawItem> ObjectItems(const Host& h, u32 frame, size_t fixed) {
    const std::vector<DrawItem>& all = h.DrawItems(frame);
    return std::vector<DrawItem>(all.begin() + (all.size() < fixed ? all.size() : fixed), all.end());
}

inline bool Flagged(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }

}  // namespace ghost
