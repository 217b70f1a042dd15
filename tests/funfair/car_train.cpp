// The car train on a sloped track: the lead car's slope-length walk onto a new
// edge, the cars behind it over several edges, the contact boxes, the screams
// and the cut-offs without a draw item.
#include "funfair_fixture.h"

using namespace funfair;

namespace {

const i32 kTrain = 100;
const i32 kMinus20 = (i32)0xFFEC0000;

// 5 -- 0 -- 1 == 2 -- 3 -- 4 along x, 300 units apart across the ground;
// edge 1 climbs 400 units, so it is 500 units along its slope.
RouteDesc Track() {
    RouteDesc r;
    r.points = {{-300, 0, 0}, {0, 0, 0}, {300, 400, 0}, {600, 400, 0}, {900, 400, 0}, {-600, 0, 0}};
    for (auto e : std::vector<std::pair<i32, i32>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 5}}) {
        standin::EdgeDesc d;
        d.from = e.first;
        d.to = e.second;
        d.length = 300;
        r.edges.push_back(d);
    }
    return r;
}

// A train of `cars` cars (lead included) on point 1 heading +x at 100 units a frame.
LevelObject* PutTrain(Host& h, i16 cars, i16 speed = 100) {
    LevelObject* o = Put(h, kTrain, 2, 0, 0, 0);
    o->point_to = 1;
    o->point_from = 1;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    o->param_a = speed;
    o->param_b = cars;
    return o;
}

// The train's draw items of a frame (the fixed roller item comes first).
std::vector<DrawItem> TrainItems(const Host& h, u32 frame) {
    std::vector<DrawItem> out;
    const i32 roller = h.HandleOf("roller.3d0");
    for (const DrawItem& d : h.DrawItems(frame))
        if (d.model != roller) out.push_back(d);
    return out;
}

void PlayersFarAway(Host& h) {
    for (i32 p = 0; p < kPlayerCount; ++p) h.MovePlayer(p, Fix(20000), 0, Fix(20000));
}

}  // namespace

TEST(car_train_walks_the_slope_and_draws_its_cars_over_several_edges) {
    Host h;
    StartOn(h, "LEVEL33", Track());
    PlayersFarAway(h);
    h.SetSentinelFill(true);
    PutTrain(h, 3);
    struct Frame {
        u32 frame;
        i32 lead_x, lead_y, car1_x, car2_x;
    };
    // Frames 1 and 2 on the placed point (a 256-unit stand-in edge); frame 3
    // takes edge 1 with 44 slope units left over: 44 x 300 / 500 = 26 across
    // the ground (the new edge's slope length, not the stand-in's).
    const Frame frames[] = {{1, 0, 0, -206, -512}, {2, 0, 0, -106, -412}, {3, 26, 2271914, -262, -568}};
    for (const Frame& f : frames) {
        h.Frame();
        const std::vector<DrawItem> items = TrainItems(h, f.frame);
        REQUIRE(items.size() == 3);
        const std::string at = "frame " + std::to_string(f.frame);
        CHECK_EQ(items[0].pos_x, Fix(f.lead_x));
        CHECK_EQ(items[0].pos_y, f.lead_y);
        CHECK_EQ(items[1].pos_x, Fix(f.car1_x));
        CHECK_EQ(items[2].pos_x, Fix(f.car2_x));
        for (const DrawItem& d : items) {
            CHECK(d.yaw == (i32)ANGLE_QUARTER && d.roll == 0 && d.render_mode == 2);
            CHECK(d.draw_flags == kSentinel && (u32)d.scale_x == kSentinel && d.sort_key == kSentinel);
        }
        // Lead and even cars alternate their two frames; odd cars have one model.
        const bool second = f.frame % 2 == 1;
        CHECK_EQ(items[0].model, h.HandleOf(second ? "nhcar04.3d0" : "nhcar01.3d0"));
        CHECK_EQ(items[1].model, h.HandleOf("nhcar02.3d0"));
        CHECK_EQ(items[2].model, h.HandleOf(second ? "nhcar05.3d0" : "nhcar03.3d0"));
    }
    const LevelObject* o = h.Object(kTrain);
    CHECK(o->point_from == 1 && o->point_to == 2 && o->edge_id == 1 && o->yaw == ANGLE_QUARTER);
    CHECK(o->edge_len == Fix(300) && o->edge_pos == Fix(26));
    CHECK_EQ(o->extent_x, 266);
    CHECK(o->targetable == 0 && o->hit_points == 30);
    // The lead draws minus the climb; a car on the same edge walked backwards
    // draws the reverse edge's slope as it stands, so both lean alike.
    CHECK(TrainItems(h, 3)[0].pitch < 0);
    for (u32 f = 4; f <= 6; ++f) h.Frame();
    const std::vector<DrawItem> items = TrainItems(h, 6);
    CHECK_EQ(items[1].pos_x, Fix(21));
    CHECK(items[1].pitch < 0);
    CHECK_EQ(items[1].pitch, items[0].pitch);
    CHECK(h.Errors().empty());
}

TEST(car_train_draws_param_b_cars_and_the_lead_alone_below_two) {
    const std::vector<std::pair<i16, size_t>> cases = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {5, 5}};
    for (const auto& c : cases) {
        Host h;
        StartOn(h, "LEVEL33", Track());
        PlayersFarAway(h);
        PutTrain(h, c.first);
        h.Frame();
        CHECK_EQ(TrainItems(h, 1).size(), c.second);
    }
}

TEST(car_train_runs_players_down_pushes_objects_and_screams) {
    Host h;
    StartOn(h, "LEVEL33", Track());
    h.SetModelExtents("nhcar02.3d0", 100, 100, 100);
    h.MovePlayer(0, Fix(-262), 0, Fix(133));  // in the boxes beside the cars
    h.Player(1)->player_mode = PLAYER_MODE_SKIP;
    h.SetPlayerPresent(2, false);
    h.MovePlayer(3, Fix(1024), 0, 0);  // at the edge of the scream range
    LevelObject* other = Put(h, 150, 9, -512, 0, 133);
    other->targetable = 1;
    other->extent_x = other->extent_y = other->extent_z = 10;
    LevelObject* o = PutTrain(h, 3);
    h.Frame();

    // Player 0 is run down once: the condition keeps later boxes off him.
    CHECK(Only(h.CallsInFrame(1), "SetPlayerCondition").size() == 1);
    const std::vector<Call> hits = Only(h.CallsInFrame(1), "HitPlayer");
    REQUIRE(hits.size() == 1);
    CHECK(Words(hits[0]) == Args({0, kMinus20}));
    CHECK_EQ(h.Player(0)->condition, 1);
    // The object by the second car gets a destroy request.
    CHECK(HasFlagSet(other, FLAG_DESTROY));
    // Players 0 and 3 are in range and each starts a scream at the lead car,
    // the next two of the five in turn.
    const std::vector<Call> screams = Only(h.CallsInFrame(1), "PlaySound");
    REQUIRE(screams.size() == 2);
    std::vector<i32> sounds;
    for (const char* s : {"RCScrm1.wav", "RCScrm2.wav", "RCScrm3.wav", "RCScrm4.wav", "RCPass.wav"})
        sounds.push_back(h.HandleOf(std::string("AUDIO\\FunFair\\") + s));
    size_t first = 0;
    while (first < 5 && sounds[first] != Words(screams[0])[0]) ++first;
    REQUIRE(first < 5);
    CHECK_EQ(Words(screams[1])[0], sounds[(first + 1) % 5]);
    CHECK(Words(screams[0]) == Args({sounds[first], 0, 0, 0, 0}));
    CHECK_EQ(o->timer, 50);

    // Players the host marks as touched are hit and knocked; the marks go.
    // Kill, destroy and capture marks are cleared and change nothing else.
    o->player_bits = 0x9;
    o->status_bytes[1] |= 0x10;
    o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
    o->targetable = 1;
    h.Frame();
    CHECK(Words(Only(h.CallsInFrame(2), "KnockPlayer").at(0)) == Args({0, 2, -0x2000}));
    CHECK(Words(Only(h.CallsInFrame(2), "KnockPlayer").at(1)) == Args({3, 2, -0x2000}));
    CHECK_EQ(Only(h.CallsInFrame(2), "HitPlayer").size(), (size_t)2);
    CHECK(o->player_bits == 0 && (o->status_bytes[1] & 0x30) == 0);
    CHECK(o->flags == 0 && o->targetable == 0 && o->type == 2);
    CHECK_EQ(TrainItems(h, 2).size(), (size_t)3);
    // No scream again before the cool-down runs out.
    for (u32 f = 3; f <= 50; ++f) h.Frame();
    for (u32 f = 2; f <= 50; ++f) CHECK(Only(h.CallsInFrame(f), "PlaySound").empty());
    CHECK(h.Errors().empty());
}

TEST(car_train_without_a_draw_item_leaves_the_rest_for_a_later_frame) {
    Host h;
    StartOn(h, "LEVEL33", Track());
    LevelObject* o = PutTrain(h, 3);
    o->player_bits = 0x1;
    h.SetDrawItemFailAt(3);  // the roller, the lead car, then none for the first car behind
    h.Frame();
    CHECK_EQ(TrainItems(h, 1).size(), (size_t)1);
    CHECK(Only(h.CallsInFrame(1), "PlaySound").empty());
    CHECK(Only(h.CallsInFrame(1), "KnockPlayer").empty());
    CHECK_EQ(o->player_bits, 1);
    CHECK_EQ(o->timer, 1);
    h.SetDrawItemFailAt(0);
    h.Frame();
    CHECK_EQ(TrainItems(h, 2).size(), (size_t)3);
    CHECK(!Only(h.CallsInFrame(2), "PlaySound").empty());
    CHECK_EQ(o->player_bits, 0);
}

TEST(car_train_counts_a_zero_edge_length_as_256) {
    Host h;
    StartOn(h, "LEVEL33", Track());
    PlayersFarAway(h);
    LevelObject* o = PutTrain(h, 3);
    h.Frame();
    o->edge_len = 0;
    o->edge_pos = 0;
    h.Frame();
    CHECK_EQ(o->edge_pos, Fix(100));
    CHECK_EQ(TrainItems(h, 2).size(), (size_t)3);
    o->edge_len = -Fix(5);
    h.Frame();
    CHECK_EQ(TrainItems(h, 3).size(), (size_t)3);
    CHECK(h.Errors().empty());
}

TEST(car_train_reads_each_edge_from_its_start_point_to_its_end_point) {
    Host h;
    StartOn(h, "LEVEL33", Track());
    PlayersFarAway(h);
    PutTrain(h, 2);
    for (u32 f = 1; f <= 4; ++f) h.Frame();
    // Frame 4 on edge 1 (point 1 to 2): the lead reads point 1 then 2; the car
    // behind walks it backwards from point 2 to point 1 and on past point 1
    // onto the edge toward point 0.
    std::vector<i64> points;
    for (const Call& c : Only(h.CallsInFrame(4), "GetRoutePoint")) points.push_back(Words(c)[0]);
    CHECK(points == std::vector<i64>({1, 2, 2, 1, 0}));
    // Frame 3 takes edge 1: the stand-in edge on point 1, then the new edge from 1 to 2.
    points.clear();
    for (const Call& c : Only(h.CallsInFrame(3), "GetRoutePoint")) points.push_back(Words(c)[0]);
    CHECK(std::vector<i64>(points.begin(), points.begin() + 4) == std::vector<i64>({1, 1, 1, 2}));
}
