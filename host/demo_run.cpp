/*
 * Turns one set of run options into a configured host and into the matching command line. The
 * level is set up first, then the seed, random answers and limits; the text leaves out switches
 * and limits that are not in force.
 */
#include "demo_run.h"

#include "host_impl.h"

namespace standin {

void PrepareDemoRun(Host& host, const DemoLevel& demo, const DemoRunOptions& o) {
    demo.SetUp(host);
    host.SetSeed(o.seed);
    if (o.random_answers) host.SetRandomAnswers(o.seed);
    host.SetObjectLimit(o.object_limit);
    host.SetDrawItemFailAt(o.draw_fail_at);
    host.SetHitVolumeFailAt(o.hit_fail_at);
    host.SetLightCap(o.light_cap);
}

std::string DemoRunArguments(const DemoRunOptions& o) {
    std::string s = "--seed " + Dec(o.seed);
    if (o.random_answers) s += " --random-answers";
    if (o.object_limit >= 0) s += " --object-limit " + Dec(o.object_limit);
    if (o.draw_fail_at > 0) s += " --draw-fail-at " + Dec(o.draw_fail_at);
    if (o.hit_fail_at > 0) s += " --hit-fail-at " + Dec(o.hit_fail_at);
    if (o.light_cap >= 0) s += " --light-cap " + Dec(o.light_cap);
    return s;
}

}  // namespace standin
