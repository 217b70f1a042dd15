// Box queries. Boxes are a 16.16 centre with whole-unit half extents and are
// axis-aligned: the yaw that FindPlayerInBox receives is not used. Edges count
// as inside.
#include "host_impl.h"

namespace standin {

namespace {

i64 Magnitude(i64 v) { return v < 0 ? -v : v; }

// |a - b| <= reach (whole units) on one axis, compared in 16.16.
bool Within(i32 a, i32 b, i64 reach) { return Magnitude((i64)a - b) <= Magnitude(reach) * 65536; }

bool PointInBox(i32 px, i32 py, i32 pz, i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez) {
    return Within(px, x, ex) && Within(py, y, ey) && Within(pz, z, ez);
}

bool BoxesOverlap(i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, i32 ox, i32 oy, i32 oz, i32 oex, i32 oey,
                  i32 oez) {
    return Within(x, ox, Magnitude(ex) + Magnitude(oex)) && Within(y, oy, Magnitude(ey) + Magnitude(oey)) &&
           Within(z, oz, Magnitude(ez) + Magnitude(oez));
}

// A record that a box query may answer: a live level object other than self.
bool Candidate(Host::Impl& h, const LevelObject* o, const LevelObject* self) {
    i32 i = h.Index(o);
    return i >= kFirstLevelRecord && o != self && o->type != 0;
}

// Hit volumes of this frame so far, then of the previous frame, then live
// targetable objects that registered neither.
LevelObject* FindOverlap(Host::Impl& h, i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez,
                         const LevelObject* self) {
    bool registered[kObjectRecords] = {};
    for (i32 k = 0; k < h.hit_count; ++k) {
        const HitVolume& v = h.HitAt(k);
        if (!Candidate(h, v.owner, self)) continue;
        registered[h.Index(v.owner)] = true;
        if (BoxesOverlap(x, y, z, ex, ey, ez, v.pos_x, v.pos_y, v.pos_z, v.extent_x, v.extent_y, v.extent_z))
            return v.owner;
    }
    for (const HitVolume& v : h.hit_previous) {
        if (!Candidate(h, v.owner, self)) continue;
        registered[h.Index(v.owner)] = true;
        if (BoxesOverlap(x, y, z, ex, ey, ez, v.pos_x, v.pos_y, v.pos_z, v.extent_x, v.extent_y, v.extent_z))
            return v.owner;
    }
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        LevelObject* o = &h.objects[i];
        if (registered[i] || !Candidate(h, o, self) || o->targetable == 0) continue;
        if (BoxesOverlap(x, y, z, ex, ey, ez, o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y,
                         o->extent_z))
            return o;
    }
    return nullptr;
}

LevelObject* ObjectQuery(int slot, const char* name, i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez,
                         LevelObject* self) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, slot, name);
    r.Int(x).Int(y).Int(z).Int(ex).Int(ey).Int(ez).Obj(self);
    if (h.HasScript(name)) return r.Result(h.RecordFromScript(h.Answer(name, -1)));
    if (h.random.on) return r.Result(h.AnswerObject(self));
    return r.Result(FindOverlap(h, x, y, z, ex, ey, ez, self));
}

}  // namespace

i32 ServiceFindPlayerInBox(i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, u32 yaw) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FindPlayerInBox, "FindPlayerInBox");
    r.Int(x).Int(y).Int(z).Int(ex).Int(ey).Int(ez).Hex(yaw);
    i32 found = -1;
    for (i32 p = 0; p < kPlayerCount && found < 0 && !h.random.on; ++p) {
        const PlayerRecord& pl = h.players[p];
        if (h.present[p] && PointInBox(pl.pos_x, pl.pos_y, pl.pos_z, x, y, z, ex, ey, ez)) found = p;
    }
    if (h.random.on && !h.HasScript("FindPlayerInBox")) found = h.AnswerPlayer();
    return r.Result((i32)h.Answer("FindPlayerInBox", found));
}

LevelObject* ServiceFindHitterInBox(i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FindHitterInBox, "FindHitterInBox");
    r.Int(x).Int(y).Int(z).Int(ex).Int(ey).Int(ez);
    if (h.HasScript("FindHitterInBox")) return r.Result(h.RecordFromScript(h.Answer("FindHitterInBox", -1)));
    if (h.random.on) return r.Result(h.AnswerShot(x, y, z));
    // A shot that has already hit something this frame (FLAG_DESTROY) hits nothing else.
    for (i32 i = 0; i < kFirstLevelRecord; ++i) {
        LevelObject* s = &h.objects[i];
        if (s->type == 0 || (s->flags & FLAG_DESTROY)) continue;
        if (PointInBox(s->pos_x, s->pos_y, s->pos_z, x, y, z, ex, ey, ez)) return r.Result(s);
    }
    return r.Result((LevelObject*)nullptr);
}

LevelObject* ServiceFindObjectInBox(i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, LevelObject* self) {
    return ObjectQuery(SLOT_FindObjectInBox, "FindObjectInBox", x, y, z, ex, ey, ez, self);
}

LevelObject* ServiceFindObjectTouching(i32 x, i32 y, i32 z, i32 ex, i32 ey, i32 ez, LevelObject* self) {
    return ObjectQuery(SLOT_FindObjectTouching, "FindObjectTouching", x, y, z, ex, ey, ez, self);
}

}  // namespace standin
