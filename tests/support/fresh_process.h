#pragma once
// Checks that must run where nothing was loaded yet: a library loaded once per process at
// its first use is loaded afresh there, whatever the tests before did in this one.
#include <functional>
#include <string>

namespace testing_support {

// Runs `problems` in this test started again as a new process; the test fails with what it
// returns there unless that is empty.
void expectNoProblemsInFreshProcess(const std::function<std::string()>& problems);

}  // namespace testing_support
