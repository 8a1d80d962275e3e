// The month test's Qt application, offscreen: the reports render through Qt.
#include "support/qt_environment.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtEnvironment("month_tests"));
}
