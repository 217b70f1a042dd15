// The host's services table: 116 cdecl function pointers, slot k at byte 4k.
// HOST_SERVICES lists the 74 services level code calls, in slot order, as
// X(slot, Name, result, (parameters)); HOST_UNUSED_SLOTS the 42 it never calls.
#pragma once

#include "records.h"

// clang-format off
#define HOST_SERVICES(X)                                                                     \
    X(1, SignalImpact, void, (i32 n))                                                        \
    X(2, FadeSceneLight, void, (u32 colour0, u32 colour1, u32 colour2, u32 colour3, i32 frames, i32 mode)) \
    X(3, SetLevelOption, void, (i32 n))                                                      \
    X(6, GetEdgePoint, void, (i32 point_from, i32 point_to, i32 edge_id, i32 edge_len, i32 edge_pos, EdgePointBlock* out)) \
    X(10, CountRoutePoints, i32, ())                                                         \
    X(11, CountRouteNodes, i32, ())                                                          \
    X(13, PollTrigger, void, (i32 id, TriggerBlock* out))                                    \
    X(14, GetTriggerPosition, void, (i32 id, TriggerPositionBlock* out))                     \
    X(16, GetRouteNode, RouteNode*, (i32 node))                                              \
    X(17, ReadHostCounter, u32, ())                                                          \
    X(18, GetRoutePoint, RoutePoint*, (i32 point))                                           \
    X(19, GetRouteEdge, RouteEdge*, (i32 edge))                                              \
    X(20, NewObject, LevelObject*, (i32 ignored))                                            \
    X(22, GetPlacements, PlacementList*, ())                                                 \
    X(23, TurnAngle, u32, (u32 angle, u32 target, i32 rate))                                 \
    X(24, FreeObject, void, (LevelObject* o))                                                \
    X(25, LaunchObject, void, (i32 x, i32 y, i32 z, u32 heading, u32 elevation, i32 speed, LevelObject* o)) \
    X(26, StartCapture, void, (LevelObject* o))                                              \
    X(27, StepCaptured, void, (LevelObject* o))                                              \
    X(28, StepCapturedModel, void, (LevelObject* o, i32 model))                              \
    X(29, FitBoxToModel, void, (LevelObject* o, i32 model))                                  \
    X(30, ThrowBonus, void, (i32 x, i32 y, i32 z, u32 heading, u32 elevation, i32 speed, i32 kind, i32 variant)) \
    X(32, EmitSpray, void, (i32 x, i32 y, i32 z, i32 id, i32 index, i32 n, i32 c70, i32 m)) \
    X(34, AddLife, void, (i32 player))                                                       \
    X(35, SpawnParticles, void, (i32 x, i32 y, i32 z, i32 kind, i32 look, i32 scale))        \
    X(36, GetEffectCount, i32, ())                                                           \
    X(37, CountObjectsOfType, i32, (i32 type))                                               \
    X(38, NewDrawItem, DrawItem*, (i32 zero))                                                \
    X(39, SetMaterial, void, (i32 model, i32 material, u32 colour, i32 texture))             \
    X(40, FindMaterial, i32, (const char* texture, i32 model))                               \
    X(43, PollLevelExit, i32, ())                                                            \
    X(46, LoadModel, i32, (const char* name, i32 kind, i32 id, u32 flags))                   \
    X(47, LoadSprite, i32, (const char* name, i32 zero, i32 flag))                           \
    X(53, LoadTexture, i32, (const char* name))                                              \
    X(54, NewLight, LightRecord*, ())                                                        \
    X(57, SetLight, void, (LightRecord* light, i32 kind, i32 x, i32 y, i32 z, u32 colour, i32 extra)) \
    X(58, FadeLight, void, (LightRecord* light, u32 colour, i32 frames, i32 mode))           \
    X(59, AddHitVolume, HitVolume*, ())                                                      \
    X(62, FindPlayerInBox, i32, (i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, u32 yaw))      \
    X(63, FindHitterInBox, LevelObject*, (i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez))      \
    X(64, FindObjectInBox, LevelObject*, (i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, LevelObject* self)) \
    X(65, FindObjectTouching, LevelObject*, (i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, LevelObject* self)) \
    X(68, SetPlayerCondition, i32, (i32 player, i32 kind))                                   \
    X(69, HitPlayer, void, (i32 player, i32 amount))                                         \
    X(71, KnockPlayer, void, (i32 player, i32 mode, i32 amount))                             \
    X(73, AddScore, void, (i32 player, i32 points))                                          \
    X(74, GetPlayerBearing, void, (i32 x, i32 z, i32 player, u32* bearing, i32* distance))   \
    X(75, BearingToPlayer, u32, (i32 x, i32 z, i32 which))                                   \
    X(76, DistanceToPlayer, i32, (i32 x, i32 z, i32 player))                                 \
    X(77, AddSpecialPlacement, void, (i32 param, i32 id, u32 yaw))                           \
    X(78, GetPlayer, PlayerRecord*, (i32 player))                                            \
    X(79, CountKill, void, (i32 player, i32 one))                                            \
    X(80, PickRouteStep, RouteStep*, (i32 point, i32 choice, i32 limit, i32 mask, i32 flag, u32 yaw)) \
    X(81, PickRouteStepToward, RouteStep*, (i32 point, i32 x, i32 z, i32 one, u32 yaw))      \
    X(82, NextRouteStep, RouteStep*, (i32 point, u32 yaw, i32 mode, i32* out))               \
    X(83, LoadSound, i32, (const char* path, i32 zero))                                      \
    X(84, PlaySound, i32, (i32 sound, i32 loop, i32 x, i32 y, i32 z))                        \
    X(85, StopSound, void, (i32 voice))                                                      \
    X(92, RandomBits, i32, ())                                                               \
    X(93, Random, i32, ())                                                                   \
    X(95, SinCos, void, (u32 angle, i32* sin_out, i32* cos_out))                             \
    X(96, SquareRoot, i32, (i32 n))                                                          \
    X(97, Absolute, i32, (i32 n))                                                            \
    X(98, RotateXZ, void, (i32 x, i32 z, u32 angle, i32* out_x, i32* out_z))                 \
    X(99, HeadingTo, void, (i32 x, i32 z, i32 target_x, i32 target_z, u32* heading))         \
    X(100, EndObjectUpdate, i32, ())                                                         \
    X(102, ResetHostState, void, ())                                                         \
    X(103, SetAssetDirectory, void, (const char* directory))                                 \
    X(104, SetAssetDirectoryB, void, (const char* directory))                                \
    X(106, RegisterObjectType, void, (i32 type, i32 count, i32 model, i32 mode, i32 group, i32 frames)) \
    X(107, SetLevelImage, void, (i32 index, const char* name))                               \
    X(108, RunHostObject, i32, (LevelObject* o))                                             \
    X(110, AddTime, void, (i32 seconds))                                                     \
    X(115, GetHudPlayer, i32, ())

// Only the slot numbers are kept here, because these entries are never cast or called; the list
// exists so that the count check below can account for the whole table. A level that starts to use
// one of them needs its row moved to HOST_SERVICES with a name, result and parameters, and both
// expected totals changed by one.
#define HOST_UNUSED_SLOTS(X)                                                              \
    X(0) X(4) X(5) X(7) X(8) X(9) X(12) X(15) X(21) X(31) X(33) X(41) X(42) X(44) X(45)   \
    X(48) X(49) X(50) X(51) X(52) X(55) X(56) X(60) X(61) X(66) X(67) X(70) X(72) X(86)   \
    X(87) X(88) X(89) X(90) X(91) X(94) X(101) X(105) X(109) X(111) X(112) X(113) X(114)
// clang-format on

enum { kHostServiceSlots = 116 };

// Function pointer types, one per service: NewObjectFn, LoadModelFn, ...
#define DECLARE_SERVICE_TYPE(slot, Name, Ret, Params) typedef Ret(*Name##Fn) Params;
// Each row becomes one typedef. Row 20, for example, turns into typedef
// LevelObject*(*NewObjectFn)(i32 ignored). The parameter list carries its own parentheses in the
// table, so the macro adds none, and its commas stay inside one macro argument. The typedefs name
// no calling convention, so the build's default must be cdecl to match the host.
HOST_SERVICES(DECLARE_SERVICE_TYPE)
#undef DECLARE_SERVICE_TYPE
typedef void (*UnusedServiceFn)();

// The table as the host lays it out.
struct HostServices {
    // Entries are untyped because each slot has its own signature. A slot must be cast to the Fn
    // type of the same name before it is called; a cast to another type would pass the wrong
    // arguments without a compile error. The index is the slot number, not the byte offset.
    void* slots[kHostServiceSlots];
};
// 116 pointers of 4 bytes make 464. With 8-byte pointers the table would be 928 bytes and each
// slot after the first would sit at the wrong offset, so this must fail there.
static_assert(sizeof(HostServices) == 464, "");

// Slot numbers by name: SLOT_NewObject == 20, ...
enum HostSlot {
// The enumerator takes its value from the row's first argument, not from its position in the list.
// Reordering rows therefore changes no slot number, while a mistyped number sends the call to a
// different host function.
#define DECLARE_SLOT_NUMBER(slot, Name, Ret, Params) SLOT_##Name = slot,
    // Gaps survive the expansion: SLOT_SetLevelOption is 3 and the next enumerator,
    // SLOT_GetEdgePoint, is 6, because 4 and 5 are in the unused list.
    HOST_SERVICES(DECLARE_SLOT_NUMBER)
#undef DECLARE_SLOT_NUMBER
};

// Each service listed appears in strictly increasing slot order, and used plus
// unused slots make up the whole table.
#define COUNT_SERVICE(slot, Name, Ret, Params) +1
// Takes one argument, as the unused rows hold just a number. Like COUNT_SERVICE it drops the row's
// content and leaves +1, so a list expands to a chain of additions.
#define COUNT_UNUSED(slot) +1
// The leading 0 gives the chain a first operand: three rows would read 0 +1 +1 +1, which is 3. The
// sum counts rows and does not look at their numbers, so a new row needs its slot checked by hand
// against the host's table.
static_assert(0 HOST_SERVICES(COUNT_SERVICE) == 74, "74 services are called");
// 74 and 42 add up to 116, the value of kHostServiceSlots. A slot that moves between the lists
// lowers one total and raises the other, leaving the sum as it is.
static_assert(0 HOST_UNUSED_SLOTS(COUNT_UNUSED) == 42, "42 slots are never called");
#undef COUNT_SERVICE
#undef COUNT_UNUSED
// These samples compare slot numbers with byte offsets in the host's table, 4 bytes per slot. Slot
// 0 is unused, so the first called service sits at byte 4, not 0.
static_assert(SLOT_SignalImpact * 4 == 4, "");
// 6 * 4 = 24, the first service after the gap at slots 4 and 5.
static_assert(SLOT_GetEdgePoint * 4 == 24, "");
// 20 * 4 = 80; a row above this one that was renumbered by mistake would not show here, since each
// value stands alone.
static_assert(SLOT_NewObject * 4 == 80, "");
// 46 * 4 = 184, just past the unused slots 44 and 45.
static_assert(SLOT_LoadModel * 4 == 184, "");
// 84 * 4 = 336, inside the run of sound services at 83 to 85.
static_assert(SLOT_PlaySound * 4 == 336, "");
// 100 * 4 = 400, which is 0x190 when read as a displacement in a call instruction.
static_assert(SLOT_EndObjectUpdate * 4 == 400, "");
// 115 * 4 = 460, so the last pointer fills bytes 460 to 463 and ends exactly at the table's 464
// bytes.
static_assert(SLOT_GetHudPlayer * 4 == 460, "");
