#pragma once
// The separate accounting system's files as the coverages read them: their disk names
// under GLO::PathSCont (Grales, Grales/Principa and the year's folder of the chart of
// accounts), or under the data folder's "Otros" when no accounting path is set; the
// fiscal year in force; and their opening, read only. A file or folder missing inside the
// accounting system is a message, never a file made there nor the end of the program.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/decl.h"

namespace matriz::insurers {

// Where the accounting system keeps its files, under GLO::PathSCont: the general files in
// "Grales", the company's in "Grales/Principa", each fiscal year's in a folder of its number.
struct AccountingFolders {
    std::filesystem::path grales, principa;
    std::filesystem::path year(long fiscalYear) const { return principa / std::to_string(fiscalYear); }
};
AccountingFolders accountingFolders();

inline constexpr const char* kNoFiscalYear = "NO SE HA DETECTADO EL EJERCICIO CONTABLE...";
inline constexpr const char* kOtrosNotMade = "Error al crear carpeta Otros...";
inline constexpr const char* kMissingAccountingFile = "No se encuentra el archivo del sistema contable:|";

// The names a procedure sets.
enum AccountingName : unsigned { EjercisName = 1, PlanCtaName = 2, CompteName = 4, TercerosName = 8, AllNames = 15 };

// The fiscal year whose FechaDesde <= today <= VigenteHasta, read from the file named by
// GLO::Ejercis in stored order: the last matching row wins. 0: none in force (also for a
// matching year numbered 0); -1: the file could not be read (a message was shown).
long fiscalYearInForce(long today, bool quiet = false);

enum class Naming { Done, NoFiscalYear, Unavailable };
// Sets GLO::Ejercis, PlanCta, Compte and Terceros as asked. With an accounting path the
// chart of accounts needs the fiscal year: when none is in force the message is shown and
// the answer is NoFiscalYear. Without one the names go to the data folder's "Otros",
// which is made when missing.
// Quiet, nothing is shown: the caller explains later (see explainAccounting).
Naming nameAccountingFiles(unsigned names, long today, bool quiet = false);

// The four files, each with the global that names it.
struct AccountingFile {
    const rt::FileDef* def;
    const std::string* name;
};
AccountingFile accountingFile(AccountingName which);

// Opens accounting files read only, under their open counters, and lets them go when it
// ends. A missing file in the data folder's "Otros" is made empty (the accounting system
// is not configured); one missing from the accounting system shows a message and is left
// closed.
class AccountingFiles {
public:
    AccountingFiles() = default;
    ~AccountingFiles() { release(); }
    AccountingFiles(const AccountingFiles&) = delete;
    AccountingFiles& operator=(const AccountingFiles&) = delete;

    // False when a file could not be opened (a message was shown unless quiet).
    bool take(AccountingName which, bool quiet = false);
    void release();
    // The name of the file that could not be opened last.
    const std::string& missing() const { return missing_; }

private:
    std::vector<rt::DataFile*> files_;
    std::string missing_;
};

// The accounting files a coverage list holds open while it is open, and why they are not
// there when they are not: only what needs them (the accounting parameters) is refused.
struct AccountingSession {
    Naming naming = Naming::Done;
    AccountingFiles files;
    bool ready() const { return naming == Naming::Done && files.missing().empty(); }
    // Shows why the accounting files are not at hand.
    void explain() const;
};
// Names and opens the four files, quietly.
std::shared_ptr<AccountingSession> openAccountingSession(long today);

}  // namespace matriz::insurers
