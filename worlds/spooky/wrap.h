// 32-bit words that wrap as the host's arithmetic does (signed overflow in
// C++ would be undefined).
#pragma once

#include "framework/records.h"

inline i32 Add32(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 Sub32(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }
inline i32 Neg32(i32 a) { return (i32)(0u - (u32)a); }
inline i32 Mul32(i32 a, i32 b) { return (i32)((u32)a * (u32)b); }
