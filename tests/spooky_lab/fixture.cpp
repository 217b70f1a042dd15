/*
 * Builds the expected call-record tokens as text and wraps a host with one level module loaded.
 * The string helpers spell calls exactly as the record prints them, so a test compares plain
 * strings. Handles are looked up among the host's loaded assets, so expectations that contain them
 * can be built only after the start has run.
 */
#include "fixture.h"

namespace lab {

// `nth` drops only when both service and name match, so it counts repeated loads from 0: nth 2
// skips two matches and returns the third.
i32 AssetHandle(const Level& l, const std::string& service, const std::string& name, int nth) {
    for (const standin::Asset& a : l.host.Assets())
        if (a.service == service && a.name == name && nth-- == 0) return a.handle;
    return 0;
}
std::string Model(const std::string& name, i64 flags) {
    return "LoadModel(" + name + ",0,0," + Dec(flags) + ")";
}
std::string Sound(const std::string& path) { return "LoadSound(" + path + ",0)"; }
// Reads the position when called, so if the object is freed or moves afterwards, pass a copy taken
// beforehand.
std::string PlayAt(i32 handle, const LevelObject* o) {
    return "PlaySound(" + Dec(handle) + ",0," + Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z) +
           ")";
}
std::string SoundAt(const Level& l, const std::string& path, const LevelObject* o) {
    return PlayAt(l.Handle(path), o);
}
Seq Directory(const std::string& d) {
    return {"SetAssetDirectory(" + d + ")", "SetAssetDirectoryB(" + d + ")"};
}
Seq Pickups() {
    Seq s;
    // k = 1 gives "LoadModel(Bonus1.3d0,0,105,0)", and k = 4 ends at 108.
    for (int k = 1; k <= 4; ++k) s.push_back("LoadModel(Bonus" + Dec(k) + ".3d0,0," + Dec(104 + k) + ",0)");
    return s;
}
void Add(Seq* s, const Seq& more) { s->insert(s->end(), more.begin(), more.end()); }

PlacementDesc Placed(u16 type, i16 param, u16 link) {
    PlacementDesc p;
    p.type = type;
    p.param = param;
    p.link = link;
    return p;
}

Level::Level(const std::string& module, i32 points) {
    REQUIRE(testlib::LoadOnRoute(host, module, testlib::StraightRoute(points, 1000)));
}

i32 Level::Start(const std::vector<PlacementDesc>& placements) {
    return testlib::StartClean(host, placements);
}

void Level::StartBare() {
    Start();
    host.Object(kFirstLevelRecord)->type = 0;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    LevelObject* o = testlib::PutOnFirstEdge(host, index, type, pos, 1000);
    return o;
}

LevelObject* Level::Shoot(i32 p, i32 damage) {
    LevelObject* shot = testlib::ScriptShot(host, p, damage, 0x7000000, 0, 0x7000000);
    REQUIRE(shot);
    return shot;
}

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Step() { return testlib::RunFrames(host, 1); }

std::vector<DrawItem> Level::Items(u32 frame) const { return testlib::ObjectDrawItems(host, frame); }

}  // namespace lab
