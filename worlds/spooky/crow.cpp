// The crow: perched, rising, flying, descending, captured.
#include "worlds/spooky/crow.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Moves a bird between perching, rising, flying along the route and descending, one step a frame.
// CrowBehaviour saves the route position, handles destroy and capture marks, runs the step of the
// current state, then takes hits and draws. The steps share a height kept apart from the route
// height under the crow, and a timer that counts frames on the perch but edges in flight. A step
// that finds its way blocked returns to the position saved at the start of the frame, so the save
// has to come first.
i32 CrowHeadModels[2] = {0, 0};
i32 CrowPerchedModel = 0;
i32 CrowFlapModels[4] = {0, 0, 0, 0};
i32 CrowFeatherModel = 0;
i32 CrowHitSound = 0;
i32 CrowDieSound = 0;
i32 CrowTakeOffSound = 0;

enum { CROW_PERCHED = 0, CROW_RISING = 1, CROW_DESCENDING = 2, CROW_FLYING = 3, CROW_CAPTURED = 4 };

struct CrowData {
    u32 head_yaw;      // 116: head heading while perched
    u32 head_target;   // 120: heading the head turns toward
    u16 flap;          // 124: flight cycle frame counter
    u16 watched;       // 126: the player watched, also the route choice
    u16 head;          // 128: head model, 0 or 1
    u16 lift_count;    // 130: frames since take-off
    i32 height;        // 132: whole units above the route
    i32 ground_y;      // 136: route height under the crow, 16.16
    // Fills the gap between the end of ground_y at 140 and flash, which the check below wants at
    // 144.
    u8 unused_140[4];  // 140
    i32 flash;         // 144: frames of hit flash left
    u16 climb;         // 148: units gained per rising frame
};
TYPE_DATA_AT(CrowData, head_yaw, 116);
TYPE_DATA_AT(CrowData, head_target, 120);
TYPE_DATA_AT(CrowData, flap, 124);
TYPE_DATA_AT(CrowData, watched, 126);
TYPE_DATA_AT(CrowData, head, 128);
TYPE_DATA_AT(CrowData, lift_count, 130);
TYPE_DATA_AT(CrowData, height, 132);
TYPE_DATA_AT(CrowData, ground_y, 136);
TYPE_DATA_AT(CrowData, flash, 144);
TYPE_DATA_AT(CrowData, climb, 148);
TYPE_DATA_SIZE(CrowData);

const i32 kWatchRadius = 0x05DC0000;  // 1500 units: without a player nearer the choice stands
// Also the height at which an undisturbed take-off turns into flight: at 2 units a frame, 60
// climbs give 120, which is not above 120, and the 61st gives 122.
const i32 kRoomAbove = 122 * FIX_ONE;
const u32 kFlightPitch = 0xE38E3900u;  // 40 degrees nose down

i32 Feather() { return Add32(CrowFeatherModel, (i32)0x80000000u); }

void Feathers(const LevelObject* o, i32 kind, i32 n) {
    for (i32 k = 0; k < n; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, kind, Feather(), 0x10000);
}

// Needs a current ground_y. PlaceOnRoute leaves pos_y alone, so this has to follow it.
void SetHeight(LevelObject* o, const CrowData* d) { o->pos_y = Add32(d->ground_y, WholeToFixed(d->height)); }

void PlaceOnRoute(LevelObject* o, CrowData* d) {
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    d->ground_y = b.y;
    o->pos_z = b.z;
}

// Minus one degree for every three whole units: 60 gives -20 degrees, and 120 to 122 give -40, the
// angle of kFlightPitch, so a slow take-off meets the flight pitch without a jump.
i32 ClimbPitch(const CrowData* d) { return Neg32(Mul32(d->height / 3, (i32)ANGLE_DEGREE)); }

// Leaves climb and flap alone: StepPerched sets climb at each take-off, and Draw masks flap, so
// any starting value works.
void Initialise(LevelObject* o, CrowData* d) {
    d->height = 0;
    d->lift_count = 0;
    d->head_yaw = d->head_target = o->yaw;
    o->extent_x = 100;
    o->extent_y = 70;
    o->extent_z = 100;
    o->targetable = 1;
    o->hit_points = 15;
    StartWobble(o);
    o->timer = (Random() & 0xFF) + 1;
    d->head = 0;
    WatchNearestPlayer(o, (u32)kWatchRadius, &d->watched);
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    d->ground_y = b.y;
    o->pos_z = b.z;
    o->target_pitch = b.slope;
    SetHeight(o, d);
    d->flash = 0;
}

LevelObject* ObjectAbove(LevelObject* o) {
    return FindObjectInBox(o->pos_x, Add32(o->pos_y, kRoomAbove), o->pos_z, o->extent_x, o->extent_y,
                           o->extent_z, o);
}

// The watched player is chosen again only at initialisation and on landing, so the edges of one
// flight share the same branch choice.
void TakeRoute(LevelObject* o, const CrowData* d, u32 yaw) {
    TakeRouteStep(o, PickRouteStep(o->point_from, d->watched, 0x7FFFFFFF, 127, 1, yaw));
}

void StepPerched(LevelObject* o, CrowData* d) {
    StepHeadTowardPlayer(o, d->watched, &d->head_yaw, &d->head_target);
    if ((Random() & 3) == 0) d->head ^= 1;

    const i32 p = PlayerInBox(o);
    if (p != -1) HitPlayer(p, -0x10000);
    o->timer -= 1;
    if (o->timer > 0 && p == -1) return;
    if (ObjectAbove(o)) {
        // Gives back the frame just counted: a timer of 1 fell to 0 and is 1 again, so the space
        // above is tested anew next frame.
        o->timer += 1;
        return;
    }
    d->head_target = o->yaw;
    o->state = CROW_RISING;
    if (p != -1) {
        // Skips the wait in StepRising, whose first count makes 6 and climbs at once; 12 units a
        // frame pass 120 on the eleventh climb, at 132. Starting from 0, as below, gives five
        // frames without climbing.
        d->lift_count = 5;
        d->climb = 12;
        Feathers(o, 2, 2);
        PlaySoundAt(o, CrowTakeOffSound);
    } else {
        d->lift_count = 0;
        d->climb = 2;
    }
    TakeRoute(o, d, o->yaw);
}

void StepRising(LevelObject* o, CrowData* d, const SavedRoute& start) {
    d->lift_count += 1;
    const bool climbing = d->lift_count > 5;
    if (climbing) d->height += d->climb;
    o->pitch = ClimbPitch(d);
    if (d->height > 120) {
        o->timer = (Random() & 3) + 1;  // edges to fly
        o->state = CROW_FLYING;
    }
    SetHeight(o, d);
    // Comes last so that it overrides a change to flight made above. Height gives back this
    // frame's climb along with pos_y, so the descent starts with the two in step.
    if (ObjectAbove(o)) {
        o->pos_y = start.pos_y;
        if (climbing) d->height -= d->climb;
        o->state = CROW_DESCENDING;
    }
}

void StepDescending(LevelObject* o, CrowData* d, const SavedRoute& start) {
    d->height -= 4;
    SetHeight(o, d);
    const i32 p = PlayerInBox(o);
    LevelObject* other = StepObjectContact(o);
    // Somebody is below: the 4 units are given back, and a lift_count of 5 makes the crow climb
    // again on the next frame, at the rate of its last take-off.
    if (p != -1 || other) {
        o->pos_y = start.pos_y;
        d->height += 4;
        o->state = CROW_RISING;
        d->lift_count = 5;
        return;
    }
    o->pitch = ClimbPitch(d);
    if (d->height <= 0) {
        // From 122, thirty frames leave 2 and the next gives -2; clamping makes the next climb
        // count from zero.
        d->height = 0;
        o->state = CROW_PERCHED;
        o->pitch = 0;
        d->head_yaw = d->head_target = o->yaw;
        o->timer = (Random() & 0xFF) + 1;
        WatchNearestPlayer(o, (u32)kWatchRadius, &d->watched);
    }
}

void StepFlying(LevelObject* o, CrowData* d, const SavedRoute& start) {
    o->pitch = (i32)kFlightPitch;
    o->edge_pos = Add32(o->edge_pos, 6 * FIX_ONE);
    if (o->edge_pos > o->edge_len) {
        // The overshoot is dropped. The searches below use ground_y instead of the flight height,
        // because that is where the crow would land.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        PlaceOnRoute(o, d);
        const i32 p =
            FindPlayerInBox(o->pos_x, d->ground_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw);
        LevelObject* other =
            FindObjectInBox(o->pos_x, d->ground_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o);
        // Somebody at the landing point: one more edge.
        if (p != -1 || other) o->timer += 1;
        // With somebody at the landing point a timer of 1 has become 2 and drops back to 1, so
        // another edge is taken. At 0 no edge is chosen and the descent starts at the end of this
        // step.
        o->timer -= 1;
        if (o->timer != 0) TakeRoute(o, d, o->target_yaw);
    }
    PlaceOnRoute(o, d);
    SetHeight(o, d);
    if (StepObjectContact(o)) {
        // Restored first, because a new edge may have been taken above and the turn back belongs
        // to the edge the frame began on. On an edge of 100 units, 30 from one end becomes 70 from
        // the other.
        RestoreRoute(o, &start);
        o->target_yaw += ANGLE_HALF;
        o->edge_pos = Sub32(o->edge_len, o->edge_pos);
        const i16 t = o->point_to;
        o->point_to = o->point_from;
        o->point_from = t;
    }
    if (o->timer <= 0) o->state = CROW_DESCENDING;
}

// True when the shot killed the crow (it is then neither flagged nor drawn).
bool StepHit(LevelObject* o, CrowData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 owner = HitterPlayer(h);
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    d->flash = 2;
    AddScore(owner, 1);
    Feathers(o, 3, 1);
    // Zero still lives: of 15 points, shots worth 15 leave the crow alive and 16 kill it. The flag
    // is acted on in the next call of CrowBehaviour, which frees the object.
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 1999);
        CountKill(owner, 1);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    PlaySoundAt(o, CrowHitSound);
    return false;
}

DrawItem* DrawPart(LevelObject* o, i32 model, u32 yaw, CrowData* d, bool count_flash) {
    DrawItem* item = DrawModelAt(model, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->pitch = Neg32(o->pitch);
    item->yaw = (i32)yaw;
    item->roll = o->roll;
    item->render_mode = 2;
    if (d->flash != 0) {
        // A perched crow is drawn in two parts, and only the head counts, so both flash together
        // and a flash of 2 lasts two drawn frames.
        if (count_flash) d->flash -= 1;
        item->draw_flags = DRAW_FLASH;
    }
    return item;
}

void SetWobbleScale(const LevelObject* o, DrawItem* item) {
    item->scale_x = item->scale_y = item->scale_z = 0x10000 - o->wobble;
}

void Draw(LevelObject* o, CrowData* d) {
    if (o->state == CROW_PERCHED) {
        DrawItem* body = DrawPart(o, CrowPerchedModel, o->yaw, d, false);
        if (!body) return;
        SetWobbleScale(o, body);
        DrawItem* head = DrawPart(o, CrowHeadModels[d->head & 1], d->head_yaw, d, true);
        if (!head) return;
        SetWobbleScale(o, head);
        return;
    }
    // In flight the wings change every two frames.
    if (DrawPart(o, CrowFlapModels[(d->flap >> 1) & 3], o->yaw, d, true)) d->flap += 1;
}

}  // namespace

void LoadCrowAssets() {
    CrowHeadModels[0] = LoadModel("crow01.3d0", 0, 0, 0);
    CrowHeadModels[1] = LoadModel("crow02.3d0", 0, 0, 0);
    CrowPerchedModel = LoadModel("crow03.3d0", 0, 0, 0);
    CrowFlapModels[0] = CrowFlapModels[2] = LoadModel("crow04.3d0", 0, 0, 0);
    CrowFlapModels[1] = CrowFlapModels[3] = LoadModel("crow05.3d0", 0, 0, 0);
    CrowFeatherModel = LoadModel("feath06.3d0", 0, 0, 0);
    CrowHitSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\PARHIT.WAV", 0);
    CrowDieSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\PARDIES.WAV", 0);
    CrowTakeOffSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\PARDIST.WAV", 0);
}

i32 CrowBehaviour(LevelObject* o) {
    CrowData* d = TypeData<CrowData>(o);
    SavedRoute start;
    SaveRoute(o, &start);
    if (TakeInitFlag(o)) Initialise(o, d);
    // Read before StepCapture can change the state, so a crow marked for both in one frame is
    // freed, not captured.
    const bool captured = o->state == CROW_CAPTURED;
    StepKillEventInPlay(o, captured, 2000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // A captured crow stays the host's: a destroy request does not free it.
        if (!captured) {
            Feathers(o, 2, 20);
            PlaySoundAt(o, CrowDieSound);
            FreeObject(o);
            return 0;
        }
    }
    StepCapture(o, 2000, CROW_CAPTURED);
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
    switch (o->state) {
    case CROW_PERCHED: StepPerched(o, d); break;
    case CROW_RISING: StepRising(o, d, start); break;
    case CROW_DESCENDING: StepDescending(o, d, start); break;
    case CROW_FLYING: StepFlying(o, d, start); break;
    case CROW_CAPTURED: StepCapturedModel(o, CrowFlapModels[0]); return 0;
    default: break;
    }
    if (StepHit(o, d)) return 0;
    StepPitch(o);
    StepWobble(o);
    Draw(o, d);
    return 0;
}
