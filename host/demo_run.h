// One run on the demo level as the runner makes it: the demo level, the
// seed, the pool limits and the randomized answers. levelrun and the
// robustness sweep share it, so that a run the sweep reports replays in
// levelrun with the options DemoRunArguments gives.
#pragma once

#include <string>

#include "demo_level.h"
#include "host.h"

namespace standin {

struct DemoRunOptions {
    u32 seed = 1;
    bool random_answers = false;  // Host::SetRandomAnswers(seed)
    i32 object_limit = -1;        // NewObject grants in all; -1 unlimited
    i32 draw_fail_at = 0;         // the n-th NewDrawItem of every frame is null; 0 none
    i32 hit_fail_at = 0;          // the same for AddHitVolume
    i32 light_cap = -1;           // lights in all; -1 unlimited
};

// Sets the loaded (not yet bound) host up for the run.
void PrepareDemoRun(Host& host, const DemoLevel& demo, const DemoRunOptions& options);
// The levelrun options that give the same run ("--seed 3 --draw-fail-at 2").
std::string DemoRunArguments(const DemoRunOptions& options);

}  // namespace standin
