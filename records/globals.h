#pragma once
// The globals every deliverable shares: one process-wide value each.
#include <cstdint>
#include <string>

namespace GLO {
inline short Cuenta = 0;             // the centre chosen at start
inline std::uint8_t Centro = 0;      // only ever cleared
inline std::string PathArchivos;     // the data folder (100 characters at most)
inline std::string PathSCont;        // the accounting system's folder; blank: the data folder
inline std::string Auditor;          // the audit file's disk name, set by the coverage list
// The disk names (full paths) of the accounting system's files the coverages read.
inline std::string Terceros;
inline std::string Ejercis;
inline std::string PlanCta;
inline std::string Compte;
}  // namespace GLO

// The request to a form or lookup: 1 insert, 2 change, 3 delete, 4 select.
inline long GlobalRequest = 0;
// The answer: 1 completed, 2 cancelled.
inline long GlobalResponse = 0;
// A form's navigation wish back to its browse (0 none).
inline long VCRRequest = 0;
// The logged-on user's name (30 characters at most).
inline std::string UserName_;

namespace glo {
enum Request : long { InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4 };
enum Response : long { RequestCompleted = 1, RequestCancelled = 2 };
}  // namespace glo
