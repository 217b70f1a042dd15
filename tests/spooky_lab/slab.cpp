// The slab monster of level 17, charged by the lab switches.
#include "fixture.h"

using namespace lab;

namespace {

const std::string kDir = "AUDIO\\SPOOKY\\L1617\\";

// `count` switches with the given bits, thrown on the first frame, placed
// before the slab so that it sees their bolts in the same frame.
LevelObject* SlabWithSwitches(Level& l, const std::vector<i16>& bits) {
    l.StartBare();
    for (size_t k = 0; k < bits.size(); ++k) {
        LevelObject* s = l.host.PutObject(kObj + (i32)k, L17_SWITCH, 0, 0, 0);
        s->point_to = 1;
        s->param_a = bits[k];
    }
    l.host.SetTriggerFiresAt(1, 1);
    return l.host.PutObject(kObj + 20, L17_SLAB, 1000, 0, 0);
}

const i32 kSlab = kObj + 20;

}  // namespace

TEST(slab_lies_still_without_switches) {
    Level level("LEVEL17");
    LevelObject* o = SlabWithSwitches(level, {});
    const u32 f = level.Step();
    const std::string slab = Dec(level.Handle("SlaSid.3d0"));
    CHECK_EQ(
        level.Joined(f, kSlab),
        "FitBoxToModel(-1," + slab + ") SetMaterial(" + slab + ",1,16777215,0) SetMaterial(" + slab +
            ",3,16776960,0) GetEffectCount() Random() GetEffectCount() Random() GetEffectCount() Random() "
            "GetEffectCount() Random() SinCos(0,-1,-1) AddHitVolume() NewDrawItem(0)");
    CHECK_EQ(o->targetable, 1);
    const std::vector<DrawItem> items = level.Items(f);
    REQUIRE(items.size() == 1u);
    // The cosine of phase 0 stands in the one variable: a still shake of 0x2000.
    CHECK_EQ(items[0].render_mode, 1);
    CHECK_EQ(items[0].scale_y, 0x10000 - 0x2000);
    CHECK_EQ(items[0].scale_x, 0x10000 - 0x400);
    CHECK_EQ(items[0].scale_z, 0x10000 - 0x400);
    CHECK_EQ(items[0].sort_key, 0x80000040u);
    CHECK_EQ(level.host.HitVolumes(f).size(), 1u);
    // Shots, kill marks and capture change nothing.
    testlib::MarkKilled(o, 0x1);
    o->flags |= FLAG_CAPTURED;
    level.Shoot(0, 100);
    level.Step();
    CHECK_EQ(o->type, L17_SLAB);
    CHECK_EQ(level.host.Score(0), 0);
}

TEST(slab_charges_tints_sparks_and_drains) {
    Level level("LEVEL17");
    LevelObject* o = SlabWithSwitches(level, {1});
    level.Step();  // the switch is thrown: with no bolt on yet the energy drains to its floor of 1 degree
    // Its bolt goes on: the bolt's model and colour, then the slab's sparks,
    // only bit 0's throwing one, 256 units to the -x side.
    level.host.QueueRandom({0, 0, 0, 0, 0, 0, 0, 1, 2});
    u32 f = level.Step();
    const std::string slab = Dec(level.Handle("SlaSid.3d0"));
    CHECK_EQ(level.Joined(f, kSlab, {"SetMaterial", "SpawnParticles", "SinCos"}),
             "SetMaterial(" + slab + ",1,16744447,0) SetMaterial(" + slab + ",3,16744192,0) SpawnParticles(" +
                 Dec(744 * kUnit) + ",0,0,2,6,65792) SinCos(" + Dec(0xB60B60 + 0x48D15) + ",-1,-1)");
    // One switch thrown: each frame charges by one bolt and drains by 0x308B9.
    f = level.Step();
    const i32 energy = 0xB60B60 + 0x48D15 - 0x308B9 + 0x48D15;
    CHECK_EQ(level.Joined(f, kSlab, {"SinCos"}), "SinCos(" + Dec(0xB60B60 + 0x48D15 + energy) + ",-1,-1)");
    // No sparks while the host has 16 effects.
    level.host.SetDefault("GetEffectCount", 16);
    for (i32 k = 0; k < 10; ++k) {
        f = level.Step();
        CHECK(level.CallsOf(f, kSlab, {"SpawnParticles", "Random"}).empty());
    }
    CHECK_EQ(o->type, L17_SLAB);
    CHECK(level.Clean());
}

TEST(slab_bursts_only_with_exactly_four_switches) {
    for (bool four : {true, false}) {
        Level level("LEVEL17");
        LevelObject* o =
            SlabWithSwitches(level, four ? std::vector<i16>{1, 2, 4, 8} : std::vector<i16>{1, 2, 4, 8, 1});
        const i32 x = o->pos_x;
        Seq groans;
        u32 f = 0;
        for (i32 k = 0; k < 1500 && o->type == L17_SLAB; ++k) {
            f = level.Step();
            for (const std::string& s : level.CallsOf(f, kSlab, {"PlaySound"})) groans.push_back(s);
        }
        if (four) {
            REQUIRE(o->type == 0);
            const Seq calls = level.CallsOf(f, kSlab, {"SpawnParticles", "PlaySound", "FreeObject"});
            REQUIRE(calls.size() == 66u);
            CHECK_EQ(calls[0], "SpawnParticles(" + Dec(x) + ",0,0,4,6,524288)");
            CHECK_EQ(calls[64],
                     "PlaySound(" + Dec(level.Handle(kDir + "FRANKE5.WAV")) + ",0," + Dec(x) + ",0,0)");
            CHECK_EQ(calls[65], "FreeObject(-1)");
            // The switches stop powering their bolts once the slab has gone.
            f = level.Step();
            CHECK(level.CallsOf(f, kObj, {"Random", "SetMaterial"}).empty());
        } else {
            CHECK_EQ(o->type, L17_SLAB);
        }
        // Groans come one at each turn of the shake: rising and falling in turn.
        const std::string rise = "PlaySound(" + Dec(level.Handle(kDir + "FRANKE1.WAV")) + ",";
        const std::string fall = "PlaySound(" + Dec(level.Handle(kDir + "FRANKE2.WAV")) + ",";
        size_t risen = 0;
        for (size_t k = 0; k + (four ? 1 : 0) < groans.size(); ++k) {
            const std::string& want = k % 2 == 0 ? rise : fall;
            CHECK_EQ(groans[k].substr(0, want.size()), want);
            if (k % 2 == 0) ++risen;
        }
        CHECK(risen > 3);
        CHECK(level.Clean());
    }
}
