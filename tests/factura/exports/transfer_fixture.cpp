#include "transfer_fixture.h"

#include <gtest/gtest.h>

#include "runtime/archive/zip.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace transfer_testing {

namespace fs = std::filesystem;

void addLive(const rt::FileDef& def, const Fill& fill) {
    rt::DataFile& f = rt::fileOf(def);
    sh::OpenFiles open{&f};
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
    c.setOrder();
    while (c.next() == 0) {
        out.emplace_back(def.decl());
        out.back().copyValues(c.rec());
    }
    return out;
}

void writeMember(const rt::FileDef& def, const fs::path& file, const std::vector<Fill>& rows) {
    fs::create_directories(file.parent_path());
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
    r.set(rt::Fld{0, 1}, coverage);
    r.set(rt::Fld{1, 1}, rt::Decimal(affiliate));
    r.set(rt::Fld{2, 1}, letter);
}

void zipFolder(const fs::path& folder, const fs::path& archive) {
    std::vector<fs::path> items;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) items.push_back(e.path().filename());  // the tables, not their lock folder
    ASSERT_TRUE(rt::archive::createZip(archive, folder, items));
}

}  // namespace transfer_testing
