#pragma once
// The clock that seeds the computer player's random tie-break.
//
// ChooseMove seeds srand() with the current time in whole seconds on every
// call. The program uses the real time(); tests and the match runner put in a
// clock of their own so that a search can be repeated with a known seed.

#include <ctime>

using SearchClockFn = std::time_t (*)();

// The seed source in use: std::time(nullptr) unless replaced.
std::time_t SearchClockNow();
// Puts in `clock` (nullptr restores the real time) and answers the clock it replaced.
SearchClockFn SetSearchClock(SearchClockFn clock);
