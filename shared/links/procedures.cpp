// The delete and update procedures, the delete checks and the key cascades, run over the
// tables of a rule set.
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "shared/files/checkopen.h"
#include "shared/links/rule_set.h"
#include "shared/warnings/kept_error.h"
#include "shared/warnings/standard_warning.h"

namespace sh::links {

namespace {

constexpr double kTransactionWait = 2;  // seconds the rules wait for other stations

// Keeps the error (which rolls the rule's unit back) and shows the warning.
void fail(long warning, std::string_view text1, std::string_view text2 = {}) {
    STOREFILEERROR();
    STANDARDWARNING(warning, text1, text2);
}

// The dependent's linking fields hold the key in `key` (a record of the parent's file).
bool holds(const rt::Record& dependent, const Relation& rel, const rt::Record& key) {
    for (const LinkField& lf : rel.fields)
        if (!dependent.sameValue(lf.child, key, lf.parent)) return false;
    return true;
}

// Positions the dependent's relation key at the first record not below `key`.
void positionAt(rt::DataFile& d, const Relation& rel, const rt::Record& key) {
    d.rec().clear();
    for (const LinkField& lf : rel.fields) d.rec().setFrom(lf.child, key, lf.parent);
    d.setFromRecord(rel.key);
}

bool sameKey(const std::vector<rt::Fld>& fields, const rt::Record& a, const rt::Record& b) {
    for (rt::Fld f : fields)
        if (!a.sameValue(f, b, f)) return false;
    return true;
}

void addOnce(std::vector<rt::DataFile*>& files, rt::DataFile* f) {
    for (auto* g : files)
        if (g == f) return;
    files.push_back(f);
}

}  // namespace

int RuleSet::deleteRecord(const rt::FileDef& file) const {
    const ParentRules& rules = rulesOf(file);
    if (!rules.deleteKey) throw std::logic_error(file.name() + " has no delete procedure");
    rt::DataFile& parent = rt::fileOf(file);
    const std::string position = parent.position(*rules.deleteKey);

    OpenFiles opened;  // the close routine, on every way out
    std::vector<rt::DataFile*> locked{&parent};
    for (const Relation& rel : rules.relations)
        if (rel.onDelete != OnDelete::KeyOnly) addOnce(locked, &opened.take(rt::fileOf(*rel.child)));

    rt::UnitOfWork tx(parent.storage());  // rolled back on every way out that did not commit
    if (tx.start(kTransactionWait, locked) != 0) {
        fail(34, "Delete", file.name());
        return 1;
    }
    if (parent.reget(position) != 0) {
        fail(17, file.name());
        return 1;
    }
    for (const Relation& rel : rules.relations)
        if (rel.onDelete != OnDelete::KeyOnly && !deleteCheck(rules, rel)) return 1;
    if (parent.erase() != 0) {
        fail(17, file.name());
        return 1;
    }
    if (tx.commit() != 0) {
        fail(17, file.name());
        return 1;
    }
    return 0;
}

bool RuleSet::deleteCheck(const ParentRules& rules, const Relation& rel) const {
    const rt::Record& key = rt::fileOf(*rules.file).rec();
    rt::DataFile& d = rt::fileOf(*rel.child);
    positionAt(d, rel, key);
    for (;;) {
        int rc = d.next();
        if (rc == rt::RecordNotAvailable) return true;
        if (rc != 0) {
            fail(35, rel.child->name());
            return false;
        }
        if (!holds(d.rec(), rel, key)) return true;
        if (rel.onDelete == OnDelete::Restrict) {
            fail(13, rel.child->name());  // nothing is pending: keeping it only rolls back
            return false;
        }
        if (d.erase() != 0) {
            fail(17, rel.child->name());
            return false;
        }
        positionAt(d, rel, key);
    }
}

int RuleSet::updateRecord(const rt::FileDef& file, int flag) const {
    const ParentRules& rules = rulesOf(file);
    if (rules.update == UpdatePlace::None) throw std::logic_error(file.name() + " has no update procedure");
    rt::DataFile& parent = rt::fileOf(file);

    OpenFiles opened;  // the close routine, on every way out
    std::vector<rt::DataFile*> locked{&parent};
    for (const rt::FileDef* f : rules.updateSet) addOnce(locked, &opened.take(rt::fileOf(*f)));

    rt::UnitOfWork tx(parent.storage());  // rolled back on every way out that did not commit
    if (tx.start(kTransactionWait, locked) != 0) {
        fail(34, "Update", file.name());
        return 1;
    }
    const std::string position =
        rules.update == UpdatePlace::ByKey ? parent.position(rules.updateKey) : parent.position();
    int rc = parent.put();
    if (rc == rt::RecordChangedByAnotherStation) {
        if (flag == 1)
            fail(38, file.name());
        else
            fail(15, "Record Changed by Another Station");
        parent.watch();
        (void)parent.reget(position);  // the buffer shows the other station's version, if still there
        return 2;
    }
    if (rc != 0) {
        fail(15, file.name());
        return 1;
    }
    // Without a key kept on opening there is no old key to carry: the parent is written alone.
    if (const rt::Record* old = savedKey(file.decl()); old && !sameKey(rules.savedKey, *old, parent.rec())) {
        const rt::Record oldKey = *old;  // a copy: cascades may keep other keys meanwhile
        for (const Relation& rel : rules.relations)
            if (!keyCascade(rel, oldKey, parent.rec())) return 1;
    }
    if (tx.commit() != 0) {
        fail(15, file.name());
        return 1;
    }
    return 0;
}

bool RuleSet::keyCascade(const Relation& rel, const rt::Record& oldKey, const rt::Record& newKey) const {
    bool changed = false;
    for (const LinkField& lf : rel.fields)
        if (!oldKey.sameValue(lf.parent, newKey, lf.parent)) changed = true;
    if (!changed) return true;  // e.g. a city's order changed: CPDMov links the postal code only

    rt::DataFile& d = rt::fileOf(*rel.child);
    const ParentRules* nested = find(d.decl());
    positionAt(d, rel, oldKey);
    for (;;) {
        int rc = d.next();
        if (rc == rt::RecordNotAvailable) return true;
        if (rc != 0) {
            fail(35, rel.child->name());
            return false;
        }
        if (!holds(d.rec(), rel, oldKey)) return true;
        saveKey(*rel.child);
        for (const LinkField& lf : rel.fields) d.rec().setFrom(lf.child, newKey, lf.parent);
        if (nested && !nestedCascades(*nested, d.rec())) return false;
        if (d.put() != 0) {
            fail(15, rel.child->name());
            return false;
        }
        // Read on from the old key again: the record just written has left it. One that a
        // narrower field kept there is passed by reading on instead.
        if (!holds(d.rec(), rel, oldKey)) positionAt(d, rel, oldKey);
    }
}

bool RuleSet::nestedCascades(const ParentRules& rules, const rt::Record& buffer) const {
    if (rules.relations.empty()) return true;
    const rt::Record* kept = savedKey(rules.file->decl());
    if (!kept || sameKey(rules.savedKey, *kept, buffer)) return true;
    const rt::Record oldKey = *kept;
    for (const Relation& rel : rules.relations)
        if (!keyCascade(rel, oldKey, buffer)) return false;
    return true;
}

}  // namespace sh::links
