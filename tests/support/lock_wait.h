#pragma once
// Tests that let a lock go while another station waits for it wait for that wait to begin,
// instead of sleeping a time that a slow machine may overrun.
namespace testing_support {

// Returns once a lock of this process is waiting for another holder; false when none
// began within half a minute (the caller's test fails then).
bool lockWaitBegan();

}  // namespace testing_support
