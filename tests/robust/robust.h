// The robustness sweep: every level module in the module directory run on the
// demo level under a hostile host (pools running dry, randomized answers),
// each run in a process of its own, the levels side by side.
#pragma once

#include <string>
#include <vector>

#include "host/demo_run.h"
#include "host/host.h"

namespace robust {

using standin::DemoRunOptions;
using standin::Host;

enum {
    kSweepFrames = 120,     // frames of a pool sweep run
    kRandomFrames = 2000,   // frames of a randomized-answers run
    kRandomSeeds = 20,      // seeds per level (LEVEL_ROBUST_SEEDS may ask for more)
    kWatchdogSeconds = 10,  // a callback running longer than this cannot end
};

struct Module {
    std::string name;  // "LEVEL03", "tests/FAULTY_LOOP"
    std::string path;
};

// The LEVELnn modules of the module directory, in order, and nothing else.
std::vector<Module> LevelModules();
Module NamedModule(const std::string& name);

struct Run {
    Module module;
    std::string what;  // "seed 7", "NewDrawItem null at request 3 of every frame"
    DemoRunOptions options;
    long frames = kSweepFrames;
    bool record = false;  // keep a digest of each callback's call trace
    int watchdog_seconds = kWatchdogSeconds;
};

struct Outcome {
    bool ok = false;
    Host::PoolUse use;
    std::vector<unsigned long long> digests;  // one per callback when recording
    std::string report;                       // the failure reports of the run
};

// ---- the runs (sweep.cpp)

// Runs in this process: start, frames, end, with every check after each
// callback; a failure is reported and ends the run.
void ExecuteRun(const Run& run, Outcome* outcome);
// A failure line: "FAIL <module> (<what>): frame F, record rN: <message>" and
// the levelrun command that replays it.
std::string FailureText(const Run& run, long frame, int record, const std::string& message);
// A level's sweeps in this process (a worker): "pools" or "random". The
// number of failed runs.
int SweepLevel(const Module& module, const std::string& sweep);
// The encoding of a run as worker arguments, and back.
std::vector<std::string> RunArguments(const Run& run);
bool RunFromArguments(int argc, char** argv, Run* run);
// "OUTCOME ..." closing a separate run's output, and its reading.
std::string OutcomeLine(const Outcome& o);
void ReadOutcome(const std::string& output, Outcome* o);

// ---- processes (process.cpp)

// One run in a process of its own (a fork on Linux; on Windows a worker
// process, or this one when it is a level's worker already). Its reports are
// printed unless echo is false.
void RunSeparately(const Run& run, Outcome* outcome, bool echo = true);
// Worker processes side by side, as many at a time as there are cores; each
// gets its argument list; the result is each worker's exit status (0: clean).
std::vector<int> RunWorkers(const std::vector<std::vector<std::string>>& workers);
// Where failure reports go: stdout, or the pipe to the parent in a run's child.
void Report(const std::string& text);
// Crash handlers and the watchdog, once per process that runs a module.
void InstallFaultHandlers();
// The run being made (for the crash handlers and the watchdog), or none.
void SetRunContext(const Run* run, Host* host);
// Around each callback: the watchdog counts from here.
void WatchCallback(const char* callback);
void UnwatchCallback();
// True in a worker process (Windows: runs need no process of their own).
bool InWorker();
void SetInWorker();

}  // namespace robust
