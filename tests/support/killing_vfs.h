#pragma once
// A file system that kills the process at an armed step of its file work (a write, a sync,
// a truncation, a deletion): the process dies there as it would from a power cut or a
// kill, with the files exactly as far as they got. For fault tests that run the work in a
// child process.
namespace testing_support::killing_vfs {

// Steps left before the kill; -1 when not armed.
extern int stepsLeft;
// Makes the killing file system the default one of this process: files opened from now on.
void install();

}  // namespace testing_support::killing_vfs
