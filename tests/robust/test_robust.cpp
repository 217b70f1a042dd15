// Every level module survives a hostile host: the pool sweep and the
// randomized answers over every LEVELnn module built, and the sweep's own
// checks shown to catch what they are for on test modules with one fault each.
#include <stdio.h>

#include "robust.h"
#include "testlib.h"

using namespace robust;

namespace {

// Both sweeps name every level; a level's worker that fails has printed its reports.
void SweepEveryLevel(const std::string& sweep) {
    const std::vector<Module> levels = LevelModules();
    REQUIRE(!levels.empty());
    std::vector<std::vector<std::string>> workers;
    for (const Module& m : levels) workers.push_back({"sweep", sweep, m.name, m.path});
    const std::vector<int> status = RunWorkers(workers);
    for (size_t k = 0; k < levels.size(); ++k)
        if (status[k] != 0)
            testlib::Fail(__FILE__, __LINE__,
                          levels[k].name + ": the " + sweep + " sweep failed (status " +
                              std::to_string(status[k]) + ")");
}

}  // namespace

TEST(every_level_survives_pools_running_dry) { SweepEveryLevel("pools"); }

TEST(every_level_survives_randomized_answers) { SweepEveryLevel("random"); }

// Each faulty module breaks one rule under one hostile answer; the report
// names the module, the run, the frame and the record being dispatched (the
// faulty object is the first placement, record 69, after the scenery in 68).
// A crash shows as the signal or exception, or in the sanitizer build as the
// sanitizer's report, which stops the run first.
TEST(sweep_reports_each_kind_of_fault_with_its_frame_and_record) {
    struct Case {
        const char* module;
        i32 draw_fail_at;
        bool random_answers;
        const char* expected;
    } cases[] = {
        {"tests/FAULTY_NULL_DRAW", 2, false, "frame 1, record r69: "},
        {"tests/FAULTY_OVERRUN", 0, false,
         "frame 5, record r69: guard bytes after draw item d1 were written over"},
        {"tests/FAULTY_LOOP", 0, false, "frame 7, record r69: did not return within 2 s"},
        {"tests/FAULTY_DOUBLE_FREE", 0, false, "frame 4, record r69: FreeObject: r69 is already free"},
        {"tests/FAULTY_WRITE_AFTER_FREE", 0, false, "frame 6, record r69: free record r69 was written"},
        {"tests/FAULTY_ABSENT_PLAYER", 0, true, ", record r69: "},
    };
    for (const Case& c : cases) {
        Run run;
        run.module = NamedModule(c.module);
        run.what = "fault check";
        run.options.draw_fail_at = c.draw_fail_at;
        run.options.random_answers = c.random_answers;
        run.options.seed = 3;
        run.frames = c.random_answers ? kRandomFrames : 20;
        run.watchdog_seconds = 2;
        Outcome o;
        RunSeparately(run, &o, false);
        CHECK(!o.ok);
        const bool crash = o.report.find(std::string(c.expected) + "crash") != std::string::npos ||
                           o.report.find(std::string(c.expected) + "sanitizer report") != std::string::npos;
        const bool named =
            std::string(c.expected).back() == ' ' ? crash : o.report.find(c.expected) != std::string::npos;
        if (!named || o.report.find("replay: levelrun") == std::string::npos)
            testlib::Fail(__FILE__, __LINE__,
                          std::string(c.module) + ": report lacks \"" + c.expected + "\": " + o.report);
    }
}

// A clean module passes the same run, and recording gives the same digests twice.
TEST(sweep_passes_a_sound_module_and_its_traces_repeat) {
    Run run;
    run.module = NamedModule("tests/FAULTY_NONE");
    run.what = "sound module";
    run.options.random_answers = true;
    run.options.seed = 5;
    run.frames = 300;
    run.record = true;
    Outcome a, b;
    RunSeparately(run, &a, false);
    RunSeparately(run, &b, false);
    CHECK(a.ok);
    CHECK(b.ok);
    CHECK(!a.digests.empty());
    CHECK(a.digests == b.digests);
    CHECK(a.report.empty());
}
