// A small test harness: TEST(name) registers a case, CHECK and CHECK_EQ
// report failures without stopping the case, REQUIRE stops it. The program
// ends with the line "N passed, N failed".
#pragma once

#include <stdint.h>
#include <stdio.h>

#include <sstream>
#include <string>
#include <vector>

namespace testlib {

struct Case {
    const char* name;
    void (*fn)();
};
std::vector<Case>& Registry();
struct Registrar {
    Registrar(const char* name, void (*fn)()) { Registry().push_back({name, fn}); }
};
void Fail(const char* file, int line, const std::string& what);
bool CurrentFailed();

// The directory that holds the modules under test (build/<platform>), from
// --modules or the LEVEL_MODULES environment variable.
const std::string& ModuleDir();
// Path of a module by name: "LEVEL00" -> <dir>/LEVEL00.so or .dll; "tests/TESTLEVEL".
std::string ModulePath(const std::string& name);

template <class A, class B>
void CheckEq(const A& a, const B& b, const char* ea, const char* eb, const char* file, int line) {
    if (!(a == b)) {
        std::ostringstream s;
        s << ea << " == " << eb << "\n      got " << +a << " and " << +b;
        Fail(file, line, s.str());
    }
}
inline void CheckEq(const std::string& a, const std::string& b, const char* ea, const char* eb,
                    const char* file, int line) {
    if (a != b)
        Fail(file, line, std::string(ea) + " == " + eb + "\n      got \"" + a + "\" and \"" + b + "\"");
}
inline void CheckEq(const std::string& a, const char* b, const char* ea, const char* eb, const char* file,
                    int line) {
    CheckEq(a, std::string(b), ea, eb, file, line);
}

struct Stop {};

// A test program may run parts of itself in child processes of its own: given
// "--worker ARGS..." (after --modules), main runs the registered worker with
// ARGS instead of the cases and exits with its result.
typedef int (*WorkerFn)(int argc, char** argv);
struct WorkerRegistrar {
    explicit WorkerRegistrar(WorkerFn fn);
};

}  // namespace testlib

#define TEST_CONCAT2(a, b) a##b
#define TEST_CONCAT(a, b) TEST_CONCAT2(a, b)
#define TEST(name)                                                                       \
    static void TEST_CONCAT(test_, name)();                                              \
    static testlib::Registrar TEST_CONCAT(reg_, name)(#name, &TEST_CONCAT(test_, name)); \
    static void TEST_CONCAT(test_, name)()

#define CHECK(cond)                                            \
    do {                                                       \
        if (!(cond)) testlib::Fail(__FILE__, __LINE__, #cond); \
    } while (0)
#define CHECK_EQ(a, b) testlib::CheckEq((a), (b), #a, #b, __FILE__, __LINE__)
#define REQUIRE(cond)                                 \
    do {                                              \
        if (!(cond)) {                                \
            testlib::Fail(__FILE__, __LINE__, #cond); \
            throw testlib::Stop();                    \
        }                                             \
    } while (0)
