// The Space tests' fixture, built into this program as well: one set-up for
// every Space level.
#include "fixture.h"

#include "../space/space_fixture.cpp"

namespace forest {

std::string Sound(const Level& level, const char* name, i32 x, i32 y, i32 z) {
    return "PlaySound(" + Dec(level.Handle(name)) + ",0," + Dec(x) + "," + Dec(y) + "," + Dec(z) + ")";
}

std::string Debris(const Level& level, i32 count, i32 x, i32 y, i32 z, i32 kind, const char* model,
                   i32 scale) {
    const std::string one = "SpawnParticles(" + Dec(x) + "," + Dec(y) + "," + Dec(z) + "," + Dec(kind) + "," +
                            Dec((i32)((u32)level.Handle(model) | 0x80000000u)) + "," + Dec(scale) + ")";
    std::string out;
    for (i32 k = 0; k < count; ++k) out += (k ? " " : "") + one;
    return out;
}

}  // namespace forest
