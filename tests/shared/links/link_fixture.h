#pragma once
// A data folder for the link-rule tests: rows are seeded and read back through the
// process-wide files, and the parent is held open and read with change detection armed,
// as a form does before it calls a rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace links_test {

using Fill = std::function<void(rt::Record&)>;

// A patient identity: coverage, affiliate number, letter, centre.
struct Identity {
    int coverage;
    long long affiliate;
    std::string letter;
    int centre;
};

// Where a file keeps the identity.
struct IdentityFields {
    const rt::FileDef* file;
    rt::Fld coverage, affiliate, letter, centre;

    void set(rt::Record& r, const Identity& id) const {
        r.set(coverage, id.coverage);
        r.set(affiliate, id.affiliate);
        r.set(letter, id.letter);
        r.set(centre, id.centre);
    }
    bool is(const rt::Record& r, const Identity& id) const {
        return r.getLong(coverage) == id.coverage && r.getDecimal(affiliate) == rt::Decimal(id.affiliate) &&
               r.getString(letter) == id.letter && r.getLong(centre) == id.centre;
    }
};

class LinkRulesTest : public ::testing::Test {
protected:
    testing_support::Station st;
    sh::OpenFiles form;  // files held open by the "form" for the whole test

    void TearDown() override { form.release(); }

    rt::DataFile& file(const rt::FileDef& def) { return st.file(def); }

    void add(const rt::FileDef& def, const Fill& fill) {
        sh::OpenFiles use;
        rt::DataFile& f = use.take(file(def));
        f.rec().clear();
        fill(f.rec());
        ASSERT_EQ(f.add(), 0) << def.name() << ": " << rt::currentError().text;
    }

    // Every row of a file, in record order.
    std::vector<rt::Record> rows(const rt::FileDef& def) {
        sh::OpenFiles use;
        rt::FileCursor c(use.take(file(def)));
        c.setOrder();
        std::vector<rt::Record> out;
        while (c.next() == 0) out.push_back(c.rec());
        return out;
    }

    // One field of every row, as text, in record order.
    std::vector<std::string> column(const rt::FileDef& def, rt::Fld f) {
        std::vector<std::string> out;
        for (const auto& r : rows(def)) out.push_back(r.getString(f));
        return out;
    }

    // Reads a parent record into its buffer, as a form does before calling a rule.
    void load(const rt::FileDef& def, rt::Key key, const Fill& keyValues) {
        rt::DataFile& f = file(def);
        if (f.used == 0) form.take(f);
        f.watch();
        f.rec().clear();
        keyValues(f.rec());
        ASSERT_EQ(f.get(key), 0) << def.name() << ": " << rt::currentError().text;
    }

    rt::Record& buffer(const rt::FileDef& def) { return file(def).rec(); }

    const std::vector<rt::RecordedMessage>& shown() { return st.messages().shown(); }
};

}  // namespace links_test
