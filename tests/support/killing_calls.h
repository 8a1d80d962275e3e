#pragma once
// Kills the process at an armed file-changing call of the C library (a file made,
// truncated, written, synced, renamed, linked or removed; a folder made or removed),
// whoever makes it: our code, the standard library, the archive library or SQLite. The
// files stay exactly as far as they got, as after a power cut or a kill. For fault tests
// that run the work in a child process; an executable gets it by linking the
// `killing_calls` object library.
namespace testing_support::killing_calls {

// Calls left before the kill; -1 when not armed.
extern int callsLeft;
// Plays a file system without hard links (a network share): making a link fails, and so
// does a rename that must keep an existing file.
extern bool noLinks;

}  // namespace testing_support::killing_calls
