#pragma once
// The data folder a billing benchmark runs in: made empty in the temporary folder, current
// for the billing code, with the rows every run reads (the invoice counter, the
// presentations, the centre) and builders for a coverage's month (its row, its module
// prices, its patients with their billing modules, session sheets and discharges). Its
// files are held open for the whole program, as the billing window holds them.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/billing/counts.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace bench {

inline constexpr int kCentre = 12;

// Answers every message as a clerk pressing Enter would, the modules-or-transport question
// with "modules and transport", and keeps the texts of the run for its check.
struct ClerkMessages : rt::MessageService {
    std::vector<std::string> shown;
    int message(std::string_view text, std::string_view title, rt::Icon, int buttons, int defaultButton) override;
    void beep() override {}
    void yieldOnce() override {}
};

// A patient and his billing module as the builder writes them; a tweak may change either,
// or blank the module's coverage for a patient without one.
using Tweak = std::function<void(int index, rt::Record& patient, rt::Record& module)>;

class BenchFolder {
public:
    explicit BenchFolder(const std::string& name);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path database() const { return path_ / rt::Storage::folderDatabaseName(); }
    ClerkMessages& messages() { return messages_; }
    // The file, made when missing and held open.
    rt::DataFile& file(const rt::FileDef& def);
    // Adds the row the record holds; a failure ends the program.
    void add(rt::DataFile& f);

    void coverage(int code, int billingType, double capita, const std::function<void(rt::Record&)>& tweak = {});
    void price(int coverage, const char* module, const char* amount, long code, const char* perKm = "0", int type = 1);
    // `count` active patients of the centre (affiliates 100000 on), each with a module "A"
    // of type 1, 13 haemodialysis sessions and a first dialysis on the 4th of `period`.
    void patients(int coverage, int count, long period, const Tweak& tweak = {});
    // The coverage's billing of the `months` months before `period`: a numbered original a
    // month with a line for each of `count` patients (affiliates 100000 on), and on the
    // last month's lines of one patient in ten the mark a complement run leaves on the lines
    // it counted.
    void history(int coverage, int count, long period, int months);
    // `count` rows of a file, each filled from its index (the patient's, for his own rows).
    void rows(const rt::FileDef& def, int count, const std::function<void(int index, rt::Record&)>& fill);

    // The folder as built, kept aside in a copy; the tables a run changed (compared with
    // the copy), and those tables put back as kept (and the files it wrote removed), so
    // that every run bills the same month into the same folder. The copy is attached to
    // raw() as "kept".
    void keep();
    std::vector<std::string> changedTables();
    void restore(const std::vector<std::string>& tables);
    // A connection of its own to the folder's database, as a second station.
    sqlite3* raw() { return raw_; }

private:
    std::filesystem::path path_;
    rt::Storage storage_;
    ClerkMessages messages_;
    rt::MessageService* previous_ = nullptr;
    sh::OpenFiles open_;
    sqlite3* raw_ = nullptr;
    FolderFiles keptFiles_;
};

// Ends the program with `what` when `rc` is not 0.
void must(int rc, const char* what);
// Gives a connection of the benchmark the storage's order of texts without case.
void textOrder(sqlite3* db);
// Runs `sql` on `db`; a failure ends the program.
void exec(sqlite3* db, const std::string& sql);

}  // namespace bench
