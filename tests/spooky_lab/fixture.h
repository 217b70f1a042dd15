// Shared set-up for the haunted-room and laboratory tests: a level module
// loaded into the stand-in host on a straight route with every player away,
// and readers of the call record.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace lab {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;
using testlib::Joined;
using testlib::Token;
using testlib::Tokens;
typedef int64_t i64;
typedef std::vector<std::string> Seq;

const i32 kUnit = 0x10000;
// Record of the first object a test puts in (the scenery object is 68).
const i32 kObj = 100;

enum { L15_HOLE = 2, L15_SHELF = 3, L15_RAT = 4, L15_BOOK = 5 };
enum {
    L17_LADDER = 2,
    L17_SWITCH = 4,
    L17_MONSTER = 5,
    L17_BRIDE = 6,
    L17_SLAB = 7,
    L17_VOLT = 8,
    L17_PROP = 9,
    L17_POPUP = 12,
    L17_HALF = 14
};

// Route: `points` points 1000 units apart along +x; edge k joins k and k + 1.
struct Level {
    Host host;
    explicit Level(const std::string& module, i32 points = 3);
    // Starts with the placements and clears the call record.
    i32 Start(const std::vector<PlacementDesc>& placements = {});
    // Starts without placements and removes the scenery object (whose
    // behaviour may draw random values before the objects under test).
    void StartBare();
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos = 0);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    u32 Step();                                   // runs a frame, returns its number
    // The calls a frame made for one record, as tokens (of the named services).
    Seq CallsOf(u32 frame, i32 record, const Seq& among = {}) const {
        return Tokens(host, frame, among, record);
    }
    std::string Joined(u32 frame, i32 record, const Seq& among = {}) const {
        return testlib::Joined(CallsOf(frame, record, among));
    }
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    // Draw items of a frame other than the level model.
    std::vector<DrawItem> Items(u32 frame) const;
    bool Clean() const { return host.Errors().empty(); }
};

using testlib::Dec;
// The handle a service gave for the name (the first such load), or 0.
i32 AssetHandle(const Level& l, const std::string& service, const std::string& name, int nth = 0);
std::string Model(const std::string& name, i64 flags = 0);
std::string Sound(const std::string& path);
// "PlaySound(<handle>,0,x,y,z)" at the object's position.
std::string PlayAt(i32 handle, const LevelObject* o);
std::string SoundAt(const Level& l, const std::string& path, const LevelObject* o);
Seq Directory(const std::string& d);
Seq Pickups();
void Add(Seq* s, const Seq& more);
// Reports the first difference between the two sequences.
using testlib::CheckSequence;
PlacementDesc Placed(u16 type, i16 param = 0, u16 link = 0x4000);

// A private field of the record by its byte offset (116..179).
inline i32 Field32(const LevelObject* o, int byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}
inline void SetField32(LevelObject* o, int byte, i32 v) { memcpy(reinterpret_cast<u8*>(o) + byte, &v, 4); }

}  // namespace lab
