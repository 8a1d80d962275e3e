#pragma once
// Where a type-9 patient's first dialysis stands against the billed month, with the
// month's real length.
namespace factura::type9 {

enum class FirstDialysis { Before, Within, After };

// `first`: PacModul's authorisation date, taken as the first dialysis; `period`: the
// billed month's first day.
FirstDialysis firstDialysis(long first, long period);

// The period lies before a limit date held as its day number in digits; a blank (or
// unreadable) text is no limit.
bool beforeLimit(long period, const char* limitText);

}  // namespace factura::type9
