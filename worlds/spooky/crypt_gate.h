// The crypt gate: blocks the way with a large hit volume until the host's
// counter falls to 40, then opens over 112 frames by narrowing its x scale
// and its box.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

void LoadCryptGateAssets();
i32 CryptGateBehaviour(LevelObject* o);
