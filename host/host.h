// The stand-in game host: loads a level module, binds a full 116-slot services
// table, owns the object array, pools, players, route network and assets, and
// keeps a record of every call. See host/README.md for the contract.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "../framework/records.h"
#include "../framework/services.h"

// 64-bit words, next to the record header's narrower ones.
typedef int64_t i64;
typedef uint64_t u64;

namespace standin {

using ::i64;
using ::u64;

// ---- descriptions a test or the runner gives ----------------------------------

struct PointDesc {
    i32 x = 0, y = 0, z = 0;  // whole units
};
struct EdgeDesc {
    i32 from = 0, to = 0;  // point ids
    i32 attribute = 0;     // word 4 of the edge point block
    i32 length = 0;        // whole units; 0: the rounded distance (never below 1)
};
struct NodeDesc {
    i32 x = 0, y = 0, z = 0;
    u8 flags = 0;
    std::vector<i32> edges;
};
struct RouteDesc {
    std::vector<PointDesc> points;
    std::vector<EdgeDesc> edges;
    std::vector<NodeDesc> nodes;
};

struct PlacementDesc {
    u16 type = 0;
    u16 link = LINK_NONE;
    u32 yaw = 0;
    i32 x = 0, y = 0, z = 0;
    i32 alt_x = 0, alt_y = 0, alt_z = 0;
    i16 param = 0, param_a = 0, param_b = 0;
};

// ---- the record of calls ---------------------------------------------------

struct Call {
    u32 frame = 0;  // frame number (0 during LevelStart, 1.. for LevelFrame calls)
    // The record being dispatched when the call was made (-1 outside the walk:
    // in LevelStart, LevelEnd, and in LevelFrame before the first dispatch).
    // The host finds it as the dispatcher's argument on the module's stack.
    i32 record = -1;
    i32 slot = 0;
    std::string name;
    std::vector<i64> args;             // raw 32-bit words, signed; pointers given as -1
    std::vector<std::string> strings;  // copies of string arguments in order
    std::string text;  // printable arguments (records as r<index>, pool items as d<n>, h<n>, l<n>)
    bool has_result = false;
    i64 result = 0;
    std::string result_text;  // for a void service: what it wrote through its pointers
};

// One asset load that succeeded, in call order.
struct Asset {
    i32 handle = 0;
    std::string service;  // LoadModel, LoadSprite, LoadTexture, LoadSound, FindMaterial
    std::string name;
    std::string directory;  // the asset directory selected at the time
};

// ---- the host ----------------------------------------------------------------

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loading. False with a message for a missing file, a file that is not a
    // module, or a module without LevelHook.
    bool Load(const std::string& path, std::string* error);
    // LevelHook with the host's table; false before Load.
    bool Bind();
    // The callbacks (valid after Bind).
    i32 Start();
    i32 Frame();  // starts a new frame, runs LevelFrame on the object array, ends the frame
    i32 End();
    // Runs LevelHook again with a second table whose slots record under "B:" names
    // (for binding tests); returns the table so a test can overwrite slots.
    HostServices* TableForTests();
    HostServices* SecondTable();

    // Configuration (before Start or between frames).
    void SetSeed(u32 seed);
    void QueueRandom(std::vector<i32> values);      // next Random() results
    void QueueRandomBits(std::vector<i32> values);  // next RandomBits() results
    void SetRoute(const RouteDesc& route);
    void SetPlacements(const std::vector<PlacementDesc>& placements);
    void SetLoadFails(const std::string& file_name);  // LoadModel/LoadSprite/... -1 for it
    void SetModelExtents(const std::string& model_name, i32 ex, i32 ey, i32 ez);

    // Pools. cap < 0: unlimited. fail_at: the n-th request of each frame (1-based) is null; 0 none.
    void SetObjectLimit(i32 total_grants);  // NewObject grants left in all (-1 unlimited)
    void SetDrawItemCap(i32 per_frame);
    void SetDrawItemFailAt(i32 nth);
    void SetHitVolumeCap(i32 per_frame);
    void SetHitVolumeFailAt(i32 nth);
    void SetLightCap(i32 total);
    void SetSentinelFill(bool on);  // fresh draw items and hit volumes filled with 0xA5

    // Scripted results: each call of the service pops the next value; an empty
    // queue gives the host's own answer. Pointer results are record indices
    // (-1 null). Services: EndObjectUpdate, PollLevelExit, RunHostObject,
    // ReadHostCounter, GetEffectCount, SetPlayerCondition, FindPlayerInBox,
    // FindHitterInBox, FindObjectInBox, FindObjectTouching, CountObjectsOfType.
    void Script(const std::string& service, std::vector<i64> values);
    void SetDefault(const std::string& service, i64 value);  // answer once the queue is empty

    // Objects.
    LevelObject* Object(i32 index);
    LevelObject* Objects();                   // the array base
    i32 IndexOf(const LevelObject* o) const;  // -1 if not a record
    // Writes a live level record directly (type, position in whole units, status FRESH).
    LevelObject* PutObject(i32 index, i32 type, i32 x, i32 y, i32 z);
    i32 LiveCount(i32 type) const;  // live level records of the type
    // A shot in host records 0..67: damage in hit_points, the shooter in status,
    // position 16.16. Null when all 68 host records are taken.
    LevelObject* AddShot(i32 player, i32 damage, i32 x, i32 y, i32 z);

    // Players (all four present at (0,0,0) by default).
    PlayerRecord* Player(i32 p);
    void SetPlayerPresent(i32 p, bool present);
    void MovePlayer(i32 p, i32 x, i32 y, i32 z);  // 16.16
    void SetHudPlayer(i32 p);

    // Triggers.
    void SetTriggerFiresAt(i32 id, u32 frame);
    void SetTriggerPosition(i32 id, i32 x, i32 y, i32 z);  // 16.16

    // What happened.
    const std::vector<Call>& Calls() const;
    std::vector<Call> CallsNamed(const std::string& name) const;
    std::vector<Call> CallsInFrame(u32 frame) const;
    void ClearCalls();
    std::vector<std::string> CallNames() const;      // names in order
    const std::vector<std::string>& Errors() const;  // traps and host errors
    u32 FrameNumber() const;
    // Draw items of a frame in request order with their final contents.
    const std::vector<DrawItem>& DrawItems(u32 frame) const;
    const std::vector<HitVolume>& HitVolumes(u32 frame) const;
    const std::vector<LightRecord>& Lights() const;
    // Handle given for an asset name (the last one), or 0.
    i32 HandleOf(const std::string& name) const;
    std::string AssetDirectoryOf(i32 handle) const;
    const std::map<i32, std::string>& FixedModels() const;  // id -> name
    i32 Score(i32 p) const;
    i32 Kills(i32 p) const;
    std::vector<i32> LiveVoices() const;
    // One call a line: "f<frame> r<record> Name(args) = result" ("r-" outside
    // the walk; "-> ..." for what a void service wrote through its pointers).
    std::string Trace() const;

    // Additions for the runner and the benchmark.
    bool Failed() const;  // a trap or a host error was recorded
    // Off: calls are counted but not kept (Calls() and Trace() stay empty).
    void SetRecording(bool on);
    // Calls of a service so far (counted even with recording off); "B:Name"
    // for the second table, "Unused<slot>" for a trap.
    i32 CallCount(const std::string& name) const;
    const std::vector<Asset>& Assets() const;  // successful loads in call order

    // Additions for the robustness sweep.
    // The record being dispatched at each error (parallel to Errors()), -1
    // outside the walk; for guard bytes after a pool item, the record that took it.
    const std::vector<i32>& ErrorRecords() const;
    // How much of each pool the run has used so far.
    struct PoolUse {
        i32 object_grants = 0;       // NewObject calls that gave a record
        i32 most_draw_requests = 0;  // NewDrawItem calls in the busiest frame (LevelStart included)
        i32 most_hit_requests = 0;   // AddHitVolume calls in the busiest frame
        i32 lights = 0;              // lights given
    };
    PoolUse Use() const;
    // Randomized answers: from now on every answer the contract leaves open
    // is drawn from a generator seeded with seed (host/README.md says which).
    void SetRandomAnswers(u32 seed);
    // For crash handlers and watchdogs: the frame being run (0 in Start) and
    // whether LevelFrame is running; the record being dispatched, searched
    // for on the module's stack from the given stack address up (-1 if none).
    bool InLevelFrame() const;
    i32 RecordAtStack(uintptr_t stack_address) const;

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace standin
