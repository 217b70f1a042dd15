// The object array, the per-frame pools (draw items, hit volumes), lights,
// and the services that hand them out or act on one object.
#include <stdint.h>
#include <string.h>

#include "host_impl.h"

namespace standin {

namespace {

// Turns a pointer into an element number by its byte distance from base. Null, an address outside
// the first count elements and an address inside an element all give -1. With 8-byte elements,
// base plus 24 bytes gives 3 and base plus 28 gives -1.
template <class T>
i32 IndexIn(const T* p, const T* base, i32 count) {
    // The comparison is done on integers because C++ leaves the order of pointers into different
    // arrays unspecified, and p may point anywhere.
    uintptr_t a = (uintptr_t)p, b = (uintptr_t)base;
    if (!p || a < b || a >= b + sizeof(T) * (uintptr_t)count) return -1;
    if ((a - b) % sizeof(T) != 0) return -1;
    return (i32)((a - b) / sizeof(T));
}

// The index of a pool item among the first count slots, or -1.
template <class T>
i32 SlotIndex(const T* p, const GuardedSlot<T>* slots, i32 count) {
    uintptr_t a = (uintptr_t)p, b = (uintptr_t)&slots[0].item;
    // Items lie one guarded slot apart, so the step is the size of the slot, not of T. Measured
    // from the first item, only the start of an item leaves no remainder.
    const uintptr_t stride = sizeof(GuardedSlot<T>);
    if (!p || a < b || a >= b + stride * (uintptr_t)count) return -1;
    if ((a - b) % stride != 0) return -1;
    return (i32)((a - b) / stride);
}

// Gate for the services that take an object: true only for records from kFirstLevelRecord on.
// Anything else is logged under the service's name, and a service that writes to the object must
// then return without touching it.
bool LevelRecord(Host::Impl& h, const LevelObject* o, const char* service) {
    i32 i = h.Index(o);
    if (i >= kFirstLevelRecord) return true;
    h.Error(std::string(service) + ": " +
            (!o       ? "null object"
             : i >= 0 ? "host record r" + Dec(i)
                      : "not a record"));
    return false;
}

}  // namespace

i32 Host::Impl::Index(const LevelObject* o) const { return IndexIn(o, objects, kObjectRecords); }
// The bound is the number handed out so far, so a slot inside the array but not yet handed out
// gives -1. Hit volumes and lights work the same way.
i32 Host::Impl::DrawIndex(const DrawItem* d) const { return SlotIndex(d, draw_slots, draw_count); }
i32 Host::Impl::HitIndex(const HitVolume* v) const { return SlotIndex(v, hit_slots, hit_count); }
i32 Host::Impl::LightIndex(const LightRecord* l) const { return SlotIndex(l, light_slots, light_count); }

// Every request counts, but granted rises only when no check refuses. With random answers off,
// fail_at 2 and cap 2, starting from zero, request 1 passes, 2 fails, 3 passes and 4 meets the
// cap. A negative cap sets no limit, and a fail_at of 0 or less refuses nothing.
bool Host::Impl::TakeFromPool(PoolLimits& limits, i32 random_fail) {
    ++limits.requests;
    if (limits.requests > limits.most) limits.most = limits.requests;
    if (limits.fail_at > 0 && limits.requests == limits.fail_at) return false;
    if (random.on && AnswerOneIn(random_fail)) return false;
    if (limits.cap >= 0 && limits.granted >= limits.cap) return false;
    ++limits.granted;
    return true;
}

// ---------------------------------------------------------------------------
// Objects.

LevelObject* ServiceNewObject(i32 ignored) {
    (void)ignored;  // some callers pass nothing: the word is whatever lies on the stack
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_NewObject, "NewObject");
    LevelObject* o = nullptr;
    // Randomized answers refuse a record now and then in the frames (the start
    // is left whole: a refusal there ends the placement step).
    if (h.object_grants_left != 0 && !(h.random.on && h.frame > 0 && h.AnswerOneIn(h.random.object_fail))) {
        // Type 0 marks a free record, and the lowest one wins. The caller must set a type before
        // the next request, or the same record is handed out again.
        for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord && !o; ++i)
            if (h.objects[i].type == 0) o = &h.objects[i];
    }
    if (o) {
        // A negative object_grants_left means no limit and is left alone; a positive one counts
        // down to 0, where the condition above starts refusing.
        if (h.object_grants_left > 0) --h.object_grants_left;
        ++h.object_grants;
        h.granted[h.Index(o)] = true;
        memset(o, 0, sizeof *o);
    }
    return r.Result(o);
}

void ServiceFreeObject(LevelObject* o) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FreeObject, "FreeObject");
    r.Obj(o);
    if (!LevelRecord(h, o, "FreeObject")) return;
    // This is logged but does not stop the call: the marks and the clearing below still happen. A
    // granted record that was never given a type is reported here too.
    if (o->type == 0) h.Error("FreeObject: r" + Dec(h.Index(o)) + " is already free");
    h.granted[h.Index(o)] = false;
    h.clear_before[h.Index(o)] = true;  // from now on it stays all zero
    memset(o, 0, sizeof *o);
}

// Elevation splits the scaled speed into a climb and a part across the ground, which heading then
// splits into x and z. A scaled speed of 1000 at elevation 0x20000000 and heading 0 gives vel_y
// 707, vel_z 707 and vel_x 0.
void ServiceLaunchObject(i32 x, i32 y, i32 z, u32 heading, u32 elevation, i32 speed, LevelObject* o) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_LaunchObject, "LaunchObject");
    r.Int(x).Int(y).Int(z).Hex(heading).Hex(elevation).Int(speed).Obj(o);
    if (!LevelRecord(h, o, "LaunchObject")) return;
    i32 se, ce, sh, ch;
    SinCos16(elevation, &se, &ce);
    SinCos16(heading, &sh, &ch);
    const i64 v = (i64)speed / kLaunchSpeedDivisor;
    const i64 across = (v * ce) >> 16;
    o->pos_x = x;
    o->pos_y = y;
    o->pos_z = z;
    o->vel_x = (i32)((across * sh) >> 16);
    o->vel_y = (i32)((v * se) >> 16);
    o->vel_z = (i32)((across * ch) >> 16);
    // Frames until it falls back to the launch height.
    i64 up = o->vel_y;
    // A climb of up per frame, losing the gravity each frame, is undone after 2 * up / gravity
    // frames, rounded up here. If up were 10 and the gravity 3, 20 / 3 would give 7. A level or
    // downward launch gets 0.
    o->timer = up > 0 ? (i32)((2 * up + kLaunchGravity - 1) / kLaunchGravity) : 0;
    if (r.on)
        r.Wrote("vel " + Dec(o->vel_x) + ", " + Dec(o->vel_y) + ", " + Dec(o->vel_z) + ", timer " +
                Dec(o->timer));
}

void ServiceStartCapture(LevelObject* o) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_StartCapture, "StartCapture");
    r.Obj(o);
    // Called only for its log entry: nothing here writes to the object, so the result is not
    // needed.
    LevelRecord(h, o, "StartCapture");
}

void ServiceStepCaptured(LevelObject* o) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_StepCaptured, "StepCaptured");
    r.Obj(o);
    LevelRecord(h, o, "StepCaptured");
}

void ServiceStepCapturedModel(LevelObject* o, i32 model) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_StepCapturedModel, "StepCapturedModel");
    r.Obj(o).Int(model);
    LevelRecord(h, o, "StepCapturedModel");
}

// The size comes from the most specific source: extents set for the model's name, then the level
// model size for a LoadModel asset of kind 1, then the default. A loaded asset hides a fixed model
// with the same number.
void ServiceFitBoxToModel(LevelObject* o, i32 model) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FitBoxToModel, "FitBoxToModel");
    r.Obj(o).Int(model);
    if (!LevelRecord(h, o, "FitBoxToModel")) return;
    Host::Impl::Extents e{kDefaultExtent, kDefaultExtent, kDefaultExtent};
    std::string name;
    auto a = h.assets.find(model);
    if (a != h.assets.end()) {
        name = a->second.name;
        if (a->second.service == "LoadModel" && a->second.kind == 1)
            e = Host::Impl::Extents{kLevelModelExtent, kLevelModelExtent, kLevelModelExtent};
    } else {
        auto f = h.fixed_models.find(model);
        if (f != h.fixed_models.end()) name = f->second;
    }
    auto set = h.model_extents.find(name);
    if (!name.empty() && set != h.model_extents.end()) e = set->second;
    o->extent_x = e.x;
    o->extent_y = e.y;
    o->extent_z = e.z;
    if (r.on) r.Wrote("extents " + Dec(e.x) + ", " + Dec(e.y) + ", " + Dec(e.z));
}

i32 ServiceCountObjectsOfType(i32 type) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_CountObjectsOfType, "CountObjectsOfType");
    r.Int(type);
    i32 n = 0;
    // Asking for type 0 counts the free records.
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (h.objects[i].type == type) ++n;
    return r.Result((i32)h.Answer("CountObjectsOfType", n));
}

i32 ServiceRunHostObject(LevelObject* o) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_RunHostObject, "RunHostObject");
    r.Obj(o);
    LevelRecord(h, o, "RunHostObject");
    return r.Result((i32)h.Answer("RunHostObject", 0));
}

// ---------------------------------------------------------------------------
// Pools.

DrawItem* ServiceNewDrawItem(i32 zero) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_NewDrawItem, "NewDrawItem");
    r.Int(zero);
    if (!h.TakeFromPool(h.draw_limits, h.random.draw_fail)) return r.Result((DrawItem*)nullptr);
    // A full array is logged, while a refusal by the limits gives null without an error.
    // TakeFromPool has already counted the grant by this point.
    if (h.draw_count >= kMaxDrawItems) {
        h.Error("NewDrawItem: more than " + Dec(kMaxDrawItems) + " draw items in one frame");
        return r.Result((DrawItem*)nullptr);
    }
    // The owner is stored before draw_count moves on, so it shares its index with the item taken
    // on the next line.
    h.draw_owner[h.draw_count] = h.CurrentRecord();
    DrawItem* d = &h.DrawAt(h.draw_count++);
    if (h.draw_count > h.draw_high) h.draw_high = h.draw_count;
    // With sentinel on, a 32-bit field the caller leaves unset reads 0xA5A5A5A5 instead of a
    // plausible zero.
    memset(d, h.sentinel ? 0xA5 : 0, sizeof *d);
    return r.Result(d);
}

HitVolume* ServiceAddHitVolume() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_AddHitVolume, "AddHitVolume");
    if (!h.TakeFromPool(h.hit_limits, h.random.hit_fail)) return r.Result((HitVolume*)nullptr);
    if (h.hit_count >= kMaxHitVolumes) {
        h.Error("AddHitVolume: more than " + Dec(kMaxHitVolumes) + " hit volumes in one frame");
        return r.Result((HitVolume*)nullptr);
    }
    h.hit_owner[h.hit_count] = h.CurrentRecord();
    HitVolume* v = &h.HitAt(h.hit_count++);
    if (h.hit_count > h.hit_high) h.hit_high = h.hit_count;
    memset(v, h.sentinel ? 0xA5 : 0, sizeof *v);
    return r.Result(v);
}

LightRecord* ServiceNewLight() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_NewLight, "NewLight");
    // Lights do not go through TakeFromPool: the cap is compared with the lights already handed
    // out, and a negative cap leaves only kMaxLights as the limit.
    if (h.light_cap >= 0 && h.light_count >= h.light_cap) return r.Result((LightRecord*)nullptr);
    if (h.light_count >= kMaxLights) {
        h.Error("NewLight: more than " + Dec(kMaxLights) + " lights");
        return r.Result((LightRecord*)nullptr);
    }
    LightRecord* l = &h.light_slots[h.light_count++].item;
    memset(l, 0, sizeof *l);
    return r.Result(l);
}

void ServiceSetLight(LightRecord* light, i32 kind, i32 x, i32 y, i32 z, u32 colour, i32 extra) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_SetLight, "SetLight");
    r.Light(light).Int(kind).Int(x).Int(y).Int(z).Hex(colour).Int(extra);
    if (h.LightIndex(light) < 0) {
        h.Error("SetLight: not a light record");
        return;
    }
    // The same record a form-A table writes: colour channels as 16.16 (0xFF -> 1.0).
    light->kind = kind;
    light->word_4 = 0;
    light->pos_x = x;
    light->pos_y = y;
    light->pos_z = z;
    // Dividing by 0xFF rather than shifting makes full intensity exactly 0x10000; 0x80 gives 128 *
    // 65536 / 255 = 32896. The top byte of colour is ignored.
    light->red = (i32)(((colour >> 16) & 0xFF) * 0x10000u / 0xFF);
    light->green = (i32)(((colour >> 8) & 0xFF) * 0x10000u / 0xFF);
    light->blue = (i32)((colour & 0xFF) * 0x10000u / 0xFF);
    light->extra = extra;
}

void ServiceFadeLight(LightRecord* light, u32 colour, i32 frames, i32 mode) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FadeLight, "FadeLight");
    r.Light(light).Hex(colour).Int(frames).Int(mode);
    // Only the pointer is checked; the light keeps its colour.
    if (h.LightIndex(light) < 0) h.Error("FadeLight: not a light record");
}

}  // namespace standin
