// Records exchanged with the game host. Every offset and size is part of the
// host interface; the static_asserts below pin them down. Pointers inside
// records are 32-bit, so this header only compiles for a 32-bit target.
#pragma once

#include <stddef.h>
#include <stdint.h>

static_assert(sizeof(void*) == 4, "level modules are 32-bit only: records hold 32-bit pointers");

typedef int8_t i8;
typedef uint8_t u8;
typedef int16_t i16;
typedef uint16_t u16;
typedef int32_t i32;
typedef uint32_t u32;

// ---------------------------------------------------------------------------
// LevelObject: the host's 180-byte object record.

enum : u8 {
    FLAG_INIT = 0x80,      // first update pending
    FLAG_DESTROY = 0x40,   // destroy request
    FLAG_CAPTURED = 0x20,  // set by the host when a player captures the object
};

enum : u8 {
    KILL_EVENT_MASK = 0x30,  // the kill-event bits of byte 61
};

enum : u32 {
    STATUS_FRESH = 0x80000000u,       // initialisation pending, everything else clear
    STATUS_FRESH_TAG1 = 0x80000001u,  // the same with tag 1
    STATUS_DESTROY = 0x40000000u,     // a bare destroy request
};

enum { kFirstLevelRecord = 68, kLastLevelRecord = 217, kObjectRecords = 218 };

struct LevelObject {
    i16 hit_points;  // 0
    u8 unused_2[2];  // 2
    i32 pos_x;       // 4
    i32 pos_y;       // 8
    i32 pos_z;       // 12
    i32 vel_x;       // 16
    i32 vel_y;       // 20
    i32 vel_z;       // 24
    i16 param_a;     // 28
    i16 param_b;     // 30
    i32 extent_x;    // 32
    i32 extent_y;    // 36
    i32 extent_z;    // 40
    i32 pitch;       // 44
    u32 yaw;         // 48
    i32 roll;        // 52
    i32 type;        // 56
    union {          // 60
        u32 status;
        struct {
            u16 tag;         // 60-61 (kill_event lives in bits 4 and 5 of byte 61)
            u8 player_bits;  // 62
            u8 flags;        // 63
        };
        u8 status_bytes[4];
    };
    u8 unused_64[4];   // 64
    i32 state;         // 68
    i32 target_pitch;  // 72
    i32 edge_pos;      // 76
    i32 edge_len;      // 80
    i32 model;         // 84
    u32 target_yaw;    // 88
    i32 timer;         // 92
    i16 edge_id;       // 96
    u8 unused_98[2];   // 98
    i16 point_to;      // 100
    i16 point_from;    // 102
    u8 unused_104[4];  // 104
    i16 wobble;        // 108
    i16 wobble_speed;  // 110
    i16 targetable;    // 112
    u8 unused_114[2];  // 114
    u8 type_data[64];  // 116
};

// kill_event is bits 4-5 of byte 61 (the high byte of tag).
inline u8& KillEventByte(LevelObject* o) { return o->status_bytes[1]; }

static_assert(offsetof(LevelObject, hit_points) == 0, "");
static_assert(offsetof(LevelObject, pos_x) == 4, "");
static_assert(offsetof(LevelObject, pos_y) == 8, "");
static_assert(offsetof(LevelObject, pos_z) == 12, "");
static_assert(offsetof(LevelObject, vel_x) == 16, "");
static_assert(offsetof(LevelObject, vel_y) == 20, "");
static_assert(offsetof(LevelObject, vel_z) == 24, "");
static_assert(offsetof(LevelObject, param_a) == 28, "");
static_assert(offsetof(LevelObject, param_b) == 30, "");
static_assert(offsetof(LevelObject, extent_x) == 32, "");
static_assert(offsetof(LevelObject, extent_y) == 36, "");
static_assert(offsetof(LevelObject, extent_z) == 40, "");
static_assert(offsetof(LevelObject, pitch) == 44, "");
static_assert(offsetof(LevelObject, yaw) == 48, "");
static_assert(offsetof(LevelObject, roll) == 52, "");
static_assert(offsetof(LevelObject, type) == 56, "");
static_assert(offsetof(LevelObject, status) == 60, "");
static_assert(offsetof(LevelObject, tag) == 60, "");
static_assert(offsetof(LevelObject, player_bits) == 62, "");
static_assert(offsetof(LevelObject, flags) == 63, "");
static_assert(offsetof(LevelObject, state) == 68, "");
static_assert(offsetof(LevelObject, target_pitch) == 72, "");
static_assert(offsetof(LevelObject, edge_pos) == 76, "");
static_assert(offsetof(LevelObject, edge_len) == 80, "");
static_assert(offsetof(LevelObject, model) == 84, "");
static_assert(offsetof(LevelObject, target_yaw) == 88, "");
static_assert(offsetof(LevelObject, timer) == 92, "");
static_assert(offsetof(LevelObject, edge_id) == 96, "");
static_assert(offsetof(LevelObject, point_to) == 100, "");
static_assert(offsetof(LevelObject, point_from) == 102, "");
static_assert(offsetof(LevelObject, wobble) == 108, "");
static_assert(offsetof(LevelObject, wobble_speed) == 110, "");
static_assert(offsetof(LevelObject, targetable) == 112, "");
static_assert(offsetof(LevelObject, type_data) == 116, "");
static_assert(sizeof(LevelObject) == 180, "");

// Typed access to type_data. A type module declares its private fields as a
// struct laid out from byte 116 of the record and pins each field with
// TYPE_DATA_AT(Struct, field, byte), byte being the offset in the record.
enum { kTypeDataOffset = 116, kTypeDataSize = 64 };

template <class T>
inline T* TypeData(LevelObject* o) {
    static_assert(sizeof(T) <= kTypeDataSize, "type data larger than the record's 64 bytes");
    return reinterpret_cast<T*>(o->type_data);
}

#define TYPE_DATA_AT(T, field, byte) \
    static_assert(offsetof(T, field) + kTypeDataOffset == (byte), #T "." #field " offset")
#define TYPE_DATA_SIZE(T) static_assert(sizeof(T) <= kTypeDataSize, #T " size")

// ---------------------------------------------------------------------------
// Placement list of the level file.

struct PlacementRecord {
    u16 type;         // 0
    u16 link;         // 2
    u32 yaw;          // 4
    u8 unused_8[12];  // 8
    i32 pos_x;        // 20
    i32 pos_y;        // 24
    i32 pos_z;        // 28
    i32 alt_pos_x;    // 32
    i32 alt_pos_y;    // 36
    i32 alt_pos_z;    // 40
    i16 param;        // 44
    i16 param_a;      // 46
    i16 param_b;      // 48
    u8 unused_50[2];  // 50
};
static_assert(offsetof(PlacementRecord, type) == 0, "");
static_assert(offsetof(PlacementRecord, link) == 2, "");
static_assert(offsetof(PlacementRecord, yaw) == 4, "");
static_assert(offsetof(PlacementRecord, pos_x) == 20, "");
static_assert(offsetof(PlacementRecord, pos_y) == 24, "");
static_assert(offsetof(PlacementRecord, pos_z) == 28, "");
static_assert(offsetof(PlacementRecord, alt_pos_x) == 32, "");
static_assert(offsetof(PlacementRecord, alt_pos_y) == 36, "");
static_assert(offsetof(PlacementRecord, alt_pos_z) == 40, "");
static_assert(offsetof(PlacementRecord, param) == 44, "");
static_assert(offsetof(PlacementRecord, param_a) == 46, "");
static_assert(offsetof(PlacementRecord, param_b) == 48, "");
static_assert(sizeof(PlacementRecord) == 52, "");

enum : u16 {
    LINK_NONE = 0xFFFF,
    LINK_KIND_MASK = 0xC000,
    LINK_ID_MASK = 0x3FFF,
    LINK_KIND_POINT = 0x4000,   // 01: route point, trigger or node id
    LINK_KIND_EDGE = 0x8000,    // 10: route edge id
    LINK_KIND_POINT2 = 0xC000,  // 11: route point, trigger or node id
    PLACEMENT_SPECIAL = 0xFF,
};

struct PlacementList {
    u32 count;                   // 0
    PlacementRecord records[1];  // 4; count records follow back to back
};
static_assert(offsetof(PlacementList, count) == 0, "");
static_assert(offsetof(PlacementList, records) == 4, "");

// ---------------------------------------------------------------------------
// Draw item: one render request per model per frame.

enum : u32 {
    DRAW_FLASH = 0x400000,
    DRAW_LEVEL_MODEL = 0x1000000,
    DRAW_PROJECTILE = 0x2000000,  // flying projectiles, lids and bubbles
    DRAW_FIXED = 0x4000,          // fixed scenery and sky backdrops
    DRAW_DISPLAY = 0x8000,        // the bonus level's display models
    DRAW_ARG_A = 0x200000,        // paired with draw_arg
    DRAW_ARG_B = 0x80000,         // paired with draw_arg; set by an OR into byte 6
};

struct DrawItem {
    i32 model;        // 0
    u32 draw_flags;   // 4
    i32 pos_x;        // 8
    i32 pos_y;        // 12
    i32 pos_z;        // 16
    i32 pitch;        // 20
    i32 yaw;          // 24
    i32 roll;         // 28
    i32 scale_x;      // 32
    i32 scale_y;      // 36
    i32 scale_z;      // 40
    u8 host_44[12];   // 44: not written by level code
    i32 draw_arg;     // 56
    i16 aux_mode;     // 60
    i16 render_mode;  // 62
    u32 sort_key;     // 64
    u8 host_68[28];   // 68: the host's own bytes
};
static_assert(offsetof(DrawItem, model) == 0, "");
static_assert(offsetof(DrawItem, draw_flags) == 4, "");
static_assert(offsetof(DrawItem, pos_x) == 8, "");
static_assert(offsetof(DrawItem, pos_y) == 12, "");
static_assert(offsetof(DrawItem, pos_z) == 16, "");
static_assert(offsetof(DrawItem, pitch) == 20, "");
static_assert(offsetof(DrawItem, yaw) == 24, "");
static_assert(offsetof(DrawItem, roll) == 28, "");
static_assert(offsetof(DrawItem, scale_x) == 32, "");
static_assert(offsetof(DrawItem, scale_y) == 36, "");
static_assert(offsetof(DrawItem, scale_z) == 40, "");
static_assert(offsetof(DrawItem, draw_arg) == 56, "");
static_assert(offsetof(DrawItem, aux_mode) == 60, "");
static_assert(offsetof(DrawItem, render_mode) == 62, "");
static_assert(offsetof(DrawItem, sort_key) == 64, "");
static_assert(sizeof(DrawItem) >= 68, "");

// ---------------------------------------------------------------------------
// Hit volume: a collision box for the current frame.

struct HitVolume {
    i32 pos_x;           // 0
    i32 pos_y;           // 4
    i32 pos_z;           // 8
    LevelObject* owner;  // 12
    i32 extent_x;        // 16
    i32 extent_y;        // 20
    i32 extent_z;        // 24
};
static_assert(offsetof(HitVolume, pos_x) == 0, "");
static_assert(offsetof(HitVolume, pos_y) == 4, "");
static_assert(offsetof(HitVolume, pos_z) == 8, "");
static_assert(offsetof(HitVolume, owner) == 12, "");
static_assert(offsetof(HitVolume, extent_x) == 16, "");
static_assert(offsetof(HitVolume, extent_y) == 20, "");
static_assert(offsetof(HitVolume, extent_z) == 24, "");
static_assert(sizeof(HitVolume) == 28, "");

// ---------------------------------------------------------------------------
// Route network (host-owned, read only).

struct RouteStep {
    i16 point_to;  // 0
    i16 edge_id;   // 2
    u32 heading;   // 4
    i32 length;    // 8, whole units
};
static_assert(offsetof(RouteStep, point_to) == 0, "");
static_assert(offsetof(RouteStep, edge_id) == 2, "");
static_assert(offsetof(RouteStep, heading) == 4, "");
static_assert(offsetof(RouteStep, length) == 8, "");
static_assert(sizeof(RouteStep) == 12, "");

struct RouteEdge {
    u8 host_0[8];    // 0
    u32 heading;     // 8
    u8 host_12[4];   // 12
    i32 length;      // 16, whole units
    u8 host_20[8];   // 20
    u16 point_from;  // 28
    u16 point_to;    // 30
};
static_assert(offsetof(RouteEdge, heading) == 8, "");
static_assert(offsetof(RouteEdge, length) == 16, "");
static_assert(offsetof(RouteEdge, point_from) == 28, "");
static_assert(offsetof(RouteEdge, point_to) == 30, "");
static_assert(sizeof(RouteEdge) == 32, "");

struct RouteNeighbour {
    u16 point;      // 0
    u8 host_2[10];  // 2
};
static_assert(sizeof(RouteNeighbour) == 12, "");

enum { kMaxRouteNeighbours = 8, kMaxNodeEdges = 8 };

struct RoutePoint {
    u8 host_0[20];                                   // 0
    i32 pos_x;                                       // 20, whole units
    i32 pos_y;                                       // 24
    i32 pos_z;                                       // 28
    u8 host_32[22];                                  // 32
    u16 neighbour_count;                             // 54
    RouteNeighbour neighbours[kMaxRouteNeighbours];  // 56
};
static_assert(offsetof(RoutePoint, pos_x) == 20, "");
static_assert(offsetof(RoutePoint, pos_y) == 24, "");
static_assert(offsetof(RoutePoint, pos_z) == 28, "");
static_assert(offsetof(RoutePoint, neighbour_count) == 54, "");
static_assert(offsetof(RoutePoint, neighbours) == 56, "");

enum : u8 { NODE_OCCUPIED = 0x40 };

struct RouteNode {
    u8 host_0[11];             // 0
    u8 node_flags;             // 11
    u8 host_12[32];            // 12
    i32 pos_x;                 // 44, whole units
    i32 pos_y;                 // 48
    i32 pos_z;                 // 52
    u8 host_56[22];            // 56
    u16 edge_count;            // 78
    u16 edges[kMaxNodeEdges];  // 80
};
static_assert(offsetof(RouteNode, node_flags) == 11, "");
static_assert(offsetof(RouteNode, pos_x) == 44, "");
static_assert(offsetof(RouteNode, pos_y) == 48, "");
static_assert(offsetof(RouteNode, pos_z) == 52, "");
static_assert(offsetof(RouteNode, edge_count) == 78, "");
static_assert(offsetof(RouteNode, edges) == 80, "");

// ---------------------------------------------------------------------------
// Player record: four of them, 390 bytes apart.

enum { kPlayerCount = 4, kPlayerRecordStride = 390 };

// Packed to 2 so that the record is exactly the 390-byte stride.
struct __attribute__((packed, aligned(2))) PlayerRecord {
    u8 host_0[4];     // 0
    i32 pos_x;        // 4
    i32 pos_y;        // 8
    i32 pos_z;        // 12
    u8 host_16[4];    // 16
    i32 bounce;       // 20: read by the grandfather clock
    u8 host_24[304];  // 24
    i16 edge_id;      // 328
    u8 host_330[14];  // 330
    u8 player_mode;   // 344
    u8 hit_gate;      // 345
    u8 host_346[6];   // 346
    u8 inventory;     // 352: bonus level: low four bits missiles, bit 7 a key
    u8 host_353[11];  // 353
    u8 condition;     // 364
    u8 host_365[6];   // 365
    u8 barrier_flag;  // 371
    u8 host_372;      // 372
    u8 star_count;    // 373
    u8 host_374[2];   // 374
    u8 speed_boost;   // 376
    u8 host_377[13];  // 377
};
static_assert(offsetof(PlayerRecord, pos_x) == 4, "");
static_assert(offsetof(PlayerRecord, pos_y) == 8, "");
static_assert(offsetof(PlayerRecord, pos_z) == 12, "");
static_assert(offsetof(PlayerRecord, bounce) == 20, "");
static_assert(offsetof(PlayerRecord, edge_id) == 328, "");
static_assert(offsetof(PlayerRecord, player_mode) == 344, "");
static_assert(offsetof(PlayerRecord, hit_gate) == 345, "");
static_assert(offsetof(PlayerRecord, inventory) == 352, "");
static_assert(offsetof(PlayerRecord, condition) == 364, "");
static_assert(offsetof(PlayerRecord, barrier_flag) == 371, "");
static_assert(offsetof(PlayerRecord, star_count) == 373, "");
static_assert(offsetof(PlayerRecord, speed_boost) == 376, "");
static_assert(sizeof(PlayerRecord) == kPlayerRecordStride, "");

enum : u8 {
    INVENTORY_MISSILES = 0x0F,
    INVENTORY_KEY = 0x80,
    PLAYER_MODE_SKIP = 5,
    CONDITION_KEYS_LOST = 7,
};

// ---------------------------------------------------------------------------
// Lights.

struct LightRecord {
    i32 kind;        // 0
    i32 word_4;      // 4: written 0
    i32 pos_x;       // 8
    i32 pos_y;       // 12
    i32 pos_z;       // 16
    i32 red;         // 20
    i32 green;       // 24
    i32 blue;        // 28
    u8 host_32[36];  // 32
    i32 extra;       // 68
};
static_assert(offsetof(LightRecord, kind) == 0, "");
static_assert(offsetof(LightRecord, word_4) == 4, "");
static_assert(offsetof(LightRecord, pos_x) == 8, "");
static_assert(offsetof(LightRecord, pos_y) == 12, "");
static_assert(offsetof(LightRecord, pos_z) == 16, "");
static_assert(offsetof(LightRecord, red) == 20, "");
static_assert(offsetof(LightRecord, green) == 24, "");
static_assert(offsetof(LightRecord, blue) == 28, "");
static_assert(offsetof(LightRecord, extra) == 68, "");
static_assert(sizeof(LightRecord) == 72, "");

// A light table entry in its two shapes; kind 0 ends a table.
struct LightTableEntry {  // form A: copied into a LightRecord
    i32 kind, x, y, z, red, green, blue, extra;
};
static_assert(sizeof(LightTableEntry) == 32, "");

struct LightTableEntryB {  // form B: passed to SetLight
    i32 kind, x, y, z;
    u32 colour;
    i32 extra;
};
static_assert(sizeof(LightTableEntryB) == 24, "");

// ---------------------------------------------------------------------------
// Result blocks provided by the caller.

struct EdgePointBlock {
    i32 x, y, z;    // 0, 4, 8
    i32 slope;      // 12: pitch angle
    i32 attribute;  // 16: route attribute
};
static_assert(offsetof(EdgePointBlock, slope) == 12, "");
static_assert(offsetof(EdgePointBlock, attribute) == 16, "");
static_assert(sizeof(EdgePointBlock) == 20, "");

struct TriggerBlock {
    i32 fired;  // 0: not 0 once the trigger has fired
    i32 unused[3];
};
static_assert(sizeof(TriggerBlock) == 16, "");

struct TriggerPositionBlock {
    i32 x, y, z;
};
static_assert(sizeof(TriggerPositionBlock) == 12, "");

// ---------------------------------------------------------------------------
// Fixed-point and angle units.

enum : i32 { FIX_ONE = 0x10000 };
enum : u32 {
    ANGLE_DEGREE = 0xB60B60u,
    ANGLE_QUARTER = 0x40000000u,
    ANGLE_HALF = 0x80000000u,
};
