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
    kGuardBytes = 16,  // around the object array, the player block and every pool item
};
// What the guard bytes hold while nothing has written over them.
const u8 kGuardFill = 0xD7;

// A pool item followed by guard bytes; a pool is one guard, then its slots.
template <class T>
struct GuardedSlot {
    T item;
    u8 guard[kGuardBytes];
};

// The randomized answers mode (SetRandomAnswers): a generator of its own and
// how often each kind of hostile answer comes, as "1 in n" (drawn per seed).
struct RandomAnswers {
    bool on = false;
    u32 state = 1;
    i32 draw_fail = 0, hit_fail = 0, object_fail = 0;    // pool requests refused
    i32 hitter = 0;                                      // FindHitterInBox answers a shot
    i32 kill_mark = 0, capture_mark = 0, bump_mark = 0;  // per frame, on a random live object
    i32 player_leaves = 0, player_returns = 0;           // per frame and player
    std::map<i32, u32> trigger_frame;                    // drawn at the first poll of each id
    std::vector<i32> shots;                              // host records of this frame's answered shots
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
    i32 most = 0;      // the most requests of any frame so far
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

    // ---- objects (guard bytes on both sides, checked after every callback)
    alignas(8) u8 objects_guard_before[kGuardBytes];
    LevelObject objects[kObjectRecords];
    u8 objects_guard_after[kGuardBytes];
    // Level records handed out by NewObject and not given back; the other
    // records without a type that were all zero when a callback began must
    // still be so when it ends (checked with the guards).
    bool granted[kObjectRecords] = {};
    bool clear_before[kObjectRecords] = {};
    i32 object_grants_left = -1;

    // ---- pools
    PoolLimits draw_limits, hit_limits;
    u8 draw_guard_lead[kGuardBytes];
    GuardedSlot<DrawItem> draw_slots[kMaxDrawItems];
    i32 draw_count = 0;
    i32 draw_high = 0;              // slots handed out in any frame so far
    i32 draw_owner[kMaxDrawItems];  // the record being dispatched when the item was taken
    u8 hit_guard_lead[kGuardBytes];
    GuardedSlot<HitVolume> hit_slots[kMaxHitVolumes];
    i32 hit_count = 0;
    i32 hit_high = 0;
    i32 hit_owner[kMaxHitVolumes];
    std::vector<HitVolume> hit_previous;              // last frame's volumes, final contents
    std::vector<std::vector<DrawItem>> draw_history;  // by frame
    std::vector<std::vector<HitVolume>> hit_history;  // by frame
    u8 light_guard_lead[kGuardBytes];
    GuardedSlot<LightRecord> light_slots[kMaxLights];  // records never move
    i32 light_count = 0;
    std::vector<LightRecord> lights;  // a copy of the records for Lights()
    i32 light_cap = -1;
    i32 object_grants = 0;  // NewObject grants so far (PoolUse())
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

    // ---- players (one block with guard bytes on both sides)
    alignas(8) u8 players_guard_before[kGuardBytes];
    PlayerRecord players[kPlayerCount];
    u8 players_guard_after[kGuardBytes];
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
    std::vector<i32> error_records;  // the record being dispatched at each error, or -1
    u32 frame = 0;

    // ---- randomized answers (random_answers.cpp)
    RandomAnswers random;
    bool recording = true;

    // ---- helpers (host.cpp)
    // A host error; the record is the one being dispatched (found on the stack)
    // unless given.
    void Error(const std::string& message);
    void Error(const std::string& message, i32 record);
    // Guard bytes: filled once, checked after every callback (a host error
    // names what was written over, and the guard is filled again).
    void FillGuards();
    void NoteClearRecords();
    void CheckGuards();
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
    bool TakeFromPool(PoolLimits& limits, i32 random_fail);
    DrawItem& DrawAt(i32 k) { return draw_slots[k].item; }
    HitVolume& HitAt(i32 k) { return hit_slots[k].item; }
    // The record being dispatched right now (-1 outside the walk).
    i32 CurrentRecord() const;

    // ---- route (route.cpp)
    void BuildRoute(const RouteDesc& desc);
    const RoutePoint* PointOrNull(i32 id) const;

    // ---- random (math.cpp)
    i32 NextRandomByte();

    // ---- randomized answers (random_answers.cpp)
    u32 AnswerWord();
    i32 AnswerBelow(i32 n);   // 0 to n - 1; 0 for n <= 1
    bool AnswerOneIn(i32 n);  // false for n <= 0
    // Between frames: players leave and come back, marks on random live objects.
    void RandomEventsBeforeFrame();
    void RemoveAnsweredShots();
    LevelObject* AnswerShot(i32 x, i32 y, i32 z);
    LevelObject* AnswerObject(const LevelObject* self);
    i32 AnswerPlayer();
    const RouteStep* AnswerStep(const std::vector<RouteStep>& steps);
    i32 AnswerTrigger(i32 id);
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
// The same search from a given stack address up (a crash or a watchdog).
i32 DispatchedRecordFrom(const Host::Impl& h, uintptr_t from);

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
