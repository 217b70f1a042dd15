// The players: records, conditions, score and kills, bearings and distances.
// An absent player has no record (GetPlayer gives null), is 0x7FFFFFFF away
// and is never found in a box.
#include "host_impl.h"

namespace standin {

namespace {

// Distance2D clamps to this same value, so a present player who is extremely far off can also be
// reported at this distance.
const i32 kFarAway = 0x7FFFFFFF;

// Checks the range only, not whether the player is present. Callers test it first so that present,
// players, score and kills are not indexed with a bad number.
bool ValidPlayer(Host::Impl& h, i32 p, const char* service) {
    if (p >= 0 && p < kPlayerCount) return true;
    h.Error(std::string(service) + ": no player " + Dec(p));
    return false;
}

}  // namespace

PlayerRecord* ServiceGetPlayer(i32 player) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetPlayer, "GetPlayer");
    r.Int(player);
    PlayerRecord* p = nullptr;
    if (ValidPlayer(h, player, "GetPlayer") && h.present[player]) p = &h.players[player];
    if (r.on) r.ResultText(p ? player : -1, p ? "p" + Dec(player) : "null");
    return p;
}

i32 ServiceSetPlayerCondition(i32 player, i32 kind) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_SetPlayerCondition, "SetPlayerCondition");
    r.Int(player).Int(kind);
    // The condition is stored for an absent player too, and only the low byte of kind is kept:
    // 0x101 is stored as 1.
    if (ValidPlayer(h, player, "SetPlayerCondition")) h.players[player].condition = (u8)kind;
    i32 own = 0;
    // A nonzero draw picks the earlier choice, so about half the answers are 0, a third are 1 and
    // a sixth are any word at all.
    if (h.random.on) own = h.AnswerBelow(2) ? 0 : h.AnswerBelow(3) ? 1 : (i32)h.AnswerWord();
    return r.Result((i32)h.Answer("SetPlayerCondition", own));
}

void ServiceHitPlayer(i32 player, i32 amount) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_HitPlayer, "HitPlayer");
    r.Int(player).Int(amount);
    // Only the player number is checked; neither the record nor the condition changes.
    ValidPlayer(h, player, "HitPlayer");
}

void ServiceKnockPlayer(i32 player, i32 mode, i32 amount) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_KnockPlayer, "KnockPlayer");
    r.Int(player).Int(mode).Int(amount);
    ValidPlayer(h, player, "KnockPlayer");
}

void ServiceAddScore(i32 player, i32 points) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_AddScore, "AddScore");
    r.Int(player).Int(points);
    // Presence is not required, so points also reach a player who has left.
    if (ValidPlayer(h, player, "AddScore")) h.score[player] += points;
}

void ServiceCountKill(i32 player, i32 one) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_CountKill, "CountKill");
    r.Int(player).Int(one);
    // The tally grows by the value passed in, whatever it is, not by a fixed 1.
    if (ValidPlayer(h, player, "CountKill")) h.kills[player] += one;
}

void ServiceAddLife(i32 player) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_AddLife, "AddLife");
    r.Int(player);
    ValidPlayer(h, player, "AddLife");
}

void ServiceAddTime(i32 seconds) {
    Recorder r(ActiveHost(), SLOT_AddTime, "AddTime");
    r.Int(seconds);
}

i32 ServiceGetHudPlayer() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetHudPlayer, "GetHudPlayer");
    // The player number travels in the upper 16 bits: player 1 comes back as 0x00010000.
    return r.Result((i32)((u32)h.hud_player << 16));
}

void ServiceGetPlayerBearing(i32 x, i32 z, i32 player, u32* bearing, i32* distance) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetPlayerBearing, "GetPlayerBearing");
    r.Int(x).Int(z).Int(player).Out(bearing).Out(distance);
    // These values stand for an invalid or absent player, and they are still written through the
    // pointers, so the caller never reads stale results.
    u32 b = 0;
    i32 d = kFarAway;
    if (ValidPlayer(h, player, "GetPlayerBearing") && h.present[player]) {
        const PlayerRecord& p = h.players[player];
        b = HeadingBetween(x, z, p.pos_x, p.pos_z);
        // Widening before the subtraction matters: two 32-bit positions can lie almost 2^32 apart,
        // which would overflow an i32.
        d = Distance2D((i64)p.pos_x - x, (i64)p.pos_z - z);
    }
    if (!bearing || !distance) h.Error("GetPlayerBearing with a null result pointer");
    if (bearing) *bearing = b;
    if (distance) *distance = d;
    if (r.on) r.Wrote("bearing " + HexText(b) + ", distance " + Dec(d));
}

u32 ServiceBearingToPlayer(i32 x, i32 z, i32 which) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_BearingToPlayer, "BearingToPlayer");
    r.Int(x).Int(z).Int(which);
    // The nearest present player, the lowest index on a tie; 0 with nobody there.
    i32 best = -1, best_d = kFarAway;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (!h.present[p]) continue;
        i32 d = Distance2D((i64)h.players[p].pos_x - x, (i64)h.players[p].pos_z - z);
        // Testing best < 0 first lets the first present player in even at the clamped distance,
        // which is not less than the starting best_d.
        if (best < 0 || d < best_d) best = p, best_d = d;
    }
    u32 b = best < 0 ? 0 : HeadingBetween(x, z, h.players[best].pos_x, h.players[best].pos_z);
    return r.ResultHex(b);
}

i32 ServiceDistanceToPlayer(i32 x, i32 z, i32 player) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_DistanceToPlayer, "DistanceToPlayer");
    r.Int(x).Int(z).Int(player);
    i32 d = kFarAway;
    // The range test has to come first, since it keeps present from being read out of bounds.
    if (ValidPlayer(h, player, "DistanceToPlayer") && h.present[player])
        d = Distance2D((i64)h.players[player].pos_x - x, (i64)h.players[player].pos_z - z);
    return r.Result(d);
}

}  // namespace standin
