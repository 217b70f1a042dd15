// LevelHook: the copies of the host's table, a second binding, and a table
// changed after binding.
#include <set>

#include "fixture.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <signal.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace fw;
using standin::i64;

namespace {

// Counts calls that reach Stub. It is global because a table slot is a bare function address with
// no room for context, so each test pass has to reset it.
i32 StubCalls = 0;
i32 Stub() {
    ++StubCalls;
    return 0;
}

// Expands the HOST_SERVICES list with a macro that keeps only the stringised name of each entry.
// The set therefore follows the list without upkeep, and its names carry no "B:" prefix.
std::set<std::string> ServiceNames() {
    std::set<std::string> names;
#define ADD_NAME(slot, Name, Ret, Params) names.insert(#Name);
    HOST_SERVICES(ADD_NAME)
#undef ADD_NAME
    return names;
}

// Expects a level that has already been started. It places a walker (type 2) and a dier (type 3),
// so both shared behaviours call services, then runs five frames and ends the level. The callers
// judge the recorded calls afterwards.
void RunAWhile(Level& level) {
    level.host.SetRoute(LineRoute());
    level.host.PutObject(100, 2, 0, 0, 0);
    level.host.PutObject(101, 3, 10, 0, 0);
    for (i32 f = 0; f < 5; ++f) level.host.Frame();
    level.host.End();
}

}  // namespace

TEST(binding_second_table_replaces_the_first) {
    Level level;
    // Taken before Start, so the whole run from level start to end goes through the second table,
    // whose calls are logged with a "B:" prefix.
    level.host.SecondTable();
    level.Start({}, false);
    RunAWhile(level);
    const std::set<std::string> plain = ServiceNames();
    std::set<std::string> used;
    for (const Call& c : level.host.Calls()) {
        CHECK(plain.count(c.name) == 0);  // nothing reaches the first table
        // Strips the two prefix characters, so "B:NewObject" is stored as "NewObject".
        if (c.name.compare(0, 2, "B:") == 0) used.insert(c.name.substr(2));
    }
    // An empty log would pass the loop above, so these names prove that the second table was
    // really used.
    CHECK(used.count("SetAssetDirectory") && used.count("NewObject") && used.count("EndObjectUpdate") &&
          used.count("NewDrawItem") && used.count("ResetHostState"));
    CHECK(level.host.Errors().empty());
}

TEST(binding_table_changed_afterwards_changes_nothing) {
    // The first pass overwrites the host's own table, the second the table bound after it. Each
    // pass needs a fresh Level because the slots stay overwritten.
    for (bool second : {false, true}) {
        Level level;
        HostServices* table = second ? level.host.SecondTable() : level.host.TableForTests();
        // Every slot of the table the module was given now points elsewhere.
        for (i32 k = 0; k < kHostServiceSlots; ++k) table->slots[k] = reinterpret_cast<void*>(&Stub);
        // Reset after the slots are redirected and before anything runs, so the count covers this
        // pass alone, level start included.
        StubCalls = 0;
        level.Start({}, false);
        RunAWhile(level);
        // A module that looked up a slot at call time, instead of using its copy, would land in
        // Stub and raise this count.
        CHECK_EQ(StubCalls, 0);
        const std::string prefix = second ? "B:" : "";
        // Zero stub calls would also result from a run that did nothing, so calls to the real
        // services must be in the log too.
        CHECK(!level.host.CallsNamed(prefix + "NewObject").empty());
        CHECK(!level.host.CallsNamed(prefix + "EndObjectUpdate").empty());
        CHECK(level.host.Errors().empty());
    }
}

// The module's own copies, seen from outside: after LevelHook every one of the
// 116 slot values sits in the module's writable memory, and after a second
// LevelHook none of the first table's values is left.
namespace {

// What LevelHook hands back: the three entry points.
struct Callbacks {
    // Read through the pointer LevelHook returns, so the order and types of these fields must
    // match what the module fills in.
    i32 (*LevelStart)();
    i32 (*LevelFrame)(LevelObject* base);
    i32 (*LevelEnd)();
};
typedef Callbacks* (*HookFn)(HostServices*);

// A half-open range of aligned 32-bit words: begin is read, end is not.
struct Region {
    const u32* begin;
    const u32* end;
};

#ifdef _WIN32
// Loads the module for the lifetime of the object and lists its writable sections. If loading
// fails, module and hook stay null and the list stays empty, which the tests check before going
// on.
struct Loaded {
    HMODULE module = nullptr;
    HookFn hook = nullptr;
    std::vector<Region> writable;
    explicit Loaded(const std::string& path) {
        module = LoadLibraryA(path.c_str());
        if (!module) return;
        hook = reinterpret_cast<HookFn>(reinterpret_cast<void*>(GetProcAddress(module, "LevelHook")));
        const u8* base = reinterpret_cast<const u8*>(module);
        // A module handle is the address of the loaded image, so the headers can be read in place.
        // The 32-bit header layout is assumed.
        const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_SECTION_HEADER* s = IMAGE_FIRST_SECTION(nt);
        for (i32 k = 0; k < nt->FileHeader.NumberOfSections; ++k, ++s) {
            if (!(s->Characteristics & IMAGE_SCN_MEM_WRITE)) continue;
            const u8* from = base + s->VirtualAddress;
            // VirtualSize also covers zero-initialised data, which takes no room in the file. It
            // is rounded down to whole words: 0x1236 bytes become 0x1234.
            writable.push_back({reinterpret_cast<const u32*>(from),
                                reinterpret_cast<const u32*>(from + (s->Misc.VirtualSize & ~3u))});
        }
    }
    ~Loaded() {
        if (module) FreeLibrary(module);
    }
};
#else
struct Loaded {
    void* module = nullptr;
    HookFn hook = nullptr;
    std::vector<Region> writable;
    explicit Loaded(const std::string& path) {
        module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return;
        hook = reinterpret_cast<HookFn>(dlsym(module, "LevelHook"));
        // The address of the hook is what identifies the module among the loaded objects, so
        // without it there is nothing to search for.
        if (hook) dl_iterate_phdr(&Loaded::Visit, this);
    }
    ~Loaded() {
        if (module) dlclose(module);
    }
    // Called once per loaded object. It looks for the one with a loaded segment containing the
    // hook's address and collects its writable segments. Returning 0 moves on to the next object;
    // returning 1 ends the walk.
    static int Visit(dl_phdr_info* info, size_t, void* data) {
        Loaded* self = static_cast<Loaded*>(data);
        const uintptr_t at = reinterpret_cast<uintptr_t>(reinterpret_cast<void*>(self->hook));
        bool mine = false;
        for (i32 k = 0; k < info->dlpi_phnum; ++k) {
            const ElfW(Phdr)& p = info->dlpi_phdr[k];
            if (p.p_type == PT_LOAD && at >= info->dlpi_addr + p.p_vaddr &&
                at < info->dlpi_addr + p.p_vaddr + p.p_memsz)
                mine = true;
        }
        if (!mine) return 0;
        for (i32 k = 0; k < info->dlpi_phnum; ++k) {
            const ElfW(Phdr)& p = info->dlpi_phdr[k];
            if (p.p_type != PT_LOAD || !(p.p_flags & PF_W)) continue;
            // The start is rounded up and the end down to a multiple of 4, so only whole words
            // inside the segment are read: 0x1001 to 0x1FFE becomes 0x1004 to 0x1FFC.
            const uintptr_t from = (info->dlpi_addr + p.p_vaddr + 3) & ~uintptr_t(3);
            const uintptr_t to = (info->dlpi_addr + p.p_vaddr + p.p_memsz) & ~uintptr_t(3);
            self->writable.push_back({reinterpret_cast<const u32*>(from), reinterpret_cast<const u32*>(to)});
        }
        return 1;
    }
};
#endif

// Count of words equal to each value; read without the sanitizer's checks,
// since the module's memory holds its redzones in the sanitizer build.
__attribute__((no_sanitize_address)) std::vector<i32> CountWords(const std::vector<Region>& regions,
                                                                 const std::vector<u32>& values) {
    std::vector<i32> counts(values.size(), 0);
    for (const Region& r : regions)
        for (const volatile u32* p = r.begin; p < r.end; ++p) {
            // Read once through the volatile pointer, then compared with every value. Only aligned
            // words are seen, so a value straddling two words would not be counted.
            const u32 w = *p;
            for (size_t k = 0; k < values.size(); ++k)
                if (w == values[k]) ++counts[k];
        }
    return counts;
}

// Gives each slot its own value, so a word found in memory names the slot it came from. With base
// 0x5A000001, slot 2 gets 0x5A000201 and slot 115 gets 0x5A007301. All values stay within 0x10000
// of the base, so bases at least that far apart never share one.
void FillTable(HostServices* t, std::vector<u32>* values, u32 base) {
    values->clear();
    for (i32 k = 0; k < kHostServiceSlots; ++k) {
        const u32 v = base + ((u32)k << 8);
        values->push_back(v);
        t->slots[k] = reinterpret_cast<void*>((uintptr_t)v);
    }
}

}  // namespace

TEST(binding_copies_all_116_slots) {
    Loaded m(TestModule("TESTLEVEL"));
    REQUIRE(m.module && m.hook);
    REQUIRE(!m.writable.empty());
    // Values no real pointer takes; the module only copies them, never calls.
    static HostServices first, second;
    std::vector<u32> first_values, second_values;
    FillTable(&first, &first_values, 0x5A000001u);
    FillTable(&second, &second_values, 0x6B000003u);
    Callbacks* c1 = m.hook(&first);
    REQUIRE(c1);
    CHECK(c1->LevelStart && c1->LevelFrame && c1->LevelEnd);
    // Exactly one copy per slot is expected: 0 means the slot was not copied, and 2 or more means
    // the value was stored twice.
    std::vector<i32> n1 = CountWords(m.writable, first_values);
    i32 missing = 0;
    for (i32 k = 0; k < kHostServiceSlots; ++k)
        if (n1[k] != 1) {
            ++missing;
            printf("    slot %d: %d copies\n", k, n1[k]);
        }
    CHECK_EQ(missing, 0);
    Callbacks* c2 = m.hook(&second);
    CHECK(c2 == c1);  // the same callbacks variable, filled again
    CHECK(c2->LevelStart == c1->LevelStart && c2->LevelFrame == c1->LevelFrame &&
          c2->LevelEnd == c1->LevelEnd);
    // Counted after the second binding, so a slot the second call failed to overwrite shows up
    // here with its first value.
    std::vector<i32> left = CountWords(m.writable, first_values);
    std::vector<i32> n2 = CountWords(m.writable, second_values);
    i32 stale = 0, fresh = 0;
    for (i32 k = 0; k < kHostServiceSlots; ++k) {
        // Leftovers are summed, so even one old copy spoils the result, while fresh counts only
        // slots whose new value occurs exactly once.
        stale += left[k];
        fresh += n2[k] == 1;
    }
    CHECK_EQ(stale, 0);
    CHECK_EQ(fresh, kHostServiceSlots);
    // Changing the table afterwards leaves the copies alone.
    for (i32 k = 0; k < kHostServiceSlots; ++k) second.slots[k] = nullptr;
    n2 = CountWords(m.writable, second_values);
    fresh = 0;
    for (i32 k = 0; k < kHostServiceSlots; ++k) fresh += n2[k] == 1;
    CHECK_EQ(fresh, kHostServiceSlots);
}

// The copying order: the table is laid across a page boundary with the page
// from slot m on unreadable. LevelHook faults on its first read of slot m; at
// that moment exactly slots 0 to m - 1 must have been copied. The fault
// handler takes the snapshot, opens the page and lets the read go on.
namespace {

// What the fault handler needs to know. The pointers are borrowed from the running test and hold
// for one cut; a null page means that no fault is ours.
struct Guard {
    u8* page = nullptr;  // the unreadable page
    size_t size = 0;
    const std::vector<Region>* regions = nullptr;
    const std::vector<u32>* values = nullptr;
    std::vector<i32> snapshot;
    i32 faults = 0;
};
// Global because the system calls the fault handler without any argument of the test's own.
Guard TheGuard;

void OpenGuardPage();

// Returns true when the fault lies in the guard page, and the faulting read may then be repeated.
// The page has to be opened before returning, or the same read would fault again without end.
bool OnGuardFault(const void* address) {
    Guard& g = TheGuard;
    const u8* a = static_cast<const u8*>(address);
    if (!g.page || a < g.page || a >= g.page + g.size) return false;
    ++g.faults;
    g.snapshot = CountWords(*g.regions, *g.values);
    OpenGuardPage();
    return true;
}

#ifdef _WIN32
u8* MapTwoPages(size_t* page_size) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    *page_size = info.dwPageSize;
    return static_cast<u8*>(
        VirtualAlloc(nullptr, 2 * info.dwPageSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}
void CloseGuardPage() {
    DWORD old;
    VirtualProtect(TheGuard.page, TheGuard.size, PAGE_NOACCESS, &old);
}
void OpenGuardPage() {
    DWORD old;
    VirtualProtect(TheGuard.page, TheGuard.size, PAGE_READWRITE, &old);
}
// For an access violation, the second information word holds the address that was touched.
// Continuing execution repeats the read, now on an open page.
LONG WINAPI VectoredHandler(EXCEPTION_POINTERS* e) {
    if (e->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
        OnGuardFault(reinterpret_cast<const void*>(e->ExceptionRecord->ExceptionInformation[1])))
        return EXCEPTION_CONTINUE_EXECUTION;
    return EXCEPTION_CONTINUE_SEARCH;
}
struct FaultHandler {
    void* handle;
    // The 1 puts this handler ahead of those already registered.
    FaultHandler() { handle = AddVectoredExceptionHandler(1, &VectoredHandler); }
    ~FaultHandler() { RemoveVectoredExceptionHandler(handle); }
};
// MEM_RELEASE demands a size of 0 and frees the whole reservation, so the page size is not needed
// here.
void FreeTwoPages(u8* base, size_t) { VirtualFree(base, 0, MEM_RELEASE); }
#else
u8* MapTwoPages(size_t* page_size) {
    *page_size = (size_t)sysconf(_SC_PAGESIZE);
    void* p = mmap(nullptr, 2 * *page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, not null; converting it lets the test check both
    // platforms the same way.
    return p == MAP_FAILED ? nullptr : static_cast<u8*>(p);
}
void CloseGuardPage() { mprotect(TheGuard.page, TheGuard.size, PROT_NONE); }
void OpenGuardPage() { mprotect(TheGuard.page, TheGuard.size, PROT_READ | PROT_WRITE); }
void SegvHandler(int, siginfo_t* info, void*) {
    if (OnGuardFault(info->si_addr)) return;
    signal(SIGSEGV, SIG_DFL);  // not ours: fault again, for real
}
struct FaultHandler {
    struct sigaction old;
    FaultHandler() {
        struct sigaction sa;
        memset(&sa, 0, sizeof sa);
        sa.sa_sigaction = &SegvHandler;
        // Without SA_SIGINFO the handler would not be given the siginfo_t that holds the fault
        // address.
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGSEGV, &sa, &old);
    }
    ~FaultHandler() { sigaction(SIGSEGV, &old, nullptr); }
};
void FreeTwoPages(u8* base, size_t page) { munmap(base, 2 * page); }
#endif

}  // namespace

TEST(binding_copies_in_slot_order) {
    Loaded m(TestModule("TESTLEVEL"));
    REQUIRE(m.module && m.hook);
    size_t page = 0;
    u8* base = MapTwoPages(&page);
    REQUIRE(base);
    FaultHandler handler;
    // Slots run from 0 to 115, so 1 leaves a single slot readable and 115 withholds just the last
    // one; the others probe between.
    for (i32 cut : {1, 20, 58, 100, 115}) {
        // Slot `cut` is the first word of the second page.
        HostServices* table = reinterpret_cast<HostServices*>(base + page - 4 * cut);
        std::vector<u32> values;
        // The base moves by 0x10000 per slot of the cut (0x7C010005 for 1, 0x7C140005 for 20), so
        // copies left by the previous round do not match this round's values.
        FillTable(table, &values, 0x7C000005u + (u32)cut * 0x10000u);
        TheGuard.page = base + page;
        TheGuard.size = page;
        TheGuard.regions = &m.writable;
        TheGuard.values = &values;
        TheGuard.faults = 0;
        TheGuard.snapshot.clear();
        // Closed only after the table is filled and TheGuard is complete: filling writes to this
        // page, and the handler needs every field on the first fault.
        CloseGuardPage();
        m.hook(table);
        // Opened again even if no fault came, because the next round writes its table across this
        // page.
        OpenGuardPage();
        TheGuard.page = nullptr;
        // The first fault opens the page for the rest of the call, so one is the most there can
        // be; none would mean the withheld slots were not read.
        CHECK_EQ(TheGuard.faults, 1);
        REQUIRE(TheGuard.snapshot.size() == values.size());
        i32 out_of_order = 0;
        // For cut 20, slots 0 to 19 must have one copy each and slots 20 to 115 none.
        for (i32 k = 0; k < kHostServiceSlots; ++k)
            if (TheGuard.snapshot[k] != (k < cut ? 1 : 0)) ++out_of_order;
        if (out_of_order) printf("    cut at slot %d: %d slots out of order\n", cut, out_of_order);
        CHECK_EQ(out_of_order, 0);
        // After the fault the same call ran on to its end, so by now all the slots must have been
        // copied.
        std::vector<i32> after = CountWords(m.writable, values);
        i32 copied = 0;
        for (i32 n : after) copied += n == 1;
        CHECK_EQ(copied, kHostServiceSlots);
    }
    FreeTwoPages(base, page);
}
