/*
 * Test helpers that work on the station's live files, write standalone member files with the same
 * record layouts and zip them, give hostile SQL makeups for member tables, and run a reading in a
 * forked child with limits. addLive, liveRows and liveRecords reach the current station's file
 * through rt::fileOf and keep it open with sh::OpenFiles only for the call. writeMember borrows
 * that file's storage but writes to a path of its own. Failures are reported with gtest ASSERTs,
 * which return from the helper, not from the calling test.
 */
#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/archive/zip.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace transfer_testing {

namespace fs = std::filesystem;

void addLive(const rt::FileDef& def, const Fill& fill) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    // Clears the record first so that no field of an earlier row carries into this one; add() must
    // return 0, or the error's text is reported.
    f.rec().clear();
    fill(f.rec());
    ASSERT_EQ(f.add(), 0) << def.name() << ": " << rt::currentError().text;
}

long liveRows(const rt::FileDef& def) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    return long(f.records());
}

std::vector<rt::Record> liveRecords(const rt::FileDef& def) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
    std::vector<rt::Record> out;
    rt::FileCursor c(f);
    // Each row is copied out of the cursor's record into a Record of its own, made from the file's
    // declaration.
    c.setOrder();
    while (c.next() == 0) {
        out.emplace_back(def.decl());
        out.back().copyValues(c.rec());
    }
    return out;
}

void writeMember(const rt::FileDef& def, const fs::path& file, const std::vector<Fill>& rows) {
    fs::create_directories(file.parent_path());
    // A separate DataFile with the table's declaration, made standalone at `file`; create, open,
    // each add and close must each return 0.
    rt::DataFile f(rt::fileOf(def).storage(), def.decl());
    f.setStandalone(file);
    ASSERT_EQ(f.create(), 0) << rt::currentError().text;
    ASSERT_EQ(f.open(), 0) << rt::currentError().text;
    for (const auto& fill : rows) {
        f.rec().clear();
        fill(f.rec());
        ASSERT_EQ(f.add(), 0) << rt::currentError().text;
    }
    ASSERT_EQ(f.close(), 0);
}

void identity(rt::Record& r, int coverage, long affiliate, const char* letter) {
    // Sets the first three fields by position, so it needs each transfer table to put coverage,
    // affiliate and letter first, in that order.
    r.set(rt::Fld{0, 1}, coverage);
    r.set(rt::Fld{1, 1}, rt::Decimal(affiliate));
    r.set(rt::Fld{2, 1}, letter);
}

void zipFolder(const fs::path& folder, const fs::path& archive) {
    // Only file names are passed, relative to `folder`, so every member sits at the top level of
    // the archive.
    std::vector<fs::path> items;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) items.push_back(e.path().filename());  // the tables, not their lock folder
    ASSERT_TRUE(rt::archive::createZip(archive, folder, items));
}

std::vector<Makeup> hostileMakeups(const rt::FileDef& def) {
    // Table and column names are double-quoted for SQL. Each makeup pairs the statements the
    // caller runs on a member's table with the refusal text expected; the view never ends, and the
    // computed column needs a billion-byte zeroblob for each row it reads.
    const std::string table = "\"" + def.decl().table + "\"";
    const std::string field = "\"" + def.decl().columns[0].column + "\"";
    return {
        {"an endless view in place of the table",
         "DROP TABLE " + table + "; CREATE VIEW " + table +
             " AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS _pos, 0 AS _ver, 43 AS " +
             field + " FROM n; VACUUM",
         "contiene la vista " + def.decl().table + ", que un archivo de datos no lleva"},
        {"a trigger on the table", "CREATE TRIGGER alta AFTER INSERT ON " + table + " BEGIN SELECT 1; END",
         "contiene el disparador alta, que un archivo de datos no lleva"},
        {"a computed column", "ALTER TABLE " + table + " ADD COLUMN EXTRA INTEGER AS (length(zeroblob(1000000000)))",
         def.decl().table + " tiene la columna calculada EXTRA"},
        {"a table of its own", "CREATE TABLE otra (x)", "contiene otra (table), que no es la tabla " + def.decl().table},
        {"a key of its own", "CREATE INDEX propia ON " + table + " (" + field + ")",
         "contiene el índice propia, que no es una clave de " + def.name()},
    };
}

std::optional<std::string> boundedRun(const fs::path& dataFolder, const std::function<std::string()>& work) {
    int out[2];
    // A failed pipe gives nothing, like a child that did not end by itself.
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::alarm(30);
        ::signal(SIGXFSZ, SIG_IGN);  // a file grown beyond the bound fails its write
        // 64 << 20 is 64 MiB, the largest size any file the child writes may reach.
        const rlimit bound{64 << 20, 64 << 20};
        ::setrlimit(RLIMIT_FSIZE, &bound);
        std::string text;
        {
            // The child's storage is current only while `work` runs and is destroyed before the
            // child writes its text and calls _exit, which skips the exit handlers.
            rt::Storage storage(dataFolder);  // a station of its own, gone before the child ends
            rt::Storage::setCurrent(&storage);
            text = work();
            rt::Storage::setCurrent(nullptr);
        }
        (void)!::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    // The parent closes its own write end first, so read() meets end-of-file once the child is
    // gone instead of waiting forever.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    // Text is returned only when the child exited by itself with status 0.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

std::map<std::string, std::uintmax_t> filesUnder(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().lexically_relative(folder).string()] = e.file_size();
    return files;
}

}  // namespace transfer_testing
