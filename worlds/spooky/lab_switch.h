// The lab switch: a switch on a bolt post. When its trigger fires it is
// thrown, scores 101 for the player and counts in the thrown switches; from
// then on, while a slab monster exists, it powers its bolt on and off at
// random and sets or clears its bit (its param_a) in the powered-bolt mask
// that charges the monster.
//
// Build constants (compile definitions of the level):
//   LAB_SWITCH_SLAB_TYPE  the type of the slab monster it powers (7 in level 17). Required.
#pragma once

#include "framework/framework.h"

// Also sets the thrown count and the powered-bolt mask to 0.
void LoadLabSwitchAssets();
i32 LabSwitchBehaviour(LevelObject* o);
// Switches thrown so far this level.
u32 ThrownSwitchCount();
// The OR of the bits of the switches whose bolts are powered now.
u32 PoweredBoltMask();
