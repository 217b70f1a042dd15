// The flying book and its shelf.
#include "worlds/spooky/flying_book.h"

#include "framework/behaviour.h"
#include "worlds/spooky/room_creature.h"
#include "worlds/spooky/wrap.h"

#ifndef BOOK_SHELF_BOOK_TYPE
#error "BOOK_SHELF_BOOK_TYPE: the type of the book a shelf releases"
#endif

namespace {

// The flap cycle: book, book01..05, then book04..01 again.
enum { BOOK_FLAPS = 10 };
// Runs books that rest, waddle along route edges and fly between route points, and the shelves
// that create them. A resting book picks an edge, turns onto it, waddles to its end and rests
// again; contact with an object or a player starts a take-off, which plans the whole flight in one
// frame, and landing leads back to rest. A book's frame settles kill, destroy and capture requests
// first, then runs one state step, then contacts unless in flight, then drawing. Books and shelves
// share the model handles, so InitBookModule has to run before either behaviour.
i32 BookModels[BOOK_FLAPS] = {0};
i32 BookDebrisModels[2] = {0};
i32 BookFlySounds[2] = {0};
i32 BookTakeOffSounds[2] = {0};
i32 BookBurstSounds[2] = {0};
i32 BookLandSound = 0;
u32 BookFlyCounter = 0;
u32 BookTakeOffCounter = 0;
u32 BookBurstCounter = 0;

enum {
    BOOK_RESTING = 0,
    BOOK_WADDLING = 1,
    BOOK_TURNING = 2,
    BOOK_TAKING_OFF = 3,
    BOOK_FLYING = 4,
    BOOK_INERT = 5,
    BOOK_BURSTING = 6,
    BOOK_CAPTURED = 7
};

// The numbers beside the fields are byte offsets, repeated in the TYPE_DATA_AT lines. unused_120
// fills bytes 120 to 127 so that book_roll_target lands on 128; a changed field has to keep that
// layout.
struct BookData {
    i32 book_speed;        // 116: whole units a frame in flight
    u8 unused_120[8];      // 120
    i32 book_roll_target;  // 128: binary angle
    i32 book_hover;        // 132: 16.16 height above the route on the ground
    u32 book_flap;         // 136: 0..9, index into BookModels
    i32 book_dest_x;       // 140: the route point flown to
    i32 book_dest_y;       // 144
    i32 book_dest_z;       // 148
    i32 book_flap_wait;    // 152: frames before the flapping sound may play again
    i32 book_flash;        // 156: frames of hit flash left
};
TYPE_DATA_AT(BookData, book_speed, 116);
TYPE_DATA_AT(BookData, book_roll_target, 128);
TYPE_DATA_AT(BookData, book_hover, 132);
TYPE_DATA_AT(BookData, book_flap, 136);
TYPE_DATA_AT(BookData, book_dest_x, 140);
TYPE_DATA_AT(BookData, book_dest_y, 144);
TYPE_DATA_AT(BookData, book_dest_z, 148);
TYPE_DATA_AT(BookData, book_flap_wait, 152);
TYPE_DATA_AT(BookData, book_flash, 156);
TYPE_DATA_SIZE(BookData);

struct ShelfData {
    i32 shelf_home_x;  // 116
    i32 shelf_home_y;  // 120
    i32 shelf_home_z;  // 124
    u32 shelf_frame;   // 128: index into BookModels of the model drawn
};
TYPE_DATA_AT(ShelfData, shelf_home_x, 116);
TYPE_DATA_AT(ShelfData, shelf_home_y, 120);
TYPE_DATA_AT(ShelfData, shelf_home_z, 124);
TYPE_DATA_AT(ShelfData, shelf_frame, 128);
TYPE_DATA_SIZE(ShelfData);

const i32 kFreedItself = 99;
const i32 kBump = -0x20000;          // 2.0
// An absolute height, not one above the ground.
const i32 kFlightTop = 0x1F40000;    // 500.0
const i32 kClimb = 0x140000;         // 20.0 a frame
const i32 kShelfHeight = 0x1E00000;  // 480.0
const i32 kFlapWait = 50;

i32 Abs32(i32 v) { return v < 0 ? Neg32(v) : v; }

// Ground height plus the hover, from the book's current edge.
void PlaceAboveEdge(LevelObject* o, const BookData* d) {
    EdgePointBlock out;
    QueryEdgePoint(o, &out);
    o->pos_x = out.x;
    o->pos_y = Add32(out.y, d->book_hover);
    o->pos_z = out.z;
}

void EndOfEdge(LevelObject* o) {
    // edge_pos 0 is the sign for standing at a route point, which resting and waddling both test.
    o->edge_pos = 0;
    o->point_from = o->point_to;
}

void StepResting(LevelObject* o, BookData* d) {
    // Lets a flap cut short by landing run out: from 7 it goes 8, 9, 0 and then stays on the first
    // model.
    if (d->book_flap != 0) d->book_flap = (d->book_flap + 1) % BOOK_FLAPS;
    if (o->edge_pos >= o->edge_len) EndOfEdge(o);
    o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->book_roll_target, 2);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    d->book_hover = (i32)TurnAngle((u32)d->book_hover, 0, 2);
    PlaceAboveEdge(o, d);
    o->timer -= 1;
    if (o->timer >= 0) return;
    // A new edge is chosen only at a route point; a book resting part way along keeps the edge it
    // has.
    if (o->edge_pos == 0) {
        TakeRouteStep(o, PickRouteStep(o->point_to, 0, 0x7FFFFFFF, 0, 0, o->yaw));
        o->edge_pos = 0;
    }
    o->state = BOOK_TURNING;
}

void StepTurningOnto(LevelObject* o) {
    if (!StepTurning(o, 2)) return;
    o->state = BOOK_WADDLING;
    // The sway starts from phase 0, so the first waddling yaw stays close to the heading just
    // reached.
    o->timer = 0;
    o->roll = 0;
}

// Sways from side to side, rocks and bobs along the edge.
void StepWaddling(LevelObject* o, BookData* d) {
    o->timer += 1;
    const u32 w = (u32)(o->timer & 31) << 27;  // one sway every 32 frames
    i32 s = 0, c = 0;
    SinCos(w, &s, &c);
    const i32 a = Shl32(s, 13);  // at most 45 degrees either way
    o->yaw = o->target_yaw + (u32)a;
    i32 k = 0;
    SinCos((u32)a, &k, &k);  // what is left in k is the cosine
    // The tilt is greatest in mid-sway, (45 - 0) / 2 = 22.5 degrees, and 0 at either end of it.
    // The sign of the cosine, which is the direction of the swing, picks the side.
    i32 r = (0x20000000 - Abs32(a)) >> 1;
    if (c < 0) r = -r;
    d->book_roll_target = -r;
    o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->book_roll_target, 3);
    i32 sr = 0, cr = 0;
    SinCos((u32)r, &sr, &cr);
    // Lift follows the tilt: at 22.5 degrees the sine is about 0.38, and times 16 that asks for a
    // hover near 6.1 units.
    d->book_hover = (i32)TurnAngle((u32)d->book_hover, (u32)Abs32(Shl32(sr, 4)), 2);
    // Swaying aside costs ground: 5.0 units a frame straight ahead, about 3.5 at 45 degrees. The
    // cosine stays positive, so edge_pos is 0 further down only when EndOfEdge has just run.
    o->edge_pos = Add32(o->edge_pos, Mul32(5, k));
    if (o->edge_pos >= o->edge_len) EndOfEdge(o);
    PlaceAboveEdge(o, d);
    if (o->edge_pos == 0) {
        o->state = BOOK_RESTING;
        o->vel_y = 0;
        d->book_roll_target = 0;
        o->timer = (Random() & 31) + 15;
    }
}

// Picks a random route point and sets up the flight to it.
void StepTakingOff(LevelObject* o, BookData* d) {
    const u32 n = (u32)CountRoutePoints();
    // Index 0 stands in when there are no route points, which would otherwise mean a modulo by
    // zero.
    const i32 i = n != 0 ? (i32)(((u32)Random() << 2) % n) : 0;
    EdgePointBlock dest;
    ZeroBytes(&dest, sizeof dest);
    GetEdgePoint(i, i, 0, 0, 0, &dest);
    o->point_to = (i16)i;
    d->book_dest_x = dest.x;
    d->book_dest_y = dest.y;
    d->book_dest_z = dest.z;
    HeadingTo(o->pos_x, o->pos_z, d->book_dest_x, d->book_dest_z, &o->target_yaw);
    o->target_yaw += ANGLE_QUARTER;
    d->book_speed = (Random() & 15) + 10;
    const i32 dx_fixed = Sub32(d->book_dest_x, o->pos_x);
    const i32 dz_fixed = Sub32(d->book_dest_z, o->pos_z);
    const i32 dx = dx_fixed >> 16, dz = dz_fixed >> 16;
    const u32 sum = (u32)dx * (u32)dx + (u32)dz * (u32)dz;
    const i32 distance = SquareRoot((i32)sum);
    // The added 1 keeps the divisor in the next lines above zero even when the chosen point is
    // where the book already stands. 300 units at speed 15 give 300 / 15 + 1 = 21 frames.
    o->timer = distance / d->book_speed + 1;
    o->vel_x = dx_fixed / o->timer;
    o->vel_z = dz_fixed / o->timer;
    // The sink rate for the last ten frames, from 500.0 down to the target: 50.0 a frame for a
    // point at height 0.
    o->vel_y = Sub32(kFlightTop, d->book_dest_y) / 10;
    // One of eight rolls, 45 degrees apart.
    d->book_roll_target = (i32)((u32)(Random() & 7) << 29);
    d->book_flap_wait = kFlapWait;
    o->state = BOOK_FLYING;
}

// The flapping sound for every player near enough, at most once in 50 frames.
void StepFlapSound(LevelObject* o, BookData* d) {
    d->book_flap_wait -= 1;
    // The wait starts at 50 on take-off and the last 20 frames are silent, so a flight planned at
    // fewer than 71 frames makes no flapping sound.
    if (d->book_flap_wait > 0 || o->timer <= 20) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        const PlayerRecord* player = GetPlayer(p);
        if (!player || player->player_mode == PLAYER_MODE_SKIP) continue;
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if ((distance >> 16) <= 512) {
            PlaySoundAt(o, BookFlySounds[NextRoundRobin(&BookFlyCounter) & 1]);
            d->book_flap_wait = kFlapWait;
        }
    }
}

void StepFlying(LevelObject* o, BookData* d) {
    o->timer -= 1;
    if (o->timer <= 0) {  // landed
        // Leaves the same marks as EndOfEdge, so StepResting treats the book as standing at its
        // target point and later picks a new edge. A timer of 15 to 46 gives 16 to 47 frames of
        // rest if nothing touches it.
        o->edge_pos = 0;
        o->vel_y = 0;
        d->book_roll_target = 0;
        o->timer = (Random() & 31) + 15;
        o->point_from = o->point_to;
        o->edge_id = 0;
        o->state = BOOK_RESTING;
        return;
    }
    if (o->roll != d->book_roll_target) o->roll = (i32)TurnAngle((u32)o->roll, (u32)d->book_roll_target, 3);
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
    // Ten frames before landing the book starts to level out, and from this frame on it sinks
    // instead of climbing.
    if (o->timer == 10) {
        d->book_roll_target = 0;
        PlaySoundAt(o, BookLandSound);
    }
    StepFlapSound(o, d);
    // A short flight may never reach the top, so the height test ends the descent as soon as the
    // target height is reached or passed.
    if (o->pos_y > d->book_dest_y && o->timer <= 10) o->pos_y = Sub32(o->pos_y, o->vel_y);
    if (o->pos_y < kFlightTop && o->timer > 10) o->pos_y = Add32(o->pos_y, kClimb);
    o->pos_x = Add32(o->pos_x, o->vel_x);
    o->pos_z = Add32(o->pos_z, o->vel_z);
    d->book_flap = (d->book_flap + 1) % BOOK_FLAPS;
}

// Frees the record at the end, so the caller must not touch it afterwards and returns at once.
void Burst(LevelObject* o) {
    const i32 large = (i32)((u32)BookDebrisModels[0] + ANGLE_HALF);
    const i32 small = (i32)((u32)BookDebrisModels[1] + ANGLE_HALF);
    for (i32 k = 0; k < 2; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, large, 0x10000);
    for (i32 k = 0; k < 8; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, small, 0x10000);
    FreeObject(o);
}

// True when a shot killed the book (nothing more this frame).
bool StepContacts(LevelObject* o, BookData* d) {
    // The shot comes first: a book killed by it must not be sent into the air or push a player in
    // the same frame.
    if (StepRoomShot(o, &d->book_flash) == HIT_DESTROYED) return true;
    LevelObject* other = StepObjectContact(o);
    const i32 p = PlayerInBox(o);
    if (other || p != -1) {
        o->state = BOOK_TAKING_OFF;
        PlaySoundAt(o, BookTakeOffSounds[NextRoundRobin(&BookTakeOffCounter) & 1]);
    }
    if (p != -1) {
        HitPlayer(p, kBump);
        KnockPlayer(p, 2, -0x2000);
    }
    StepBumpedByPlayers(o, kBump);
    return false;
}

}  // namespace

void InitBookModule() {
    static const char* const kFlaps[6] = {"book.3d0",   "book01.3d0", "book02.3d0",
                                          "book03.3d0", "book04.3d0", "book05.3d0"};
    for (i32 k = 0; k < 6; ++k) BookModels[k] = LoadModel(kFlaps[k], 0, 0, 0);
    // The way back reuses handles: entries 6, 7, 8 and 9 take those of 4, 3, 2 and 1.
    for (i32 k = 6; k < BOOK_FLAPS; ++k) BookModels[k] = BookModels[BOOK_FLAPS - k];
    BookDebrisModels[0] = LoadModel("bookf01.3d0", 0, 0, 0);
    BookDebrisModels[1] = LoadModel("bookf02.3d0", 0, 0, 0);
    BookFlySounds[0] = LoadSound("AUDIO\\Spooky\\L14L15\\BkFly.wav", 0);
    BookFlySounds[1] = LoadSound("AUDIO\\Spooky\\L14L15\\BkFly.wav", 0);
    BookBurstSounds[0] = LoadSound("AUDIO\\Spooky\\L14L15\\BkExpl1.wav", 0);
    BookBurstSounds[1] = LoadSound("AUDIO\\Spooky\\L14L15\\BkExpl2.wav", 0);
    BookTakeOffSounds[0] = LoadSound("AUDIO\\Spooky\\L14L15\\BkTakOff.wav", 0);
    BookTakeOffSounds[1] = LoadSound("AUDIO\\Spooky\\L14L15\\BkTakOff.wav", 0);
    BookLandSound = LoadSound("AUDIO\\Spooky\\L14L15\\BkLand.wav", 0);
}

i32 FlyingBookBehaviour(LevelObject* o) {
    BookData* d = TypeData<BookData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 0;
        FitBoxToModel(o, BookModels[0]);
        o->extent_z = o->extent_x;
        o->targetable = 1;
        o->hit_points = 20;
        o->timer = (Random() >> 2) + 30;
        o->target_yaw = 0;
        d->book_roll_target = 0;
        d->book_flap_wait = kFlapWait;
        d->book_flap = 0;
        d->book_flash = 0;
    }

    // A captured book keeps its place: no kill mark, destroy request or
    // capture mark moves it on; nor is a bursting one captured.
    const bool captured = o->state == BOOK_CAPTURED;
    StepRoomKillEvent(o, captured);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            o->targetable = 0;
            // Played here because Burst frees the record later in this same frame.
            PlaySoundAt(o, BookBurstSounds[NextRoundRobin(&BookBurstCounter) & 1]);
            o->state = BOOK_BURSTING;
        }
    }
    if (o->state == BOOK_BURSTING)
        ClearFlag(o, FLAG_CAPTURED);
    else
        StepCapture(o, 1000, BOOK_CAPTURED);

    switch (o->state) {
    case BOOK_RESTING: StepResting(o, d); break;
    case BOOK_TURNING: StepTurningOnto(o); break;
    case BOOK_WADDLING: StepWaddling(o, d); break;
    case BOOK_TAKING_OFF: StepTakingOff(o, d); break;
    case BOOK_FLYING: StepFlying(o, d); break;
    case BOOK_BURSTING: Burst(o); return kFreedItself;
    case BOOK_CAPTURED: StepCapturedModel(o, BookModels[d->book_flap]); return 0;
    default: break;  // inert
    }

    // The state is read again after the step, so the frame that plans a flight already skips
    // contacts, while the landing frame checks them.
    if (o->state != BOOK_FLYING && StepContacts(o, d)) return 0;

    const DrawParams draw = {&d->book_flash, true, true, 0};
    DrawItem* item = StepDrawing(o, BookModels[d->book_flap], draw);
    if (item) item->roll = Neg32(o->roll);
    return 0;
}

i32 BookShelfBehaviour(LevelObject* o) {
    ShelfData* d = TypeData<ShelfData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, BookModels[0]);
        o->extent_x = o->extent_z;
        o->targetable = 0;
        o->hit_points = 25;
        d->shelf_home_x = o->pos_x;
        // The placed height is ignored. Released books start at 480.0, a single 20.0 climb below
        // the flight top.
        o->pos_y = kShelfHeight;
        d->shelf_home_y = o->pos_y;
        d->shelf_home_z = o->pos_z;
        o->state = 0;
    }
    // A shelf can be neither destroyed nor captured.
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    ClearFlag(o, FLAG_DESTROY | FLAG_CAPTURED);

    if (o->state == 0) {
        d->shelf_frame = 0;
        o->state = 2;
    }
    if (o->state == 2) {
        LevelObject* n = NewObject(0);
        // With no record to be had the state stays 2, so the release is tried again next frame.
        if (!n) return 0;
        n->type = BOOK_SHELF_BOOK_TYPE;
        n->pos_x = o->pos_x;
        n->pos_y = o->pos_y;
        n->pos_z = o->pos_z;
        n->pitch = 0;
        n->yaw = 0;
        n->roll = 0;
        n->target_yaw = 0;
        n->point_from = 0;
        n->point_to = 0;
        n->edge_id = o->edge_id;
        n->edge_len = 0;
        n->edge_pos = 0;
        n->status = STATUS_FRESH;
        // The book's own initialisation leaves the state alone, so it plans a flight in its first
        // step, which also replaces the zero point_to and target_yaw set above.
        n->state = BOOK_TAKING_OFF;
        o->pos_x = d->shelf_home_x;
        o->pos_y = d->shelf_home_y;
        o->pos_z = d->shelf_home_z;
        o->state = 0;
        return 0;
    }
    // A shelf placed in any other state is a solid book that releases nothing.
    if (!RegisterHitVolume(o)) return 0;
    const DrawParams draw = {0, false, false, 0};
    StepDrawing(o, BookModels[d->shelf_frame], draw);
    return 0;
}
