/*
 * Turns recorded host calls into short strings so that a test can compare a frame's calls as text.
 * Tokens filters one frame's calls and renders each through Token. Its result goes to
 * CheckSequence for comparison, or to Joined for one line.
 */
#include "call_tokens.h"

#include <stdio.h>

#include "testlib.h"

namespace testlib {

std::string Token(const standin::Call& c) {
    std::string t = c.name + "(";
    size_t next_string = 0;
    for (size_t i = 0; i < c.args.size(); ++i) {
        // Args {p, 3} with string "a.wav" give "Name(a.wav,3)": the string takes the place of
        // args[0] and that word is not printed.
        if (i) t += ",";
        // String arguments come first in every service that takes one.
        if (i == 0 && !c.strings.empty())
            t += c.strings[next_string++];
        else
            t += std::to_string((long long)c.args[i]);
    }
    return t + ")";
}

std::vector<std::string> Tokens(const standin::Host& host, u32 frame, const std::vector<std::string>& among,
                                i32 record) {
    std::vector<std::string> out;
    for (const standin::Call& c : host.CallsInFrame(frame)) {
        if (record != -2 && c.record != record) continue;
        // An empty name list accepts every service.
        bool take = among.empty();
        for (const std::string& n : among) take = take || c.name == n;
        if (take) out.push_back(Token(c));
    }
    return out;
}

void CheckSequence(const std::vector<std::string>& got, const std::vector<std::string>& want,
                   const std::string& context) {
    // Runs to the longer length, so a missing or extra call at the end also fails.
    for (size_t k = 0; k < got.size() || k < want.size(); ++k) {
        const std::string g = k < got.size() ? got[k] : "<end>";
        const std::string w = k < want.size() ? want[k] : "<end>";
        if (g != w) {
            CHECK_EQ(g, w);
            printf("    (%s%scall %zu)\n", context.c_str(), context.empty() ? "" : ", ", k);
            return;
        }
    }
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens) out += (out.empty() ? "" : " ") + t;
    return out;
}

}  // namespace testlib
