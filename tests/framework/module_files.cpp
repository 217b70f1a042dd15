// The built module files: every LEVELnn module in the module directory and
// every test module. A Windows module is a PE32 i386 DLL whose only export
// is LevelHook, that imports no DLL, carries no symbols or debug information
// and whose entry routine answers the load notifications; a Linux module an ELF32 i386 shared object with no
// NEEDED entry and LevelHook as its only defined global dynamic symbol.
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "fixture.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace fw;
using standin::i64;

namespace {

std::vector<std::string> AllModules() {
    std::vector<std::string> all = testlib::ModuleFiles(testlib::ModuleDir(), true);
    std::vector<std::string> tests = testlib::ModuleFiles(testlib::ModuleDir() + "/tests", false);
    all.insert(all.end(), tests.begin(), tests.end());
    return all;
}

// Appends to bytes, so callers pass a fresh vector. False means that the file could not be opened.
bool ReadFile(const std::string& path, std::vector<u8>* bytes) {
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    u8 buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes->insert(bytes->end(), buffer, buffer + n);
    fclose(f);
    return true;
}

// Little-endian reads that report a file too short for them.
struct Bytes {
    // Only a reference: the file's bytes must outlive this reader.
    const std::vector<u8>& b;
    // Stays set once a read has failed, so a parser can make many reads and test it once at the
    // end.
    bool bad = false;
    // A read past the end sets bad and yields 0 through the comma operator. In a file of 10 bytes,
    // U32(6) is the last good read and U32(7) fails.
    u32 U32(size_t at) {
        if (at + 4 > b.size()) return bad = true, 0;
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (u32)b[at + 3] << 24;
    }
    u16 U16(size_t at) {
        if (at + 2 > b.size()) return bad = true, 0;
        return (u16)(b[at] | b[at + 1] << 8);
    }
    // Reads up to a zero byte. Reaching the end of the file first sets bad, and the characters
    // read so far are still returned.
    std::string Str(size_t at) {
        std::string s;
        while (at < b.size() && b[at]) s += (char)b[at++];
        if (at >= b.size()) bad = true;
        return s;
    }
};

// ---- PE -------------------------------------------------------------------

struct PeFacts {
    // Empty when the headers were read through. Otherwise the other fields hold only what was
    // gathered before the failure.
    std::string error;
    std::vector<std::string> exports;
    // Size of the export address table, kept apart from the names because a function exported by
    // ordinal alone has no name.
    u32 export_functions = 0;
    std::vector<std::string> imports;  // DLL names
    // Relative to the load address, not a file offset; 0 means that the module has no entry
    // routine.
    u32 entry_rva = 0;
    u32 level_hook_rva = 0;
    std::vector<std::string> sections;  // "/n" for a long name (in the COFF string table)
    u32 symbol_table = 0, symbols = 0;  // the COFF symbol table: none in a stripped file
};

// Only one of the two readers is called on each platform, hence the attribute. Each early return
// sets the error first and then returns f, by way of the comma operator.
__attribute__((unused)) PeFacts ReadPe(const std::vector<u8>& file) {
    PeFacts f;
    Bytes b{file};
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return f.error = "no MZ header", f;
    const u32 pe = b.U32(0x3C);
    // The signature is the bytes "PE" and two zeros, which read as 0x4550 in little-endian order.
    if (b.U32(pe) != 0x4550) return f.error = "no PE signature", f;
    const size_t coff = pe + 4;
    if (b.U16(coff) != 0x14C) return f.error = "not i386", f;
    if (!(b.U16(coff + 18) & 0x2000)) return f.error = "not a DLL", f;
    const u16 sections = b.U16(coff + 2);
    f.symbol_table = b.U32(coff + 8);
    f.symbols = b.U32(coff + 12);
    const size_t opt = coff + 20;
    // The fixed offsets 92, 96 and 104 used below hold for the PE32 layout only, so another magic
    // has to stop here.
    if (b.U16(opt) != 0x10B) return f.error = "not PE32", f;
    f.entry_rva = b.U32(opt + 16);
    const u32 dirs = b.U32(opt + 92);
    // The section table follows the optional header, whose size is taken from the COFF header and
    // not assumed.
    const size_t section_table = opt + b.U16(coff + 16);
    for (u16 k = 0; k < sections; ++k) {
        std::string name;
        // A section name fills 8 bytes and has no terminating zero when it uses them all, so the
        // count must end the loop too.
        for (size_t c = 0; c < 8 && section_table + 40u * k + c < file.size(); ++c) {
            const char ch = (char)file[section_table + 40u * k + c];
            if (!ch) break;
            name += ch;
        }
        f.sections.push_back(name);
    }
    // Turns an RVA into a file offset through the section that holds it: with va 0x1000 and raw
    // 0x400, RVA 0x1010 lies at 0x410. An address in no section sets bad and gives 0, so the reads
    // that follow continue until the final check reports the error.
    auto offset = [&](u32 rva) -> size_t {
        for (u16 k = 0; k < sections; ++k) {
            const size_t s = section_table + 40u * k;
            const u32 va = b.U32(s + 12), vsize = b.U32(s + 8), raw = b.U32(s + 20), rsize = b.U32(s + 16);
            if (rva >= va && rva < va + std::max(vsize, rsize)) return raw + (rva - va);
        }
        b.bad = true;
        return 0;
    };
    // The header states how many directory entries it has, so the export entry (0) and the import
    // entry (1) are read only if they are counted.
    const u32 export_rva = dirs > 0 ? b.U32(opt + 96) : 0;
    const u32 import_rva = dirs > 1 ? b.U32(opt + 104) : 0;
    if (export_rva) {
        const size_t e = offset(export_rva);
        f.export_functions = b.U32(e + 20);
        const u32 names = b.U32(e + 24);
        const size_t name_table = offset(b.U32(e + 32));
        const size_t ordinals = offset(b.U32(e + 36));
        const size_t functions = offset(b.U32(e + 28));
        // The names and ordinals tables run in parallel: name k has its index into the functions
        // table at ordinals entry k. The limit of 64 keeps a corrupt count from causing a long
        // loop.
        for (u32 k = 0; k < names && k < 64; ++k) {
            const std::string name = b.Str(offset(b.U32(name_table + 4 * k)));
            f.exports.push_back(name);
            if (name == "LevelHook") f.level_hook_rva = b.U32(functions + 4u * b.U16(ordinals + 2 * k));
        }
    }
    if (import_rva) {
        // Import descriptors are 20 bytes each and carry no count; a zeroed one ends the list.
        // Testing bad as well ends the walk when it leaves the file.
        for (size_t d = offset(import_rva);; d += 20) {
            const u32 name_rva = b.U32(d + 12);
            if (b.bad || (name_rva == 0 && b.U32(d) == 0 && b.U32(d + 16) == 0)) break;
            // A descriptor without a name is still listed, as "?", so that the check for an empty
            // import list fails on it.
            f.imports.push_back(name_rva ? b.Str(offset(name_rva)) : "?");
            if (f.imports.size() > 64) break;
        }
    }
    if (b.bad) f.error = "truncated or inconsistent headers";
    return f;
}

// ---- ELF ------------------------------------------------------------------

struct ElfFacts {
    std::string error;
    std::vector<std::string> needed;
    std::vector<std::string> defined_globals;  // defined GLOBAL or WEAK dynamic symbols, default or protected
    std::vector<std::string> undefined;        // undefined dynamic symbols
    bool startup_code = false;                 // DT_INIT, DT_INIT_ARRAY or an init array section
};

// Works from the section headers, not the program headers. A file without sections leaves the
// lists empty, and the test then fails for want of LevelHook.
__attribute__((unused)) ElfFacts ReadElf(const std::vector<u8>& file) {
    ElfFacts f;
    Bytes b{file};
    // The literal is split because E is a hex digit and would otherwise become part of the \x7f
    // escape.
    if (file.size() < 52 || memcmp(file.data(),
                                   "\x7f"
                                   "ELF",
                                   4) != 0)
        return f.error = "no ELF header", f;
    if (file[4] != 1 || file[5] != 1) return f.error = "not ELF32 little-endian", f;
    if (b.U16(16) != 3) return f.error = "not a shared object", f;
    if (b.U16(18) != 3) return f.error = "not i386", f;
    const u32 shoff = b.U32(32);
    const u16 shentsize = b.U16(46), shnum = b.U16(48);
    struct Section {
        u32 type, offset, size, link, entsize;
    };
    std::vector<Section> s;
    // All headers are loaded before any is examined, since a section's link may point to one
    // further on.
    for (u16 k = 0; k < shnum; ++k) {
        const size_t h = shoff + (size_t)shentsize * k;
        s.push_back({b.U32(h + 4), b.U32(h + 16), b.U32(h + 20), b.U32(h + 24), b.U32(h + 36)});
    }
    if (b.bad) return f.error = "bad section headers", f;
    for (const Section& sec : s) {
        if (sec.type == 14 || sec.type == 16) f.startup_code = true;  // SHT_INIT_ARRAY, SHT_PREINIT_ARRAY
        if (sec.type == 6 && sec.link < s.size()) {                   // SHT_DYNAMIC
            // The linked section is the string table; names are stored as offsets from its start.
            const Section& str = s[sec.link];
            // Entries are pairs of a 4-byte tag and a 4-byte value. Tag 0 ends the list, even if
            // the section has room left after it.
            for (u32 at = sec.offset; at + 8 <= sec.offset + sec.size; at += 8) {
                const u32 tag = b.U32(at);
                if (tag == 0) break;
                if (tag == 1) f.needed.push_back(b.Str(str.offset + b.U32(at + 4)));  // DT_NEEDED
                if (tag == 12 || tag == 25 || tag == 32)
                    f.startup_code = true;  // DT_INIT, DT_(PRE)INIT_ARRAY
            }
        }
        if (sec.type == 11 && sec.link < s.size()) {  // SHT_DYNSYM
            const Section& str = s[sec.link];
            // Symbols take 16 bytes each; the walk starts at the second because entry 0 is the
            // reserved null symbol.
            for (u32 at = sec.offset + 16; at + 16 <= sec.offset + sec.size; at += 16) {
                const std::string name = b.Str(str.offset + b.U32(at));
                const u8 info = file[at + 12], other = file[at + 13];
                const u16 shndx = b.U16(at + 14);
                // The binding is in the upper four bits and the visibility in the lowest two: info
                // 0x12 gives bind 1, GLOBAL. Hidden and internal symbols (2 and 1) are not counted
                // as they cannot be reached from outside.
                const u8 bind = info >> 4, visibility = other & 3;
                if (shndx == 0) {
                    if (!name.empty()) f.undefined.push_back(name);
                } else if ((bind == 1 || bind == 2) && (visibility == 0 || visibility == 3)) {
                    f.defined_globals.push_back(name);
                }
            }
        }
    }
    if (b.bad) f.error = "truncated dynamic section or symbol table";
    return f;
}

std::string List(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

}  // namespace

TEST(module_files_export_only_level_hook_and_import_nothing) {
    const std::vector<std::string> modules = AllModules();
    // With no modules the loop below would check nothing and the test would pass.
    REQUIRE(!modules.empty());
    i32 level_modules = 0;
    for (const std::string& path : modules) {
        // The count serves only the summary line printed at the end.
        if (path.find("/tests/") == std::string::npos) ++level_modules;
        std::vector<u8> file;
        REQUIRE(ReadFile(path, &file));
        // __LINE__ is the lambda's own line for all the checks, so the path and the text must tell
        // which module failed and why.
        auto expect = [&](bool cond, const std::string& what) {
            if (!cond) testlib::Fail(__FILE__, __LINE__, path + ": " + what);
        };
#ifdef _WIN32
        const PeFacts pe = ReadPe(file);
        expect(pe.error.empty(), pe.error);
        // The name list and the table size must both be 1: an extra export by ordinal would show
        // only in export_functions.
        expect(pe.exports.size() == 1 && pe.exports[0] == "LevelHook" && pe.export_functions == 1,
               "exports: " + List(pe.exports));
        expect(pe.imports.empty(), "imports: " + List(pe.imports));
        // The entry routine must exist and must not be LevelHook itself, as the system calls it
        // with its own arguments on loading.
        expect(pe.entry_rva != 0 && pe.entry_rva != pe.level_hook_rva, "entry point");
        // No runtime runs before LevelHook: nothing may need constructing at load.
        for (const std::string& name : pe.sections)
            expect(name != ".ctors" && name != ".CRT" && name != ".tls", "start-up section " + name);
        // Stripped: no symbol table, no debug sections (their names are long, "/n").
        expect(pe.symbol_table == 0 && pe.symbols == 0,
               "symbol table of " + std::to_string(pe.symbols) + " symbols");
        for (const std::string& name : pe.sections)
            expect(name.compare(0, 6, ".debug") != 0 && name.compare(0, 1, "/") != 0,
                   "debug section " + name);
#else
        const ElfFacts elf = ReadElf(file);
        expect(elf.error.empty(), elf.error);
        expect(elf.defined_globals.size() == 1 && elf.defined_globals[0] == "LevelHook",
               "defined symbols: " + List(elf.defined_globals));
#if !defined(__SANITIZE_ADDRESS__)
        // The sanitizer build links its runtime; the plain build links nothing.
        expect(elf.needed.empty(), "NEEDED: " + List(elf.needed));
        expect(!elf.startup_code, "start-up code (init arrays)");
        expect(elf.undefined.empty(), "undefined symbols: " + List(elf.undefined));
#endif
#endif
    }
    printf("    %d level modules, %d test modules\n", level_modules, (i32)modules.size() - level_modules);
}

#ifdef _WIN32
// Calls each entry routine directly, in addition to the calls that LoadLibrary and FreeLibrary
// make, because those do not show the answer to every reason.
TEST(module_entry_answers_load_notifications) {
    typedef BOOL(WINAPI * EntryFn)(HINSTANCE, DWORD, LPVOID);
    for (const std::string& path : AllModules()) {
        std::vector<u8> file;
        REQUIRE(ReadFile(path, &file));
        const PeFacts pe = ReadPe(file);
        HMODULE m = LoadLibraryA(path.c_str());
        if (!m) {
            testlib::Fail(__FILE__, __LINE__, path + ": LoadLibrary failed");
            continue;
        }
        // The module handle is the load address, so adding the RVA gives the routine's address in
        // memory.
        EntryFn entry = reinterpret_cast<EntryFn>(reinterpret_cast<u8*>(m) + pe.entry_rva);
        // Reasons 0 to 3 are the process and thread notifications and must be answered with 1; 4
        // and the largest DWORD stand for unknown reasons and must get 0.
        const struct {
            DWORD reason;
            BOOL answer;
        } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {0xFFFFFFFFu, 0}};
        for (const auto& c : cases) {
            const BOOL got = entry(m, c.reason, nullptr);
            if (got != c.answer)
                testlib::Fail(
                    __FILE__, __LINE__,
                    path + ": reason " + std::to_string(c.reason) + " answered " + std::to_string(got));
        }
        FreeLibrary(m);
    }
}
#endif
