// The wigwam and its smoke.
#include "fixture.h"

using namespace camp;

// A puff from 248 units above the wigwam on the first frame, then one every
// 9, 17, 25 or 33 frames by the draw; the wigwam itself never moves, takes no
// box and ignores destroy requests.
TEST(wigwam_sends_up_puffs_on_its_schedule_and_stands) {
    // The draw counts modulo 4: the gap is 9 + 8 x (draw & 3) frames, counted from the puff on
    // frame 1. A draw of 6 acts as 2, so the gap is 25 and the second puff comes on frame 26.
    struct Case {
        i32 random;
        u32 second_puff;
    };
    for (const Case& c : {Case{0, 10}, Case{3, 34}, Case{6, 26}}) {
        for (const char* module : {"LEVEL41", "LEVEL44"}) {
            Level level(module);
            level.Start();
            LevelObject* w = level.AtPoint(100, T_WIGWAM, 1);
            w->yaw = 0x1234;
            // Queued before the first frame because that frame already makes a puff and draws the
            // wait for the next. Only one draw is queued, so the timing is checked no further than
            // the second puff.
            level.host.QueueRandom({c.random});
            level.Run(1);
            const i32 model = level.Handle("3dWam.3d0");
            CHECK_EQ(level.Calls(1, 100, {"FitBoxToModel", "NewObject", "Random"}),
                     "FitBoxToModel(-1," + Dec(model) + ") NewObject() Random()");
            const LevelObject* puff = level.Obj(69);
            CHECK_EQ(puff->type, T_SMOKE);
            CHECK(puff->pos_x == 1000 * kUnit && puff->pos_y == 248 * kUnit && puff->yaw == 0x1234u);
            CHECK_EQ(w->pos_y, 0);
            SetFlag(w, FLAG_DESTROY);
            level.Run(40);
            std::vector<u32> puffs;
            // Frame 1 is included, which makes puffs[1] the second puff. 41 frames leave room for
            // the latest case, frame 34.
            for (u32 f = 1; f <= 41; ++f)
                if (level.Calls(f, 100, {"NewObject"}) == "NewObject()") puffs.push_back(f);
            REQUIRE(puffs.size() >= 2u);
            CHECK_EQ(puffs[1], c.second_puff);
            // The destroy flag has been set since the end of frame 1, so 40 of these draws happen
            // in spite of it.
            for (u32 f = 1; f <= 41; ++f) {
                const std::vector<DrawItem> d = level.Drawn(f, model);
                REQUIRE(d.size() == 1u);
                CHECK(d[0].pos_x == 1000 * kUnit && d[0].pos_y == 0 && d[0].yaw == 0x1234);
                CHECK(d[0].render_mode == 0 && d[0].scale_x == kUnit && d[0].scale_y == kUnit &&
                      d[0].scale_z == kUnit);
                CHECK_EQ(level.host.HitVolumes(f).size(), 0u);
            }
            CHECK_EQ(w->type, T_WIGWAM);
            CHECK(level.host.LiveCount(T_SMOKE) > 0);  // the puffs run in both camps
            CHECK(level.Clean());
        }
    }
}

TEST(wigwam_without_its_model_frees_itself) {
    Level level;
    // Set before Start so that the failure is in place when the models are loaded.
    level.host.SetLoadFails("3dWam.3d0");
    level.Start();
    LevelObject* w = level.AtPoint(100, T_WIGWAM, 0);
    level.Run(1);
    CHECK_EQ(w->type, 0);
    CHECK_EQ(level.Calls(1, 100), "FreeObject(-1)");
}
