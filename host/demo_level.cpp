// The runner's built-in level.
#include "demo_level.h"

#include <string.h>

#include "host_impl.h"

namespace standin {

namespace {

// Walker legs wrap at this count, and a leg serves directly as an edge id. So the loop must stay
// points 0 to 9, with edge i leading from point i to the next and edge 9 back to point 0.
const i32 kLoopPoints = 10;
const i32 kShotSpeed = 16;   // whole units a frame
const i32 kShotHeight = 10;  // whole units above the player's feet

const PointDesc kPoints[] = {
    {0, 0, 0},    {600, 0, 0},     {1200, 50, 200},  {1500, 100, 800}, {1200, 100, 1400}, {600, 50, 1600},
    {0, 0, 1600}, {-600, 0, 1400}, {-900, -50, 800}, {-600, 0, 200},   {600, 200, 800},   {2100, 100, 800},
};

struct EdgeSpec {
    i32 from, to, attribute;
};
// An edge's place in this table is its id, and the node lists in DemoRoute, the walkers' legs and
// the placement links all use it. An edge put in the middle would renumber those behind it.
const EdgeSpec kEdges[] = {
    {0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 4, 0},  {4, 5, 0},  {5, 6, 2},  {6, 7, 0},
    {7, 8, 0}, {8, 9, 0}, {9, 0, 3}, {1, 10, 0}, {10, 5, 9}, {10, 8, 0}, {3, 11, 0},
};

// The field: a grid of kFieldColumns x kFieldRows points from point 12 on,
// away from the loop and not joined to it, so the loop's routes stay as they
// are. Row r, column c is point 12 + r * kFieldColumns + c.
const i32 kBasePoints = 12;
const i32 kFieldColumns = 13, kFieldRows = 4;
const i32 kFieldSpacing = 400;
const i32 kFieldNodes = 44;  // nodes 4 to 47 on field points 12 to 55

i32 FieldPoint(i32 row, i32 column) { return kBasePoints + row * kFieldColumns + column; }

// Multiplies before dividing, so that a part of a short span is not lost: from 0 to 50, a quarter
// along gives 50 * 1 / 4 = 12. The quotient drops its fraction towards zero.
i64 Lerp(i32 a, i32 b, i64 num, i64 den) { return a + ((i64)b - a) * num / den; }

}  // namespace

RouteDesc DemoRoute() {
    RouteDesc r;
    for (const PointDesc& p : kPoints) r.points.push_back(p);
    for (i32 row = 0; row < kFieldRows; ++row) {
        for (i32 c = 0; c < kFieldColumns; ++c) {
            PointDesc p;
            p.x = 3000 + c * kFieldSpacing;
            p.y = ((c * 3 + row) % 4) * 25;
            p.z = row * kFieldSpacing;
            r.points.push_back(p);
        }
    }
    auto edge = [&](i32 from, i32 to, i32 attribute) {
        EdgeDesc d;
        d.from = from;
        d.to = to;
        d.attribute = attribute;
        r.edges.push_back(d);
        return (i32)r.edges.size() - 1;
    };
    for (const EdgeSpec& e : kEdges) edge(e.from, e.to, e.attribute);
    // Field edges: along each row, then between neighbouring rows.
    std::vector<std::vector<i32>> at((size_t)(kBasePoints + kFieldRows * kFieldColumns));
    for (i32 row = 0; row < kFieldRows; ++row) {
        for (i32 c = 0; c + 1 < kFieldColumns; ++c) {
            i32 a = FieldPoint(row, c), b = FieldPoint(row, c + 1);
            i32 id = edge(a, b, 0);
            // Each field edge is listed at both its ends. Ids go on from 14: the 48 edges along
            // the rows take 14 to 61 and those between rows start at 62, so point 12 gets {14,
            // 62}.
            at[(size_t)a].push_back(id);
            at[(size_t)b].push_back(id);
        }
    }
    for (i32 row = 0; row + 1 < kFieldRows; ++row) {
        for (i32 c = 0; c < kFieldColumns; ++c) {
            i32 a = FieldPoint(row, c), b = FieldPoint(row + 1, c);
            i32 id = edge(a, b, 0);
            at[(size_t)a].push_back(id);
            at[(size_t)b].push_back(id);
        }
    }
    auto node = [&](i32 point, std::vector<i32> edges) {
        NodeDesc n;
        n.x = r.points[(size_t)point].x;
        n.y = r.points[(size_t)point].y;
        n.z = r.points[(size_t)point].z;
        n.edges = edges;
        r.nodes.push_back(n);
    };
    // These lists are written by hand and must agree with kEdges: point 3, for one, is an end of
    // edges 2, 3 and 13.
    node(0, {0, 9});
    node(10, {10, 11, 12});
    node(3, {2, 3, 13});
    node(6, {5, 6});
    for (i32 k = 0; k < kFieldNodes; ++k) node(kBasePoints + k, at[(size_t)(kBasePoints + k)]);
    return r;
}

std::vector<PlacementDesc> DemoPlacements() {
    const i32 edges = (i32)(sizeof kEdges / sizeof kEdges[0]);
    std::vector<PlacementDesc> out;
    // With 14 edges the last placement, 38, lands on edge 10 at three quarters. From 42 on,
    // quarter would be 4, the edge's far end.
    for (i32 i = 0; i <= 38; ++i) {
        const EdgeSpec& e = kEdges[i % edges];
        const PointDesc &a = kPoints[e.from], &b = kPoints[e.to];
        i32 quarter = 1 + i / edges;  // a quarter, half or three quarters along
        PlacementDesc p;
        p.type = (u16)i;
        if (i % 5 == 4)
            p.link = (u16)(LINK_KIND_EDGE | (i % edges));
        else
            p.link = (u16)((i % 2 ? LINK_KIND_POINT2 : LINK_KIND_POINT) | e.from);
        p.yaw = HeadingBetween(a.x, a.z, b.x, b.z);
        p.x = (i32)Lerp(a.x, b.x, quarter, 4);
        p.y = (i32)Lerp(a.y, b.y, quarter, 4);
        p.z = (i32)Lerp(a.z, b.z, quarter, 4);
        p.alt_x = p.x;
        p.alt_y = p.y;
        p.alt_z = p.z;
        p.param = 0;
        p.param_a = 1;
        p.param_b = (i16)(i % 3);
        out.push_back(p);
    }
    return out;
}

DemoLevel::DemoLevel(u32 seed) : route_(DemoRoute()) {
    u32 s = seed * 0x2545F491u + 0x6B43A9B5u;
    s ^= s >> 15;
    // Zero would stay zero through the shifts and XORs of NextRandom, so it is replaced.
    rng_ = s ? s : 1;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        walkers_[p].leg = (p * 3) % kLoopPoints;
        walkers_[p].forward = p % 2 == 0;
        walkers_[p].speed = (4 + p) << 16;
    }
}

u32 DemoLevel::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

void DemoLevel::SetUp(Host& host) const {
    host.SetRoute(route_);
    host.SetPlacements(DemoPlacements());
    for (i32 id = 0; id < kBasePoints; ++id) host.SetTriggerFiresAt(id, 40 + 30 * (u32)id);
    for (i32 p = 0; p < kPlayerCount; ++p) {
        host.SetPlayerPresent(p, true);
        PlacePlayer(host, p);
    }
    host.SetHudPlayer(0);
}

// Progress counts from the end the walker is leaving, hence the swapped ends for a backward one.
// Progress and len are both 16.16, so their ratio is the part walked: 4 units into edge 0, x is
// 600 * 4 / 600 = 4 units. The edge needs a length above zero, as len divides.
void DemoLevel::PlacePlayer(Host& host, i32 p) const {
    const Walker& w = walkers_[p];
    const EdgeDesc& e = route_.edges[w.leg];
    const PointDesc& a = route_.points[w.forward ? e.from : e.to];
    const PointDesc& b = route_.points[w.forward ? e.to : e.from];
    i64 len = (i64)WholeLength((i64)b.x - a.x, (i64)b.y - a.y, (i64)b.z - a.z) * 65536;
    auto along = [&](i32 u, i32 v) {
        return (i32)(((i64)u * 65536) + ((i64)v - u) * 65536 * w.progress / len);
    };
    host.MovePlayer(p, along(a.x, b.x), along(a.y, b.y), along(a.z, b.z));
    host.Player(p)->edge_id = (i16)w.leg;
}

// Chooses among the targetable level objects. With none it returns before drawing a random number,
// so the sequence does not advance. A capture overwrites player_bits with an index, while kill
// marks gather one bit per player there.
void DemoLevel::MarkObject(Host& host, bool capture) {
    std::vector<LevelObject*> targets;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        LevelObject* o = host.Object(i);
        if (o->type >= 2 && o->targetable != 0) targets.push_back(o);
    }
    if (targets.empty()) return;
    LevelObject* o = targets[NextRandom() % targets.size()];
    u8 player = (u8)(NextRandom() % kPlayerCount);
    if (capture) {
        o->flags |= FLAG_CAPTURED;
        o->player_bits = player;  // the capturing player's index
        ++capture_marks_;
    } else {
        KillEventByte(o) |= 0x10;
        o->player_bits |= (u8)(1u << player);
        ++kill_marks_;
    }
}

void DemoLevel::BeforeFrame(Host& host) {
    ++frame_;

    // Shots in flight: gone (the level hit something with it), spent, or on their way.
    std::vector<Shot> flying;
    for (Shot s : shots_) {
        LevelObject* o = host.Object(s.record);
        // Host::Frame clears a shot flagged FLAG_DESTROY once the level's frame is over, so an
        // empty record here counts as a hit.
        if (o->type == 0) {
            ++shots_hit_;
            continue;
        }
        if (--s.life <= 0) {
            memset(o, 0, sizeof *o);
            continue;
        }
        o->pos_x += o->vel_x;
        o->pos_y += o->vel_y;
        o->pos_z += o->vel_z;
        flying.push_back(s);
    }
    shots_ = flying;

    // The players walk round the loop, the even ones one way, the odd ones the other.
    for (i32 p = 0; p < kPlayerCount; ++p) {
        Walker& w = walkers_[p];
        const EdgeDesc& e = route_.edges[w.leg];
        const PointDesc &a = route_.points[e.from], &b = route_.points[e.to];
        i32 len = WholeLength((i64)b.x - a.x, (i64)b.y - a.y, (i64)b.z - a.z) << 16;
        w.progress += w.speed;
        // The distance beyond the corner carries over to the next leg. At most one leg ends per
        // call, which suits speeds of a few units on edges hundreds of units long. Backward, leg 0
        // goes to (0 + 9) % 10 = 9.
        if (w.progress >= len) {
            w.progress -= len;
            w.leg = w.forward ? (w.leg + 1) % kLoopPoints : (w.leg + kLoopPoints - 1) % kLoopPoints;
        }
        PlacePlayer(host, p);
    }

    // A shot now and then, along the shooter's way.
    if (frame_ % kShotEvery == 0) {
        // Players take turns: frame 12 gives player 1, frame 48 gives player 0. They have already
        // moved, so the shot leaves from the new position and first flies in the next call.
        i32 p = (i32)((frame_ / kShotEvery) % kPlayerCount);
        const Walker& w = walkers_[p];
        const EdgeDesc& e = route_.edges[w.leg];
        const PointDesc& a = route_.points[w.forward ? e.from : e.to];
        const PointDesc& b = route_.points[w.forward ? e.to : e.from];
        const PlayerRecord* pl = host.Player(p);
        LevelObject* shot =
            host.AddShot(p, kShotDamage, pl->pos_x, pl->pos_y + (kShotHeight << 16), pl->pos_z);
        if (shot) {
            i32 s, c;
            SinCos16(HeadingBetween(a.x, a.z, b.x, b.z), &s, &c);
            shot->vel_x = kShotSpeed * s;
            shot->vel_z = kShotSpeed * c;
            shots_.push_back(Shot{host.IndexOf(shot), kShotLife});
            ++shots_fired_;
        }
    }

    // On every 600th frame both marks fall due. If they choose the same object, the capture's
    // player index replaces the kill bits.
    if (frame_ % kKillMarkEvery == 0) MarkObject(host, false);
    if (frame_ % kCaptureMarkEvery == 0) MarkObject(host, true);
}

}  // namespace standin
