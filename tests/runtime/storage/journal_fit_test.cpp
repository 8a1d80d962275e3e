// A hot journal is played back only onto the database it was written for: one put in
// place since (a backup restored by hand) would be torn by the old pages.
#include "runtime/storage/journal_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_folder.h"

using namespace rt;

namespace {

constexpr std::uint32_t kPage = 1024, kSector = 512, kSalt = 77;

void put32(std::string& s, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
}

// A page of the database: its number in every byte, and for page 1 the change counter.
std::string page(std::uint32_t number, std::uint32_t counter = 0, char fill = 0) {
    std::string p(kPage, char(fill ? fill : char('a' + number % 20)));
    if (number == 1) put32(p, 24, counter);
    return p;
}

struct Record {
    std::uint32_t number;
    std::string image;
    bool damaged = false;  // its checksum does not match
};

// A journal as SQLite writes it: a header (zeroed until synced), then each page's number,
// image and checksum.
std::string journal(std::uint32_t pages, const std::vector<Record>& records, bool synced = true) {
    std::string j(kSector, '\0');
    if (synced) std::memcpy(j.data(), "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    put32(j, 8, synced ? std::uint32_t(records.size()) : 0);
    put32(j, 12, kSalt);
    put32(j, 16, pages);
    put32(j, 20, kSector);
    put32(j, 24, kPage);
    for (const Record& r : records) {
        std::string rec(4 + kPage + 4, '\0');
        put32(rec, 0, r.number);
        std::memcpy(rec.data() + 4, r.image.data(), kPage);
        std::uint32_t sum = kSalt;
        for (int i = int(kPage) - 200; i > 0; i -= 200) sum += static_cast<unsigned char>(r.image[size_t(i)]);
        put32(rec, 4 + kPage, r.damaged ? sum + 1 : sum);
        j += rec;
    }
    return j;
}

TEST(JournalFit, OnlyTheDatabaseAJournalWasWrittenForTakesItBack) {
    const std::string before = page(1, 40) + page(2) + page(3);  // as the transaction found it
    struct Case {
        const char* name;
        std::string journalBytes;
        std::string database;
        bool fits;
    };
    const Case cases[] = {
        {"killed before its commit wrote anything", journal(3, {{1, page(1, 40)}, {2, page(2)}}), before, true},
        {"killed half-way through its commit's writes", journal(3, {{1, page(1, 40)}, {2, page(2)}}),
         page(1, 41) + page(2, 0, 'z') + page(3) + page(4), true},
        {"an older backup put in place", journal(3, {{1, page(1, 40)}, {2, page(2)}}), page(1, 31) + page(2), false},
        {"a backup at the same count, another first page", journal(3, {{1, page(1, 40)}, {2, page(2)}}),
         page(1, 40, 'k') + page(2) + page(3), false},
        {"a newer database put in place", journal(3, {{1, page(1, 40)}, {2, page(2)}}), page(1, 52) + page(2) + page(3),
         false},
        // Without page 1 (commits always keep it: only a write that never committed
        // leaves such a journal), the pages themselves tell.
        {"no page 1, the database as the journal found it", journal(3, {{2, page(2)}}), before, true},
        {"no page 1, another page there", journal(3, {{2, page(2)}}), page(1, 40) + page(2, 0, 'q') + page(3), false},
        {"no page 1, another size", journal(3, {{2, page(2)}}), before + page(4), false},
        {"nothing to play back, the size it restores", journal(3, {}), before, true},
        {"nothing to play back, another size", journal(3, {}), page(1, 40), false},
        // A database that was empty: its first commit keeps no page at all.
        {"a new database's first commit, killed half-way", journal(0, {}), page(1, 1) + page(2), true},
        {"a new database's first commit, killed before writing", journal(0, {}), "", true},
        {"a database put in place over a new one's journal", journal(0, {}), page(1, 37) + page(2), false},
        // What SQLite never plays decides nothing.
        {"a header never synced", journal(3, {{1, page(1, 40)}}, false), page(1, 9), true},
        {"page 1 only past a broken record", journal(3, {{2, page(2), true}, {1, page(1, 40)}}), before, true},
        {"page 1 only past a broken record, another size", journal(3, {{2, page(2), true}, {1, page(1, 40)}}),
         page(1, 9), false},
    };
    testing_support::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::writeFile(dir / "tarvio.db-journal", c.journalBytes);
        const std::string& db = c.database;
        const auto read = [&](std::int64_t offset, int n, unsigned char* out) {
            if (offset + n > std::int64_t(db.size())) return false;
            std::memcpy(out, db.data() + offset, size_t(n));
            return true;
        };
        EXPECT_EQ(journalFitsDatabase(dir / "tarvio.db-journal", std::int64_t(db.size()), read, 1000), c.fits);
    }
}

// A transaction large enough to write pages out before its commit leaves its database
// unlike the journal's pages: that is no sign of another database.
TEST(JournalFit, ATransactionThatWroteOutEarlyIsItsDatabasesOwn) {
    testing_support::TempFolder dir;
    testing_support::writeFile(dir / "j", journal(3, {{2, page(2)}, {3, page(3)}}));
    const std::string db = page(1, 40) + page(2, 0, 'x') + page(3, 0, 'y');
    const auto read = [&](std::int64_t offset, int n, unsigned char* out) {
        std::memcpy(out, db.data() + offset, size_t(n));
        return true;
    };
    EXPECT_FALSE(journalFitsDatabase(dir / "j", std::int64_t(db.size()), read, 3));
    EXPECT_TRUE(journalFitsDatabase(dir / "j", std::int64_t(db.size()), read, 2));
}

}  // namespace
