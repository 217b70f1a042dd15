// The mine-cart train.
#include "worlds/wildwest/mine_cart.h"

#include "framework/behaviour.h"

namespace {

// [0], [1] the lead cart's two frames; [2] every odd cart; [3], [4] the two
// frames of every even cart.
i32 MineCartModels[5] = {0, 0, 0, 0, 0};
// The kill event's sound; no loader fills it.
i32 MineCartKillSound = 0;

struct TrainData {
    i32 car_speed;  // 116: whole units of slope a frame
    u32 car_frame;  // 120: 0 or 1
};
TYPE_DATA_AT(TrainData, car_speed, 116);
TYPE_DATA_AT(TrainData, car_frame, 120);
TYPE_DATA_SIZE(TrainData);

const i32 kCartGap = 306;               // slope units from cart to cart
const i32 kRunDown = (i32)0xFFEC0000u;  // -20.0
const i32 kZeroLength = 256;            // what a length of 0 counts as

i32 Mul(i32 a, i32 b) { return (i32)((u32)a * (u32)b); }
i32 Add(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
// A track length as a divisor: 0 counts as 256.
i32 Length(i32 n) { return n == 0 ? kZeroLength : n; }
i32 Whole(i32 fixed) { return fixed >> 16; }
i32 Height(i32 point) { return GetRoutePoint(point)->pos_y; }

// The slope length of an edge of horizontal length l between two heights
// (as a divisor: 0 counts as 256).
i32 SlopeLength(i32 y_from, i32 y_to, i32 l) {
    const i32 d = Absolute((i32)((u32)y_to - (u32)y_from));
    return Length(SquareRoot(Add(Mul(d, d), Mul(l, l))));
}

// The slope length of the edge from point a to point b.
i32 EdgeSlopeLength(i32 a, i32 b, i32 l) {
    const i32 ya = Height(a);
    const i32 yb = Height(b);
    return SlopeLength(ya, yb, l);
}

// Horizontal and slope positions convert through the two lengths.
i32 Convert(i32 v, i32 to_length, i32 from_length) { return Mul(v, to_length) / Length(from_length); }

// The box of a cart at (x, y, z) facing box_yaw, its centre half the train's
// extent_x off the cart along box_yaw less 90 degrees: a player in it is run
// down (unless already in condition 1), an object in it destroyed.
void StepCartContact(LevelObject* o, i32 x, i32 y, i32 z, u32 box_yaw) {
    i32 s = 0, c = 0;
    SinCos(box_yaw - ANGLE_QUARTER, &s, &c);
    const i32 half = o->extent_x / 2;
    const i32 cx = Add(x, Mul(half, s));
    const i32 cz = Add(z, Mul(half, c));
    const i32 p = FindPlayerInBox(cx, y, cz, o->extent_x, o->extent_y, o->extent_z, box_yaw);
    if (p != -1) {
        const PlayerRecord* r = GetPlayer(p);
        if (r && r->condition != 1) {
            SetPlayerCondition(p, 1);
            HitPlayer(p, kRunDown);
        }
    }
    LevelObject* hit = FindObjectInBox(cx, y, cz, o->extent_x, o->extent_y, o->extent_z, o);
    if (hit) SetFlag(hit, FLAG_DESTROY);
}

void StepKill(LevelObject* o) {
    if (!HasKillEvent(o)) return;
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    SetFlag(o, FLAG_DESTROY);
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (o->player_bits & (1u << p)) AddScore(p, 1000);
    o->player_bits = 0;
    if (MineCartKillSound != 0) PlaySoundAt(o, MineCartKillSound);
}

// The lead cart moves car_speed units of slope along its edge.
void StepLead(LevelObject* o, const TrainData* d) {
    const i32 l = Whole(o->edge_len);
    i32 slope = EdgeSlopeLength(o->point_from, o->point_to, l);
    i32 s = Add(Convert(Whole(o->edge_pos), slope, l), d->car_speed);
    if (s > slope) {
        o->point_from = o->point_to;
        i32 scratch = 0;
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 0, &scratch);
        s = (i32)((u32)s - (u32)slope);
        o->yaw = step->heading;
        o->edge_len = WholeToFixed(step->length);
        o->point_to = step->point_to;
        o->edge_id = step->edge_id;
        // The overshoot goes on along the new edge, at the new edge's slope.
        slope = EdgeSlopeLength(o->point_from, o->point_to, Whole(o->edge_len));
    }
    o->edge_pos = WholeToFixed(Convert(s, Whole(o->edge_len), slope));
}

// The carts behind the lead, walking the track backwards from it. False when
// the host ran out of draw items.
bool DrawTrailingCarts(LevelObject* o, const TrainData* d) {
    i32 a = o->point_to;
    i32 b = o->point_from;
    u32 heading = o->yaw + ANGLE_HALF;
    i32 edge = o->edge_id;
    i32 l = Whole(o->edge_len);
    i32 ya = Height(a);
    i32 yb = Height(b);
    i32 slope = SlopeLength(ya, yb, l);
    i32 c = Convert((i32)((u32)l - (u32)Whole(o->edge_pos)), slope, l);
    for (i32 k = 1; k < o->param_b; ++k) {
        i32 t = Add(c, kCartGap);
        while (t >= slope) {
            t -= slope;
            a = b;
            ya = yb;
            i32 scratch = 0;
            const RouteStep* step = NextRouteStep(a, heading, 0, &scratch);
            b = step->point_to;
            heading = step->heading;
            l = step->length;
            edge = step->edge_id;
            yb = Height(b);
            slope = SlopeLength(ya, yb, l);
        }
        c = t;
        const i32 h = Convert(c, l, slope);
        EdgePointBlock out;
        ZeroBytes(&out, sizeof out);
        GetEdgePoint(a, b, edge, WholeToFixed(l), WholeToFixed(h), &out);
        DrawItem* item =
            DrawModelAt((k & 1) ? MineCartModels[2] : MineCartModels[3 + d->car_frame], out.x, out.y, out.z);
        if (!item) return false;
        item->pitch = out.slope;
        item->yaw = (i32)(heading + ANGLE_HALF);
        item->roll = o->roll;
        item->render_mode = 0;
        StepCartContact(o, out.x, out.y, out.z, heading + ANGLE_HALF);
    }
    return true;
}

}  // namespace

void LoadMineCartAssets() {
    MineCartModels[0] = LoadModel("helcar01.3d0", 0, 0, 0);
    MineCartModels[1] = LoadModel("helcar04.3d0", 0, 0, 0);
    MineCartModels[2] = LoadModel("helcar03.3d0", 0, 0, 0);
    MineCartModels[3] = LoadModel("helcar02.3d0", 0, 0, 0);
    MineCartModels[4] = LoadModel("helcar05.3d0", 0, 0, 0);
}

void LoadGhostCarAssets() {
    MineCartModels[0] = LoadModel("ghocar01.3d0", 0, 0, 0);
    MineCartModels[1] = LoadModel("ghocar04.3d0", 0, 0, 0);
    MineCartModels[2] = LoadModel("ghocar02.3d0", 0, 0, 0);
    MineCartModels[3] = LoadModel("ghocar03.3d0", 0, 0, 0);
    MineCartModels[4] = LoadModel("ghocar05.3d0", 0, 0, 0);
}

i32 MineCartTrainBehaviour(LevelObject* o) {
    TrainData* d = TypeData<TrainData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 0;
        FitBoxToModel(o, MineCartModels[2]);
        o->extent_x = 266;
        o->targetable = 1;
        o->hit_points = 30;
        d->car_speed = o->param_a;
        d->car_frame = 0;
        o->edge_len = 0x1000000;
    }
    StepKill(o);
    // The train keeps running: a destroy request only stops it being a target.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
    }
    if (HasFlag(o, FLAG_CAPTURED)) ClearFlag(o, FLAG_CAPTURED);

    StepLead(o, d);
    EdgePointBlock out;
    QueryEdgePoint(o, &out);
    o->pos_x = out.x;
    o->pos_y = out.y;
    o->pos_z = out.z;
    o->pitch = (i32)(0u - (u32)out.slope);
    StepCartContact(o, o->pos_x, o->pos_y, o->pos_z, o->yaw);
    d->car_frame = d->car_frame >= 1 ? 0 : 1;

    DrawItem* item = DrawModelAt(MineCartModels[d->car_frame], o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->render_mode = 0;
    if (!DrawTrailingCarts(o, d)) return 0;
    StepBumpedByPlayers(o, kRunDown);
    return 0;
}
