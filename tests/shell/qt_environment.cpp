// The windows and renderers under test need a QApplication for the whole program.
#include "support/qt_environment.h"

namespace {
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing_support::QtEnvironment("shell_tests"));
}  // namespace
