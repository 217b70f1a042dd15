// The runs and the two sweeps of every level module: pools running dry, and
// randomized answers. Each run starts the level on the demo level, runs its
// frames and ends it; after every callback it checks that the host saw no
// trap or host error (guard bytes written over included). Crashes, sanitizer
// reports and callbacks that do not return are caught by process.cpp.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "levels.h"
#include "robust.h"
#include "testlib.h"

namespace robust {

namespace {

// Hashes by xor then multiply, wrapping modulo 2^64, so the order of the text counts. Empty text
// gives the starting value, so a callback that made no calls still has a digest to compare.
unsigned long long Fnv(const std::string& text) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// atoi turns text without a leading number into 0, so an unset, unreadable, zero or negative
// setting falls back to kRandomSeeds. A positive setting is taken as it is, even below the
// default: "5" gives 5 seeds.
int SeedsPerLevel() {
    const char* env = getenv("LEVEL_ROBUST_SEEDS");
    int n = env ? atoi(env) : 0;
    return n > 0 ? n : (int)kRandomSeeds;
}

}  // namespace

std::vector<Module> LevelModules() {
    std::vector<Module> out;
    for (const std::string& path : testlib::ModuleFiles(testlib::ModuleDir(), true)) {
        // A path without a slash works too: npos + 1 wraps to 0, so "LEVEL03.so" still gives
        // "LEVEL03". The path itself is dropped, and NamedModule builds it again from the name.
        const size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
        out.push_back(NamedModule(path.substr(slash + 1, dot - slash - 1)));
    }
    return out;
}

Module NamedModule(const std::string& name) { return Module{name, testlib::ModulePath(name)}; }

// A negative record means that none was being dispatched. The replay command is built from the
// run's own path, frame count and options, so a new option must also reach DemoRunArguments to be
// replayed.
std::string FailureText(const Run& run, long frame, int record, const std::string& message) {
    std::string where = "frame " + std::to_string(frame);
    where += record >= 0 ? ", record r" + std::to_string(record) : ", no record being dispatched";
    return "FAIL " + run.module.name + " (" + run.what + "): " + where + ": " + message +
           "\n      replay: levelrun " + run.module.path + " --frames " + std::to_string(run.frames) + " " +
           standin::DemoRunArguments(run.options) + "\n";
}

void ExecuteRun(const Run& run, Outcome* out) {
    // Failure is the starting value, so the early return for a module that does not load needs no
    // further marking.
    out->ok = false;
    Host host;
    std::string error;
    if (!host.Load(run.module.path, &error)) {
        const std::string text = FailureText(run, 0, -1, "cannot load: " + error);
        Report(text);
        out->report += text;
        return;
    }
    standin::DemoLevel demo(run.options.seed);
    standin::PrepareDemoRun(host, demo, run.options);
    host.SetRecording(run.record);
    // The context is set before Bind, so a crash from there on can be tied to this run. It holds
    // the addresses of the caller's run and the local host.
    SetRunContext(&run, &host);
    // The first host error (a trap, a bad argument, guard bytes written over)
    // ends the run.
    auto clean = [&]() {
        // The digest is taken before the error check, so a failing callback leaves one too.
        // Clearing the calls makes each digest cover a single callback: index 0 is LevelStart,
        // index f is frame f, and LevelEnd comes last.
        if (run.record) {
            out->digests.push_back(Fnv(host.Trace()));
            host.ClearCalls();
        }
        if (!host.Failed()) return true;
        std::string message = host.Errors()[0];
        const size_t colon = message.find(": ");
        // FailureText writes the frame itself, so a leading "frame 5: " is cut from the host's
        // message to avoid naming it twice.
        if (message.compare(0, 6, "frame ") == 0 && colon != std::string::npos)
            message = message.substr(colon + 2);
        // Just the first error and the first record are reported, as later ones may follow from
        // them.
        const int record = host.ErrorRecords().empty() ? -1 : host.ErrorRecords()[0];
        const std::string text = FailureText(run, host.FrameNumber(), record, message);
        Report(text);
        out->report += text;
        return false;
    };
    bool ok = host.Bind();
    if (ok) {
        WatchCallback("LevelStart");
        host.Start();
        UnwatchCallback();
        ok = clean();
    }
    for (long f = 1; ok && f <= run.frames; ++f) {
        // The demo's own step runs before the watch starts, so the time limit covers the module's
        // callback alone.
        demo.BeforeFrame(host);
        WatchCallback("LevelFrame");
        host.Frame();
        UnwatchCallback();
        ok = clean();
    }
    // LevelEnd is run only after a start and frames without errors; after a failure the level is
    // left as it stands.
    if (ok) {
        WatchCallback("LevelEnd");
        host.End();
        UnwatchCallback();
        ok = clean();
    }
    // Must come before the function returns, or the crash handlers and the watchdog would keep
    // pointers to a host that is gone.
    SetRunContext(nullptr, nullptr);
    // The use is copied even for a failed run. SweepLevel reads it only from a clean run that
    // passed.
    out->use = host.Use();
    out->ok = ok;
}

// ---------------------------------------------------------------------------
// The sweeps of one level.

namespace {

// The kinds of pool failure: which option each run sets, from which value
// up to what the clean run used.
struct PoolSweep {
    const char* what;  // the run is "<what> <value>"
    // Pointers to members let each table row name the option to set and the count that bounds it,
    // so a new pool needs a row and no new loop.
    i32 DemoRunOptions::*option;
    // Limits start at 0, a pool that grants nothing; request numbers start at 1.
    i32 first;
    i32 Host::PoolUse::*last;
};
const PoolSweep kPoolSweeps[] = {
    {"NewObject gives", &DemoRunOptions::object_limit, 0, &Host::PoolUse::object_grants},
    {"NewDrawItem null at request", &DemoRunOptions::draw_fail_at, 1, &Host::PoolUse::most_draw_requests},
    {"AddHitVolume null at request", &DemoRunOptions::hit_fail_at, 1, &Host::PoolUse::most_hit_requests},
    {"NewLight gives", &DemoRunOptions::light_cap, 0, &Host::PoolUse::lights},
};

// The upper bound is included. If the clean run was granted 3 objects, NewObject gets four runs,
// with limits 0 to 3. If it never asked for a hit volume, that row goes from 1 to 0 and makes no
// run. Each run sets one option and leaves the others at their defaults.
std::vector<Run> PoolRuns(const Module& m, const Host::PoolUse& use) {
    std::vector<Run> runs;
    for (const PoolSweep& p : kPoolSweeps) {
        for (i32 v = p.first; v <= use.*p.last; ++v) {
            Run r;
            r.module = m;
            r.what = std::string(p.what) + " " + std::to_string(v);
            r.options.*p.option = v;
            runs.push_back(r);
        }
    }
    return runs;
}

std::string PoolSummary(const Host::PoolUse& use) {
    std::string s;
    // Shows the ranges PoolRuns went through; a row that made no run reads "1-0".
    for (const PoolSweep& p : kPoolSweeps)
        s += std::string(p.what) + " " + std::to_string(p.first) + "-" + std::to_string(use.*p.last) + ", ";
    return s + std::to_string(kSweepFrames) + " frames each";
}

Run RandomRun(const Module& m, u32 seed, bool record) {
    Run r;
    r.module = m;
    r.what = "randomized answers, seed " + std::to_string(seed) + (record ? ", recorded" : "");
    r.options.seed = seed;
    r.options.random_answers = true;
    r.frames = kRandomFrames;
    r.record = record;
    return r;
}

}  // namespace

int SweepLevel(const Module& m, const std::string& sweep) {
    int failed = 0, runs = 0;
    std::string summary;
    if (sweep == "pools") {
        Run clean;
        clean.module = m;
        clean.what = "clean run";
        Outcome probe;
        // This run goes first because its pool use sets the ranges of the others. If it fails
        // there are no bounds to trust, so the sweep stops with one failure.
        RunSeparately(clean, &probe);
        ++runs;
        if (!probe.ok) {
            failed = 1;
            summary = "the clean run failed";
        } else {
            for (const Run& r : PoolRuns(m, probe.use)) {
                Outcome o;
                RunSeparately(r, &o);
                ++runs;
                if (!o.ok) ++failed;
            }
            summary = PoolSummary(probe.use);
        }
    } else if (sweep == "random") {
        const int seeds = SeedsPerLevel();
        for (int s = 1; s <= seeds; ++s) {
            Outcome o;
            RunSeparately(RandomRun(m, (u32)s, false), &o);
            ++runs;
            if (!o.ok) ++failed;
        }
        // The same seed twice gives the same call trace, callback by callback.
        Outcome first, second;
        // Both runs use this one Run, so seed, options and length are equal and a difference can
        // only come from the module or the host.
        const Run recorded = RandomRun(m, 1, true);
        RunSeparately(recorded, &first);
        RunSeparately(recorded, &second);
        runs += 2;
        // Whole lists are compared, so a different number of callbacks counts as a difference too.
        if (first.ok && second.ok && first.digests != second.digests) {
            size_t k = 0;
            while (k < first.digests.size() && k < second.digests.size() &&
                   first.digests[k] == second.digests[k])
                ++k;
            // The index of the first differing digest serves as the frame number, since digest 0
            // belongs to LevelStart. If digests 0 to 4 agree and 5 differs, frame 5 is reported.
            Report(FailureText(recorded, (long)k, -1, "the second run of the seed made other calls"));
            ++failed;
        } else if (!first.ok || !second.ok) {
            // A pair with a failed run counts once, and its traces are not compared, as a run that
            // ended early has fewer digests.
            ++failed;
        }
        summary = std::to_string(seeds) + " seeds of " + std::to_string(kRandomFrames) +
                  " frames, seed 1 twice with its trace compared";
    } else {
        Report("FAIL " + m.name + ": no sweep named " + sweep + "\n");
        return 1;
    }
    printf("    %s %s: %d runs (%s), %d failed\n", m.name.c_str(), sweep.c_str(), runs, summary.c_str(),
           failed);
    // Text still in the stdio buffer would be copied into the child by a later fork and could be
    // printed twice.
    fflush(stdout);
    return failed;
}

// ---------------------------------------------------------------------------
// Runs as worker arguments, and their outcome as text.

std::vector<std::string> RunArguments(const Run& r) {
    // The order is a contract with RunFromArguments, which reads by position; change both
    // together. The description goes last because it contains spaces.
    const DemoRunOptions& o = r.options;
    return {"run",
            r.module.name,
            r.module.path,
            std::to_string(r.frames),
            r.record ? "1" : "0",
            std::to_string(r.watchdog_seconds),
            std::to_string(o.seed),
            o.random_answers ? "1" : "0",
            std::to_string(o.object_limit),
            std::to_string(o.draw_fail_at),
            std::to_string(o.hit_fail_at),
            std::to_string(o.light_cap),
            r.what};
}

// Expects argv to start at the word "run", with the program's name already removed. On a mismatch
// it returns false and leaves the run untouched.
bool RunFromArguments(int argc, char** argv, Run* r) {
    if (argc < 13 || strcmp(argv[0], "run") != 0) return false;
    r->module = Module{argv[1], argv[2]};
    r->frames = atol(argv[3]);
    r->record = atoi(argv[4]) != 0;
    r->watchdog_seconds = atoi(argv[5]);
    r->options.seed = (u32)strtoul(argv[6], nullptr, 10);
    r->options.random_answers = atoi(argv[7]) != 0;
    r->options.object_limit = atoi(argv[8]);
    r->options.draw_fail_at = atoi(argv[9]);
    r->options.hit_fail_at = atoi(argv[10]);
    r->options.light_cap = atoi(argv[11]);
    r->what = argv[12];
    // Joins a description that was split at its spaces: "seed" and "7" become "seed 7" again.
    for (int k = 13; k < argc; ++k) r->what += std::string(" ") + argv[k];
    return true;
}

// The number of digests comes before them so that ReadOutcome knows how many to take. A passed run
// with uses 3, 2, 1, 0 and no recording gives "OUTCOME 1 3 2 1 0 0". The report is not part of the
// line.
std::string OutcomeLine(const Outcome& o) {
    std::string s = "OUTCOME " + std::to_string(o.ok ? 1 : 0) + " " + std::to_string(o.use.object_grants) +
                    " " + std::to_string(o.use.most_draw_requests) + " " +
                    std::to_string(o.use.most_hit_requests) + " " + std::to_string(o.use.lights) + " " +
                    std::to_string(o.digests.size());
    for (unsigned long long d : o.digests) s += " " + std::to_string(d);
    return s + "\n";
}

void ReadOutcome(const std::string& output, Outcome* o) {
    // The last match is taken, and it must begin a line. Without one, as when the process died
    // before writing it, the run counts as failed and the whole output becomes its report.
    const size_t at = output.rfind("OUTCOME ");
    o->ok = false;
    if (at == std::string::npos || (at > 0 && output[at - 1] != '\n')) {
        o->report = output;
        return;
    }
    o->report = output.substr(0, at);
    // 8 is the length of "OUTCOME ".
    const char* p = output.c_str() + at + 8;
    char* end = nullptr;
    auto next = [&]() {
        // strtoull skips the space before each number and leaves end just behind it, so successive
        // calls walk along the line. The reads below must keep the order of OutcomeLine.
        unsigned long long v = strtoull(p, &end, 10);
        p = end;
        return v;
    };
    o->ok = next() != 0;
    o->use.object_grants = (i32)next();
    o->use.most_draw_requests = (i32)next();
    o->use.most_hit_requests = (i32)next();
    o->use.lights = (i32)next();
    const unsigned long long n = next();
    o->digests.clear();
    for (unsigned long long k = 0; k < n; ++k) o->digests.push_back(next());
}

}  // namespace robust
