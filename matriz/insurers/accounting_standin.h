#pragma once
// The least stand-in of the separate accounting system, for a centre that runs none: at the
// accounting folder, the files the coverages and the postings read and write, made empty
// with their declared layouts, a fiscal year for the calendar year of the day, and the mark
// that the folder is the stand-in's. Only the stand-in is written by this system's lists
// (third parties, accounts, voucher types); a folder that holds the accounting system is
// only read, and nothing in it is made or replaced.
#include <string>

namespace matriz::insurers {

// The stand-in's mark, a text file in the accounting folder.
inline constexpr const char* kStandInMark = "tarvio.contable";

enum class AccountingKind {
    NotSet,   // no accounting folder in the parameters
    None,     // the folder holds none of the accounting system's files
    StandIn,  // the stand-in made here
    System,   // the accounting system's own (a file of it may be missing)
};
// What GLO::PathSCont holds.
AccountingKind accountingKind();
bool inStandIn();

// Makes the stand-in at GLO::PathSCont (files missing are made, none is replaced) with a
// fiscal year in force `today`: empty, or why it could not be made.
std::string makeStandIn(long today);

// The folder holds no accounting system: asks whether the stand-in is to be made there,
// makes it on "Si" and tells what the clerk enters next. True when it was made.
bool offerStandIn(long today);

// The stand-in made whole: a making cut short (a file that failed, the program killed) is
// finished, nothing there is replaced. False after saying why it could not be.
bool finishStandIn(long today);

// In the stand-in, when no fiscal year holds `today`: the calendar year of `today` added,
// with its folder's files and the chart of accounts of the latest year before it. Its
// number, or 0 when it could not be added.
long addStandInYear(long today);

// The stand-in's lists may open: false after saying why not (no folder set, the accounting
// system's own, the stand-in declined). A folder without a system is offered the stand-in;
// a stand-in is finished first.
bool standInAtHand(long today);

}  // namespace matriz::insurers
