// The few memory routines the compiler may emit calls to. The freestanding
// builds link no C runtime, so the module carries its own.
#include "records.h"

#if defined(LEVEL_FREESTANDING)
extern "C" {
void* memset(void* dst, int value, size_t n) {
    volatile u8* d = static_cast<volatile u8*>(dst);
    for (size_t i = 0; i < n; ++i) d[i] = (u8)value;
    return dst;
}
void* memcpy(void* dst, const void* src, size_t n) {
    volatile u8* d = static_cast<volatile u8*>(dst);
    const u8* s = static_cast<const u8*>(src);
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
    return dst;
}
void* memmove(void* dst, const void* src, size_t n) {
    volatile u8* d = static_cast<volatile u8*>(dst);
    const u8* s = static_cast<const u8*>(src);
    if (d < s) {
        for (size_t i = 0; i < n; ++i) d[i] = s[i];
    } else {
        for (size_t i = n; i > 0; --i) d[i - 1] = s[i - 1];
    }
    return dst;
}
int memcmp(const void* a, const void* b, size_t n) {
    const u8* x = static_cast<const u8*>(a);
    const u8* y = static_cast<const u8*>(b);
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}
}
#endif
