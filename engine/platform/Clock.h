#pragma once
// Wall clock and local time behind one seam, so tests can pin the time of day.
#include <ctime>

namespace engine {
namespace clock {

std::time_t now();                           // fixed time when set, else the system clock
std::tm localTime();                         // now() broken down in the local time zone
void setFixedTime(std::time_t t);            // freezes now() at t until cleared
void advanceFixedTime(std::time_t seconds);  // moves a fixed time on; no effect when not fixed
void clearFixedTime();
bool isTimeFixed();

}  // namespace clock
}  // namespace engine
