// The laboratory devices of level 17: the Jacob's ladder, the lab switch and
// its bolt, the slab monster and the lab prop.
#include "fixture.h"

using namespace lab;

namespace {

const std::string kDir = "AUDIO\\SPOOKY\\L1617\\";
enum { L_WAITING = 0, L_BURNING = 1, L_RESTING = 2, L_STRETCHING = 5, L_SQUASHING = 8 };
enum { BOLT_TIMER = 116, BOLT_PHASE = 124 };

// A device at (x, 0, 0) whose trigger is route point `trigger`.
LevelObject* Device(Level& l, i32 index, i32 type, i32 x, i32 trigger, i16 bit = 0) {
    LevelObject* o = l.host.PutObject(index, type, x, 0, 0);
    o->point_to = (i16)trigger;
    o->point_from = (i16)trigger;
    o->param_a = bit;
    return o;
}

std::string Handle(const Level& l, const std::string& name) { return Dec(l.Handle(name)); }

}  // namespace

TEST(ladder_burns_squashes_rests_and_stretches) {
    Level level("LEVEL17");
    level.StartBare();
    LevelObject* o = Device(level, kObj, L17_LADDER, 100, 2, 1);
    level.host.SetTriggerFiresAt(2, 2);
    u32 f = level.Step();
    // Waiting: the ladder of look 1 (JacobL2) at full height.
    CHECK_EQ(level.Joined(f, kObj),
             "FitBoxToModel(-1," + Handle(level, "JacobL2.3d0") + ") PollTrigger(2,-1) NewDrawItem(0)");
    REQUIRE(level.Items(f).size() == 1u);
    CHECK_EQ(level.Items(f)[0].scale_y, 0x10000);
    CHECK_EQ(level.Items(f)[0].render_mode, 2);

    // The trigger fires: star sound, sprays 0, 2, 1, 3 at 300 units up, and
    // a 30-frame burn with the looped hum of look 1.
    level.host.QueueRandom({0, 0});
    f = level.Step();
    const std::string spray = "EmitSpray(" + Dec(100 * kUnit) + "," + Dec(300 * kUnit) + ",0,2,";
    const std::string hum = Dec(AssetHandle(level, "LoadSound", kDir + "JACOB2_1.WAV", 2));
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound", "EmitSpray"}),
             "PlaySound(" + Handle(level, kDir + "STARSPT3.WAV") + ",0," + Dec(100 * kUnit) + ",0,0) " +
                 spray + "0,1,70,10) " + spray + "2,1,70,10) " + spray + "1,1,70,10) " + spray +
                 "3,1,70,10) PlaySound(" + hum + ",1," + Dec(100 * kUnit) + ",0,0)");
    CHECK_EQ(level.Items(f).at(0).model, level.Handle("br4f2.3d0"));  // the arc first, then the ladder
    CHECK_EQ(level.Items(f).at(1).model, level.Handle("JacobL2.3d0"));
    CHECK_EQ(level.host.LiveVoices().size(), 1u);
    CHECK_EQ(o->state, L_BURNING);
    // The glow swings from yellow toward red (bit 0 of param_a set): 0xFF0000
    // less a step of 0x80000 gives 0xFFF700.
    f = level.Step();
    CHECK_EQ(level.CallsOf(f, kObj, {"SetMaterial"}).at(0),
             "SetMaterial(" + Handle(level, "JacobL2.3d0") + ",4,16774912,0)");
    for (i32 k = 0; k < 29; ++k) {
        f = level.Step();
        CHECK_EQ(level.Items(f).size(), 2u);
    }
    // The frame the burn ends: the hum stops, the tint is yellow, no arc item.
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj),
             "StopSound(2) SetMaterial(" + Handle(level, "JacobL2.3d0") + ",4,16776960,0) NewDrawItem(0)");
    CHECK(level.host.LiveVoices().empty());
    CHECK_EQ(level.Items(f).size(), 1u);

    // Squash: 16 bounces down to 0.75, then a rest of 3 * 15 + 60 frames.
    i32 low = 0x10000, frames = 0;
    while (o->state != L_SQUASHING && frames++ < 5) level.Step();
    while (o->state == L_SQUASHING && frames++ < 500) {
        level.host.QueueRandom({3});
        f = level.Step();
        low = std::min(low, level.Items(f).at(0).scale_y);
    }
    CHECK_EQ(low, 0xC000);
    CHECK_EQ(o->state, L_RESTING);
    CHECK_EQ(o->timer, 105);
    frames = 0;
    while (o->state == L_RESTING && frames++ < 200) level.Step();
    CHECK_EQ(frames, 106);
    // Stretch back to 1.0 with 16 bounces, then the next burn.
    while (o->state != L_BURNING && frames++ < 1000) {
        level.host.QueueRandom({2});
        f = level.Step();
        CHECK(level.Items(f).back().scale_y >= 0xC000 && level.Items(f).back().scale_y <= 0x10000);
    }
    level.host.QueueRandom({2, 0});
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound"}), "PlaySound(" + hum + ",1," + Dec(100 * kUnit) + ",0,0)");
    CHECK(level.Clean());
}

TEST(switch_is_thrown_once_and_cycles_its_bolt_while_a_slab_exists) {
    Level level("LEVEL17");
    level.StartBare();
    LevelObject* o = Device(level, kObj, L17_SWITCH, 0, 1, 2);
    level.host.SetTriggerFiresAt(1, 2);
    u32 f = level.Step();
    CHECK_EQ(level.Joined(f, kObj), "FitBoxToModel(-1," + Dec(AssetHandle(level, "LoadModel", "bolpgs.3d0")) +
                                        ") PollTrigger(1,-1) NewDrawItem(0) NewDrawItem(0)");
    CHECK_EQ(level.Items(f).at(1).model, level.Handle("swioff.3d0"));
    // Thrown: the lowest player among those the host names gets 101.
    o->player_bits = 0x6;
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound", "AddScore", "CountObjectsOfType"}),
             "PlaySound(" + Handle(level, kDir + "SNTHRASP.WAV") + ",0,0,0,0) AddScore(1,101)");
    CHECK_EQ(level.Items(f).at(1).model, level.Handle("switon.3d0"));
    // No slab: the bolt stays as it is.
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"CountObjectsOfType", "Random"}), "CountObjectsOfType(7)");
    CHECK_EQ(Field32(o, BOLT_PHASE), 3);
    // With a slab: the bolt goes on for 30 frames in random colours.
    level.host.SetDefault("CountObjectsOfType", 1);
    level.host.QueueRandom({1, 0x11, 0x22, 0x33});
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"NewDrawItem", "Random", "SetMaterial"}),
             "NewDrawItem(0) Random() Random() Random() Random() SetMaterial(" + Handle(level, "bolsp1.3d0") +
                 ",1,1122867,0) NewDrawItem(0) NewDrawItem(0)");
    CHECK_EQ(Field32(o, BOLT_PHASE), 4);
    CHECK_EQ(Field32(o, BOLT_TIMER), 30);
    // A frame that keeps it on without a draw item does not count down.
    level.host.SetDrawItemFailAt(1);
    f = level.Step();
    CHECK_EQ(Field32(o, BOLT_TIMER), 30);
    level.host.SetDrawItemFailAt(0);
    for (i32 k = 0; k < 28; ++k) level.Step();
    CHECK_EQ(Field32(o, BOLT_TIMER), 2);
    level.Step();
    // The choice: r & 3 = 0 turns it off for (r & 0x7F) + 30 frames, undrawn.
    level.host.QueueRandom({0x44});
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"NewDrawItem", "Random"}), "Random() NewDrawItem(0) NewDrawItem(0)");
    CHECK_EQ(Field32(o, BOLT_PHASE), 5);
    CHECK_EQ(Field32(o, BOLT_TIMER), 0x44 + 30);
    for (i32 k = 0; k < 0x44 + 29; ++k) {
        f = level.Step();
        CHECK_EQ(level.Items(f).size(), 2u);
    }
    // Three times in four it goes on again: (r & 0x7F) + 15 frames.
    level.host.QueueRandom({0x45, 0, 0, 0, 0});
    f = level.Step();
    CHECK_EQ(Field32(o, BOLT_PHASE), 4);
    CHECK_EQ(Field32(o, BOLT_TIMER), 0x45 + 15);
    CHECK_EQ(level.Items(f).at(0).model, level.Handle("bolsp2.3d0"));
    // Never thrown again.
    CHECK_EQ(level.host.CallsNamed("AddScore").size(), 1u);
    CHECK(level.Clean());
}

TEST(switch_without_its_models_removes_itself) {
    Level level("LEVEL17");
    level.host.SetLoadFails("switon.3d0");
    level.Start();
    Device(level, kObj, L17_SWITCH, 0, 1);
    Device(level, kObj + 1, L17_PROP, 0, 1);
    const u32 f = level.Step();
    CHECK_EQ(level.Joined(f, kObj), "FreeObject(-1)");
    CHECK_EQ(level.Obj(kObj)->type, 0);
    // The prop draws its post where it stands.
    const std::vector<DrawItem> items = level.Items(f);
    REQUIRE(items.size() == 1u);
    CHECK_EQ(items[0].model, level.Handle("bolpgs.3d0"));
    CHECK_EQ(items[0].render_mode, 1);
}
