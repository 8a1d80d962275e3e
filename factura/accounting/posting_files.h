#pragma once
// Where the postings find the accounting system's files, and their opening. The sales,
// their account rows and the purchases lie in "Grales\Principa", the counters in
// "Grales", the journal of a fiscal year in "Grales\Principa\<year>". A posting never
// makes a file inside the accounting system: one that is missing is a message and no
// posting.
#include <string>
#include <vector>

#include "runtime/storage/data_file.h"
#include "runtime/storage/decl.h"

namespace factura::accounting {

inline constexpr const char* kNoAccountingFolder = "Por favor especifique los datos contables, muchas gracias";

// Sets GLO::Ventas, VenCta, MovCab, MovCue, Numera and Compras for the fiscal year, under
// GLO::PathSCont (blank: directly in the data folder).
void namePostingFiles(long fiscalYear);

// Files held open for one posting procedure, let go (counters lowered, closed at 0) when
// it ends by any way.
class PostingFiles {
public:
    PostingFiles() = default;
    ~PostingFiles() { release(); }
    PostingFiles(const PostingFiles&) = delete;
    PostingFiles& operator=(const PostingFiles&) = delete;

    // A file of the accounting system at the disk name `path`, for reading and writing;
    // false after the message naming it when it is missing or cannot be opened (unless
    // `optional`: then quietly, and the file stays closed).
    bool take(const rt::FileDef& def, const std::string& path, bool optional = false);
    // A file of the data folder, opened as every procedure opens it (CHECKOPEN).
    void takeData(const rt::FileDef& def);
    void release();

private:
    std::vector<rt::DataFile*> files_;
};

// The fiscal year in force today from GLO::Ejercis (0: none, after its message; -1: the
// file could not be read).
long fiscalYearOfToday(long today);

// The accounting folder the settings name now, ready for a posting on `today`: its files
// named for the fiscal year in force, which is returned; 0 after the message saying why
// there is none. A folder that holds no accounting system is offered the stand-in of one.
long accountingForPosting(long today);

}  // namespace factura::accounting
