// Integer arithmetic and random numbers. No floating point anywhere, so the
// Linux and Windows builds give the same answers bit for bit.
//
// Angles are 32-bit binary angles. Headings: 0 looks along +z, a quarter turn
// (0x40000000) along +x, so a step of length d along heading h moves
// x by d * sin(h) and z by d * cos(h).
#include "host_impl.h"

namespace standin {

namespace {

// atan(2^-i) as a binary angle, for the CORDIC in AngleOf.
const u32 kAtan[32] = {
    0x20000000, 0x12E4051E, 0x09FB385B, 0x051111D4, 0x028B0D43, 0x0145D7E1, 0x00A2F61E, 0x00517C55,
    0x0028BE53, 0x00145F2F, 0x000A2F98, 0x000517CC, 0x00028BE6, 0x000145F3, 0x0000A2FA, 0x0000517D,
    0x000028BE, 0x0000145F, 0x00000A30, 0x00000518, 0x0000028C, 0x00000146, 0x000000A3, 0x00000051,
    0x00000029, 0x00000014, 0x0000000A, 0x00000005, 0x00000003, 0x00000001, 0x00000001, 0x00000000,
};

const i64 kOneQ30 = (i64)1 << 30;
const i64 kHalfPiQ30 = 1686629713;  // pi/2 in 2.30 fixed point

// sin of r/2^30 quarter turns (0 <= r <= 2^30), 16.16. A Taylor series to
// x^13 in 2.30 fixed point: the error stays far below half a 16.16 unit.
i32 QuarterSine(i64 r) {
    if (r <= 0) return 0;
    if (r >= kOneQ30) return FIX_ONE;
    i64 x = (r * kHalfPiQ30) >> 30;
    i64 x2 = (x * x) >> 30;
    i64 t = kOneQ30;
    static const i64 kDivisors[] = {156, 110, 72, 42, 20, 6};  // (2k)(2k+1), from the inside out
    for (i64 d : kDivisors) t = kOneQ30 - ((x2 * t) >> 30) / d;
    i64 s = (x * t) >> 30;
    return (i32)((s + (1 << 13)) >> 14);
}

i64 Magnitude(i64 v) { return v < 0 ? -v : v; }

}  // namespace

void SinCos16(u32 angle, i32* sine, i32* cosine) {
    i64 r = angle & 0x3FFFFFFF;
    i32 a = QuarterSine(r), b = QuarterSine(kOneQ30 - r);
    i32 s = 0, c = 0;
    switch (angle >> 30) {
    case 0: s = a, c = b; break;
    case 1: s = b, c = -a; break;
    case 2: s = -a, c = -b; break;
    default: s = -b, c = a; break;
    }
    *sine = s;
    *cosine = c;
}

u32 AngleOf(i64 x, i64 y) {
    if (y == 0) return x >= 0 ? 0u : (u32)ANGLE_HALF;
    if (x == 0) return y > 0 ? (u32)ANGLE_QUARTER : (u32)ANGLE_QUARTER * 3;
    if (Magnitude(x) == Magnitude(y)) {  // the diagonals, exactly
        const u32 eighth = ANGLE_QUARTER / 2;
        return x > 0 ? (y > 0 ? eighth : 0u - eighth) : (y > 0 ? 3 * eighth : 5 * eighth);
    }
    // Bring the vector to a size the CORDIC can work on precisely.
    while (Magnitude(x) >= ((i64)1 << 40) || Magnitude(y) >= ((i64)1 << 40)) x /= 2, y /= 2;
    while (Magnitude(x) < ((i64)1 << 32) && Magnitude(y) < ((i64)1 << 32)) x *= 2, y *= 2;
    u32 angle = 0;
    if (x < 0) {
        x = -x;
        y = -y;
        angle = ANGLE_HALF;
    }
    for (int i = 0; i < 32; ++i) {
        i64 nx, ny;
        if (y > 0) {
            nx = x + (y >> i);
            ny = y - (x >> i);
            angle += kAtan[i];
        } else {
            nx = x - (y >> i);
            ny = y + (x >> i);
            angle -= kAtan[i];
        }
        x = nx;
        y = ny;
    }
    return angle;
}

u64 SquareRoot64(u64 n) {
    u64 root = 0, bit = (u64)1 << 62;
    while (bit > n) bit >>= 2;
    while (bit) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

i32 Distance2D(i64 dx, i64 dz) {
    dx = Magnitude(dx);
    dz = Magnitude(dz);
    int shift = 0;
    while (dx >= ((i64)1 << 31) || dz >= ((i64)1 << 31)) dx >>= 1, dz >>= 1, ++shift;
    u64 d = SquareRoot64((u64)(dx * dx) + (u64)(dz * dz)) << shift;
    return d > 0x7FFFFFFF ? 0x7FFFFFFF : (i32)d;
}

i32 WholeLength(i64 dx, i64 dy, i64 dz) {
    dx = Magnitude(dx), dy = Magnitude(dy), dz = Magnitude(dz);
    if (dx > (1 << 30) || dy > (1 << 30) || dz > (1 << 30)) return 0x7FFFFFFF;
    u64 sq = (u64)(dx * dx) + (u64)(dy * dy) + (u64)(dz * dz);
    u64 r = SquareRoot64(sq);
    if (sq - r * r > r) ++r;  // round to nearest: (r + 1/2)^2 = r^2 + r + 1/4
    if (r < 1) r = 1;
    return r > 0x7FFFFFFF ? 0x7FFFFFFF : (i32)r;
}

u32 TurnToward(u32 angle, u32 target, i32 rate) {
    if (rate < 1) rate = 1;
    if (rate > 64) rate = 64;
    u32 step = (u32)rate * kTurnStepPerRate;
    i64 diff = (i32)(target - angle);  // the shorter way; half a turn goes up
    if (diff == -((i64)1 << 31)) diff = -diff;
    if (Magnitude(diff) <= (i64)step) return target;
    return diff > 0 ? angle + step : angle - step;
}

i32 Host::Impl::NextRandomByte() {
    // xorshift32; the top byte is the answer.
    u32 s = rng_state;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    rng_state = s;
    return (i32)(s >> 24);
}

// ---------------------------------------------------------------------------
// Services.

u32 ServiceTurnAngle(u32 angle, u32 target, i32 rate) {
    Recorder r(ActiveHost(), SLOT_TurnAngle, "TurnAngle");
    r.Hex(angle).Hex(target).Int(rate);
    return r.ResultHex(TurnToward(angle, target, rate));
}

i32 ServiceRandomBits() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_RandomBits, "RandomBits");
    i32 v;
    if (!h.random_bits_queue.empty()) {
        v = h.random_bits_queue.front();
        h.random_bits_queue.pop_front();
    } else if (h.random.on) {
        v = (i32)h.AnswerWord();  // any word
    } else {
        v = h.NextRandomByte();
    }
    return r.Result(v);
}

i32 ServiceRandom() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_Random, "Random");
    i32 v;
    if (!h.random_queue.empty()) {
        v = h.random_queue.front();
        h.random_queue.pop_front();
    } else {
        v = h.NextRandomByte();
    }
    return r.Result(v);
}

void ServiceSinCos(u32 angle, i32* sin_out, i32* cos_out) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_SinCos, "SinCos");
    r.Hex(angle).Out(sin_out).Out(cos_out);
    i32 s, c;
    SinCos16(angle, &s, &c);
    if (!sin_out || !cos_out) h.Error("SinCos with a null result pointer");
    // The sine first, then the cosine: one variable passed for both keeps the cosine.
    if (sin_out) *sin_out = s;
    if (cos_out) *cos_out = c;
    if (r.on) r.Wrote("sin " + Dec(s) + ", cos " + Dec(c));
}

i32 ServiceSquareRoot(i32 n) {
    Recorder r(ActiveHost(), SLOT_SquareRoot, "SquareRoot");
    r.Int(n);
    return r.Result(n <= 0 ? 0 : (i32)SquareRoot64((u64)n));
}

i32 ServiceAbsolute(i32 n) {
    Recorder r(ActiveHost(), SLOT_Absolute, "Absolute");
    r.Int(n);
    return r.Result(n < 0 ? (i32)(0u - (u32)n) : n);
}

void ServiceRotateXZ(i32 x, i32 z, u32 angle, i32* out_x, i32* out_z) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_RotateXZ, "RotateXZ");
    r.Int(x).Int(z).Hex(angle).Out(out_x).Out(out_z);
    i32 s, c;
    SinCos16(angle, &s, &c);
    // A point at heading g turns to heading g + angle.
    i64 nx = ((i64)x * c + (i64)z * s + 0x8000) >> 16;
    i64 nz = ((i64)z * c - (i64)x * s + 0x8000) >> 16;
    if (!out_x || !out_z) h.Error("RotateXZ with a null result pointer");
    if (out_x) *out_x = (i32)nx;
    if (out_z) *out_z = (i32)nz;
    if (r.on) r.Wrote("x " + Dec((i32)nx) + ", z " + Dec((i32)nz));
}

void ServiceHeadingTo(i32 x, i32 z, i32 target_x, i32 target_z, u32* heading) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_HeadingTo, "HeadingTo");
    r.Int(x).Int(z).Int(target_x).Int(target_z).Out(heading);
    u32 a = HeadingBetween(x, z, target_x, target_z);
    if (!heading) {
        h.Error("HeadingTo with a null result pointer");
        return;
    }
    *heading = a;
    if (r.on) r.Wrote(HexText(a));
}

}  // namespace standin
