// Every key a declaration names is read after a boundary as a range over its whole key on
// its own index: a list's page move or a report's next batch never walks again the rows
// equal to the boundary's leading parts, however long the file's history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "records/registry.h"
#include "runtime/errors.h"
#include "runtime/storage/sqlite_backend.h"
#include "support/station.h"

namespace {

// The index constraint SQLite shows for a row comparison over the key's columns.
std::string rowComparison(const std::vector<std::string>& columns, const char* op) {
    if (columns.size() == 1) return columns[0] + op + "?";
    std::string lhs, rhs;
    for (const auto& c : columns) {
        lhs += (lhs.empty() ? "" : ",") + c;
        rhs += rhs.empty() ? "?" : ",?";
    }
    return "(" + lhs + ")" + op + "(" + rhs + ")";
}

// The reads a seek after a boundary must plan, nearest rows first: a duplicate key's rows
// equal to the boundary beyond its record place, then the rows beyond the key; a unique
// key's rows beyond the key.
std::vector<std::string> expectedReads(const std::vector<std::string>& columns, bool unique, bool forward) {
    const char* op = forward ? ">" : "<";
    std::vector<std::string> reads;
    if (!unique) {
        std::string equal;
        for (const auto& c : columns) equal += c + "=? AND ";
        reads.push_back(equal + "rowid" + op + "?");
    }
    reads.push_back(rowComparison(columns, op));
    return reads;
}

std::string indexOf(const rt::FileDecl& d, const rt::KeyDecl& k) {
    std::string index = d.table + "__";
    for (char c : k.name) index += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return index;
}

TEST(DeclaredKeys, EverySeekAfterABoundaryIsARangeOnTheWholeKey) {
    testing_support::Station st;
    auto& backend = dynamic_cast<rt::SqliteBackend&>(st.storage().backend());
    for (const rt::FileDef* def : rec::allFiles()) {
        const rt::FileDecl& d = def->decl();
        rt::DataFile& f = st.file(*def);
        ASSERT_EQ(f.create(), 0) << d.name << ": " << rt::currentError().text;
        ASSERT_EQ(f.open(), 0) << d.name << ": " << rt::currentError().text;
        for (const rt::KeyDecl& k : d.keys) {
            // Descending parts are no declaration's yet; the storage's own plan table holds them.
            if (std::any_of(k.parts.begin(), k.parts.end(), [](const rt::KeyPart& p) { return p.descending; }))
                continue;
            std::vector<std::string> columns;
            for (const auto& p : k.parts) columns.push_back(d.columns[size_t(p.slot)].column);
            // Unique keys over some of this key's fields: SQLite may read by one the rows equal
            // to the whole boundary (one row at most, its sort costs nothing), and the rows
            // beyond it by one that leads this key (its parts decide the order of the rest).
            std::vector<const rt::KeyDecl*> uniqueWithin;
            for (const rt::KeyDecl& u : d.keys)
                if (&u != &k && u.unique && !u.optional &&
                    std::all_of(u.parts.begin(), u.parts.end(), [&](const rt::KeyPart& p) {
                        return std::any_of(k.parts.begin(), k.parts.end(),
                                           [&](const rt::KeyPart& q) { return q.slot == p.slot; });
                    }))
                    uniqueWithin.push_back(&u);
            for (bool forward : {true, false}) {
                SCOPED_TRACE(d.name + ":" + k.name + (forward ? " forward" : " backward"));
                rt::SeekRequest req;
                req.key = k.index;
                req.boundary = &f.rec();
                req.forward = forward;
                std::vector<std::string> reads;
                for (const auto& line : backend.explainSeek(f.table(), req))
                    if (line.starts_with("SEARCH ") || line.starts_with("SCAN ") ||
                        line.find("TEMP B-TREE") != std::string::npos)
                        reads.push_back(line);
                const std::string table = "SEARCH " + f.table().schema + "." + d.table + " USING INDEX ";
                const auto expected = expectedReads(columns, k.unique, forward);
                std::vector<std::vector<std::string>> accepted;
                for (const auto& e : expected) accepted.push_back({table + indexOf(d, k) + " (" + e + ")"});
                for (const rt::KeyDecl* u : uniqueWithin) {
                    std::vector<std::string> ucolumns;
                    for (const auto& p : u->parts) ucolumns.push_back(d.columns[size_t(p.slot)].column);
                    const std::string at = table + indexOf(d, *u) + " (";
                    if (!k.unique) {
                        std::string equal;
                        for (const auto& c : ucolumns) equal += (equal.empty() ? "" : " AND ") + c + "=?";
                        accepted.front().push_back(at + equal + ")");
                        accepted.front().push_back(at + equal + " AND rowid" + (forward ? ">" : "<") + "?)");
                    }
                    if (std::equal(ucolumns.begin(), ucolumns.end(), columns.begin()))
                        accepted.back().push_back(at + rowComparison(ucolumns, forward ? ">" : "<") + ")");
                }
                // A sort only after the read of the one row equal to the boundary by a unique key.
                if (!k.unique && reads.size() == expected.size() + 1 && reads[1] == "USE TEMP B-TREE FOR ORDER BY" &&
                    !reads[0].starts_with(table + indexOf(d, k) + " ("))
                    reads.erase(reads.begin() + 1);
                ASSERT_EQ(reads.size(), expected.size()) << testing::PrintToString(reads);
                for (size_t i = 0; i < reads.size(); ++i)
                    EXPECT_NE(std::find(accepted[i].begin(), accepted[i].end(), reads[i]), accepted[i].end())
                        << reads[i] << "\n expected " << accepted[i][0];
            }
        }
        ASSERT_EQ(f.close(), 0);
    }
}

}  // namespace
