// The pirate ship.
#include "worlds/funfair/pirate_ship.h"

#include "framework/behaviour.h"

namespace {

// Draws a motionless ship from three models at the object's position, turned by its yaw alone.
i32 ShipHullModel = 0;
i32 ShipDeckModel = 0;
i32 ShipRailModel = 0;

}  // namespace

void LoadPirateShipAssets() {
    ShipHullModel = LoadModel("pshphul.3d0", 0, 0, 0);
    ShipDeckModel = LoadModel("pshpdec.3d0", 0, 0, 0);
    ShipRailModel = LoadModel("pshrai.3d0", 0, 0, 0);
}

i32 PirateShipBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    const i32 parts[3] = {ShipHullModel, ShipDeckModel, ShipRailModel};
    for (i32 k = 0; k < 3; ++k) {
        DrawItem* d = DrawModelAt(parts[k], o->pos_x, o->pos_y, o->pos_z);
        // Running out of draw items ends the update, leaving the parts already taken in place.
        if (!d) return 0;
        d->yaw = (i32)o->yaw;
        d->render_mode = 0;
        d->scale_x = 0;
        d->scale_y = 0;
        d->scale_z = 0;
        // Hull and deck share this key; the rail keeps the one DrawModelAt gave it.
        if (k < 2) d->sort_key = 0x40000080u;
    }
    return 0;
}
