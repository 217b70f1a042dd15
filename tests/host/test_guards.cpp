// The host's own checks for the robustness sweep: guard bytes around what it
// hands out, and randomized answers that stay inside the services contract.
#include <stdlib.h>

#include <functional>

#include "host/demo_level.h"
#include "host/demo_run.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

using standin::Call;
using standin::Host;

namespace {

// An empty part counts as found in any text.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The first number after "prefix" in text (-1 when there is none).
long NumberAfter(const std::string& text, const std::string& prefix) {
    // strtol stops at the first character that does not belong to the number, so the rest of the
    // text does no harm. A prefix with no number behind it gives 0, and a literal -1 cannot be
    // told from a missing prefix.
    const size_t at = text.find(prefix);
    return at == std::string::npos ? -1 : strtol(text.c_str() + at + prefix.size(), nullptr, 10);
}

}  // namespace

TEST(host_guard_bytes_report_a_write_past_what_it_handed_out) {
    // The byte is found by a function and not stored as an address, because the memory exists only
    // once the host of that case has been set up.
    struct Case {
        const char* error;
        std::function<u8*(Host&)> byte;
    } cases[] = {
        {"guard bytes before the object array", [](Host& h) { return (u8*)h.Objects() - 1; }},
        {"guard bytes after the object array", [](Host& h) { return (u8*)(h.Objects() + kObjectRecords); }},
        {"guard bytes before the player block", [](Host& h) { return (u8*)h.Player(0) - 1; }},
        {"guard bytes after the player block",
         [](Host& h) { return (u8*)h.Player(3) + kPlayerRecordStride; }},
        {"guard bytes after draw item d0",
         [](Host& h) {
             // Takes an item through the service table, the way a level does, because this guard
             // sits behind a single item and not behind a whole array.
             NewDrawItemFn take = reinterpret_cast<NewDrawItemFn>(h.TableForTests()->slots[SLOT_NewDrawItem]);
             return (u8*)take(0) + sizeof(DrawItem);
         }},
        {"guard bytes after hit volume h0",
         [](Host& h) {
             AddHitVolumeFn take =
                 reinterpret_cast<AddHitVolumeFn>(h.TableForTests()->slots[SLOT_AddHitVolume]);
             return (u8*)take() + sizeof(HitVolume);
         }},
    };
    // A new host for each case keeps the damage done in one from being counted in the next.
    for (const Case& c : cases) {
        Host host;
        REQUIRE(testlib::LoadLevel(host, "tests/TESTLEVEL"));
        host.SetRoute(testlib::StraightRoute(3, 100));
        host.Start();
        // Start must leave the guards intact, or the error below could not be put down to the
        // flipped byte.
        REQUIRE(!host.Failed());
        *c.byte(host) ^= 0xFF;
        // XOR with 0xFF changes the byte whatever it held, so the test need not know the fill
        // value. The damage must be reported by the end of this frame.
        host.Frame();
        REQUIRE(host.Errors().size() == 1u);
        if (!Contains(host.Errors()[0], c.error)) testlib::Fail(__FILE__, __LINE__, host.Errors()[0]);
        CHECK_EQ(host.ErrorRecords().size(), 1u);
        host.Frame();  // filled again: reported once
        CHECK_EQ(host.Errors().size(), 1u);
    }
}

// The test level's walkers ask every kind of question that a randomized host
// answers; the answers stay lawful and the same seed gives the same calls.
TEST(host_random_answers_stay_inside_the_contract_and_repeat_by_seed) {
    const standin::RouteDesc route = standin::DemoRoute();
    auto run = [](u32 seed) {
        Host host;
        std::string trace;
        // A level that does not load gives an empty trace, which the check on a after the runs
        // turns into a failure.
        if (!testlib::LoadLevel(host, "tests/TESTLEVEL")) return trace;
        standin::DemoLevel demo(seed);
        standin::DemoRunOptions o;
        o.seed = seed;
        o.random_answers = true;
        standin::PrepareDemoRun(host, demo, o);
        host.Start();
        // Collects the verdict over all calls, so a run reports once at the end and not for each
        // bad answer.
        bool lawful = true;
        for (int f = 0; f < 400; ++f) {
            demo.BeforeFrame(host);
            host.Frame();
        }
        host.End();
        CHECK(!host.Failed());
        const standin::RouteDesc net = standin::DemoRoute();
        for (const Call& c : host.Calls()) {
            if (c.name == "FindObjectInBox" || c.name == "FindObjectTouching") {
                // The last argument in the text of the call is the object that asks. It must not
                // be told that it has found itself.
                const std::string self = c.text.substr(c.text.rfind(", ") + 2);
                lawful = lawful && c.result_text != self;
                lawful = lawful &&
                         (c.result < 0 || (c.result >= kFirstLevelRecord && c.result <= kLastLevelRecord));
            } else if (c.name == "FindPlayerInBox") {
                lawful = lawful && c.result >= -1 && c.result < kPlayerCount;
            } else if (c.name == "FindHitterInBox") {
                // Hitters lie below the first level record. There is no lower bound here, so a
                // negative answer passes as well.
                lawful = lawful && c.result < kFirstLevelRecord;
            } else if (c.name == "PickRouteStep" || c.name == "NextRouteStep" ||
                       c.name == "PickRouteStepToward") {
                // The step leaves the point along an edge that joins it to the step's far point.
                const long edge = NumberAfter(c.result_text, "edge "),
                           to = NumberAfter(c.result_text, "{to ");
                const long from = c.args[0];
                lawful = lawful && edge >= 0 && edge < (long)net.edges.size();
                // A bad edge number clears lawful but does not leave the loop, so the range is
                // tested again before it is used as an index.
                if (edge >= 0 && edge < (long)net.edges.size()) {
                    const standin::EdgeDesc& e = net.edges[(size_t)edge];
                    // An edge may be walked in either direction, so both orders of its two points
                    // are accepted.
                    lawful = lawful && ((e.from == from && e.to == to) || (e.to == from && e.from == to));
                }
            }
        }
        CHECK(lawful);
        return host.Trace();
    };
    REQUIRE(!route.edges.empty());
    // Two runs with seed 9 must agree over the whole trace. The run with seed 10 must differ,
    // which shows that the seed really reaches the run.
    const std::string a = run(9), b = run(9), c = run(10);
    CHECK(!a.empty());
    CHECK(a == b);
    CHECK(a != c);
    // Every hostile kind came up at least once in the run.
    for (const char* part :
         {"FindObjectInBox(", "FindHitterInBox(", "FindPlayerInBox(", "PickRouteStep(", "CountKill("})
        if (!Contains(a, part)) testlib::Fail(__FILE__, __LINE__, std::string("no call ") + part);
}
