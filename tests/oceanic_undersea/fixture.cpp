#include "fixture.h"

namespace undersea {

const char* const kModulesLevel = "LEVEL06";

Level::Level(const std::string& module) {
    // The 1000 units must agree with the edge length PutOnEdge writes by hand.
    REQUIRE(testlib::LoadOnRoute(host, module, testlib::StraightRoute(3, 1000)));
}

i32 Level::Start(const std::vector<PlacementDesc>& placements) {
    return testlib::StartClean(host, placements);
}

LevelObject* Level::PutOnEdge(i32 index, i32 type) {
    LevelObject* o = host.PutObject(index, type, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 1;
    o->edge_id = 0;
    o->edge_len = 1000 << 16;
    o->edge_pos = 0;
    o->yaw = ANGLE_QUARTER;
    // Equal to yaw, so the object starts out walking instead of turning.
    o->target_yaw = ANGLE_QUARTER;
    return o;
}

LevelObject* Level::Shoot(i32 p, i32 damage) {
    return testlib::ScriptShot(host, p, damage, 0x7000000, 0, 0x7000000);
}

std::vector<DrawItem> Level::ItemsOf(u32 frame, const std::string& asset) const {
    std::vector<DrawItem> out;
    const i32 model = host.HandleOf(asset);
    for (const DrawItem& d : host.DrawItems(frame))
        if (d.model == model) out.push_back(d);
    return out;
}

std::vector<i32> Level::ObjectModels(u32 frame) const {
    std::vector<i32> out;
    for (const DrawItem& d : host.DrawItems(frame))
        if (!(d.draw_flags & DRAW_LEVEL_MODEL)) out.push_back(d.model);
    return out;
}

std::vector<std::string> Tokens(const Host& host, u32 frame, const std::vector<std::string>& among) {
    std::vector<std::string> out;
    for (const Call& c : host.CallsInFrame(frame)) {
        bool take = among.empty();
        for (const std::string& n : among) take = take || c.name == n;
        if (take) out.push_back(Token(c));
    }
    return out;
}

std::string Joined(const Host& host, u32 frame, const std::string& name) {
    std::string out;
    for (const std::string& t : Tokens(host, frame, {name})) out += t;
    return out;
}

namespace {
bool IsLoad(const std::string& t) {
    return (t.compare(0, 9, "LoadModel") == 0 || t.compare(0, 10, "LoadSprite") == 0 ||
            t.compare(0, 9, "LoadSound") == 0 || t.compare(0, 11, "LoadTexture") == 0 ||
            t.compare(0, 12, "FindMaterial") == 0);
}
bool Match(const std::vector<std::string>& got, size_t g, const std::vector<std::string>& pat, size_t p,
           size_t* deepest) {
    // Keeps the furthest call reached, also by attempts given up later, for the mismatch message.
    if (g > *deepest) *deepest = g;
    if (p == pat.size()) return g == got.size();
    // Tries the shortest run first, even an empty one, and lengthens it when the rest fails, since
    // a fixed load may follow: for LoadModel(a), LoadModel(b) against *LOADS*, LoadModel(b), the
    // run of 0 fails and the run of 1 fits.
    if (pat[p] == "*LOADS*") {
        for (size_t k = g;; ++k) {
            if (Match(got, k, pat, p + 1, deepest)) return true;
            if (k == got.size() || !IsLoad(got[k])) return false;
        }
    }
    return g < got.size() && got[g] == pat[p] && Match(got, g + 1, pat, p + 1, deepest);
}
}  // namespace

bool MatchWithLoads(const std::vector<std::string>& got, const std::vector<std::string>& pattern,
                    std::string* where) {
    size_t deepest = 0;
    if (Match(got, 0, pattern, 0, &deepest)) return true;
    *where =
        "mismatch near call " + Dec((i64)deepest) + ": " + (deepest < got.size() ? got[deepest] : "<end>");
    return false;
}

}  // namespace undersea
