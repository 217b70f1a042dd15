// LevelFrame, the object walk, the dispatcher's default and LevelEnd.
#include "framework.h"

i32 UpdateLevelObjects(LevelObject* base) {
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        LevelObject* o = base + i;
        if (o->type != 0) DispatchLevelObject(o);
    }
    return EndObjectUpdate();
}

i32 LevelFrame(LevelObject* base) {
    if (ThisLevel.frame_prologue && !ThisLevel.frame_prologue()) return 0;
    i32 r = ThisLevel.update ? ThisLevel.update(base) : UpdateLevelObjects(base);
    if (r != 0) return r + 9;
    i32 s = PollLevelExit();
    if (s != 0) return s + 9;
    return 0;
}

i32 DispatchDefault(LevelObject* o, DefaultCase form) {
    if (form == DEFAULT_FREE) FreeObject(o);
    return 1;
}

i32 LevelEnd() {
    if (ThisLevel.end_form == END_BONUS) {
        // The four player records lie back to back from player 0's.
        PlayerRecord* first = GetPlayer(0);
        if (first) {
            for (i32 p = 0; p < kPlayerCount; ++p) first[p].speed_boost = 0;
        }
    }
    if (ThisLevel.end_form != END_PLAIN) ResetHostState();
    return 0;
}
