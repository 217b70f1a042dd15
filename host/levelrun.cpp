// levelrun: runs a built level module in the stand-in host on the built-in
// demo level and prints what happened.
//
//   levelrun MODULE [--frames N] [--seed S] [--trace FILE] [--random-answers]
//            [--object-limit N] [--draw-fail-at N] [--hit-fail-at N] [--light-cap N]
//
// Exit status: 0 for a clean run, 1 when the run recorded a trap or a host
// error, 2 for bad input (arguments, a missing or unreadable file, a file
// that is not a module, a module without LevelHook).
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/demo_level.h"
#include "host/demo_run.h"
#include "host/host.h"

using standin::Host;

namespace {

const int kExitClean = 0, kExitFailed = 1, kExitBadInput = 2;
// Limits the printed lines only; the summary still gives the full count, and the exit status does
// not depend on it.
const size_t kErrorsShown = 20;

// The empty strings have a meaning: an empty module is "not given yet", which ParseArguments
// refuses at the end, and an empty trace is "write no trace".
struct Options {
    std::string module;
    long frames = 600;
    unsigned long seed = 1;
    std::string trace;
    standin::DemoRunOptions run;  // pool limits and randomized answers (its seed is set from seed)
};

void Usage(FILE* to) {
    fprintf(to,
            "usage: levelrun MODULE [--frames N] [--seed S] [--trace FILE] [--random-answers]\n"
            "                [--object-limit N] [--draw-fail-at N] [--hit-fail-at N] [--light-cap N]\n"
            "  runs the level module on the built-in demo level for N frames (default 600)\n"
            "  with random seed S (default 1), and writes the call trace to FILE\n"
            "  --random-answers     every answer the host may choose drawn at random from S\n"
            "  --object-limit N     NewObject gives N records in all, then null\n"
            "  --draw-fail-at N     the N-th NewDrawItem of every frame gives null\n"
            "  --hit-fail-at N      the N-th AddHitVolume of every frame gives null\n"
            "  --light-cap N        NewLight gives N lights in all, then null\n");
}

bool ParseNumber(const char* text, unsigned long max, unsigned long* out) {
    // Null is what ParseArguments passes when an option is the last argument. A leading minus is
    // refused because strtoul would accept it and wrap the value round to a large unsigned number.
    if (!text || !*text || *text == '-' || *text == '+') return false;
    // strtoul sets errno on overflow but does not clear it on success, so a stale value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    // Base 0 takes C notation: 0x10 is 16 and 010 is 8, not 10.
    unsigned long v = strtoul(text, &end, 0);
    // A character left at end means trailing text, as in "12x". The caller's value is written only
    // on success.
    if (errno || *end || v > max) return false;
    *out = v;
    return true;
}

// False with a message on stderr for bad arguments.
bool ParseArguments(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A look ahead only: the branches that take a value step over it with ++i once it has been
        // accepted.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long n = 0;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            // Leaves at once with status 0, so help works without a module and arguments after it
            // are not checked.
            exit(kExitClean);
        } else if (a == "--frames") {
            // The limit also keeps the cast to long in range where long has 32 bits.
            if (!ParseNumber(value, 10000000ul, &n)) {
                fprintf(stderr, "levelrun: --frames needs a number of frames from 0 to 10000000\n");
                return false;
            }
            o->frames = (long)n;
            ++i;
        } else if (a == "--seed") {
            // The limit is the largest 32-bit value, so the casts to u32 in main keep the seed
            // unchanged.
            if (!ParseNumber(value, 0xFFFFFFFFul, &n)) {
                fprintf(stderr, "levelrun: --seed needs a number from 0 to 4294967295\n");
                return false;
            }
            o->seed = n;
            ++i;
        } else if (a == "--trace") {
            // An empty name is refused here because main would take it as no trace wanted.
            if (!value || !*value) {
                fprintf(stderr, "levelrun: --trace needs a file name\n");
                return false;
            }
            o->trace = value;
            ++i;
        } else if (a == "--random-answers") {
            o->run.random_answers = true;
        } else if (a == "--object-limit" || a == "--draw-fail-at" || a == "--hit-fail-at" ||
                   a == "--light-cap") {
            // The four limits share one parse; 100000 fits in i32, so the cast below keeps the
            // value, and the chain of tests then picks the field.
            if (!ParseNumber(value, 100000ul, &n)) {
                fprintf(stderr, "levelrun: %s needs a number from 0 to 100000\n", a.c_str());
                return false;
            }
            i32 v = (i32)n;
            if (a == "--object-limit") o->run.object_limit = v;
            if (a == "--draw-fail-at") o->run.draw_fail_at = v;
            if (a == "--hit-fail-at") o->run.hit_fail_at = v;
            if (a == "--light-cap") o->run.light_cap = v;
            ++i;
        } else if (a.size() > 1 && a[0] == '-') {
            fprintf(stderr, "levelrun: unknown option %s\n", a.c_str());
            return false;
        } else if (o->module.empty()) {
            o->module = a;
        } else {
            fprintf(stderr, "levelrun: only one module, please (%s and %s)\n", o->module.c_str(), a.c_str());
            return false;
        }
    }
    if (o->module.empty()) {
        fprintf(stderr, "levelrun: no module given\n");
        return false;
    }
    return true;
}

// "12.3" from a total over a count.
std::string Average(long long total, long long count) {
    // Covers a run of 0 frames, which would otherwise divide by zero.
    if (count <= 0) return "0";
    // Works in whole tenths, with half the count added to round to nearest: 8 over 3 gives (80 +
    // 1) / 3 = 27, printed as "2.7".
    long long tenths = (total * 10 + count / 2) / count;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Asks the host for the recorded items of frames 1 to frames, the same numbering main's loop uses.
// With 0 frames the line shows zeros.
void PrintPerFrame(const char* what, Host& host, long frames, bool draw) {
    long long total = 0;
    size_t least = 0, most = 0;
    for (long f = 1; f <= frames; ++f) {
        size_t n = draw ? host.DrawItems((u32)f).size() : host.HitVolumes((u32)f).size();
        // The first frame sets both bounds; otherwise the starting 0 would stay as the minimum.
        if (f == 1 || n < least) least = n;
        if (f == 1 || n > most) most = n;
        total += (long long)n;
    }
    printf("%-22s min %lu, avg %s, max %lu\n", what, (unsigned long)least, Average(total, frames).c_str(),
           (unsigned long)most);
}

void PrintSummary(const Options& o, Host& host, const standin::DemoLevel& demo, i32 start_result,
                  const std::map<i32, long>& frame_results, const std::map<i32, long>& first_frame,
                  i32 end_result) {
    printf("levelrun %s: %ld frames, seed %lu\n", o.module.c_str(), o.frames, o.seed);
    const std::string options = standin::DemoRunArguments(o.run);
    const std::string plain = "--seed " + std::to_string(o.seed);
    // Relies on DemoRunArguments starting its text with the same "--seed S" as plain. With seed 1,
    // plain has 8 characters, so the cut at 9 also drops the space and leaves just the other
    // options. Equal texts mean a plain run and no line.
    if (options != plain) printf("%-22s %s\n", "hostile host:", options.substr(plain.size() + 1).c_str());
    printf("%-22s %d\n", "LevelStart:", start_result);
    std::string results;
    for (const auto& r : frame_results) {
        if (!results.empty()) results += ", ";
        results += std::to_string(r.first) + " x" + std::to_string(r.second);
        // at() would throw on a missing key; main fills both maps together, so each result has its
        // first frame. A run of 600 frames with one 2 at the end reads "0 x599, 2 x1 (first in
        // frame 600)".
        if (r.first != 0) results += " (first in frame " + std::to_string(first_frame.at(r.first)) + ")";
    }
    printf("%-22s %s\n", "LevelFrame results:", results.empty() ? "none" : results.c_str());
    printf("%-22s %d\n", "LevelEnd:", end_result);

    // Assets.
    const std::vector<standin::Asset>& assets = host.Assets();
    std::map<std::string, int> by_service;
    std::vector<std::string> directories;
    for (const standin::Asset& a : assets) {
        ++by_service[a.service];
        bool seen = false;
        // A linear search instead of a set, so that the directories print in the order of first
        // use.
        for (const std::string& d : directories) seen = seen || d == a.directory;
        if (!seen) directories.push_back(a.directory);
    }
    std::string kinds;
    for (const auto& s : by_service) {
        if (!kinds.empty()) kinds += ", ";
        kinds += s.first + " " + std::to_string(s.second);
    }
    printf("%-22s %lu%s%s%s\n", "assets loaded:", (unsigned long)assets.size(), kinds.empty() ? "" : " (",
           kinds.c_str(), kinds.empty() ? "" : ")");
    std::string dirs;
    // The quotes make an empty directory visible as "", so dirs is empty only when no assets were
    // loaded.
    for (const std::string& d : directories) dirs += (dirs.empty() ? "\"" : ", \"") + d + "\"";
    if (!dirs.empty()) printf("%-22s %s\n", "asset directories:", dirs.c_str());
    std::string fixed;
    for (const auto& m : host.FixedModels())
        fixed += (fixed.empty() ? "" : ", ") + std::to_string(m.first) + " " + m.second;
    printf("%-22s %s\n", "fixed models:", fixed.empty() ? "none" : fixed.c_str());

    // Objects alive at the end.
    std::map<i32, int> alive;
    int total_alive = 0;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        // Type 0 marks a record that is not in use.
        i32 t = host.Object(i)->type;
        if (t != 0) ++alive[t], ++total_alive;
    }
    // "1, 5-40, 50 x13": runs of consecutive types with one object each are shortened.
    std::string types;
    for (auto t = alive.begin(); t != alive.end();) {
        auto last = t;
        // A run grows only while both neighbours have one object and the types are consecutive.
        // Counts 1:1, 5:1, 6:1, 7:1, 50:13 give "1, 5-7, 50 x13". A type with several objects
        // stays alone, so the " x" count below cannot land on a range.
        while (last->second == 1 && std::next(last) != alive.end() &&
               std::next(last)->first == last->first + 1 && std::next(last)->second == 1)
            ++last;
        types += (types.empty() ? "" : ", ") + std::to_string(t->first);
        if (last != t) types += "-" + std::to_string(last->first);
        if (t->second > 1) types += " x" + std::to_string(t->second);
        // Continues after the whole run, not after t, or the types inside the run would be printed
        // again.
        t = std::next(last);
    }
    printf("%-22s %d%s%s\n", "objects alive:", total_alive, types.empty() ? "" : "; types ", types.c_str());

    PrintPerFrame("draw items per frame:", host, o.frames, true);
    PrintPerFrame("hit volumes per frame:", host, o.frames, false);
    printf("%-22s %lu\n", "lights:", (unsigned long)host.Lights().size());
    printf("%-22s %d played, %lu looped still playing\n", "sounds:", host.CallCount("PlaySound"),
           (unsigned long)host.LiveVoices().size());
    printf("%-22s %d fired, %d hit; %d kill marks, %d capture marks\n", "shots:", demo.ShotsFired(),
           demo.ShotsThatHit(), demo.KillMarks(), demo.CaptureMarks());
    for (i32 p = 0; p < kPlayerCount; ++p) {
        const std::string who = "player " + std::to_string(p) + ":";
        printf("%-22s score %d, kills %d\n", who.c_str(), host.Score(p), host.Kills(p));
    }

    const std::vector<std::string>& errors = host.Errors();
    if (errors.empty()) {
        printf("%-22s none\n", "traps and errors:");
    } else {
        printf("%-22s %lu\n", "traps and errors:", (unsigned long)errors.size());
        const std::vector<i32>& records = host.ErrorRecords();
        for (size_t i = 0; i < errors.size() && i < kErrorsShown; ++i) {
            // The index is checked before the read, since the record list may be shorter than the
            // error list; a negative entry means no record to name.
            std::string where =
                i < records.size() && records[i] >= 0 ? " (record r" + std::to_string(records[i]) + ")" : "";
            printf("  %s%s\n", errors[i].c_str(), where.c_str());
        }
        if (errors.size() > kErrorsShown)
            printf("  ... and %lu more\n", (unsigned long)(errors.size() - kErrorsShown));
    }
}

}  // namespace

// Problems with the arguments, the module or the trace file end with status 2 before the level
// starts. After that the run goes through Start, the frames and End, and the summary is printed
// before the trace is written.
int main(int argc, char** argv) {
    Options o;
    if (!ParseArguments(argc, argv, &o)) {
        Usage(stderr);
        return kExitBadInput;
    }

    Host host;
    std::string error;
    if (!host.Load(o.module, &error)) {
        fprintf(stderr, "levelrun: %s\n", error.c_str());
        return kExitBadInput;
    }
    // Opened before the run although it is written after it, so a path that cannot be written is
    // reported at once and not after many frames.
    FILE* trace = nullptr;
    if (!o.trace.empty()) {
        // Binary, so that the file holds the same bytes on every platform.
        trace = fopen(o.trace.c_str(), "wb");
        if (!trace) {
            fprintf(stderr, "levelrun: cannot write the trace to %s\n", o.trace.c_str());
            return kExitBadInput;
        }
    }
    // Set before Bind and Start so that recording is already on when the module begins to run.
    host.SetRecording(trace != nullptr);

    standin::DemoLevel demo((u32)o.seed);
    // Options holds the seed twice. This copy must be made before PrepareDemoRun takes the run
    // options, and PrintSummary's comparison with the plain seed text needs the two to agree.
    o.run.seed = (u32)o.seed;
    standin::PrepareDemoRun(host, demo, o.run);
    if (!host.Bind()) {
        fprintf(stderr, "levelrun: %s: LevelHook gave no callbacks\n", o.module.c_str());
        // Nothing has been written yet, so a trace file left by this path is empty.
        if (trace) fclose(trace);
        return kExitBadInput;
    }

    i32 start_result = host.Start();
    std::map<i32, long> frame_results, first_frame;
    // The loop runs the full number of frames whatever Frame returns; results are only counted.
    for (long f = 1; f <= o.frames; ++f) {
        demo.BeforeFrame(host);
        i32 r = host.Frame();
        // A new key starts at 0, so the test holds just the first time a result appears. Results
        // 0, 0, 2 give counts 0:2 and 2:1, with first frames 1 and 3.
        if (frame_results[r]++ == 0) first_frame[r] = f;
    }
    i32 end_result = host.End();

    PrintSummary(o, host, demo, start_result, frame_results, first_frame, end_result);

    if (trace) {
        std::string text = host.Trace();
        bool ok = fwrite(text.data(), 1, text.size(), trace) == text.size();
        // fclose stands on the left so that it runs even after a short write. Its result matters
        // too, as buffered bytes may fail only when they are flushed here.
        ok = fclose(trace) == 0 && ok;
        if (!ok) {
            fprintf(stderr, "levelrun: writing the trace to %s failed\n", o.trace.c_str());
            // This status replaces that of the run: a failed trace write gives 2 even if the host
            // recorded errors.
            return kExitBadInput;
        }
        printf("%-22s %s (%lu calls)\n", "trace:", o.trace.c_str(), (unsigned long)host.Calls().size());
    }
    return host.Failed() ? kExitFailed : kExitClean;
}
