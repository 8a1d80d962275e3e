#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "runtime/storage/backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class LockFile;
class FolderVfs;

// One connection; every folder database and one-table file is attached to it, so one
// transaction can span several folders.
class SqliteBackend final : public StorageBackend {
public:
    SqliteBackend();
    ~SqliteBackend() override;

    // The database file that stands for a folder.
    static constexpr const char* kFolderDatabase = "tarvio.db";
    // Pages a transaction may change in one database before SQLite writes them out early
    // (256 MiB of 4 KiB pages): a billing run or a cascade of a large centre stays below.
    static constexpr int kSpillPages = 65536;

    int attach(const std::string& path, bool create, std::string& schema) override;
    void detach(const std::string& schema) override;
    int checkTable(const TableRef& t) override;
    int createTable(const TableRef& t) override;
    int rebuildKeys(const TableRef& t) override;
    int seek(const TableRef& t, const SeekRequest& req, std::vector<Record>& rows,
             std::vector<StoredRow>& meta) override;
    int getByPos(const TableRef& t, long long pos, Record& row, StoredRow& meta) override;
    int getByKey(const TableRef& t, int key, const Record& values, Record& row, StoredRow& meta) override;
    int readKeyRange(const TableRef& t, int key, int parts, const Record& values, std::vector<Record>& rows,
                     std::vector<StoredRow>& meta) override;
    int readBetween(const TableRef& t, const std::vector<int>& fixed, int slot, const Record& low, const Record& high,
                    std::vector<Record>& rows, std::vector<StoredRow>& meta) override;
    int insert(const TableRef& t, const Record& row, StoredRow& meta) override;
    int update(const TableRef& t, const Record& row, StoredRow& meta, long long expectVer) override;
    int remove(const TableRef& t, long long pos) override;
    int count(const TableRef& t, long long& n) override;
    int empty(const TableRef& t) override;
    int duplicateKey(const TableRef& t, const Record& row, long long pos) override;
    int snapshot(const std::string& path, const std::string& target) override;
    int begin(int waitMs) override;
    int commit() override;
    int rollback() override;
    bool inTransaction() const override;
    bool excludesOtherWriters(const TableRef& t) const override;
    int savepoint(const std::string& name) override;
    int release(const std::string& name) override;
    int rollbackTo(const std::string& name) override;

    // The lines of what SQLite plans for the statements a seek runs, in order (tests check
    // that each of their reads is a range on the key's index), and for a readBetween.
    std::vector<std::string> explainSeek(const TableRef& t, const SeekRequest& req);
    std::string explainBetween(const TableRef& t, const std::vector<int>& fixed, int slot);

    // The folder whose ".locks" sub-folder holds this connection's own database file, beside
    // which a commit over several folders writes its super-journal: every station that
    // shares the folders must see it there. Taken at the next transaction start.
    void setHome(const std::string& folder) override;

    // Whether folders attached from now on sync at each commit (see Storage::setSyncs).
    static void setSyncs(bool on);
    static bool syncs();

    // Milliseconds an ordinary statement waits for another station's write lock.
    void setBusyWait(int ms);

private:
    // A connection set up as the storage needs it, its main database at `mainPath`, its
    // files reached through `vfs`.
    sqlite3* connect(const std::string& mainPath, const FolderVfs& vfs) const;
    // Attaches `path` as `name` with the journal and cache settings; SQLite's code.
    int attachAs(sqlite3* db, const std::string& path, const std::string& name) const;
    // Moves the connection to a main database file in the home folder, when it is not there.
    int moveHome();
    // Brings a table of an older layout version up to the declaration, through the
    // declaration's steps after that version.
    int upgradeTable(const TableRef& t, int storedVersion);
    // Drops a column that holds only blanks; one holding a value is refused and kept.
    int dropBlankColumn(const TableRef& t, const std::string& column, const std::string& type);
    // The stored table's real columns and their types.
    int storedColumns(const TableRef& t, std::map<std::string, std::string>& columns);
    // Opens savepoint `name` when no transaction is open (`own` tells whether it did);
    // false when it could not be opened.
    bool beginOwnSavepoint(const char* name, bool& own);
    // Ends a savepoint opened by beginOwnSavepoint: rolled back when `r` tells of a failure,
    // let go, and the failure's error kept. Its own savepoint that cannot be let go (its
    // commit found other stations reading past the wait) is rolled back; that failure is
    // returned when `r` was 0.
    int endOwnSavepoint(const char* name, bool own, int r);
    // Writes the table's layout version and signature with `sql` (?1 table, ?2 version,
    // ?3 signature).
    int storeLayout(const TableRef& t, const std::string& sql);
    sqlite3_stmt* statement(const std::string& sql);
    // Steps a statement once and resets it; SQLite's code (a null statement is an error).
    int step(sqlite3_stmt* st);
    int fail(int rc);
    int exec(const std::string& sql);
    std::string qualified(const TableRef& t) const;
    std::vector<std::string> indexSql(const TableRef& t) const;
    std::string columnList(const FileDecl& d) const;
    // A DECIMAL value with more digits than its field declares: stored, it would be cut.
    bool tooWide(const Record& r, int slot) const;
    // 90 with the field and the value named when a DECIMAL value of the record is too wide.
    int refuseTooWide(const Record& row) const;
    void bindSlot(sqlite3_stmt* st, int param, const Record& r, int slot) const;
    void readRow(sqlite3_stmt* st, const FileDecl& d, Record& row, StoredRow& meta) const;
    // The columns of `row` whose values differ from the stored row at `pos`; false when
    // that row could not be read.
    bool changedColumns(const TableRef& t, long long pos, const Record& row, std::vector<int>& changed);
    // Steps `st` to its end, each row appended to meta and read into the next of rows
    // (made when missing); false when a step failed.
    bool readRows(sqlite3_stmt* st, const FileDecl& d, std::vector<Record>& rows, std::vector<StoredRow>& meta) const;
    // The bound value of a key part in a comparison: parameter `param`, with the key's collation.
    std::string keyValue(const FileDecl& d, const KeyDecl& k, int part, int param) const;
    // The statements a seek runs, in order, until it has its rows.
    struct SeekArms;
    SeekArms& seekStatements(const TableRef& t, const SeekRequest& req);
    std::vector<std::string> buildSeekStatements(const TableRef& t, const SeekRequest& req) const;
    // The conditions that read a key's rows after (forward) or before a boundary, in the
    // order they are read; each is a range on an index of the key, `fixed` the fields a
    // range holds at one value.
    std::vector<std::string> seekArms(const FileDecl& d, const KeyDecl& k, bool forward,
                                      const std::vector<int>& fixed) const;

    // Removes this connection's own database file and its lock (it was closed).
    void forgetMainFile();

    sqlite3* db_ = nullptr;
    std::string home_, mainHome_;
    std::filesystem::path mainFile_;
    std::unique_ptr<LockFile> alive_;  // held while this station runs
    std::unique_ptr<FolderVfs> vfs_;   // the one db_ reaches its files through
    int busyWaitMs_ = 5000;
    int nextSchema_ = 1;
    std::map<std::string, std::string> schemaByPath_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    // The stored row an update inside a transaction compares with (its file's last).
    std::optional<Record> storedRow_;
    // Texts every read and write of a declaration rebuilds (its column list, its keyed
    // read, its insert), made once per connection with the statement prepared from them.
    // The table and count guard against another declaration made later at a freed
    // address; the generation tells when the statement was finalized meanwhile.
    enum class Made { Columns, Get, GetByPos, KeyRange, Insert, Update, UpdateWatched, Remove };
    struct MadeKey {
        const FileDecl* decl;
        Made purpose;
        int index;  // the key
        int parts;  // the key parts a range fixes
        std::string schema;  // last: compared only when the rest is equal
        auto operator<=>(const MadeKey&) const = default;
    };
    struct MadeText {
        std::string table;
        size_t count = 0;
        std::string text;
        sqlite3_stmt* st = nullptr;
        unsigned long generation = 0;
    };
    mutable std::map<MadeKey, MadeText> madeTexts_;
    MadeText& made(const FileDecl& d, const MadeKey& key, const std::function<std::string()>& make) const;
    // The statement of a made text, reset; its user binds every parameter. Null when it
    // does not prepare.
    sqlite3_stmt* madeStatement(const TableRef& t, Made purpose, int index, const std::function<std::string()>& make,
                                int parts = 0);
    // Grows whenever cached statements are finalized.
    unsigned long statementGeneration_ = 1;
    struct SeekShape {
        const FileDecl* decl;
        std::string schema;
        int key;
        bool forward, fromBoundary;
        std::vector<int> fixed;
        auto operator<=>(const SeekShape&) const = default;
    };
    // Makes (once per connection) the index a seek over fixed leading fields reads, when
    // no declared key leads with them and goes on in the key's order (`key`, -1 record
    // order); a failure leaves the seek to read without it, and the next one tries again.
    void ensureRangeIndex(const TableRef& t, int key, const std::vector<int>& fixed);
    // The same for the fixed fields followed by the parts `rest` of `order` (null: parts
    // compared as they are), the index named `name`.
    void ensureIndex(const TableRef& t, const std::string& name, const std::vector<int>& fixed,
                     const std::vector<KeyPart>& rest, const KeyDecl* order);
    std::string betweenStatement(const TableRef& t, const std::vector<int>& fixed, int slot) const;
    std::set<std::string> rangeIndexes_;
    // A seek's statements, prepared once per generation: a page read finds them without
    // hashing their long texts again.
    struct SeekArms {
        std::vector<std::string> sql;
        std::vector<sqlite3_stmt*> st;
        unsigned long generation = 0;
    };
    std::map<SeekShape, SeekArms> seekSql_;
};

}  // namespace rt
