// A module that loads but has no LevelHook: the host must refuse it.
#include "framework/records.h"

#if defined(_WIN32)
extern "C" __attribute__((stdcall)) i32 LevelModuleEntry(void*, u32 reason, void*) {
    return reason <= 3 ? 1 : 0;
}
extern "C" __declspec(dllexport) i32 LevelHooks() { return 0; }
#else
extern "C" __attribute__((visibility("default"))) i32 LevelHooks() { return 0; }
#endif
