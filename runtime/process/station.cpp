/*
 * Reads the host name once and caches it; an error or empty name gives "ESTACION".
 */
#include "runtime/process/station.h"

#include <unistd.h>

namespace rt {

std::string stationName() {
    static const std::string name = [] {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return std::string("ESTACION");
        return std::string(host);
    }();
    return name;
}

}  // namespace rt
