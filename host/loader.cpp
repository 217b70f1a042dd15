// Opening a module: dlopen on Linux, LoadLibraryA on Windows. The file is
// opened for reading first so that a missing or unreadable file gets its own
// message before the loader's.
#include "loader.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

namespace standin {

namespace {

bool CheckReadable(const std::string& path, std::string* error) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        // Saved at once, because building the message strings may change errno.
        int e = errno;
        if (e == ENOENT)
            *error = "no such file: " + path;
        else
            *error = "cannot read " + path + ": " + strerror(e);
        return false;
    }
    unsigned char byte = 0;
    // Opening is not proof enough: on Linux a directory opens for reading and fails only at the
    // read. One byte settles that and the empty file.
    size_t got = fread(&byte, 1, 1, f);
    fclose(f);
    if (got != 1) {
        *error = path + " is empty or unreadable: not a module";
        return false;
    }
    return true;
}

}  // namespace

#if defined(_WIN32)

void* OpenModule(const std::string& path, std::string* error) {
    if (!CheckReadable(path, error)) return nullptr;
    // Keeps Windows from showing message boxes for a bad load, which would hold up an unattended
    // run. The mode belongs to the whole process, so the old one is put back below.
    UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE m = LoadLibraryA(path.c_str());
    // Must be read before the next API call, which could overwrite it; it has a meaning only when
    // m is null.
    DWORD code = GetLastError();
    SetErrorMode(old_mode);
    if (!m) {
        char number[32];
        snprintf(number, sizeof number, "%lu", (unsigned long)code);
        std::string why = std::string("Windows error ") + number;
        if (code == ERROR_BAD_EXE_FORMAT) why += ": not a 32-bit Windows DLL";
        if (code == ERROR_MOD_NOT_FOUND) why += ": a DLL it needs is missing";
        if (code == ERROR_DLL_INIT_FAILED) why += ": its entry point refused the load";
        *error = path + " is not a loadable 32-bit module (" + why + ")";
        return nullptr;
    }
    return reinterpret_cast<void*>(m);
}

void* FindExport(void* module, const char* name) {
    FARPROC p = GetProcAddress(reinterpret_cast<HMODULE>(module), name);
    return reinterpret_cast<void*>(p);
}

void CloseModule(void* module) {
    // Null is accepted, so the result of a failed OpenModule can be passed in.
    if (module) FreeLibrary(reinterpret_cast<HMODULE>(module));
}

bool ModuleImage(void* module, uintptr_t* begin, uintptr_t* end) {
    // The handle is the image base; the PE header gives where its code lies.
    const unsigned char* base = static_cast<const unsigned char*>(module);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // base is tested before the header is read through it.
    if (!base || dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    const IMAGE_NT_HEADERS32* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return false;
    // A module that states no code is reported as unknown, not as an empty range. Otherwise a base
    // of 0x10000000 with BaseOfCode 0x1000 and SizeOfCode 0x5000 gives 0x10001000 up to, but not
    // including, 0x10006000.
    if (nt->OptionalHeader.SizeOfCode == 0) return false;
    *begin = (uintptr_t)base + nt->OptionalHeader.BaseOfCode;
    *end = *begin + nt->OptionalHeader.SizeOfCode;
    return true;
}

#else

void* OpenModule(const std::string& path, std::string* error) {
    if (!CheckReadable(path, error)) return nullptr;
    // A name without a slash would be searched on the library path: keep it local.
    std::string where = path.find('/') == std::string::npos ? "./" + path : path;
    // RTLD_NOW resolves symbols during the load, so a missing function fails here with a message
    // and not at its first call. RTLD_LOCAL keeps the module's symbols from serving libraries
    // loaded later.
    void* m = dlopen(where.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m) {
        // dlerror may return null, which must not be added to a string.
        const char* why = dlerror();
        *error = path + " is not a loadable 32-bit module (" + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    return m;
}

void* FindExport(void* module, const char* name) { return dlsym(module, name); }

void CloseModule(void* module) {
    if (module) dlclose(module);
}

namespace {
// Passed through dl_iterate_phdr's data pointer: bias goes in, and the range comes back with found
// set once it holds something.
struct ImageSearch {
    uintptr_t bias;
    uintptr_t begin, end;
    bool found;
};
// Called for each loaded object; returning 0 moves on to the next and 1 ends the walk.
int VisitImage(struct dl_phdr_info* info, size_t, void* data) {
    ImageSearch* s = static_cast<ImageSearch*>(data);
    // The load address picks out the module, since the callback is not given its handle.
    if (info->dlpi_addr != s->bias || s->found) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& p = info->dlpi_phdr[i];
        if (p.p_type != PT_LOAD || !(p.p_flags & PF_X)) continue;
        // Segment addresses are relative to the load address. Several executable segments merge
        // into one span with the gaps included: 0x1000 to 0x1200 and 0x3000 to 0x3100 give 0x1000
        // to 0x3100, plus the bias.
        uintptr_t b = info->dlpi_addr + p.p_vaddr, e = b + p.p_memsz;
        if (!s->found || b < s->begin) s->begin = b;
        if (!s->found || e > s->end) s->end = e;
        s->found = true;
    }
    return s->found ? 1 : 0;
}
}  // namespace

bool ModuleImage(void* module, uintptr_t* begin, uintptr_t* end) {
    struct link_map* map = nullptr;
    if (!module || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
    // l_addr is the same load address that dl_iterate_phdr reports as dlpi_addr, so it serves as
    // the search key.
    ImageSearch s = {(uintptr_t)map->l_addr, 0, 0, false};
    dl_iterate_phdr(&VisitImage, &s);
    // The outputs are written only on success; on failure the caller's values stay as they were.
    if (!s.found) return false;
    *begin = s.begin;
    *end = s.end;
    return true;
}

#endif

}  // namespace standin
