#pragma once
// Libraries that cannot be loaded, as on a machine where they are not installed: a load
// by one of the refused names fails, whoever asks. An executable gets it by linking the
// `refused_libraries` library.
#include <string>

namespace testing_support::refused_libraries {

// From now on, loading `file` (the name the load asks for) fails.
void refuse(const std::string& file);

}  // namespace testing_support::refused_libraries
