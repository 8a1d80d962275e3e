#include "runtime/process/halt.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {
HaltHandler& handler() {
    static HaltHandler h;
    return h;
}
}  // namespace

void setHaltHandler(HaltHandler h) { handler() = std::move(h); }

void halt(int exitCode, std::string_view text) {
    if (handler()) handler()(exitCode, text);
    // A handler that returns (or none) still ends the program.
    if (!text.empty()) std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    std::exit(exitCode);
}

}  // namespace rt
