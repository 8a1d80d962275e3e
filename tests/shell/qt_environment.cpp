// The windows under test need a QApplication for the whole program, on the laptop's screen
// the program is made for.
#include "support/qt_environment.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtEnvironment("shell_tests", QSize(1366, 768)));
}  // namespace
