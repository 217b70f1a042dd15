// A frame without a hit volume: the object asks for its own destruction and
// dies in its next frame, with no score for anyone.
#include "fixture.h"

using namespace house;

TEST(no_hit_volume_destroys_the_object_next_frame) {
    struct Case {
        const char* module;
        i32 type;
        i32 dying_state;  // -1: freed in that frame
    };
    const Case cases[] = {
        {"LEVEL12", L12_CLOCK, 6},  // falling over, upright on the route: it topples at once
        {"LEVEL12", L12_KNIGHT, -1},
        {"LEVEL12", L12_TUDOR, -1},
        {"LEVEL14", L14_SPIDER, 2},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        LevelObject* o = level.PutOnEdge(kObj, c.type, 300);
        level.Step();
        level.host.SetHitVolumeCap(0);
        level.Step();
        CHECK(o->flags & FLAG_DESTROY);
        level.host.SetHitVolumeCap(-1);
        const u32 f = level.Step();
        if (c.dying_state < 0) {
            CHECK_EQ(level.CallsOf(f, kObj, {"FreeObject"}).size(), 1u);
            CHECK_EQ(o->type, 0);
        } else {
            CHECK_EQ(o->state, c.dying_state);
            CHECK_EQ(o->targetable, 0);
        }
        for (i32 p = 0; p < kPlayerCount; ++p) CHECK_EQ(level.host.Score(p), 0);
        if (testlib::CurrentFailed()) {
            printf("    (%s type %d)\n", c.module, c.type);
            return;
        }
    }
}
