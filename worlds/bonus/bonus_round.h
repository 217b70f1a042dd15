// What the bonus level shares with its object types: the keys the players
// hold, the frame parity of the object walk, and where a bonus object sits on
// the route network.
#pragma once

#include "framework/framework.h"

enum { kKeyColours = 4 };  // 0 red, 1 green, 2 blue, 3 yellow

// A placement or host value taken as a key colour, clamped to 0..3.
inline i32 KeyColour(i32 value) { return value < 0 ? 0 : value >= kKeyColours ? kKeyColours - 1 : value; }
// A player index from the host, or -1 when it is not 0..3.
inline i32 PlayerIndex(i32 p) { return p >= 0 && p < kPlayerCount ? p : -1; }

// Position words wrap like the 32-bit values they are.
inline i32 Wrapped(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 WrappedSub(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }

// The held-key table: set while the player holds the key of that colour.
bool HoldsKey(i32 colour, i32 player);
void GiveKey(i32 colour, i32 player);

// Bit 0 of the visit counter while the current record runs: set in every
// second frame of each record, odd and even records taking turns.
bool VisitParitySet();

// The spot a star, key or pick-up sits on: its linked route point when
// point_from equals point_to, otherwise the middle of edge edge_id. The block
// is cleared first.
void GetBonusSpot(const LevelObject* o, EdgePointBlock* block);
