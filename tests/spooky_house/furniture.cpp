// The portrait, the fireplace and the chandelier.
#include "fixture.h"

using namespace house;

namespace {

PlacementDesc Hung(u16 type, i16 param, i16 param_a, i32 x, i32 y, i32 z, u32 yaw) {
    PlacementDesc p;
    p.type = type;
    p.param = param;
    p.param_a = param_a;
    p.x = x;
    p.y = y;
    p.z = z;
    p.yaw = yaw;
    return p;
}

}  // namespace

TEST(portrait_hangs_back_at_its_parameter_height) {
    // 256 units back along its facing, 64 + 32 x parameter A up whatever the
    // placed height; the portrait number is the tag, kept within the three.
    struct Case {
        i16 param;
        const char* model;
    };
    const Case cases[] = {
        {0, "port1bl.3d0"}, {1, "port2bl.3d0"}, {2, "port3bl.3d0"}, {5, "port3bl.3d0"}, {-1, "port3bl.3d0"}};
    for (const Case& c : cases) {
        Level level;
        level.host.SetSentinelFill(true);
        level.Start({Hung(L12_PORTRAIT - 2, c.param, 2, 100, 999, 200, ANGLE_QUARTER)});
        level.host.QueueRandom({20, 3});
        const u32 f = level.Step();
        const LevelObject* o = level.Obj(69);
        CHECK_EQ(o->pos_x, (100 - 256) * kUnit);
        CHECK_EQ(o->pos_z, 200 * kUnit);
        CHECK_EQ(o->pos_y, (2 * 32 + 64) * kUnit);
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ(o->timer, 20 + 30 - 1);
        CHECK_EQ(o->param_b, 3 - 1);
        REQUIRE(level.Items(f).size() == 1);
        const DrawItem d = level.Items(f)[0];
        CHECK_EQ(d.model, level.Handle(c.model));
        CHECK_EQ(d.pos_y, o->pos_y);
        CHECK_EQ(d.render_mode, 0);
        CHECK_EQ(d.sort_key, 0x8000001Eu);
        CHECK_EQ(d.yaw, (i32)ANGLE_QUARTER);
        CHECK_EQ(d.scale_x, (i32)0xA5A5A5A5);  // natural size: nothing else written
        CHECK_EQ(d.draw_flags, 0xA5A5A5A5u);
    }
}

TEST(portrait_looks_toward_player_0) {
    // The view from b = bearing + 90 degrees - yaw (signed): right below 45
    // degrees, front below 135, left above; from behind (135 to 180) left,
    // from -180 to 45 right.
    struct Case {
        i32 dx, dz;  // player 0 from the portrait, whole units (the portrait faces +z)
        const char* model;
    };
    const Case cases[] = {
        {0, 1000, "port1f.3d0"},      // bearing 0: b 90
        {-1000, 1000, "port1f.3d0"},  // bearing -45: b 45
        {1000, 1000, "port1l.3d0"},   // bearing 45: b 135
        {1000, 10, "port1l.3d0"},     // nearly 90: b nearly 180
        {1000, 0, "port1r.3d0"},      // bearing 90: b -180
        {-1000, 0, "port1r.3d0"},     // bearing -90: b 0
        {-1010, 1000, "port1r.3d0"},  // bearing a little beyond -45: b just below 45
    };
    for (const Case& c : cases) {
        Level level;
        level.Start({Hung(L12_PORTRAIT - 2, 0, 0, 0, 0, 0, 0)});
        level.host.QueueRandom({20, 0, 0});
        level.Step();  // param_b 0 -> -1
        const LevelObject* o = level.Obj(69);
        level.ShowPlayer(0, o->pos_x / kUnit + c.dx, 0, o->pos_z / kUnit + c.dz);
        const u32 f = level.Step();
        CHECK_EQ(Joined(level.CallsOf(f, 69, {"BearingToPlayer"})),
                 "BearingToPlayer(" + Dec(o->pos_x) + "," + Dec(o->pos_z) + ",0)");
        CHECK_EQ(level.Items(f).at(0).model, level.Handle(c.model));
        CHECK_EQ(o->param_b, 0 + 7 - 1);  // the next look in 7 to 14 frames
        if (testlib::CurrentFailed()) {
            printf("    (player at %d, %d)\n", c.dx, c.dz);
            return;
        }
    }
}

TEST(portrait_blinks_when_its_timer_runs_low) {
    Level level;
    level.Start({Hung(L12_PORTRAIT - 2, 0, 0, 0, 0, 0, 0)});
    level.ShowPlayer(0, 0, 0, 1000);
    level.host.QueueRandom({20, 0, 0});
    level.Step();
    level.Step();  // looks at the player: front
    LevelObject* o = level.Obj(69);
    o->timer = 5;
    o->param_b = 50;  // no new look in the meantime
    // Timer 4 front; 3, 2, 1 blink; 0 blinks, draws a new wait and param_b 0;
    // then param_b -1 and still blinking; then a new look.
    const char* views[] = {"port1f.3d0",  "port1bl.3d0", "port1bl.3d0", "port1bl.3d0",
                           "port1bl.3d0", "port1bl.3d0", "port1f.3d0"};
    level.host.QueueRandom({10, 0});
    for (const char* v : views) {
        const u32 f = level.Step();
        CHECK_EQ(level.Items(f).at(0).model, level.Handle(v));
    }
    CHECK_EQ(o->timer, 10 + 30 - 2);
}

TEST(fireplace_flames_and_flares) {
    Level level;
    level.host.SetSentinelFill(true);
    level.Start({Hung(L12_FIREPLACE - 2, 0, 0, 0, 0, 1000, 0)});
    // No draw item in the first frame: the second shows the first flame, not
    // whatever the record held.
    level.host.SetDrawItemCap(0);
    level.Step();
    level.host.SetDrawItemCap(-1);
    const LevelObject* o = level.Obj(69);
    CHECK_EQ(o->pos_z, (1000 - 256) * kUnit);
    CHECK_EQ(o->model, 10);  // the first flame change waits for a draw item
    // Frames 2 to 24. The flames follow the table (01 02 03 01 03 02 01 03) at
    // (timer >> 1) & 7 on odd frames; the tenth change (frame 21) is a flare for two frames.
    const char* models[] = {"01", "02", "02", "03", "03", "01", "01", "03", "03", "02", "02", "01",
                            "01", "03", "03", "01", "01", "02", "02", "04", "04", "01", "01"};
    level.host.QueueRandom({0});
    for (i32 k = 0; k < 23; ++k) {
        const u32 f = level.Step();
        REQUIRE(level.Items(f).size() == 1);
        const DrawItem d = level.Items(f)[0];
        CHECK_EQ(d.model, level.Handle(std::string("grfire") + models[k] + ".3d0"));
        CHECK_EQ(d.render_mode, 1);
        CHECK_EQ(d.sort_key, 0x80000032u);
        CHECK_EQ(d.draw_flags, DRAW_ARG_A);
        CHECK_EQ(d.scale_x, 0x10000);
        CHECK_EQ(d.scale_z, 0x10000);
        const u32 t = f;                                         // the timer counts the frames
        if (t == 8) CHECK_EQ(d.scale_y, 0x10000);                // cosine 0 at a quarter of 32 frames
        if (t == 16) CHECK_EQ(d.scale_y, 0x10000 - (256 << 5));  // cosine -1 at half
        if (t == 16) CHECK_EQ(d.draw_arg, 0);                    // a quarter of 64 frames
        if (t == 32 - 8) CHECK_EQ(d.scale_y, 0x10000);
        if (testlib::CurrentFailed()) {
            printf("    (frame %u)\n", f);
            return;
        }
    }
    CHECK_EQ(o->model, 30);  // the next flare 31 changes after the first
}

TEST(chandeliers_share_the_candle_material) {
    Level level;
    level.host.SetTriggerPosition(1, 10 * kUnit, 500 * kUnit, 20 * kUnit);
    level.host.SetTriggerPosition(2, 30 * kUnit, 600 * kUnit, 40 * kUnit);
    level.host.SetTriggerFiresAt(1, 3);
    level.Start();
    LevelObject* a = level.host.PutObject(kObj, L12_CHANDELIER, 0, 0, 0);
    LevelObject* b = level.host.PutObject(kObj + 1, L12_CHANDELIER, 0, 0, 0);
    a->point_to = 1;
    b->point_to = 2;
    level.Step();
    CHECK_EQ(a->pos_y, 500 * kUnit);
    CHECK_EQ(b->pos_x, 30 * kUnit);
    CHECK_EQ(a->targetable, 0);
    CHECK_EQ(a->extent_y, 2000);
    b->timer = 100;
    const u32 f = level.Step();
    // Each sets material 3 of the model: a shows chande02 (timer 62), b then
    // chande01 (101), and the last one decides.
    const std::string model = Dec(level.Handle("chande.3d0"));
    CHECK_EQ(Joined(Tokens(level.host, f, {"SetMaterial"})),
             "SetMaterial(" + model + ",3,16316664," + Dec(level.Handle("chande02.bmp")) + ") SetMaterial(" +
                 model + ",3,16316664," + Dec(level.Handle("chande01.bmp")) + ")");
    const DrawItem d = level.Items(f).at(0);
    CHECK_EQ(d.model, level.Handle("chande.3d0"));
    CHECK_EQ(d.scale_x, 0x30000);
    CHECK_EQ(d.scale_y, 0x30000);
    CHECK_EQ(d.scale_z, 0x30000);
    CHECK_EQ(d.yaw, (i32)ANGLE_QUARTER);
    CHECK_EQ(d.pos_z, 20 * kUnit);
    // Its trigger fires in frame 3: four sprays 300 units up, then no more polling.
    const u32 g = level.Step();
    std::string spray =
        "EmitSpray(" + Dec(10 * kUnit) + "," + Dec(800 * kUnit) + "," + Dec(20 * kUnit) + ",1,0,24,70,20)";
    CHECK_EQ(Joined(level.CallsOf(g, kObj, {"PollTrigger", "EmitSpray"})),
             "PollTrigger(1,-1) " + spray + " " + spray + " " + spray + " " + spray);
    CHECK_EQ(a->state, 1);
    const u32 h = level.Step();
    CHECK(level.CallsOf(h, kObj, {"PollTrigger", "EmitSpray"}).empty());
    CHECK_EQ(level.CallsOf(h, kObj + 1, {"PollTrigger"}).size(), 1u);
}
