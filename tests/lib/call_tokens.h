// Compact readings of the host's call record: one token per call,
// "Name(a,b,c)" with a string argument in place of its pointer word.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace testlib {

std::string Token(const standin::Call& c);
// Tokens of a frame's calls (all services, or only the named ones); record
// -2 takes every record, otherwise only the calls made for that record.
std::vector<std::string> Tokens(const standin::Host& host, u32 frame,
                                const std::vector<std::string>& among = {}, i32 record = -2);
// Checks the tokens against the wanted ones and reports the first that
// differs ("<end>" past either end) with its place.
void CheckSequence(const std::vector<std::string>& got, const std::vector<std::string>& want,
                   const std::string& context = "");
// The tokens joined with spaces.
std::string Joined(const std::vector<std::string>& tokens);
}  // namespace testlib
