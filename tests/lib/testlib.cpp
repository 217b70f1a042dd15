/*
 * Runs the registered cases and reports the totals. Registrars fill the registry before main
 * starts; main then reads the options and runs each case that matches the filters. Checks report
 * through Fail, which sets one shared flag that main clears before each case and reads after it.
 */
#include "testlib.h"

#include <stdlib.h>
#include <string.h>

namespace testlib {

static bool g_failed = false;
static WorkerFn g_worker = nullptr;

WorkerRegistrar::WorkerRegistrar(WorkerFn fn) { g_worker = fn; }
static std::string g_module_dir;

// The local static is built on first use, so registrars in other source files can run in any
// order.
std::vector<Case>& Registry() {
    static std::vector<Case> cases;
    return cases;
}

void Fail(const char* file, int line, const std::string& what) {
    g_failed = true;
    fprintf(stdout, "    FAIL %s:%d: %s\n", file, line, what.c_str());
}

bool CurrentFailed() { return g_failed; }

const std::string& ModuleDir() { return g_module_dir; }

std::string ModulePath(const std::string& name) {
#ifdef _WIN32
    return g_module_dir + "/" + name + ".dll";
#else
    return g_module_dir + "/" + name + ".so";
#endif
}

}  // namespace testlib

int main(int argc, char** argv) {
    using namespace testlib;
    std::vector<std::string> filters;
    // Read first, so --modules overrides it.
    const char* env = getenv("LEVEL_MODULES");
    if (env) g_module_dir = env;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--modules") == 0 && i + 1 < argc) {
            g_module_dir = argv[++i];
        } else if (strcmp(argv[i], "--worker") == 0 && g_worker && !g_module_dir.empty()) {
            // The worker gets only the arguments after "--worker".
            return g_worker(argc - i - 1, argv + i + 1);
        } else {
            filters.push_back(argv[i]);
        }
    }
    if (g_module_dir.empty()) {
        fprintf(stderr, "level_tests: give the module directory with --modules DIR\n");
        return 2;
    }
    int passed = 0, failed = 0;
    for (const Case& c : Registry()) {
        if (!filters.empty()) {
            bool match = false;
            // Substring match; one matching filter is enough.
            for (const std::string& f : filters)
                if (strstr(c.name, f.c_str())) match = true;
            if (!match) continue;
        }
        g_failed = false;
        try {
            // REQUIRE leaves by throwing Stop, having already set the flag.
            c.fn();
        } catch (const Stop&) {
        }
        if (g_failed) {
            ++failed;
            printf("  failed: %s\n", c.name);
        } else {
            ++passed;
        }
        fflush(stdout);
    }
    printf("%d passed, %d failed\n", passed, failed);
    // Exit code 2 is kept for a missing module directory.
    return failed == 0 ? 0 : 1;
}
