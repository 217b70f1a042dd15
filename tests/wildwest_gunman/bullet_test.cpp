// The bullet: flight along the route, contacts, the route's end, the impact,
// kill marks and capture.
#include "fixture.h"

using namespace gunman;

namespace {

// The odd pitch 0x777 is there to be overwritten: the first update must replace it with the slope
// of the edge, which the flight test sees as 0.
LevelObject* Fire(Level& level, i32 pos) {
    LevelObject* b = level.PutOnEdge(100, T_BULLET, pos);
    b->pitch = 0x777;
    return b;
}

// The index must be 0 to 3, as nothing checks it. The handle comes back as text so that a run of
// frames can be joined and compared as one string.
std::string ImpactSprite(const Level& level, i32 i) {
    static const char* const names[4] = {"bullhit1.bmp", "bullhit2.bmp", "bullhit3.bmp", "bullhit4.bmp"};
    return Dec(level.Handle(names[i]));
}

}  // namespace

TEST(bullet_flies_48_units_a_frame_spinning_across_route_points) {
    Level level;
    level.Start();
    LevelObject* b = Fire(level, 0);
    // A marker value that has to survive the update, in contrast to the pitch, which is replaced.
    b->target_pitch = 0x555;
    level.Run(1);
    CHECK_EQ(b->targetable, 1);
    CHECK_EQ(b->hit_points, 100);
    CHECK_EQ(b->extent_x, 10);
    CHECK_EQ(b->extent_z, 15);
    CHECK_EQ(b->pos_x, 48 * kUnit);
    CHECK_EQ(b->pitch, 0);             // the slope of the edge
    CHECK_EQ(b->target_pitch, 0x555);  // the bullet keeps no target pitch
    // The scenery is drawn in the same frame, so the bullet's item is taken from the end of the
    // list.
    const DrawItem& d = level.host.DrawItems(1).back();
    CHECK_EQ(d.model, level.Handle("45bulle2.3d0"));
    CHECK_EQ(d.pos_y, 40 * kUnit);
    // One frame of spin, twice the star's 0x71C71C0 and so 20 degrees, drawn with a negative sign.
    CHECK_EQ(d.roll, -0x0E38E380);
    CHECK_EQ(d.yaw, (i32)ANGLE_QUARTER);
    CHECK_EQ(d.render_mode, 2);
    CHECK_EQ(level.host.HitVolumes(1).size(), 0u);
    // 21 updates of 48 units in all. The step from 960 to 1008 is the one that asks for the next
    // edge, and the distance beyond the route point is carried over instead of being cut off at
    // the point.
    level.Run(20);  // 1008 units: on along edge 1, the one nearest its heading
    CHECK_EQ(Tokens(level.host, 21, {"NextRouteStep"}), "NextRouteStep(1," + Dec(ANGLE_QUARTER) + ",0,-1)");
    CHECK_EQ(b->edge_id, 1);
    CHECK_EQ(b->pos_x, 1008 * kUnit);
    CHECK_EQ(b->yaw, ANGLE_QUARTER);
    CHECK(level.Clean());
}

TEST(bullet_at_the_end_of_the_route_ricochets_and_bursts_in_seven_frames) {
    Level level;
    level.Start();
    LevelObject* b = level.PutOnEdge(100, T_BULLET, 0);
    // The three fields have to agree, since edge 1 runs from point 1 to point 2. With 960 units
    // already covered, a single step of 48 reaches 1008 and runs off the end.
    b->point_from = 1, b->point_to = 2, b->edge_id = 1;
    b->edge_pos = 960 * kUnit;
    // The draw chooses the ricochet sound; a 1 gives richo2.WAV.
    level.host.QueueRandom({1});
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 1, {"PlaySound"}),
             "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\richo2.WAV")) + ",0,0,0,0)");
    CHECK_EQ(level.host.CallsInFrame(1).size() > 0, true);
    // Running out of route ends the flight before the contact search, so no player is looked for
    // in this frame.
    CHECK_EQ(CountIn(level.host, 1, "FindPlayerInBox"), 0);
    // The flag does not remove the bullet. It makes the following updates play the impact, and the
    // object is freed only after that.
    CHECK(HasFlag(b, FLAG_DESTROY));
    std::string shown;
    // Frame k shows sprite (k + 1) / 2 in whole numbers: k = 0 gives 0, k = 3 and 4 both give 2,
    // and k = 6 gives 3. The first sprite therefore lasts one frame and the others two.
    for (i32 k = 0; k < 7; ++k) {
        level.Run(1);
        shown += Dec(level.host.DrawItems(level.host.FrameNumber()).back().model) + " ";
    }
    CHECK_EQ(shown, ImpactSprite(level, 0) + " " + ImpactSprite(level, 1) + " " + ImpactSprite(level, 1) +
                        " " + ImpactSprite(level, 2) + " " + ImpactSprite(level, 2) + " " +
                        ImpactSprite(level, 3) + " " + ImpactSprite(level, 3) + " ");
    CHECK_EQ(b->targetable, 0);
    // The eighth update after the hit draws no further sprite and frees the object.
    level.Run(1);
    CHECK_EQ(b->type, 0);
}

TEST(bullet_contacts_hurt_the_first_player_and_stop_at_objects) {
    struct Case {
        const char* what;
        i32 player;       // in the box, or -1
        i32 object_type;  // found by the object query, or 0
        u8 bits;
        const char* calls;  // among PlaySound, SetPlayerCondition, HitPlayer, KnockPlayer
        bool stops;
        bool object_destroyed;
        u8 bits_after;
    };
    // Each row sets up one kind of contact. Bits 0x0C name players 2 and 3, but only the lower one
    // is hit, and the bits stay as they were. 0x40 names no player the bullet can hit, so it flies
    // on and the bits are cleared. A gunman stops the bullet without being flagged himself, while
    // the tower is flagged.
    const Case cases[] = {
        {"box", 3, 0, 0, "PlaySound(plrhit) SetPlayerCondition(3,5) HitPlayer(3,-262144)", true, false, 0},
        {"gunman", -1, T_GUNMAN, 0, "PlaySound(rasp)", true, false, 0},
        {"other", -1, T_TOWER, 0, "PlaySound(rasp)", true, true, 0},
        {"bits", -1, 0, 0x0C, "HitPlayer(2,-262144) KnockPlayer(2,2,-8192)", true, false, 0x0C},
        {"high bits", -1, 0, 0x40, "", false, false, 0},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        // The object exists in every row, but 5000 units away, so the bullet meets it only when
        // the scripted query below returns its index.
        LevelObject* other =
            level.host.PutObject(120, c.object_type ? c.object_type : T_TOWER, 5000, 0, 5000);
        other->status = 0;
        other->state = 2;  // a gunman walking
        LevelObject* b = Fire(level, 100);
        if (c.player >= 0) level.host.Script("FindPlayerInBox", {c.player});
        if (c.object_type) level.host.Script("FindObjectInBox", {120});
        b->player_bits = c.bits;
        level.Run(1);
        std::string got =
            Tokens(level.host, 1, {"PlaySound", "SetPlayerCondition", "HitPlayer", "KnockPlayer"});
        const std::string plrhit = "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\plrhit10.WAV")) + ",0," +
                                   Dec(b->pos_x) + ",0,0)";
        const std::string rasp =
            "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\rasp.WAV")) + ",0," + Dec(b->pos_x) + ",0,0)";
        // The short name is put in only if the text begins with the whole expected call, handle
        // and position included. A wrong sound or place leaves the raw text standing, and the
        // comparison fails.
        if (got.find(plrhit) == 0) got.replace(0, plrhit.size(), "PlaySound(plrhit)");
        if (got.find(rasp) == 0) got.replace(0, rasp.size(), "PlaySound(rasp)");
        CHECK_EQ(got, std::string(c.calls));
        CHECK_EQ(HasFlag(b, FLAG_DESTROY), c.stops);
        CHECK_EQ(HasFlag(other, FLAG_DESTROY), c.object_destroyed);
        CHECK_EQ(b->player_bits, c.bits_after);
        if (!level.Clean()) testlib::Fail(__FILE__, __LINE__, c.what);
    }
}

TEST(bullet_kill_mark_scores_11_and_capture_1000) {
    Level level;
    level.Start();
    LevelObject* b = Fire(level, 100);
    level.Run(1);
    // MarkKill takes a bit mask, so 0x2 means player 1. MarkCapture further down takes the
    // player's number itself.
    MarkKill(b, 0x2);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 2, {"AddScore", "CountKill"}), "AddScore(1,11) CountKill(1,1)");
    CHECK_EQ(b->state, 1);  // the impact starts in the same frame
    CHECK_EQ(level.host.DrawItems(2).back().model, level.Handle("bullhit1.bmp"));
    // A second mark during the impact must earn nothing, otherwise one bullet could be scored
    // twice.
    MarkKill(b, 0x1);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 3, {"AddScore", "CountKill"}), "");

    Level caught;
    caught.Start();
    LevelObject* c = Fire(caught, 100);
    caught.Run(1);
    MarkCapture(c, 2);
    caught.Run(2);
    const std::string model = Dec(caught.Handle("45bulle2.3d0"));
    CHECK_EQ(Tokens(caught.host, 2, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
             "AddScore(2,1000) CountKill(2,1) StartCapture(-1) StepCapturedModel(-1," + model + ")");
    // The score and StartCapture belong to the first captured frame alone; later frames just step
    // the model.
    CHECK_EQ(Tokens(caught.host, 3, {"AddScore", "StartCapture", "StepCapturedModel"}),
             "StepCapturedModel(-1," + model + ")");
    CHECK_EQ(c->targetable, 0);
}
