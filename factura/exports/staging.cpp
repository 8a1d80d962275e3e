/*
 * Builds an export's tables in a folder that belongs to one run, fills them row by row, then
 * writes each one out as a file of its own. Staging makes a uniquely named folder under the given
 * one and deletes it on destruction. StagedTables points each member's shared data file at that
 * folder, creates and opens it, and installs its row callback for the thread. copyAll and addRow
 * fill those tables, refusing any decimal that does not fit its declared digits, and writeMembers
 * copies each staged table into a standalone file beside it. Destroying StagedTables closes the
 * files, clears their names and puts back the callback that was installed before it.
 */
#include "factura/exports/staging.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <unistd.h>

#include "records/registry.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"

namespace factura::exports {

namespace fs = std::filesystem;

void check(int rc, const std::string& text, bool withCode) {
    if (rc != 0) throw ExportFailure(withCode ? text + " " + std::to_string(rc) : text);
}

void copySlots(rt::Record& to, const rt::Record& from, int toFirst, int fromFirst, int count) {
    // A negative count copies the overlap. With 10 target slots, 8 source slots, toFirst 2 and
    // fromFirst 0, min(10 - 2, 8 - 0) gives 8 slots.
    if (count < 0) count = std::min(to.slotCount() - toFirst, from.slotCount() - fromFirst);
    for (int i = 0; i < count; ++i) to.setFrom(rt::Fld{toFirst + i, 1}, from, rt::Fld{fromFirst + i, 1});
}

// A value that did not fit its field in the copy (more digits than the field declares):
// never written as a wrong number.
std::string overflowingField(const rt::Record& r) {
    for (int i = 0; i < r.slotCount(); ++i) {
        const auto& column = r.decl().columns[i];
        // Only decimal slots are tested, and the first failing column is the one reported.
        if (rt::slotKind(column.type) != rt::SlotKind::Decimal) continue;
        const rt::Decimal d = r.getDecimal(rt::Fld{i, 1});
        if (rt::Record::isTooLarge(d)) return column.column;
        // Sizes of zero or less, or 18 and over, skip the digit test and rely on isTooLarge alone.
        // Otherwise the value is rescaled to the column's scale and its units must stay below 10
        // to the power of the size. With size 5 and scale 2, 1234.56 becomes 123456 units, which
        // is not below 100000, so the column name is returned.
        if (column.size <= 0 || column.size >= 18) continue;
        rt::Decimal::Units limit = 1;
        for (int p = 0; p < column.size; ++p) limit *= 10;
        const auto units = d.rescaled(column.scale).units();
        if (units >= limit || -units >= limit) return column.column;
    }
    return {};
}

namespace {
// The progress of the export staging on this thread, if it shows one.
thread_local std::function<void()>* rowWritten = nullptr;
}  // namespace

void addRow(rt::FileCursor& f, const std::string& text, bool withCode) {
    // Tested before the add, so an out-of-range row is never written.
    if (auto field = overflowingField(f.rec()); !field.empty())
        throw ExportFailure(text + " (valor fuera de rango en " + f.rec().decl().name + ":" + field + ")");
    check(f.add(), text, withCode);
    // Reached only after a successful add. An empty callback is skipped.
    if (rowWritten && *rowWritten) (*rowWritten)();
}

void copyAll(const rt::FileDef& source, rt::DataFile& target, const std::string& text,
             const std::function<bool(const rt::Record&)>& keep) {
    rt::FileCursor c(rt::fileOf(source));
    c.setOrder();
    while (c.next() == 0) {
        if (keep && !keep(c.rec())) continue;
        // A fresh cursor on the target for each row. It is cleared so that slots the copy does not
        // reach start empty.
        rt::FileCursor out(target);
        out.rec().clear();
        copySlots(out.rec(), c.rec());
        addRow(out, text);
    }
}

Staging::Staging(const fs::path& dataFolder, int centre) : Staging(dataFolder / ("Exp" + std::to_string(centre))) {}

Staging::Staging(const fs::path& folder) {
    // The process id, a per-process counter and a steady-clock reading together keep names
    // distinct between stations and between runs within one process.
    static std::atomic<int> runs{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ =
        folder / (".run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + "-" + std::to_string(stamp));
    std::error_code ec;
    fs::create_directories(path_, ec);
    if (ec) throw ExportFailure("No se pudo crear la carpeta de exportación " + path_.parent_path().string());
}

Staging::~Staging() {
    // Errors are swallowed so the destructor never throws. A folder that cannot be removed simply
    // stays.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

namespace {
const rt::FileDef* declarationNamed(const char* table) {
    for (const rt::FileDef* d : rec::allFiles())
        if (d->name() == table) return d;
    return nullptr;
}
}  // namespace

StagedTables::StagedTables(const Staging& staging, const std::vector<Member>& members, std::function<void()> onRow)
    : folder_(staging.path()), onRow_(std::move(onRow)), outerRow_(rowWritten) {
    rowWritten = &onRow_;
    for (const auto& m : members) {
        const rt::FileDef* def = declarationNamed(m.table);
        if (!def) throw ExportFailure(std::string("Tabla de exportación no declarada: ") + m.table);
        rt::DataFile& f = rt::fileOf(*def);
        // Another window of this station is exporting with the same tables.
        if (f.isOpen() || f.used > 0) throw ExportFailure("Hay otra exportación en curso en esta estación...");
        // The table's shared data file is renamed into the staging folder, so every later use of
        // this table writes there until close() clears the name.
        f.setName((staging.path() / def->decl().diskName).string());
        // Recorded before create so that the close() on failure also resets this file.
        files_.push_back(&f);
        names_.push_back(m.table);
        if (f.create() != 0 || f.open() != 0) {
            // Read before close(), which could replace the current error.
            const std::string error = rt::currentError().text;
            close();
            throw ExportFailure(std::string("Error al crear temporal ") + m.file + ": " + error);
        }
    }
}

StagedTables::~StagedTables() {
    close();
    rowWritten = outerRow_;
}

void StagedTables::writeMembers(const std::vector<Member>& members) {
    for (const auto& m : members) {
        rt::DataFile& from = (*this)[m.table];
        // A file of its own beside the staged table: one more database at a time.
        rt::DataFile to(from.storage(), from.decl());
        to.setStandalone(folder_ / m.file);
        const std::string what = std::string("Error al copiar temporal ") + m.file;
        check(to.create(), what);
        check(to.open(), what);
        {
            // Each member's copy runs in one unit of work, committed after its last row. Any
            // failed step throws through check.
            rt::UnitOfWork unit(from.storage());
            check(unit.start(1, {&to}), what);
            rt::FileCursor rows(from);
            rows.setOrder();
            while (rows.next() == 0) {
                to.rec().copyValues(rows.rec());
                check(to.add(), what);
            }
            check(unit.commit(), what);
        }
        (void)to.close();
    }
}

void StagedTables::close() {
    for (rt::DataFile* f : files_) {
        if (f->isOpen()) (void)f->close();
        // Clearing the name undoes the redirection made in the constructor. The vectors are
        // emptied so that a second call, as from the destructor after an explicit close, does
        // nothing.
        f->setName({});
    }
    files_.clear();
    names_.clear();
}

rt::DataFile& StagedTables::operator[](const char* table) {
    // Compares text, not pointers. An unknown table raises logic_error rather than ExportFailure.
    for (size_t i = 0; i < names_.size(); ++i)
        if (std::strcmp(names_[i], table) == 0) return *files_[i];
    throw std::logic_error(std::string("not staged: ") + table);
}

}  // namespace factura::exports
