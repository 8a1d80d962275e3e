// The billing tests' Qt application, offscreen.
#include "support/qt_environment.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testing_support::QtEnvironment("factura_tests"));
}
