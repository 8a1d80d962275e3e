#pragma once
// The window in which Logon_ asks for a user and password.
#include <optional>
#include <string>

#include "companions/global/logon.h"

namespace sh {

// nullopt when the user cancels.
std::optional<glo::Credentials> askCredentials(const std::string& message);

}  // namespace sh
