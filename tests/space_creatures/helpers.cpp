/*
 * Builds the expected text of a PlaySound call and lists by name the sounds a frame played, for
 * comparison with the host's recorded calls.
 */
#include "fixture.h"

namespace creatures {

std::string Sound(const Level& level, const char* name, i32 x, i32 y, i32 z) {
    return "PlaySound(" + Dec(level.Handle(name)) + ",0," + Dec(x) + "," + Dec(y) + "," + Dec(z) + ")";
}

std::string SoundsPlayed(const Level& level, u32 frame, const std::vector<const char*>& names) {
    std::string out;
    for (const Call& c : level.host.CallsInFrame(frame)) {
        if (c.name != "PlaySound") continue;
        // A handle that matches none of the given names stays in the list as a question mark.
        std::string which = "?";
        for (const char* n : names)
            if (c.args[0] == level.Handle(n)) which = n;
        out += (out.empty() ? "" : " ") + which;
    }
    return out;
}

}  // namespace creatures
