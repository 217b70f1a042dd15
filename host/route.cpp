// The route network and the triggers.
//
// Built from a RouteDesc: every edge is walkable both ways. Seen from a point,
// its outgoing steps come in edge order (an edge from the point heads to its
// far end, an edge to the point heads back). A step's heading is the direction
// of travel; its length is the edge's whole-unit length, never 0.
#include <string.h>

#include <algorithm>

#include "host_impl.h"

namespace standin {

namespace {

i64 Magnitude(i64 v) { return v < 0 ? -v : v; }

// Angle between two headings, 0 to half a turn.
i64 TurnSize(u32 from, u32 to) { return Magnitude((i64)(i32)(to - from)); }

// The climb of the way from a to b as a pitch angle: positive climbing.
i32 Climb(const RoutePoint& a, const RoutePoint& b) {
    i64 dx = (i64)b.pos_x - a.pos_x, dy = (i64)b.pos_y - a.pos_y, dz = (i64)b.pos_z - a.pos_z;
    if (dy == 0) return 0;
    return (i32)AngleOf(Distance2D(dx, dz), dy);
}

bool Empty(const Host::Impl& h) { return h.route.points.empty(); }

// The outgoing steps of a point; null (after logging) when there are none to
// offer, in which case the caller answers with Fallback.
const std::vector<RouteStep>* StepsFrom(Host::Impl& h, i32 point, const char* service) {
    if (Empty(h)) return nullptr;
    if (point < 0 || point >= (i32)h.route.points.size()) {
        h.Error(std::string(service) + ": no route point " + Dec(point));
        return nullptr;
    }
    if (h.route.steps[point].empty()) {
        h.Error(std::string(service) + ": route point " + Dec(point) + " has no edges");
        return nullptr;
    }
    return &h.route.steps[point];
}

// A valid answer for a question with none: point 0's first step, else a step
// of length 1 that stays on the point.
const RouteStep* Fallback(Host::Impl& h, i32 point, u32 yaw) {
    if (!Empty(h) && !h.route.steps[0].empty()) return &h.route.steps[0][0];
    RouteStep& d = h.route.dummy;
    d.point_to = (i16)(Empty(h) || point < 0 || point >= (i32)h.route.points.size() ? 0 : point);
    d.edge_id = 0;
    d.heading = yaw;
    d.length = 1;
    return &d;
}

// The step whose far point lies nearest (x, z), 16.16; the first on a tie.
const RouteStep* NearestTo(Host::Impl& h, const std::vector<RouteStep>& steps, i32 x, i32 z) {
    const RouteStep* best = nullptr;
    i32 best_d = 0;
    for (const RouteStep& s : steps) {
        const RoutePoint& p = h.route.points[s.point_to];
        i32 d = Distance2D((i64)p.pos_x * 65536 - x, (i64)p.pos_z * 65536 - z);
        if (!best || d < best_d) best = &s, best_d = d;
    }
    return best;
}

// The step heading nearest a direction; the first on a tie.
const RouteStep* NearestHeading(const std::vector<RouteStep>& steps, u32 want) {
    const RouteStep* best = nullptr;
    i64 best_turn = 0;
    for (const RouteStep& s : steps) {
        i64 t = TurnSize(want, s.heading);
        if (!best || t < best_turn) best = &s, best_turn = t;
    }
    return best;
}

std::string IdText(const char* prefix, i32 id, bool known) {
    return prefix + Dec(id) + (known ? "" : " (unknown)");
}

// The route point of an id: point 0 (after logging) for an unknown one, null
// with no network at all.
const RoutePoint* PointFor(Host::Impl& h, i32 id, const char* service) {
    if (Empty(h)) return nullptr;
    const RoutePoint* p = h.PointOrNull(id);
    if (p) return p;
    h.Error(std::string(service) + ": no route point " + Dec(id));
    return &h.route.points[0];
}

}  // namespace

void Host::Impl::BuildRoute(const RouteDesc& desc) {
    route = RouteNetwork();
    route.dummy.length = 1;
    for (const PointDesc& d : desc.points) {
        RoutePoint p;
        memset(&p, 0, sizeof p);
        p.pos_x = d.x;
        p.pos_y = d.y;
        p.pos_z = d.z;
        route.points.push_back(p);
    }
    route.steps.resize(route.points.size());
    const i32 points = (i32)route.points.size();
    for (size_t i = 0; i < desc.edges.size(); ++i) {
        const EdgeDesc& d = desc.edges[i];
        bool valid = d.from >= 0 && d.from < points && d.to >= 0 && d.to < points;
        if (!valid) Error("route edge " + Dec((i64)i) + " joins an unknown point");
        RouteEdge e;
        memset(&e, 0, sizeof e);
        i32 length = d.length > 0 ? d.length : 1;
        if (valid) {
            const RoutePoint &a = route.points[d.from], &b = route.points[d.to];
            e.heading = HeadingBetween(a.pos_x, a.pos_z, b.pos_x, b.pos_z);
            if (d.length <= 0)
                length = WholeLength((i64)b.pos_x - a.pos_x, (i64)b.pos_y - a.pos_y, (i64)b.pos_z - a.pos_z);
            e.point_from = (u16)d.from;
            e.point_to = (u16)d.to;
        }
        e.length = length;
        route.edges.push_back(e);
        route.attributes.push_back(d.attribute);
        route.edge_valid.push_back(valid);
        if (!valid) continue;
        route.steps[d.from].push_back(RouteStep{(i16)d.to, (i16)i, e.heading, length});
        if (d.to != d.from)
            route.steps[d.to].push_back(RouteStep{(i16)d.from, (i16)i, e.heading + ANGLE_HALF, length});
    }
    for (i32 p = 0; p < points; ++p) {
        RoutePoint& rp = route.points[p];
        const std::vector<RouteStep>& out = route.steps[p];
        if (out.size() > kMaxRouteNeighbours) Error("route point " + Dec(p) + " has more than 8 neighbours");
        for (size_t k = 0; k < out.size() && k < kMaxRouteNeighbours; ++k)
            rp.neighbours[k].point = (u16)out[k].point_to;
        rp.neighbour_count = (u16)std::min<size_t>(out.size(), kMaxRouteNeighbours);
    }
    for (size_t i = 0; i < desc.nodes.size(); ++i) {
        const NodeDesc& d = desc.nodes[i];
        RouteNode n;
        memset(&n, 0, sizeof n);
        n.node_flags = d.flags;
        n.pos_x = d.x;
        n.pos_y = d.y;
        n.pos_z = d.z;
        if (d.edges.size() > kMaxNodeEdges) Error("route node " + Dec((i64)i) + " has more than 8 edges");
        for (size_t k = 0; k < d.edges.size() && k < kMaxNodeEdges; ++k) n.edges[k] = (u16)d.edges[k];
        n.edge_count = (u16)std::min<size_t>(d.edges.size(), kMaxNodeEdges);
        route.nodes.push_back(n);
    }
}

const RoutePoint* Host::Impl::PointOrNull(i32 id) const {
    return id >= 0 && id < (i32)route.points.size() ? &route.points[id] : nullptr;
}

// ---------------------------------------------------------------------------
// Services.

void ServiceGetEdgePoint(i32 point_from, i32 point_to, i32 edge_id, i32 edge_len, i32 edge_pos,
                         EdgePointBlock* out) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetEdgePoint, "GetEdgePoint");
    i32 from = (i16)point_from, to = (i16)point_to, edge = (i16)edge_id;
    r.Int(from).Int(to).Int(edge).Int(edge_len).Int(edge_pos).Out(out);
    if (!out) {
        h.Error("GetEdgePoint with a null block");
        return;
    }
    const bool edge_known = edge >= 0 && edge < (i32)h.route.edges.size() && h.route.edge_valid[edge];
    i32 x = 0, y = 0, z = 0, slope = 0;
    if (!Empty(h)) {
        if (from == 0 && to == 0 && edge != 0 && edge_len == 0 && edge_pos == 0) {
            // The start of an edge.
            if (edge_known) {
                from = h.route.edges[edge].point_from;
                to = h.route.edges[edge].point_to;
            } else {
                h.Error("GetEdgePoint: no route edge " + Dec(edge));
            }
        }
        const RoutePoint* a = PointFor(h, from, "GetEdgePoint");
        const RoutePoint* b = PointFor(h, to, "GetEdgePoint");
        x = (i32)((u32)a->pos_x << 16);
        y = (i32)((u32)a->pos_y << 16);
        z = (i32)((u32)a->pos_z << 16);
        slope = a == b ? 0 : Climb(*a, *b);
        if (a != b && edge_len != 0) {
            // from + (to - from) * pos / len, in 64 bits, beyond the ends as well.
            auto along = [&](i32 p0, i32 p1) {
                i64 t = ((i64)p1 - p0) * edge_pos;
                i64 q = t / edge_len, rem = t % edge_len;
                return (i32)((i64)p0 * 65536 + q * 65536 + rem * 65536 / edge_len);
            };
            x = along(a->pos_x, b->pos_x);
            y = along(a->pos_y, b->pos_y);
            z = along(a->pos_z, b->pos_z);
        }
    }
    out->x = x;
    out->y = y;
    out->z = z;
    out->slope = slope;
    out->attribute = edge_known ? h.route.attributes[edge] : 0;
    if (r.on)
        r.Wrote(Dec(x) + ", " + Dec(y) + ", " + Dec(z) + ", slope " + HexText((u32)slope) + ", attribute " +
                Dec(out->attribute));
}

i32 ServiceCountRoutePoints() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_CountRoutePoints, "CountRoutePoints");
    return r.Result((i32)h.route.points.size());
}

i32 ServiceCountRouteNodes() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_CountRouteNodes, "CountRouteNodes");
    return r.Result((i32)h.route.nodes.size());
}

// The record of a route point, edge or node by id; an unknown id gets a
// zeroed scratch record and a logged error.
template <class T>
T* RouteRecord(Host::Impl& h, int slot, const char* service, std::vector<T>& records, T& scratch, i32 raw,
               const char* kind, const char* tag) {
    Recorder r(h, slot, service);
    i32 id = (i16)raw;
    r.Int(id);
    T* record = id >= 0 && id < (i32)records.size() ? &records[id] : nullptr;
    if (!record) {
        h.Error(std::string(service) + ": no route " + kind + " " + Dec(id));
        memset(&scratch, 0, sizeof scratch);
        record = &scratch;
    }
    if (r.on) r.ResultText(id, IdText(tag, id, record != &scratch));
    return record;
}

RoutePoint* ServiceGetRoutePoint(i32 point) {
    Host::Impl& h = ActiveHost();
    return RouteRecord(h, SLOT_GetRoutePoint, "GetRoutePoint", h.route.points, h.route.scratch_point, point,
                       "point", "pt");
}

RouteEdge* ServiceGetRouteEdge(i32 edge) {
    Host::Impl& h = ActiveHost();
    return RouteRecord(h, SLOT_GetRouteEdge, "GetRouteEdge", h.route.edges, h.route.scratch_edge, edge,
                       "edge", "e");
}

RouteNode* ServiceGetRouteNode(i32 node) {
    Host::Impl& h = ActiveHost();
    return RouteRecord(h, SLOT_GetRouteNode, "GetRouteNode", h.route.nodes, h.route.scratch_node, node,
                       "node", "n");
}

RouteStep* ServicePickRouteStep(i32 point, i32 choice, i32 limit, i32 mask, i32 flag, u32 yaw) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_PickRouteStep, "PickRouteStep");
    i32 p = (i16)point;
    r.Int(p).Int(choice).Int(limit).Int(mask).Int(flag).Hex(yaw);
    const std::vector<RouteStep>* steps = StepsFrom(h, p, "PickRouteStep");
    const RouteStep* s;
    if (steps && h.random.on) {
        s = h.AnswerStep(*steps);
    } else if (steps) {
        i64 n = (i64)steps->size();
        s = &(*steps)[(size_t)((((i64)choice % n) + n) % n)];
    } else {
        s = Fallback(h, p, yaw);
    }
    return const_cast<RouteStep*>(r.Result(s));
}

RouteStep* ServicePickRouteStepToward(i32 point, i32 x, i32 z, i32 one, u32 yaw) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_PickRouteStepToward, "PickRouteStepToward");
    i32 p = (i16)point;
    r.Int(p).Int(x).Int(z).Int(one).Hex(yaw);
    const std::vector<RouteStep>* steps = StepsFrom(h, p, "PickRouteStepToward");
    const RouteStep* s = !steps        ? Fallback(h, p, yaw)
                         : h.random.on ? h.AnswerStep(*steps)
                                       : NearestTo(h, *steps, x, z);
    return const_cast<RouteStep*>(r.Result(s));
}

RouteStep* ServiceNextRouteStep(i32 point, u32 yaw, i32 mode, i32* out) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_NextRouteStep, "NextRouteStep");
    i32 p = (i16)point;
    r.Int(p).Hex(yaw).Int(mode).Out(out);
    const std::vector<RouteStep>* steps = StepsFrom(h, p, "NextRouteStep");
    const RouteStep* s = nullptr;
    if (!steps) {
        s = Fallback(h, p, yaw);
    } else if (h.random.on) {
        if (mode < 0 || mode > 8) h.Error("NextRouteStep: mode " + Dec(mode));
        s = h.AnswerStep(*steps);
    } else if (mode == 4) {
        s = &(*steps)[(size_t)h.NextRandomByte() % steps->size()];
    } else if (mode >= 5 && mode <= 8 && h.present[mode - 5]) {
        s = NearestTo(h, *steps, h.players[mode - 5].pos_x, h.players[mode - 5].pos_z);
    } else {
        if (mode < 0 || mode > 8) h.Error("NextRouteStep: mode " + Dec(mode));
        u32 want = mode == 1 ? yaw - ANGLE_QUARTER : mode == 2 ? yaw + ANGLE_QUARTER : yaw;
        s = NearestHeading(*steps, want);
    }
    // The word through out: 0 for a turn below 45 degrees, else the signed turn;
    // 0x80000000 at a dead end, where the only way on is the edge back.
    i32 turn = (i32)(s->heading - yaw);
    i32 word = Magnitude(turn) < 0x20000000 ? 0 : turn;
    if (steps && steps->size() == 1 && Magnitude(turn) > ANGLE_QUARTER) word = (i32)ANGLE_HALF;
    if (out)
        *out = word;
    else
        h.Error("NextRouteStep with a null out pointer");
    r.Result(s);
    if (r.on) r.AlsoWrote(", out " + HexText((u32)word));
    return const_cast<RouteStep*>(s);
}

// ---------------------------------------------------------------------------
// Triggers.

void ServicePollTrigger(i32 id, TriggerBlock* out) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_PollTrigger, "PollTrigger");
    i32 t = (i16)id;
    r.Int(t).Out(out);
    auto at = h.trigger_frame.find(t);
    i32 fired = at != h.trigger_frame.end() && h.frame >= at->second ? 1 : 0;
    if (h.random.on) fired = h.AnswerTrigger(t);
    if (!out) {
        h.Error("PollTrigger with a null block");
        return;
    }
    out->fired = fired;
    if (r.on) r.Wrote("fired " + Dec(fired));
}

void ServiceGetTriggerPosition(i32 id, TriggerPositionBlock* out) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetTriggerPosition, "GetTriggerPosition");
    i32 t = (i16)id;
    r.Int(t).Out(out);
    TriggerPositionBlock b{0, 0, 0};
    auto set = h.trigger_position.find(t);
    if (set != h.trigger_position.end()) {
        b = set->second;
    } else if (const RoutePoint* p = h.PointOrNull(t)) {
        // A trigger without a position of its own sits on the route point of its id.
        b = TriggerPositionBlock{(i32)((u32)p->pos_x << 16), (i32)((u32)p->pos_y << 16),
                                 (i32)((u32)p->pos_z << 16)};
    }
    if (!out) {
        h.Error("GetTriggerPosition with a null block");
        return;
    }
    *out = b;
    if (r.on) r.Wrote(Dec(b.x) + ", " + Dec(b.y) + ", " + Dec(b.z));
}

}  // namespace standin
