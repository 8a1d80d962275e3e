#pragma once
// The code of a new coverage: one above the highest code in use, and above every code
// whose rows may still be around: a deleted coverage's (kept in MutualesAlto) and those
// the accounting parameters and billing notes still name, which are never deleted with
// their coverage.
namespace matriz::insurers {

// The lowest code a new coverage may take (reads the files it needs, opening them).
long long lowestNewCoverageCode();
// Remembers a deleted coverage's code; false when it could not be written.
bool rememberDeletedCoverage(long long code);
// Deletes the coverage in Mutuales' record buffer through its link rule and remembers its
// code, both in one unit of work: either both are written or neither. The link rule's
// result (0 deleted, 1 not), after the warning of what failed.
int deleteCoverage();

}  // namespace matriz::insurers
