// 32-bit word arithmetic that wraps like the machine words it stands for
// (positions near the ends of the 16.16 range, free-running angles).
#pragma once

#include "framework/records.h"

inline i32 Add32(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 Sub32(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }
inline i32 Mul32(i32 a, i32 b) { return (i32)((u32)a * (u32)b); }
