// The shared WildWest level code: the dispatcher default.
#include "worlds/wildwest/wildwest_level.h"

i32 DispatchWildWestDefault(LevelObject* o) {
    if (o->type == -1) {
        RunHostObject(o);
        return 0;
    }
    return DispatchDefault(o, DEFAULT_FREE);
}
