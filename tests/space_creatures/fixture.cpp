// The Space tests' fixture, built into this program as well: one set-up for
// every Space level.
#include "../space/space_fixture.cpp"
