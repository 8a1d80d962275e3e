// Every billing test runs with the run frame's write guard failing the test: a write an
// engine makes outside its run's unit of work is a fault wherever a test meets it.
#include <gtest/gtest.h>

#include "runtime/storage/write_guard.h"

namespace {

class GuardedWrites : public ::testing::Environment {
public:
    void SetUp() override {
        rt::setGuardBreach([](const std::string& file, std::string_view verb, const std::string& owner) {
            ADD_FAILURE() << owner << " wrote outside its run: " << verb << " on " << file;
        });
    }
    void TearDown() override { rt::setGuardBreach({}); }
};

[[maybe_unused]] const ::testing::Environment* const kGuardedWrites =
    ::testing::AddGlobalTestEnvironment(new GuardedWrites);

}  // namespace
