#pragma once
// The user form's door marks. D_1:TAGGED in the shared Door_ file is the form's working
// state: set from Access_ for the user a form opens, changed at once by the marking
// buttons, and turned into Access_ rows only when the user is saved. None of these
// writes reports an error: a failed write leaves that mark or right as it was.
#include <optional>
#include <string>

namespace sh::users {

enum class MarkAction { Mark, Unmark, Invert };

// Sets every door's mark from Access_ for `user` (marked exactly when the row (user,
// door) exists), rewriting only the doors whose mark differs. False after warning 35
// with "Door_" when Door_ cannot be read.
bool loadMarks(short user);

// Brings Access_ in line with the marks for `user`: the row of an unmarked door goes, a
// marked door without a row gets one. In one transaction, so that the rights change
// together or not at all.
void rightsInLine(short user);

// The door at `position` (record order) read again, changed as asked and written at once.
// The process-wide Door_ record is left on it.
void markDoor(const std::string& position, MarkAction action);

// Every door in D_1:NoKey order.
void markAll(MarkAction action);

// The position of the nearest marked door before (or after) the one at `position`, in
// record order; nullopt when there is none.
std::optional<std::string> nearestMark(const std::string& position, bool forward);

// Reads the door at `position` into the process-wide Door_ record, where a list in record
// order locates from.
void rereadDoor(const std::string& position);

}  // namespace sh::users
