// The car train.
#include "worlds/funfair/car_train.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

enum { kCarSounds = 5 };

// The look of the train; both loaders fill it.
struct CarTrainSkin {
    i32 lead_car_models[2];  // the lead car, frame car_frame
    i32 odd_car_model;       // 1st, 3rd, ... car behind the lead; sizes the box
    i32 even_car_models[2];  // 2nd, 4th, ... car behind the lead, frame car_frame
    i32 car_sounds[kCarSounds];
};
CarTrainSkin Skin = {{0, 0}, 0, {0, 0}, {0, 0, 0, 0, 0}};

// The next scream is car_sounds[CarScreamCounter mod 5].
u32 CarScreamCounter = 0;

struct CarTrainData {
    i32 car_speed;  // 116: whole units along the slope per frame
    u32 car_frame;  // 120: 0 or 1, toggled every frame
};
TYPE_DATA_AT(CarTrainData, car_speed, 116);
TYPE_DATA_AT(CarTrainData, car_frame, 120);

const i32 kCarBoxLength = 266;  // extent_x: the box reaches 133 units ahead of the car's centre line
const i32 kCarSpacing = 306;    // slope units between cars
const i32 kRunOverDamage = (i32)0xFFEC0000;  // -20.0
const i32 kScreamRange = 1024;
const i32 kScreamCoolDown = 50;

struct SkinNames {
    const char* models[5];  // lead 0, lead 1, odd, even 0, even 1
    const char* sounds[kCarSounds];
    u32 flags;
};

void LoadSkin(const SkinNames& n) {
    Skin.lead_car_models[0] = LoadModel(n.models[0], 0, 0, n.flags);
    Skin.lead_car_models[1] = LoadModel(n.models[1], 0, 0, n.flags);
    Skin.odd_car_model = LoadModel(n.models[2], 0, 0, n.flags);
    Skin.even_car_models[0] = LoadModel(n.models[3], 0, 0, n.flags);
    Skin.even_car_models[1] = LoadModel(n.models[4], 0, 0, n.flags);
    for (i32 k = 0; k < kCarSounds; ++k) Skin.car_sounds[k] = LoadSound(n.sounds[k], 0);
}

// A horizontal length or slope length of 0 or less counts as 256.
i32 UsableLength(i32 length) { return length <= 0 ? 256 : length; }

i32 PointHeight(i32 point) { return GetRoutePoint(point)->pos_y; }

// The length along the slope of an edge of horizontal length l (already
// usable) that climbs or falls from height ya to yb.
i32 SlopeLength(i32 ya, i32 yb, i32 l) {
    const i32 d = Absolute(SubWrap(yb, ya));
    return UsableLength(SquareRoot(AddWrap(MulWrap(d, d), MulWrap(l, l))));
}

// A car's contact box lies half its length to the side of heading - 90
// degrees: players in it are run down, objects in it get a destroy request.
void CarContact(LevelObject* o, i32 x, i32 y, i32 z, u32 angle) {
    i32 s = 0, c = 0;
    SinCos(angle - ANGLE_QUARTER, &s, &c);
    const i32 half = o->extent_x / 2;
    const i32 cx = AddWrap(x, MulWrap(s, half));
    const i32 cz = AddWrap(z, MulWrap(c, half));
    const i32 p = FindPlayerInBox(cx, y, cz, o->extent_x, o->extent_y, o->extent_z, angle);
    if (p != -1) {
        PlayerRecord* rec = GetPlayer(p);
        if (rec && rec->condition != 1) {
            SetPlayerCondition(p, 1);
            HitPlayer(p, kRunOverDamage);
        }
    }
    LevelObject* found = FindObjectInBox(cx, y, cz, o->extent_x, o->extent_y, o->extent_z, o);
    if (found) SetFlag(found, FLAG_DESTROY);
}

// The lead car moves car_speed slope units on; past the edge's end it takes
// the next edge straight away, its heading without turning.
void MoveLeadCar(LevelObject* o, const CarTrainData* t) {
    const i32 l = UsableLength(o->edge_len >> 16);
    // The start point's height is read first, then the end point's.
    const i32 y_from = PointHeight(o->point_from);
    const i32 slope = SlopeLength(y_from, PointHeight(o->point_to), l);
    i32 s = AddWrap(MulWrap(o->edge_pos >> 16, slope) / l, t->car_speed);
    i32 new_slope = slope;
    if (s > slope) {
        o->point_from = o->point_to;
        i32 scratch = 0;
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 0, &scratch);
        s = SubWrap(s, slope);
        o->yaw = step->heading;
        o->edge_len = WholeToFixed(step->length);
        o->point_to = step->point_to;
        o->edge_id = step->edge_id;
        const i32 y_new_from = PointHeight(o->point_from);
        new_slope = SlopeLength(y_new_from, PointHeight(o->point_to), UsableLength(o->edge_len >> 16));
    }
    o->edge_pos = WholeToFixed(MulWrap(UsableLength(o->edge_len >> 16), s) / new_slope);
    EdgePointBlock out;
    QueryEdgePoint(o, &out);
    o->pos_x = out.x;
    o->pos_y = out.y;
    o->pos_z = out.z;
    o->pitch = SubWrap(0, out.slope);
}

// The cars behind the lead, walking the track backwards from it, 306 slope
// units apart. False when the host had no draw item left.
bool DrawTrailingCars(LevelObject* o, const CarTrainData* t) {
    i32 a = o->point_to;
    i32 b = o->point_from;
    u32 heading = o->yaw + ANGLE_HALF;
    i32 edge = o->edge_id;
    i32 l = UsableLength(o->edge_len >> 16);
    i32 ya = PointHeight(a);
    i32 yb = PointHeight(b);
    i32 slope = SlopeLength(ya, yb, l);
    i32 c = MulWrap(slope, SubWrap(l, o->edge_pos >> 16)) / l;
    for (i32 k = 1; k < o->param_b; ++k) {
        i32 dist = AddWrap(c, kCarSpacing);
        while (dist >= slope) {
            dist -= slope;
            a = b;
            ya = yb;
            i32 scratch = 0;
            const RouteStep* step = NextRouteStep(a, heading, 0, &scratch);
            b = step->point_to;
            heading = step->heading;
            l = UsableLength(step->length);
            edge = step->edge_id;
            yb = PointHeight(b);
            slope = SlopeLength(ya, yb, l);
        }
        c = dist;
        const i32 h = MulWrap(l, c) / slope;
        EdgePointBlock out;
        ZeroBytes(&out, sizeof(out));
        GetEdgePoint(a, b, edge, WholeToFixed(l), WholeToFixed(h), &out);
        const i32 model = (k & 1) ? Skin.odd_car_model : Skin.even_car_models[t->car_frame];
        // The reversed edge climbs the other way, so its slope is the car's pitch as it stands.
        if (!DrawPosed(model, out.x, out.y, out.z, out.slope, heading + ANGLE_HALF, o->roll, 2)) return false;
        CarContact(o, out.x, out.y, out.z, heading + ANGLE_HALF);
    }
    return true;
}

// Screams at the lead car for every present player within range once the
// cool-down has run out.
void Scream(LevelObject* o) {
    o->timer = SubWrap(o->timer, 1);
    if (o->timer > 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        PlayerRecord* rec = GetPlayer(p);
        if (!rec || rec->player_mode == PLAYER_MODE_SKIP) continue;
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if ((distance >> 16) <= kScreamRange) {
            PlaySoundAt(o, Skin.car_sounds[NextRoundRobin(&CarScreamCounter) % kCarSounds]);
            o->timer = kScreamCoolDown;
        }
    }
}

}  // namespace

void LoadCoasterCarAssets() {
    static const SkinNames kCoaster = {
        {"nhcar01.3d0", "nhcar04.3d0", "nhcar02.3d0", "nhcar03.3d0", "nhcar05.3d0"},
        {"AUDIO\\FunFair\\RCScrm1.wav", "AUDIO\\FunFair\\RCScrm2.wav", "AUDIO\\FunFair\\RCScrm3.wav",
         "AUDIO\\FunFair\\RCScrm4.wav", "AUDIO\\FunFair\\RCPass.wav"},
        0x80000000u};
    LoadSkin(kCoaster);
}

void LoadGhostTrainCarAssets() {
    static const SkinNames kGhostTrain = {
        {"ghocar01.3d0", "ghocar05.3d0", "ghocar02.3d0", "ghocar03.3d0", "ghocar04.3d0"},
        {"AUDIO\\FunFair\\GTScrm1.wav", "AUDIO\\FunFair\\RCScrm1.wav", "AUDIO\\FunFair\\GTScrm2.wav",
         "AUDIO\\FunFair\\RCPass.wav", "AUDIO\\FunFair\\GTScrm4.wav"},
        0};
    LoadSkin(kGhostTrain);
}

i32 CarTrainBehaviour(LevelObject* o) {
    CarTrainData* t = TypeData<CarTrainData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 0;
        FitBoxToModel(o, Skin.odd_car_model);
        o->extent_x = kCarBoxLength;
        o->targetable = 0;
        o->hit_points = 30;
        t->car_speed = o->param_a;
        t->car_frame = 0;
        o->edge_len = Units(256);
        o->timer = 1;
    }
    // Nothing can kill, destroy or capture the train.
    if (HasKillEvent(o)) KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
    }
    if (HasFlag(o, FLAG_CAPTURED)) ClearFlag(o, FLAG_CAPTURED);

    MoveLeadCar(o, t);
    CarContact(o, o->pos_x, o->pos_y, o->pos_z, o->yaw);
    t->car_frame = t->car_frame >= 1 ? 0 : t->car_frame + 1;
    if (!DrawPosed(Skin.lead_car_models[t->car_frame], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw,
                   o->roll, 2))
        return 0;
    if (!DrawTrailingCars(o, t)) return 0;
    Scream(o);
    StepBumpedByPlayers(o, kRunOverDamage);
    return 0;
}
