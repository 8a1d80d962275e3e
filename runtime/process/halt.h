#pragma once
// The runtime's halt: ends the program with an exit code after showing the halt text.
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// What a halt does. The program's default shows the text (when not empty) through the
// message service and exits; tests install one that throws HaltCalled.
using HaltHandler = std::function<void(int exitCode, std::string_view text)>;

void setHaltHandler(HaltHandler handler);

[[noreturn]] void halt(int exitCode, std::string_view text = {});

struct HaltCalled {
    int exitCode;
    std::string text;
};

}  // namespace rt
