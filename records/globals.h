#pragma once
// The globals every deliverable shares: one process-wide value each, defined once in the
// core library (globals.cpp), never in a header, so that no other binary holds a copy.
#include <cstdint>
#include <string>

namespace GLO {
extern short Cuenta;              // the centre chosen at start
extern std::uint8_t Centro;       // only ever cleared
extern std::string PathArchivos;  // the data folder (100 characters at most)
extern std::string PathSCont;     // the accounting system's folder; blank: the data folder
extern std::string Auditor;       // the audit file's disk name, set by the coverage list
// The disk names (full paths) of the accounting system's files the coverages read.
extern std::string Terceros;
extern std::string Ejercis;
extern std::string PlanCta;
extern std::string Compte;
// The disk names (full paths) of the accounting system's files the postings write, set
// by the billing window with the fiscal year in force.
extern std::string Ventas;
extern std::string VenCta;
extern std::string MovCab;
extern std::string MovCue;
extern std::string Numera;
extern std::string Compras;
}  // namespace GLO

// The request to a form or lookup: 1 insert, 2 change, 3 delete, 4 select.
extern long GlobalRequest;
// The answer: 1 completed, 2 cancelled.
extern long GlobalResponse;
// A form's navigation wish back to its browse (0 none).
extern long VCRRequest;
// The logged-on user's name (30 characters at most).
extern std::string UserName_;

namespace glo {
enum Request : long { InsertRecord = 1, ChangeRecord = 2, DeleteRecord = 3, SelectRecord = 4 };
enum Response : long { RequestCompleted = 1, RequestCancelled = 2 };
}  // namespace glo
