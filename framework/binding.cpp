// The module's entry routine, LevelHook and the copies of the host services.
#include "framework.h"

// Connects the level module to its host. The slot lists expand into one null function pointer per
// service, and LevelHook fills them from the host's table and hands back the three level
// callbacks. Level code can call a service only after LevelHook has run; calling it again rebinds
// every copy to the new table.
#define DEFINE_SERVICE_COPY(slot, Name, Ret, Params) Name##Fn Name = 0;
HOST_SERVICES(DEFINE_SERVICE_COPY)
#undef DEFINE_SERVICE_COPY
#define DEFINE_UNUSED_COPY(slot) UnusedServiceFn UnusedSlot##slot = 0;
HOST_UNUSED_SLOTS(DEFINE_UNUSED_COPY)
#undef DEFINE_UNUSED_COPY

HostServices* BoundServices = 0;

namespace {

LevelCallbacks Callbacks = {0, 0, 0};

// Every slot's copy, by slot number, so the binding copies them in slot order.
struct SlotCopy {
    void** copy;
};

#define SLOT_ENTRY(slot, Name, Ret, Params) Entries[slot] = reinterpret_cast<void**>(&Name);
#define UNUSED_ENTRY(slot) Entries[slot] = reinterpret_cast<void**>(&UnusedSlot##slot);

}  // namespace

#if defined(_WIN32)
#define MODULE_EXPORT extern "C" __declspec(dllexport)
#define MODULE_STDCALL __attribute__((stdcall))
#else
#define MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#define MODULE_STDCALL
#endif

extern "C" MODULE_STDCALL i32 LevelModuleEntry(void* instance, u32 reason, void* reserved) {
    (void)instance;
    (void)reserved;
    return reason <= 3 ? 1 : 0;
}

MODULE_EXPORT LevelCallbacks* LevelHook(HostServices* services) {
    Callbacks.LevelStart = &LevelStart;
    Callbacks.LevelFrame = &LevelFrame;
    Callbacks.LevelEnd = &LevelEnd;
    BoundServices = services;
    // The loop below writes through every entry, so the two slot lists together have to cover each
    // slot number, or an uninitialised pointer would be followed.
    void** Entries[kHostServiceSlots];
    HOST_SERVICES(SLOT_ENTRY)
    HOST_UNUSED_SLOTS(UNUSED_ENTRY)
    for (i32 k = 0; k < kHostServiceSlots; ++k) *Entries[k] = services->slots[k];
    return &Callbacks;
}
