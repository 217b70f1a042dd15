// Randomized answers: a hostile but lawful host. Every answer that the
// services contract leaves open is drawn from a generator of its own, seeded
// by SetRandomAnswers: route step choices, the players and objects that the
// box queries find, shots of any damage, trigger frames, pool refusals, the
// host's kill, capture and bump marks, and players leaving and coming back
// between frames. The route services still never fail, and GetPlayer gives
// null only for a player the host has made absent.
#include <string.h>

#include "host_impl.h"

namespace standin {

namespace {

// The frames within which a trigger fires (drawn per trigger at its first poll).
const u32 kTriggerFramesDrawn = 2000;

}  // namespace

u32 Host::Impl::AnswerWord() {
    // xorshift32: the same words on every platform.
    u32 x = random.state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random.state = x;
    return x;
}

i32 Host::Impl::AnswerBelow(i32 n) { return n <= 1 ? 0 : (i32)(AnswerWord() % (u32)n); }

bool Host::Impl::AnswerOneIn(i32 n) { return n > 0 && AnswerBelow(n) == 0; }

i32 Host::Impl::AnswerPlayer() {
    i32 present_players[kPlayerCount], n = 0;
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (present[p]) present_players[n++] = p;
    // As often nobody as somebody.
    if (n == 0 || AnswerBelow(2) == 0) return -1;
    return present_players[AnswerBelow(n)];
}

LevelObject* Host::Impl::AnswerObject(const LevelObject* self) {
    if (AnswerBelow(2) == 0) return nullptr;
    i32 live[kObjectRecords], n = 0;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (objects[i].type != 0 && &objects[i] != self) live[n++] = i;
    return n ? &objects[live[AnswerBelow(n)]] : nullptr;
}

LevelObject* Host::Impl::AnswerShot(i32 x, i32 y, i32 z) {
    if (!AnswerOneIn(random.hitter)) return nullptr;
    for (i32 i = 0; i < kFirstLevelRecord; ++i) {
        LevelObject* s = &objects[i];
        if (s->type != 0) continue;
        memset(s, 0, sizeof *s);
        s->type = kShotType;
        // Any damage: mostly a few points, sometimes none, negative or the extremes.
        i32 damage;
        switch (AnswerBelow(6)) {
        case 0: damage = 0; break;
        case 1: damage = -1 - AnswerBelow(40); break;
        case 2: damage = AnswerBelow(2) ? 32767 : -32768; break;
        case 3: damage = (i16)AnswerWord(); break;
        default: damage = 1 + AnswerBelow(40); break;
        }
        s->hit_points = (i16)damage;
        s->status = (u32)AnswerBelow(kPlayerCount);  // the shooter, present or not
        s->pos_x = x;
        s->pos_y = y;
        s->pos_z = z;
        random.shots.push_back(i);
        return s;
    }
    return nullptr;
}

const RouteStep* Host::Impl::AnswerStep(const std::vector<RouteStep>& steps) {
    return &steps[(size_t)AnswerBelow((i32)steps.size())];
}

i32 Host::Impl::AnswerTrigger(i32 id) {
    auto at = random.trigger_frame.find(id);
    if (at == random.trigger_frame.end())
        at = random.trigger_frame.emplace(id, (u32)AnswerBelow((i32)kTriggerFramesDrawn)).first;
    return frame >= at->second ? 1 : 0;
}

void Host::Impl::RandomEventsBeforeFrame() {
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (present[p] && AnswerOneIn(random.player_leaves))
            present[p] = false;
        else if (!present[p] && AnswerOneIn(random.player_returns))
            present[p] = true;
    }
    auto target = [&]() -> LevelObject* {
        i32 live[kObjectRecords], n = 0;
        for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
            if (objects[i].type != 0 && objects[i].type != -1) live[n++] = i;
        return n ? &objects[live[AnswerBelow(n)]] : nullptr;
    };
    if (AnswerOneIn(random.kill_mark)) {
        if (LevelObject* o = target()) {
            // One or several players at once, in either kill-event bit.
            KillEventByte(o) |= (u8)(0x10 << AnswerBelow(2));
            o->player_bits |= (u8)(1 + AnswerBelow(15));
        }
    }
    if (AnswerOneIn(random.capture_mark)) {
        if (LevelObject* o = target()) {
            o->flags |= FLAG_CAPTURED;
            o->player_bits = (u8)AnswerBelow(kPlayerCount);  // the capturing player's index
        }
    }
    if (AnswerOneIn(random.bump_mark)) {
        if (LevelObject* o = target()) o->player_bits |= (u8)(1 + AnswerBelow(15));
    }
}

void Host::Impl::RemoveAnsweredShots() {
    // Shots answered this frame fly on out of the level, hit or not.
    for (i32 i : random.shots) memset(&objects[i], 0, sizeof objects[i]);
    random.shots.clear();
}

void Host::SetRandomAnswers(u32 seed) {
    RandomAnswers& r = impl_->random;
    r = RandomAnswers();
    r.on = true;
    u32 s = seed * 0x2C1B3C6Du + 0x297A2D39u;
    s ^= s >> 15;
    r.state = s ? s : 1;
    // How hostile this seed is: each rate "1 in n", drawn once.
    Impl& h = *impl_;
    // Refused hit volumes destroy their objects and shots wear them down, so
    // those come rarely enough for the level to stay busy for the whole run.
    r.draw_fail = 8 + h.AnswerBelow(57);
    r.hit_fail = 150 + h.AnswerBelow(1851);
    r.object_fail = 16 + h.AnswerBelow(113);
    r.hitter = 4 + h.AnswerBelow(253);
    r.kill_mark = 40 + h.AnswerBelow(161);
    r.capture_mark = 60 + h.AnswerBelow(241);
    r.bump_mark = 10 + h.AnswerBelow(41);
    r.player_leaves = 100 + h.AnswerBelow(301);
    r.player_returns = 20 + h.AnswerBelow(81);
}

Host::PoolUse Host::Use() const {
    PoolUse u;
    u.object_grants = impl_->object_grants;
    u.most_draw_requests = impl_->draw_limits.most;
    u.most_hit_requests = impl_->hit_limits.most;
    u.lights = impl_->light_count;
    return u;
}

bool Host::InLevelFrame() const { return impl_->walk_stack_top != 0; }

i32 Host::RecordAtStack(uintptr_t stack_address) const {
    return impl_->walk_over ? -1 : DispatchedRecordFrom(*impl_, stack_address);
}

}  // namespace standin
