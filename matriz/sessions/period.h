#pragma once
// A session day's period: the first day of its month (0 stays 0).
#include "runtime/values/date.h"

namespace matriz::sessions {

inline long periodOf(long day) { return day > 0 ? rt::date(rt::yearOf(day), rt::monthOf(day), 1) : 0; }

}  // namespace matriz::sessions
