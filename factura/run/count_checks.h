#pragma once
// Counts a billing run multiplies a price by must be counts a clinic can have: a negative
// number of sessions would bill a negative amount and still end as a finished run. A count
// outside its range stops the run the way a missing price does, naming the patient.
#include <optional>
#include <string>
#include <string_view>

namespace factura {

// The most sessions a patient's month can declare: what its entry can hold.
inline constexpr long long kMostSessions = 999;

// The stop's text for a sessions count outside 0..kMostSessions; nothing for a sound one.
std::optional<std::string> sessionsCountRefusal(long long sessions, std::string_view patient);

}  // namespace factura
