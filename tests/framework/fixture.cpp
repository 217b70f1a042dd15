/*
 * Builds a ring route and filters the host's call and draw records for the tests. The readers only
 * read the host and hand back vectors of their own; CallsAbout narrows one service's calls with
 * Mentions.
 */
#include "fixture.h"

#include <ctype.h>
#include <math.h>

namespace fw {

standin::RouteDesc RingRoute(i32 n) {
    standin::RouteDesc r;
    for (i32 k = 0; k < n; ++k) {
        // Point 0 lies on +z and the angle turns towards +x: n = 4 gives (0,0,400), (400,0,0),
        // (0,0,-400) and (-400,0,0).
        double a = 6.283185307179586 * k / n;
        r.points.push_back({(i32)lround(400 * sin(a)), 0, (i32)lround(400 * cos(a))});
    }
    for (i32 k = 0; k < n; ++k) {
        standin::EdgeDesc e;
        e.from = k;
        // The modulo closes the ring: the last edge leads back to point 0.
        e.to = (k + 1) % n;
        r.edges.push_back(e);
    }
    return r;
}

// Compares whole alphanumeric runs, so index 7 matches "r7" but not the start of "r70".
bool Mentions(const Call& c, i32 index) {
    const std::string want = "r" + std::to_string(index);
    const std::string& t = c.text;
    for (size_t i = 0; i < t.size();) {
        if (!isalnum((unsigned char)t[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < t.size() && isalnum((unsigned char)t[j])) ++j;
        if (t.compare(i, j - i, want) == 0) return true;
        i = j;
    }
    return false;
}

std::vector<Call> CallsAbout(const Host& host, const std::string& name, i32 index) {
    std::vector<Call> out;
    for (const Call& c : host.CallsNamed(name))
        if (Mentions(c, index)) out.push_back(c);
    return out;
}

std::vector<std::vector<i64>> ArgsOf(const Host& host, const std::string& name) {
    std::vector<std::vector<i64>> out;
    for (const Call& c : host.CallsNamed(name)) out.push_back(c.args);
    return out;
}

std::string Joined(const std::vector<std::vector<i64>>& lists) {
    std::string s;
    for (const std::vector<i64>& l : lists) {
        s += "(";
        for (size_t i = 0; i < l.size(); ++i) s += (i ? "," : "") + std::to_string(l[i]);
        s += ")";
    }
    return s;
}

std::vector<DrawItem> ItemsOfModel(const Host& host, u32 frame, i32 model) {
    std::vector<DrawItem> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.model == model) out.push_back(d);
    return out;
}

}  // namespace fw
