#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/storage/backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// One connection; every folder database and one-table file is attached to it, so one
// transaction can span several folders.
class SqliteBackend final : public StorageBackend {
public:
    SqliteBackend();
    ~SqliteBackend() override;

    // The database file that stands for a folder.
    static constexpr const char* kFolderDatabase = "tarvio.db";

    int attach(const std::string& path, bool create, std::string& schema) override;
    void detach(const std::string& schema) override;
    int checkTable(const TableRef& t) override;
    int createTable(const TableRef& t) override;
    int rebuildKeys(const TableRef& t) override;
    int seek(const TableRef& t, const SeekRequest& req, std::vector<Record>& rows,
             std::vector<StoredRow>& meta) override;
    int getByPos(const TableRef& t, long long pos, Record& row, StoredRow& meta) override;
    int getByKey(const TableRef& t, int key, const Record& values, Record& row, StoredRow& meta) override;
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
    int savepoint(const std::string& name) override;
    int release(const std::string& name) override;
    int rollbackTo(const std::string& name) override;

    // Milliseconds an ordinary statement waits for another station's write lock.
    void setBusyWait(int ms);

private:
    // Brings a table of an older layout version up to the declaration.
    int upgradeTable(const TableRef& t);
    // Opens savepoint `name` when no transaction is open (`own` tells whether it did);
    // false when it could not be opened.
    bool beginOwnSavepoint(const char* name, bool& own);
    // Ends a savepoint opened by beginOwnSavepoint: rolled back when `r` tells of a failure,
    // let go, and the failure's error kept.
    void endOwnSavepoint(const char* name, bool own, int r);
    // Writes the table's layout version and signature with `sql` (?1 table, ?2 version,
    // ?3 signature).
    int storeLayout(const TableRef& t, const std::string& sql);
    sqlite3_stmt* statement(const std::string& sql);
    int fail(int rc);
    int exec(const std::string& sql);
    std::string qualified(const TableRef& t) const;
    std::vector<std::string> indexSql(const TableRef& t) const;
    std::string columnList(const FileDecl& d) const;
    void bindSlot(sqlite3_stmt* st, int param, const Record& r, int slot) const;
    void readRow(sqlite3_stmt* st, const FileDecl& d, Record& row, StoredRow& meta) const;
    std::string keyColumn(const FileDecl& d, const KeyDecl& k, int part) const;
    std::string optionalFilter(const FileDecl& d, const KeyDecl& k) const;

    sqlite3* db_ = nullptr;
    int busyWaitMs_ = 5000;
    int nextSchema_ = 1;
    std::map<std::string, std::string> schemaByPath_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace rt
