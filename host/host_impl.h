// The stand-in host's inner state, shared by the host's source files. Not part
// of the public interface: tests and the runner use host.h.
#pragma once

#include <stdint.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host.h"

namespace standin {

// The three entry points a module hands back from LevelHook.
struct ModuleCallbacks {
    i32 (*LevelStart)();
    i32 (*LevelFrame)(LevelObject* base);
    i32 (*LevelEnd)();
};
typedef ModuleCallbacks* (*LevelHookFn)(HostServices* services);

enum {
    kMaxDrawItems = 4096,   // per frame, whatever the cap
    kMaxHitVolumes = 1024,  // per frame
    kMaxLights = 256,       // per level
    kFirstHandle = 1,
    kLastHandle = 0x7FFF,
    kShotType = 1000,  // type of a shot in the host's records 0..67
    kDefaultExtent = 10,
    kLevelModelExtent = 1000,
};

// LaunchObject: the launch speed is read in 1/32 units a frame (the callers'
// speeds of 768.0 to 2560.0 give 24 to 80 units a frame), and the flight time
// is that of a fall under the projectiles' own gravity, 2.0 units a frame per
// frame, back to the launch height.
enum : i32 { kLaunchSpeedDivisor = 32, kLaunchGravity = 0x20000 };
// TurnAngle's step per unit of rate: 4 degrees.
enum : u32 { kTurnStepPerRate = 4u * ANGLE_DEGREE };

// One per-frame pool's limits.
struct PoolLimits {
    i32 cap = -1;      // grants per frame; < 0 unlimited
    i32 fail_at = 0;   // the n-th request of a frame is null; 0 none
    i32 requests = 0;  // requests this frame
    i32 granted = 0;   // grants this frame
};

struct AssetEntry {
    std::string service;  // LoadModel, LoadSprite, ...
    std::string name;
    std::string directory;  // the asset directory at the time of the load
    i32 kind = 0;           // LoadModel's kind
};

// The route network as built from a RouteDesc.
struct RouteNetwork {
    std::vector<RoutePoint> points;
    std::vector<RouteEdge> edges;
    std::vector<RouteNode> nodes;
    std::vector<i32> attributes;                // per edge
    std::vector<bool> edge_valid;               // both ends are known points
    std::vector<std::vector<RouteStep>> steps;  // per point: outgoing steps in edge order
    RouteStep dummy{};                          // the answer when there is nothing better
    RoutePoint scratch_point{};                 // zeroed answers for unknown ids
    RouteEdge scratch_edge{};
    RouteNode scratch_node{};
};

struct Host::Impl {
    Impl();

    // ---- loading and binding
    void* module = nullptr;
    uintptr_t image_begin = 0, image_end = 0;  // where the module lies in memory (0: unknown)
    LevelHookFn hook = nullptr;
    ModuleCallbacks* callbacks = nullptr;
    HostServices table{};
    HostServices table_b{};
    bool have_table_b = false;

    // ---- objects
    LevelObject objects[kObjectRecords];
    i32 object_grants_left = -1;

    // ---- pools
    PoolLimits draw_limits, hit_limits;
    DrawItem draw_live[kMaxDrawItems];
    i32 draw_count = 0;
    HitVolume hit_live[kMaxHitVolumes];
    i32 hit_count = 0;
    std::vector<HitVolume> hit_previous;              // last frame's volumes, final contents
    std::vector<std::vector<DrawItem>> draw_history;  // by frame
    std::vector<std::vector<HitVolume>> hit_history;  // by frame
    std::vector<LightRecord> lights;                  // reserved to kMaxLights: pointers stay valid
    i32 light_cap = -1;
    bool sentinel = false;

    // ---- assets
    i32 next_handle = kFirstHandle;
    std::map<i32, AssetEntry> assets;
    std::vector<Asset> asset_list;
    std::map<std::string, i32> handle_of;
    std::set<std::string> load_fails;
    struct Extents {
        i32 x, y, z;
    };
    std::map<std::string, Extents> model_extents;
    std::map<i32, std::string> fixed_models;
    std::string directory;    // SetAssetDirectory's, recorded with each load
    std::string directory_b;  // SetAssetDirectoryB's

    // ---- players
    PlayerRecord players[kPlayerCount];
    bool present[kPlayerCount] = {true, true, true, true};
    i32 hud_player = 0;
    i32 score[kPlayerCount] = {0, 0, 0, 0};
    i32 kills[kPlayerCount] = {0, 0, 0, 0};

    // ---- random numbers
    u32 rng_state = 1;
    std::deque<i32> random_queue, random_bits_queue;

    // ---- route network, placements, triggers
    RouteNetwork route;
    std::vector<u32> placement_words;  // the PlacementList: count, then the records
    std::map<i32, u32> trigger_frame;
    std::map<i32, TriggerPositionBlock> trigger_position;

    // ---- scripted answers
    std::map<std::string, std::deque<i64>> scripts;
    std::map<std::string, i64> defaults;

    // ---- sound
    i32 next_voice = 1;
    std::set<i32> live_voices;      // looped voices still playing
    std::set<i32> one_shot_voices;  // finished at once; stopping one is harmless

    // ---- the record
    // While LevelFrame runs: the top of the module's part of the stack, where
    // the search for the dispatched record stops (0 otherwise).
    uintptr_t walk_stack_top = 0;
    bool walk_over = false;  // EndObjectUpdate was called: the walk of this frame is done
    std::vector<Call> calls;
    i32 call_counts[2][kHostServiceSlots] = {};  // by table and slot
    std::vector<std::string> errors;
    u32 frame = 0;
    bool recording = true;

    // ---- helpers (host.cpp)
    void Error(const std::string& message);
    void Activate();
    void BeginFrame();
    void SnapshotFrame();
    void RemoveDestroyedShots();
    i64 Answer(const char* service, i64 own_answer);  // scripted value or own answer
    bool HasScript(const char* service) const;
    LevelObject* RecordFromScript(i64 index);

    // ---- objects and pools (objects.cpp)
    i32 Index(const LevelObject* o) const;  // -1 when not a record
    i32 DrawIndex(const DrawItem* d) const;
    i32 HitIndex(const HitVolume* h) const;
    i32 LightIndex(const LightRecord* l) const;
    bool TakeFromPool(PoolLimits& limits);

    // ---- route (route.cpp)
    void BuildRoute(const RouteDesc& desc);
    const RoutePoint* PointOrNull(i32 id) const;

    // ---- random (math.cpp)
    i32 NextRandomByte();
};

// The host whose table is being called; set whenever a host calls into its module.
Host::Impl& ActiveHost();
void SetActiveHost(Host::Impl* impl);
// 0 while the main table's services run, 1 for the second table.
extern int CurrentTable;
// Where the arguments of the module's current service call lie on the stack.
extern uintptr_t ModuleCallArgs;
// The record being dispatched when the current call was made, or -1.
i32 DispatchedRecord(const Host::Impl& h);

// Fills a table with the services (table 0 or 1) and the traps of the unused slots.
void FillServiceTable(HostServices* table, int which);
// The service's name by slot ("Unused<slot>" for the slots no level calls).
const std::string& SlotName(int slot);

// ---- the services, one function each, named after the service.
#define DECLARE_HOST_SERVICE(slot, Name, Ret, Params) Ret Service##Name Params;
HOST_SERVICES(DECLARE_HOST_SERVICE)
#undef DECLARE_HOST_SERVICE

// ---- integer arithmetic shared by the services and the demo level (math.cpp)
// Sine and cosine in 16.16 of a binary angle; exact at quarter turns.
void SinCos16(u32 angle, i32* sine, i32* cosine);
// The binary angle of the vector (x, y) measured from +x toward +y (atan2(y, x)).
u32 AngleOf(i64 x, i64 y);
// The heading from one point to another: 0 toward +z, a quarter turn toward +x.
inline u32 HeadingBetween(i64 x, i64 z, i64 tx, i64 tz) { return AngleOf(tz - z, tx - x); }
u64 SquareRoot64(u64 n);
// sqrt(dx^2 + dz^2) without overflow, saturated to 0x7FFFFFFF.
i32 Distance2D(i64 dx, i64 dz);
// The rounded length of a whole-unit vector, never below 1.
i32 WholeLength(i64 dx, i64 dy, i64 dz);
u32 TurnToward(u32 angle, u32 target, i32 rate);

// ---- recording a call: each service makes one as it starts, then adds its
// arguments and its result. With recording off it only counts the call.
class Recorder {
public:
    Recorder(Host::Impl& host, int slot, const char* name);
    Recorder& Int(i32 v);  // decimal
    Recorder& Hex(u32 v);  // angles, colours, flags
    Recorder& Str(const char* s);
    Recorder& Obj(const LevelObject* o);    // r<index>
    Recorder& Light(const LightRecord* l);  // l<n>
    Recorder& Out(const void* p);           // a caller's result block: "&"
    // Results.
    i32 Result(i32 v);
    u32 ResultHex(u32 v);
    LevelObject* Result(LevelObject* o);
    DrawItem* Result(DrawItem* d);
    HitVolume* Result(HitVolume* h);
    LightRecord* Result(LightRecord* l);
    const RouteStep* Result(const RouteStep* s);
    void ResultText(i64 value, const std::string& text);
    // A record handed out by a pool: its index as "<prefix><index>", or "null".
    void PoolResult(const void* record, i32 index, const char* prefix);
    // What a void service wrote through its pointers.
    void Wrote(const std::string& text);
    // More to the result text (what a service wrote besides its result).
    void AlsoWrote(const std::string& text);

    Host::Impl& host;
    bool on;

private:
    void Arg(i64 raw, const std::string& text);
    Call* call();  // the call being recorded, null with recording off
    i64 index_;
};

// Small text helpers that print the same on every platform.
std::string Dec(i64 v);
std::string HexText(u32 v);
std::string StepText(const RouteStep* s);

}  // namespace standin
