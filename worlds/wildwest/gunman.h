// The gunman (type 34): a walker that draws its six-shooter when a player
// stands straight ahead within 1024 units, fires a bullet along the route,
// backs off spinning the gun, and walks on. It takes 200 hit points; when it
// dies it spins and shrinks away and leaves a bonus sprite. Three dresses,
// chosen by which loader the level calls.
#pragma once

#include "framework/framework.h"

void LoadCavalryGunmanAssets();
void LoadCowboyGunmanAssets();
void LoadSheriffGunmanAssets();
i32 GunmanBehaviour(LevelObject* o);
// The body of the loaded dress, for RegisterObjectType.
i32 GunmanBodyModel();

// Saves the route state with the position the route gives for it.
void SaveGunmanRouteState(LevelObject* o);
// 1 when a player is in the gunman's heading sector (1/256 of a turn) and
// less than 1025 units away.
i32 IsPlayerInLineOfFire(LevelObject* o);
// The next of the four voices, unless the gunman spoke in the last 30 frames.
void PlayGunmanVoice(LevelObject* o);
