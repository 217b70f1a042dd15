// Frames per second of LevelFrame on a full object array: 150 walkers of the
// test level on a ring route, in the stand-in host as the tests use it, and
// with the host's cheapest answers (no call record, box queries answered
// "nothing there" at once), so that the modules' own cost shows.
//
//   level_bench --modules DIR [--frames N]
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>

#include "host/host.h"

namespace {

using standin::Host;

#ifdef _WIN32
const char* const kSuffix = ".dll";
#else
const char* const kSuffix = ".so";
#endif

enum { kWalkers = kLastLevelRecord - kFirstLevelRecord + 1, kRingPoints = 150, kRingRadius = 2000 };

standin::RouteDesc Ring() {
    // A regular polygon, integer points; edge k runs from point k to k + 1.
    standin::RouteDesc r;
    for (i32 k = 0; k < kRingPoints; ++k) {
        const double a = 6.283185307179586 * k / kRingPoints;
        r.points.push_back({(i32)lround(kRingRadius * sin(a)), 0, (i32)lround(kRingRadius * cos(a))});
    }
    for (i32 k = 0; k < kRingPoints; ++k) {
        standin::EdgeDesc e;
        e.from = k;
        e.to = (k + 1) % kRingPoints;
        r.edges.push_back(e);
    }
    return r;
}

struct Result {
    i32 frames = 0;
    double seconds = 0;
    i32 live = 0;
    bool failed = false;
};

Result Run(const std::string& module, i32 frames, bool cheapest, bool objects) {
    Result res;
    Host host;
    std::string error;
    if (!host.Load(module, &error) || !host.Bind()) {
        fprintf(stderr, "level_bench: %s\n", error.c_str());
        exit(2);
    }
    host.SetRoute(Ring());
    if (cheapest) {
        host.SetRecording(false);
        for (const char* q : {"FindPlayerInBox", "FindHitterInBox", "FindObjectInBox", "FindObjectTouching"})
            host.SetDefault(q, -1);
    }
    host.Start();
    host.ClearCalls();
    if (objects) {
        // Every level record a walker (the scenery object's record included),
        // each on its own route point facing along the ring.
        for (i32 k = 0; k < kWalkers; ++k) {
            LevelObject* o = host.PutObject(kFirstLevelRecord + k, 2, 0, 0, 0);
            o->point_from = o->point_to = (i16)(k % kRingPoints);
        }
    } else {
        host.Object(kFirstLevelRecord)->type = 0;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (i32 f = 0; f < frames; ++f) {
        const Clock::time_point t0 = Clock::now();
        host.Frame();
        spent += Clock::now() - t0;
        if (!cheapest && f % 50 == 49) host.ClearCalls();
    }
    res.frames = frames;
    res.seconds = std::chrono::duration<double>(spent).count();
    res.live = host.LiveCount(2);
    res.failed = host.Failed();
    host.End();
    return res;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    i32 frames = 2000;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--modules") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = atoi(argv[++i]);
        } else {
            fprintf(stderr, "usage: level_bench --modules DIR [--frames N]\n");
            return 2;
        }
    }
    if (dir.empty() || frames <= 0) {
        fprintf(stderr, "usage: level_bench --modules DIR [--frames N]\n");
        return 2;
    }
    const std::string module = dir + "/tests/TESTLEVEL" + kSuffix;
    struct Row {
        const char* name;
        bool cheapest, objects;
    };
    const Row rows[] = {
        {"150 walkers, host as in the tests", false, true},
        {"150 walkers, cheapest host answers", true, true},
        {"empty array, cheapest host answers", true, false},
    };
    printf("LevelFrame of tests/TESTLEVEL, %d frames each\n\n", frames);
    printf("%-38s %8s %12s %12s %8s\n", "configuration", "frames/s", "us/frame", "us/object", "alive");
    bool failed = false;
    for (const Row& row : rows) {
        const Result r = Run(module, frames, row.cheapest, row.objects);
        const double per_frame = r.seconds * 1e6 / r.frames;
        char per_object[32] = "-";
        if (row.objects) snprintf(per_object, sizeof per_object, "%.3f", per_frame / kWalkers);
        printf("%-38s %8.0f %12.2f %12s %8d%s\n", row.name, r.frames / r.seconds, per_frame, per_object,
               r.live, r.failed ? "  (host errors)" : "");
        failed = failed || r.failed;
    }
    return failed ? 1 : 0;
}
