#pragma once
// The name of this workstation, for data that the stations sharing a data folder keep
// apart in one file.
#include <string>

namespace rt {

// The host name; "ESTACION" when the system does not give one.
std::string stationName();

}  // namespace rt
