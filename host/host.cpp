// The host's core: loading and binding, the services table with its traps,
// the frame cycle, scripted answers and the record of calls.
#include <string.h>

#include <algorithm>

#include "host_impl.h"
#include "loader.h"

namespace standin {

// ---------------------------------------------------------------------------
// The active host. Services are plain functions in a table, so they find their
// host here; a host makes itself active whenever it calls into its module.

namespace {
// Not owned here: ~Host clears it only when it still points to that host, so destroying one host
// leaves another active one in place.
Host::Impl* g_active = nullptr;
}  // namespace

// Which table the latest service call came through, 0 or 1. Trampoline and Trap set it before the
// service runs; Recorder takes from it the row of call_counts and the "B:" prefix.
int CurrentTable = 0;
// Stack address of the latest service call's arguments, where the search of DispatchedRecordFrom
// ends.
uintptr_t ModuleCallArgs = 0;

Host::Impl& ActiveHost() {
    if (g_active) return *g_active;
    // A service called with no host around: answer from a host nobody reads.
    static Host::Impl* orphan = new Host::Impl();
    return *orphan;
}
void SetActiveHost(Host::Impl* impl) { g_active = impl; }

// ---------------------------------------------------------------------------
// Slot names.

const std::string& SlotName(int slot) {
    // Filled on first use: each slot first gets a name such as "Unused7", then the service list
    // overwrites the slots in use. The names are therefore complete before the first reference is
    // returned.
    static std::vector<std::string> names;
    if (names.empty()) {
        names.resize(kHostServiceSlots);
        for (int k = 0; k < kHostServiceSlots; ++k) names[k] = "Unused" + Dec(k);
#define NAME_SLOT(slot, Name, Ret, Params) names[slot] = #Name;
        HOST_SERVICES(NAME_SLOT)
#undef NAME_SLOT
    }
    static const std::string none = "?";
    return slot >= 0 && slot < kHostServiceSlots ? names[slot] : none;
}

// ---------------------------------------------------------------------------
// The tables. Each slot of table T holds a thin function of the service's exact
// type that notes the table and calls the service; the unused slots hold traps.

namespace {

// Only the specialization below has a body. It splits the function pointer's type into Ret and
// Args, so that Call has exactly the signature of the service it forwards to.
template <int T, auto Fn>
struct Trampoline;
template <int T, class Ret, class... Args, Ret (*Fn)(Args...)>
struct Trampoline<T, Fn> {
    // Must not be inlined: the frame address has to be that of this function, called straight from
    // the module. The 8 skips the saved frame pointer and the return address, four bytes each.
    __attribute__((noinline)) static Ret Call(Args... args) {
        CurrentTable = T;
        // Above the frame pointer: the return address, then the caller's arguments.
        ModuleCallArgs = (uintptr_t)__builtin_frame_address(0) + 8;
        return Fn(args...);
    }
};

// Takes no parameters, as an unused slot has no known signature. The call is recorded and counted
// like a service, then reported as an error, and the module carries on with 0.
template <int T, int Slot>
__attribute__((noinline)) i32 Trap() {
    CurrentTable = T;
    ModuleCallArgs = (uintptr_t)__builtin_frame_address(0) + 8;
    Host::Impl& h = ActiveHost();
    { Recorder r(h, Slot, SlotName(Slot).c_str()); }
    h.Error("call to unused slot " + Dec(Slot) + (T ? " of the second table" : ""));
    return 0;
}

template <int T>
void FillTable(HostServices* table) {
// Going through a variable of the type Name##Fn makes the compiler compare the service's signature
// with the declared one; the cast to void* alone would accept a mismatch.
#define FILL_SERVICE(slot, Name, Ret, Params)               \
    {                                                       \
        Name##Fn fn = &Trampoline<T, &Service##Name>::Call; \
        table->slots[slot] = reinterpret_cast<void*>(fn);   \
    }
    HOST_SERVICES(FILL_SERVICE)
#undef FILL_SERVICE
#define FILL_TRAP(slot) table->slots[slot] = reinterpret_cast<void*>(&Trap<T, slot>);
    HOST_UNUSED_SLOTS(FILL_TRAP)
#undef FILL_TRAP
}

}  // namespace

// Zeroes the table first, so a slot named in neither list would be null. A value of which other
// than 0 gives the second table.
void FillServiceTable(HostServices* table, int which) {
    memset(table, 0, sizeof *table);
    if (which == 0)
        FillTable<0>(table);
    else
        FillTable<1>(table);
}

// ---------------------------------------------------------------------------
// The record being dispatched. The walk over the records is the module's: it
// hands each record to its dispatcher as a stack argument, and that argument
// stays in place, right above the return address into the walk, while the
// behaviour runs and calls the host. So the dispatched record is the
// outermost pointer to a level record that lies right above a return address
// into the module, on the module's part of the stack: between the arguments
// of the current service call and the host's frame that called LevelFrame.
// The host wipes that part of the stack before every frame, so nothing stale
// is found before the walk starts (a FunFair prologue's calls get -1), and the
// search stops with the walk's EndObjectUpdate: the dispatcher's last
// argument may linger in the walker's frame after the walk.

__attribute__((no_sanitize_address, noinline)) i32 DispatchedRecordFrom(const Host::Impl& h, uintptr_t from) {
    // The search runs only between a service call's arguments and CallLevelFrame's frame. It gives
    // up when either bound is zero, when they are the wrong way round, or when they lie over 1 MiB
    // apart and so hardly belong to one walk.
    uintptr_t to = h.walk_stack_top;
    if (!from || !to || from >= to || to - from > (1u << 20)) return -1;
    const uintptr_t first = (uintptr_t)&h.objects[kFirstLevelRecord];
    const uintptr_t end = (uintptr_t)&h.objects[kObjectRecords - 1] + sizeof(LevelObject);
    // Without a known module image (Load leaves both ends 0) the return address test is skipped
    // and the record pointer alone decides.
    const bool check_return = h.image_begin < h.image_end;
    // The outermost match is the first one found going down from the top.
    const uintptr_t lowest = (from + 3) & ~(uintptr_t)3;
    for (uintptr_t a = (to - 4) & ~(uintptr_t)3; a >= lowest && a + 4 <= to; a -= 4) {
        uintptr_t v = *reinterpret_cast<const volatile uintptr_t*>(a);
        // The word must point to the very start of a level record. A pointer to a field inside one
        // leaves a remainder and is passed over.
        if (v < first || v >= end || (v - first) % sizeof(LevelObject) != 0) continue;
        if (check_return) {
            // For the lowest word searched this reads the one just under the call's arguments,
            // which is the service call's own return address.
            uintptr_t below = *reinterpret_cast<const volatile uintptr_t*>(a - 4);
            if (below < h.image_begin || below >= h.image_end) continue;
        }
        return kFirstLevelRecord + (i32)((v - first) / sizeof(LevelObject));
    }
    return -1;
}

i32 DispatchedRecord(const Host::Impl& h) { return DispatchedRecordFrom(h, ModuleCallArgs); }

// Gives -1 outside LevelFrame, where walk_stack_top is 0, and after EndObjectUpdate has set
// walk_over. LevelStart and LevelEnd calls thus have no record.
i32 Host::Impl::CurrentRecord() const { return walk_stack_top && !walk_over ? DispatchedRecord(*this) : -1; }

namespace {

// Clears the stack below the caller, where the module's frames will lie. Not
// instrumented: the sanitizer would move the area off the stack.
__attribute__((noinline, no_sanitize_address)) void WipeStack() {
    char area[32 * 1024];
    memset(area, 0, sizeof area);
    // Tells the compiler that the buffer is read. Without it the memset of an array about to go
    // out of scope could be dropped as useless.
    __asm__ __volatile__("" : : "r"(area) : "memory");
}

// Its own frame address is the upper end of the record search, so it must stay a real function
// with a frame above the module's. The top is reset to 0 afterwards, which ends the search for
// later calls.
__attribute__((noinline)) i32 CallLevelFrame(Host::Impl& h) {
    h.walk_stack_top = (uintptr_t)__builtin_frame_address(0);
    h.walk_over = false;
    i32 r = h.callbacks->LevelFrame(h.objects);
    h.walk_stack_top = 0;
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text helpers: hand-made so that every platform prints the same.

std::string Dec(i64 v) {
    char buf[24];
    int n = 0;
    // Negating in unsigned arithmetic also holds for the lowest i64, whose positive counterpart
    // does not fit in i64. The digits come out last first and are reversed below; the do loop
    // makes 0 print as "0".
    u64 m = v < 0 ? (u64)0 - (u64)v : (u64)v;
    do {
        buf[n++] = (char)('0' + (int)(m % 10));
        m /= 10;
    } while (m);
    std::string s = v < 0 ? "-" : "";
    while (n) s += buf[--n];
    return s;
}

std::string HexText(u32 v) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        int d = (int)((v >> shift) & 0xF);
        // Skips leading zeros, but the last digit is printed in any case: 0xF0 gives "0xF0" and 0
        // gives "0x0".
        if (d || started || shift == 0) {
            s += digits[d];
            started = true;
        }
    }
    return s;
}

std::string StepText(const RouteStep* s) {
    if (!s) return "null";
    return "{to " + Dec(s->point_to) + " edge " + Dec(s->edge_id) + " heading " + HexText(s->heading) +
           " len " + Dec(s->length) + "}";
}

namespace {

// Keeps each string on one line of the trace: a newline byte comes out as \x0A, and bytes from
// 0x7F up are escaped as well. A null pointer gives null without quotes, distinct from an empty
// string.
std::string Quoted(const char* s) {
    if (!s) return "null";
    static const char digits[] = "0123456789ABCDEF";
    std::string q = "\"";
    for (const unsigned char* p = (const unsigned char*)s; *p; ++p) {
        if (*p == '"') {
            q += "\\\"";
        } else if (*p < 0x20 || *p >= 0x7F) {
            q += "\\x";
            q += digits[*p >> 4];
            q += digits[*p & 0xF];
        } else {
            q += (char)*p;
        }
    }
    return q + "\"";
}

}  // namespace

// ---------------------------------------------------------------------------
// Recorder.

Recorder::Recorder(Host::Impl& h, int slot, const char* name) : host(h), on(h.recording), index_(-1) {
    // Counted before the test of on, so CallCount works with recording switched off.
    h.call_counts[CurrentTable ? 1 : 0][slot]++;
    // Has to come before CurrentRecord below and also happen without recording: EndObjectUpdate
    // itself is then noted with record -1, and so is every later call of the frame.
    if (slot == SLOT_EndObjectUpdate) h.walk_over = true;
    if (!on) return;
    Call c;
    c.frame = h.frame;
    c.slot = slot;
    c.name = CurrentTable ? std::string("B:") + name : std::string(name);
    c.record = h.CurrentRecord();
    h.calls.push_back(std::move(c));
    // An index is kept instead of a pointer, because a later push_back can move the list. It stays
    // -1 when recording is off, and call() then gives null.
    index_ = (i64)h.calls.size() - 1;
}

Call* Recorder::call() { return index_ >= 0 ? &host.calls[(size_t)index_] : nullptr; }

// Adds the value to args and its text to the joined argument list. Both grow together, so args[i]
// belongs to the i-th text; pointers and strings pass -1 as their value.
void Recorder::Arg(i64 raw, const std::string& text) {
    Call* c = call();
    if (!c) return;
    c->args.push_back(raw);
    if (!c->text.empty()) c->text += ", ";
    c->text += text;
}

Recorder& Recorder::Int(i32 v) {
    if (on) Arg(v, Dec(v));
    return *this;
}
Recorder& Recorder::Hex(u32 v) {
    // The stored value goes through i32, so 0xFFFFFFFF is kept as -1 while the text shows the
    // unsigned form.
    if (on) Arg((i32)v, HexText(v));
    return *this;
}
Recorder& Recorder::Str(const char* s) {
    if (!on) return *this;
    Arg(-1, Quoted(s));
    // Holds the string without quotes or escapes. A null becomes an empty string here and can be
    // told apart only by the text.
    call()->strings.push_back(s ? s : "");
    return *this;
}
Recorder& Recorder::Obj(const LevelObject* o) {
    if (!on) return *this;
    i32 i = host.Index(o);
    // No address is recorded, only the record's index or the fact that the pointer belongs to no
    // record.
    Arg(-1, !o ? "null" : i >= 0 ? "r" + Dec(i) : "bad-record");
    return *this;
}
Recorder& Recorder::Light(const LightRecord* l) {
    if (on) {
        i32 i = host.LightIndex(l);
        Arg(-1, !l ? "null" : i >= 0 ? "l" + Dec(i) : "bad-light");
    }
    return *this;
}
Recorder& Recorder::Out(const void* p) {
    if (on) Arg(-1, p ? "&" : "null");
    return *this;
}

// Sets has_result, which makes Trace print the text after " = ". The Result functions hand their
// argument back unchanged, so a service can return through them whether or not recording is on.
void Recorder::ResultText(i64 value, const std::string& text) {
    Call* c = call();
    if (!c) return;
    c->has_result = true;
    c->result = value;
    c->result_text = text;
}
i32 Recorder::Result(i32 v) {
    if (on) ResultText(v, Dec(v));
    return v;
}
u32 Recorder::ResultHex(u32 v) {
    if (on) ResultText((i32)v, HexText(v));
    return v;
}
void Recorder::PoolResult(const void* record, i32 index, const char* prefix) {
    ResultText(record ? index : -1, record ? prefix + Dec(index) : "null");
}
LevelObject* Recorder::Result(LevelObject* o) {
    if (on) PoolResult(o, host.Index(o), "r");
    return o;
}
DrawItem* Recorder::Result(DrawItem* d) {
    if (on) PoolResult(d, host.DrawIndex(d), "d");
    return d;
}
HitVolume* Recorder::Result(HitVolume* v) {
    if (on) PoolResult(v, host.HitIndex(v), "h");
    return v;
}
LightRecord* Recorder::Result(LightRecord* l) {
    if (on) PoolResult(l, host.LightIndex(l), "l");
    return l;
}
const RouteStep* Recorder::Result(const RouteStep* s) {
    if (on) ResultText(s ? s->edge_id : -1, StepText(s));
    return s;
}
// Describes what a service wrote through its pointers. has_result is left alone, so without a
// returned value Trace shows the text after " -> ". It replaces earlier text, whereas AlsoWrote
// appends.
void Recorder::Wrote(const std::string& text) {
    Call* c = call();
    if (c) c->result_text = text;
}
void Recorder::AlsoWrote(const std::string& text) {
    Call* c = call();
    if (c) c->result_text += text;
}

// ---------------------------------------------------------------------------
// Impl.

Host::Impl::Impl() {
    memset(objects, 0, sizeof objects);
    memset(players, 0, sizeof players);
    memset(draw_slots, 0, sizeof draw_slots);
    memset(hit_slots, 0, sizeof hit_slots);
    memset(light_slots, 0, sizeof light_slots);
    FillGuards();
    // Frame 0 gets an entry from the start, since LevelStart runs before the first BeginFrame.
    draw_history.resize(1);
    hit_history.resize(1);
    route.dummy.length = 1;
    // The same block as SetPlacements makes from an empty list: a count of 0 and room for one
    // zeroed record.
    placement_words.assign(1 + sizeof(PlacementRecord) / 4, 0);
    // Filled once: a test may replace slots before Bind.
    FillServiceTable(&table, 0);
}

void Host::Impl::Error(const std::string& message) { Error(message, CurrentRecord()); }

// The two lists grow together, so error_records[i] is the record for errors[i], or -1 where none
// is known.
void Host::Impl::Error(const std::string& message, i32 record) {
    errors.push_back("frame " + Dec(frame) + ": " + message);
    error_records.push_back(record);
}

namespace {

void FillGuard(u8* guard) { memset(guard, kGuardFill, kGuardBytes); }

bool RecordIsZero(const LevelObject& o) {
    static const LevelObject kZero = {};
    return memcmp(&o, &kZero, sizeof kZero) == 0;
}

// True when the guard still holds its fill.
bool GuardIntact(const u8* guard) {
    for (i32 k = 0; k < kGuardBytes; ++k)
        if (guard[k] != kGuardFill) return false;
    return true;
}

}  // namespace

void Host::Impl::FillGuards() {
    FillGuard(objects_guard_before);
    FillGuard(objects_guard_after);
    FillGuard(players_guard_before);
    FillGuard(players_guard_after);
    FillGuard(draw_guard_lead);
    FillGuard(hit_guard_lead);
    FillGuard(light_guard_lead);
    for (GuardedSlot<DrawItem>& s : draw_slots) FillGuard(s.guard);
    for (GuardedSlot<HitVolume>& s : hit_slots) FillGuard(s.guard);
    for (GuardedSlot<LightRecord>& s : light_slots) FillGuard(s.guard);
    // The guards lie right against what they guard (no padding in between).
    if ((const u8*)objects != objects_guard_before + kGuardBytes ||
        (const u8*)(objects + kObjectRecords) != objects_guard_after ||
        (const u8*)players != players_guard_before + kGuardBytes ||
        (const u8*)(players + kPlayerCount) != players_guard_after)
        Error("the guard bytes do not lie against the object array and the player block");
}

// Looks for writes past the arrays and pool slots after each call into the module. A damaged guard
// is filled again once reported, so one stray write gives one error rather than one in each later
// frame.
void Host::Impl::CheckGuards() {
    auto check = [&](u8* guard, const std::string& what, i32 record) {
        if (GuardIntact(guard)) return;
        Error("guard bytes " + what + " were written over", record);
        FillGuard(guard);
    };
    check(objects_guard_before, "before the object array", -1);
    check(objects_guard_after, "after the object array", -1);
    check(players_guard_before, "before the player block", -1);
    check(players_guard_after, "after the player block", -1);
    check(draw_guard_lead, "before draw item d0", draw_count > 0 ? draw_owner[0] : -1);
    check(hit_guard_lead, "before hit volume h0", hit_count > 0 ? hit_owner[0] : -1);
    check(light_guard_lead, "before light l0", -1);
    // Goes up to draw_high, not draw_count, so slots without an item in this frame are checked
    // too. Those have no owner to name and report -1.
    for (i32 k = 0; k < draw_high; ++k)
        check(draw_slots[k].guard, "after draw item d" + Dec(k), k < draw_count ? draw_owner[k] : -1);
    for (i32 k = 0; k < hit_high; ++k)
        check(hit_slots[k].guard, "after hit volume h" + Dec(k), k < hit_count ? hit_owner[k] : -1);
    for (i32 k = 0; k < light_count; ++k) check(light_slots[k].guard, "after light l" + Dec(k), -1);
    // A free record stays all zero until NewObject hands it out: a byte
    // written into one came through a pointer kept after FreeObject.
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        // Judges only records that NoteClearRecords found clear before the call and that are still
        // free and not granted. One that the module freed during this call is left out.
        if (!clear_before[i] || objects[i].type != 0 || granted[i] || RecordIsZero(objects[i])) continue;
        Error("free record r" + Dec(i) + " was written (a pointer kept after FreeObject)", i);
        // Zeroed again so that the next NoteClearRecords counts it as clear and the same write is
        // not reported twice.
        memset(&objects[i], 0, sizeof objects[i]);
    }
}

// Has to run before each call into the module, as CheckGuards compares against it afterwards. A
// free record that already holds bytes is marked not clear, so the coming call is not blamed for
// it.
void Host::Impl::NoteClearRecords() {
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        clear_before[i] = objects[i].type == 0 && !granted[i] && RecordIsZero(objects[i]);
}

void Host::Impl::Activate() { SetActiveHost(this); }

// Copies the draw items and hit volumes into the history under the current frame number. Running
// it again in the same frame replaces the entry, so the last copy stands.
void Host::Impl::SnapshotFrame() {
    if (draw_history.size() <= frame) draw_history.resize(frame + 1);
    if (hit_history.size() <= frame) hit_history.resize(frame + 1);
    std::vector<DrawItem>& draws = draw_history[frame];
    draws.resize((size_t)draw_count);
    for (i32 k = 0; k < draw_count; ++k) draws[(size_t)k] = DrawAt(k);
    std::vector<HitVolume>& hits = hit_history[frame];
    hits.resize((size_t)hit_count);
    for (i32 k = 0; k < hit_count; ++k) hits[(size_t)k] = HitAt(k);
}

// The order matters: the old frame is saved and its hit volumes become hit_previous before the
// number goes up and the counts go to 0. The requests restart as well, so a fail_at counts within
// one frame. The last snapshot gives the new frame an empty entry.
void Host::Impl::BeginFrame() {
    SnapshotFrame();  // anything written since the last frame ended
    hit_previous = hit_history[frame];
    ++frame;
    draw_count = 0;
    hit_count = 0;
    draw_limits.requests = draw_limits.granted = 0;
    hit_limits.requests = hit_limits.granted = 0;
    SnapshotFrame();
}

// Covers only the shot records below kFirstLevelRecord; level objects carrying the flag are left
// as they are.
void Host::Impl::RemoveDestroyedShots() {
    for (i32 i = 0; i < kFirstLevelRecord; ++i)
        if (objects[i].type != 0 && (objects[i].flags & FLAG_DESTROY))
            memset(&objects[i], 0, sizeof objects[i]);
}

// True when Answer would not fall back to the service's own value. A queue that has run empty no
// longer counts, but a default does, even one of -1.
bool Host::Impl::HasScript(const char* service) const {
    auto q = scripts.find(service);
    if (q != scripts.end() && !q->second.empty()) return true;
    return defaults.count(service) != 0;
}

// Takes the next queued value, then the default, then the service's own answer. With 3 and 5
// queued and a default of 7, the calls get 3, 5, 7, 7. Each call uses up a queued value, so a
// service should ask once per call.
i64 Host::Impl::Answer(const char* service, i64 own_answer) {
    auto q = scripts.find(service);
    if (q != scripts.end() && !q->second.empty()) {
        i64 v = q->second.front();
        q->second.pop_front();
        return v;
    }
    auto d = defaults.find(service);
    return d != defaults.end() ? d->second : own_answer;
}

// A negative index is the scripted way to say "nothing found" and gives null without an error.
// Shot records and free records can be named too.
LevelObject* Host::Impl::RecordFromScript(i64 index) {
    if (index < 0) return nullptr;
    if (index >= kObjectRecords) {
        Error("scripted record " + Dec(index) + " is outside the object array");
        return nullptr;
    }
    return &objects[index];
}

// ---------------------------------------------------------------------------
// Host: loading and the callbacks.

Host::Host() : impl_(new Impl()) { impl_->Activate(); }

Host::~Host() {
    if (g_active == impl_) g_active = nullptr;
    CloseModule(impl_->module);
    delete impl_;
}

// Takes one module per host. On failure the host is left unchanged, a module without the export is
// closed again, and the reason goes to error if the caller gave one.
bool Host::Load(const std::string& path, std::string* error) {
    std::string message;
    if (impl_->module) {
        message = "a module is already loaded";
    } else {
        void* m = OpenModule(path, &message);
        if (m) {
            void* hook = FindExport(m, "LevelHook");
            if (hook) {
                impl_->module = m;
                // An empty range turns off the return address test in DispatchedRecordFrom;
                // loading still succeeds.
                if (!ModuleImage(m, &impl_->image_begin, &impl_->image_end))
                    impl_->image_begin = impl_->image_end = 0;
                impl_->hook = reinterpret_cast<LevelHookFn>(hook);
                return true;
            }
            CloseModule(m);
            message = path + " has no LevelHook export: not a level module";
        }
    }
    if (error) *error = message;
    return false;
}

// Makes this host active before calling the hook, so services used inside it reach the right host.
// All three callbacks must be there; otherwise callbacks goes back to null and Ready will refuse
// to run.
bool Host::Bind() {
    Impl& h = *impl_;
    h.Activate();
    if (!h.hook) return false;
    h.callbacks = h.hook(&h.table);
    if (!h.callbacks || !h.callbacks->LevelStart || !h.callbacks->LevelFrame || !h.callbacks->LevelEnd) {
        h.Error("LevelHook returned no callbacks");
        h.callbacks = nullptr;
        return false;
    }
    return true;
}

HostServices* Host::TableForTests() {
    impl_->Activate();
    return &impl_->table;
}

// Fills the second table once but calls the hook each time. Callbacks it returns replace the
// earlier ones, and a null leaves them in place.
HostServices* Host::SecondTable() {
    Impl& h = *impl_;
    h.Activate();
    if (!h.have_table_b) FillServiceTable(&h.table_b, 1);
    h.have_table_b = true;
    if (h.hook) {
        ModuleCallbacks* c = h.hook(&h.table_b);
        if (c) h.callbacks = c;
    }
    return &h.table_b;
}

namespace {
// Run before every entry into the module: makes the host active, binds it if that has not happened
// yet, and reports an error naming the step when there are still no callbacks.
bool Ready(Host& host, Host::Impl& h, const char* what) {
    h.Activate();
    if (!h.callbacks && h.hook) host.Bind();
    if (!h.callbacks) {
        h.Error(std::string(what) + " without a bound module");
        return false;
    }
    return true;
}
}  // namespace

i32 Host::Start() {
    Impl& h = *impl_;
    if (!Ready(*this, h, "Start")) return -1;
    h.NoteClearRecords();
    i32 r = h.callbacks->LevelStart();
    h.SnapshotFrame();
    h.CheckGuards();
    return r;
}

// Random events come before BeginFrame, while the old frame number still holds. The snapshot and
// the guard check follow the module's call directly, and shots are removed last, so during the
// frame a used shot is still in its record.
i32 Host::Frame() {
    Impl& h = *impl_;
    if (!Ready(*this, h, "Frame")) return -1;
    if (h.random.on) h.RandomEventsBeforeFrame();
    h.BeginFrame();
    h.NoteClearRecords();
    // Nothing may come between this and CallLevelFrame: both are called from the same depth, so
    // the module's frames land on the wiped area.
    WipeStack();
    i32 r = CallLevelFrame(h);
    h.SnapshotFrame();
    h.CheckGuards();
    h.RemoveDestroyedShots();
    if (h.random.on) h.RemoveAnsweredShots();
    return r;
}

// The frame number does not advance, so what LevelEnd draws is added to the last frame's entry.
i32 Host::End() {
    Impl& h = *impl_;
    if (!Ready(*this, h, "End")) return -1;
    h.NoteClearRecords();
    i32 r = h.callbacks->LevelEnd();
    h.SnapshotFrame();
    h.CheckGuards();
    return r;
}

// ---------------------------------------------------------------------------
// Host: configuration.

void Host::SetSeed(u32 seed) {
    // Mix the seed so that nearby seeds give unrelated sequences; never 0.
    u32 s = seed * 0x9E3779B9u + 0x7F4A7C15u;
    s ^= s >> 16;
    s *= 0x85EBCA6Bu;
    s ^= s >> 13;
    impl_->rng_state = s ? s : 1;
}

void Host::QueueRandom(std::vector<i32> values) {
    for (i32 v : values) impl_->random_queue.push_back(v);
}
void Host::QueueRandomBits(std::vector<i32> values) {
    for (i32 v : values) impl_->random_bits_queue.push_back(v);
}

void Host::SetRoute(const RouteDesc& route) { impl_->BuildRoute(route); }

// Lays the placements out as one block of words: the count in word 0, then the records from word 1
// on. The assignment may move the block, so pointers into an earlier one no longer hold.
void Host::SetPlacements(const std::vector<PlacementDesc>& placements) {
    const size_t words = sizeof(PlacementRecord) / 4;
    std::vector<u32>& w = impl_->placement_words;
    w.assign(1 + words * std::max<size_t>(placements.size(), 1), 0);
    w[0] = (u32)placements.size();
    for (size_t i = 0; i < placements.size(); ++i) {
        const PlacementDesc& d = placements[i];
        PlacementRecord r;
        // Clears fields and padding not set below, as the whole record is copied into the block.
        memset(&r, 0, sizeof r);
        r.type = d.type;
        r.link = d.link;
        r.yaw = d.yaw;
        r.pos_x = d.x;
        r.pos_y = d.y;
        r.pos_z = d.z;
        r.alt_pos_x = d.alt_x;
        r.alt_pos_y = d.alt_y;
        r.alt_pos_z = d.alt_z;
        r.param = d.param;
        r.param_a = d.param_a;
        r.param_b = d.param_b;
        memcpy(&w[1 + i * words], &r, sizeof r);
    }
}

void Host::SetLoadFails(const std::string& file_name) { impl_->load_fails.insert(file_name); }

void Host::SetModelExtents(const std::string& model_name, i32 ex, i32 ey, i32 ez) {
    impl_->model_extents[model_name] = Impl::Extents{ex, ey, ez};
}

void Host::SetObjectLimit(i32 total_grants) { impl_->object_grants_left = total_grants; }
void Host::SetDrawItemCap(i32 per_frame) { impl_->draw_limits.cap = per_frame; }
void Host::SetDrawItemFailAt(i32 nth) { impl_->draw_limits.fail_at = nth; }
void Host::SetHitVolumeCap(i32 per_frame) { impl_->hit_limits.cap = per_frame; }
void Host::SetHitVolumeFailAt(i32 nth) { impl_->hit_limits.fail_at = nth; }
void Host::SetLightCap(i32 total) { impl_->light_cap = total; }
void Host::SetSentinelFill(bool on) { impl_->sentinel = on; }

namespace {
// Names that Script and SetDefault accept. The match is exact, so a misspelt name is reported
// instead of leaving a queue that no service reads.
const char* const kScriptable[] = {
    "EndObjectUpdate", "PollLevelExit",      "RunHostObject",      "ReadHostCounter",
    "GetEffectCount",  "SetPlayerCondition", "FindPlayerInBox",    "FindHitterInBox",
    "FindObjectInBox", "FindObjectTouching", "CountObjectsOfType",
};
bool Scriptable(const std::string& name) {
    for (const char* s : kScriptable)
        if (name == s) return true;
    return false;
}
}  // namespace

// Adds to the queue, so repeated calls continue the sequence; SetDefault replaces its value
// instead.
void Host::Script(const std::string& service, std::vector<i64> values) {
    if (!Scriptable(service)) {
        impl_->Error("Script: " + service + " has no scripted answers");
        return;
    }
    for (i64 v : values) impl_->scripts[service].push_back(v);
}

void Host::SetDefault(const std::string& service, i64 value) {
    if (!Scriptable(service)) {
        impl_->Error("SetDefault: " + service + " has no scripted answers");
        return;
    }
    impl_->defaults[service] = value;
}

// ---------------------------------------------------------------------------
// Host: objects and players.

LevelObject* Host::Object(i32 index) {
    return index >= 0 && index < kObjectRecords ? &impl_->objects[index] : nullptr;
}
LevelObject* Host::Objects() { return impl_->objects; }
i32 Host::IndexOf(const LevelObject* o) const { return impl_->Index(o); }

// Takes whole units, unlike AddShot and MovePlayer, which store 16.16 as given. Whatever the
// record held is wiped.
LevelObject* Host::PutObject(i32 index, i32 type, i32 x, i32 y, i32 z) {
    LevelObject* o = Object(index);
    if (!o) {
        impl_->Error("PutObject: no record " + Dec(index));
        return nullptr;
    }
    memset(o, 0, sizeof *o);
    o->type = type;
    // Shifted as unsigned so that negative positions work: -3 becomes 0xFFFD0000, which is -3 *
    // 65536. Values beyond 16 bits lose their upper part.
    o->pos_x = (i32)((u32)x << 16);
    o->pos_y = (i32)((u32)y << 16);
    o->pos_z = (i32)((u32)z << 16);
    o->status = STATUS_FRESH;
    return o;
}

// Looks at level records only, so shots are not counted. Type 0 gives the number of free records.
i32 Host::LiveCount(i32 type) const {
    i32 n = 0;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (impl_->objects[i].type == type) ++n;
    return n;
}

// Uses the first free shot record and returns null when all are taken. The damage is kept in
// hit_points, cut to 16 bits, and the shooter's index in status.
LevelObject* Host::AddShot(i32 player, i32 damage, i32 x, i32 y, i32 z) {
    for (i32 i = 0; i < kFirstLevelRecord; ++i) {
        LevelObject* o = &impl_->objects[i];
        if (o->type != 0) continue;
        memset(o, 0, sizeof *o);
        o->type = kShotType;
        o->hit_points = (i16)damage;
        o->status = (u32)player;
        o->pos_x = x;
        o->pos_y = y;
        o->pos_z = z;
        return o;
    }
    return nullptr;
}

PlayerRecord* Host::Player(i32 p) { return p >= 0 && p < kPlayerCount ? &impl_->players[p] : nullptr; }
void Host::SetPlayerPresent(i32 p, bool present) {
    if (p >= 0 && p < kPlayerCount) impl_->present[p] = present;
}
void Host::MovePlayer(i32 p, i32 x, i32 y, i32 z) {
    PlayerRecord* r = Player(p);
    if (!r) return;
    r->pos_x = x;
    r->pos_y = y;
    r->pos_z = z;
}
void Host::SetHudPlayer(i32 p) { impl_->hud_player = p; }

void Host::SetTriggerFiresAt(i32 id, u32 frame) { impl_->trigger_frame[id] = frame; }
void Host::SetTriggerPosition(i32 id, i32 x, i32 y, i32 z) {
    impl_->trigger_position[id] = TriggerPositionBlock{x, y, z};
}

// ---------------------------------------------------------------------------
// Host: what happened.

const std::vector<Call>& Host::Calls() const { return impl_->calls; }

std::vector<Call> Host::CallsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : impl_->calls)
        if (c.name == name) out.push_back(c);
    return out;
}

std::vector<Call> Host::CallsInFrame(u32 frame) const {
    std::vector<Call> out;
    for (const Call& c : impl_->calls)
        if (c.frame == frame) out.push_back(c);
    return out;
}

// Empties the counts as well, but keeps errors. Not for use while a service is running, since a
// live Recorder still holds an index into the list.
void Host::ClearCalls() {
    impl_->calls.clear();
    memset(impl_->call_counts, 0, sizeof impl_->call_counts);
}

std::vector<std::string> Host::CallNames() const {
    std::vector<std::string> out;
    out.reserve(impl_->calls.size());
    for (const Call& c : impl_->calls) out.push_back(c.name);
    return out;
}

const std::vector<std::string>& Host::Errors() const { return impl_->errors; }
const std::vector<i32>& Host::ErrorRecords() const { return impl_->error_records; }
bool Host::Failed() const { return !impl_->errors.empty(); }
u32 Host::FrameNumber() const { return impl_->frame; }

// A frame outside the history gives an empty list. The reference holds only until the history
// grows, which a new frame can cause.
const std::vector<DrawItem>& Host::DrawItems(u32 frame) const {
    static const std::vector<DrawItem> none;
    return frame < impl_->draw_history.size() ? impl_->draw_history[frame] : none;
}

const std::vector<HitVolume>& Host::HitVolumes(u32 frame) const {
    static const std::vector<HitVolume> none;
    return frame < impl_->hit_history.size() ? impl_->hit_history[frame] : none;
}

// Rebuilt from the guarded slots on each call, so a reference from an earlier call shows the new
// contents.
const std::vector<LightRecord>& Host::Lights() const {
    Impl& h = *impl_;
    h.lights.resize((size_t)h.light_count);
    for (i32 k = 0; k < h.light_count; ++k) h.lights[(size_t)k] = h.light_slots[k].item;
    return h.lights;
}

i32 Host::HandleOf(const std::string& name) const {
    auto it = impl_->handle_of.find(name);
    return it == impl_->handle_of.end() ? 0 : it->second;
}

std::string Host::AssetDirectoryOf(i32 handle) const {
    auto it = impl_->assets.find(handle);
    return it == impl_->assets.end() ? std::string() : it->second.directory;
}

const std::map<i32, std::string>& Host::FixedModels() const { return impl_->fixed_models; }
const std::vector<Asset>& Host::Assets() const { return impl_->asset_list; }

i32 Host::Score(i32 p) const { return p >= 0 && p < kPlayerCount ? impl_->score[p] : 0; }
i32 Host::Kills(i32 p) const { return p >= 0 && p < kPlayerCount ? impl_->kills[p] : 0; }

std::vector<i32> Host::LiveVoices() const {
    return std::vector<i32>(impl_->live_voices.begin(), impl_->live_voices.end());
}

void Host::SetRecording(bool on) { impl_->recording = on; }

// A "B:" prefix chooses the second table's counts: "B:FindPlayerInBox" reads row 1. An unknown
// name gives 0.
i32 Host::CallCount(const std::string& name) const {
    bool second = name.compare(0, 2, "B:") == 0;
    std::string bare = second ? name.substr(2) : name;
    for (int k = 0; k < kHostServiceSlots; ++k)
        if (SlotName(k) == bare) return impl_->call_counts[second ? 1 : 0][k];
    return 0;
}

// One line per call, such as "f3 r12 FindPlayerInBox(0, 0, 0, 5, 5, 5, 0x0) = -1": frame,
// dispatched record, arguments, result. "r-" stands for a call with no record.
std::string Host::Trace() const {
    std::string out;
    for (const Call& c : impl_->calls) {
        out += "f" + Dec(c.frame) + (c.record >= 0 ? " r" + Dec(c.record) : std::string(" r-")) + " " +
               c.name + "(" + c.text + ")";
        if (c.has_result)
            out += " = " + c.result_text;
        else if (!c.result_text.empty())
            out += " -> " + c.result_text;
        out += "\n";
    }
    return out;
}

}  // namespace standin
