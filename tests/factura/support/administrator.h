#pragma once
// A user logged on in the test's station, with or without the administrator's door: what
// the windows behind that right need before they open.
namespace testing_support {

void logOnAdministrator(bool holdsDoor);

}  // namespace testing_support
