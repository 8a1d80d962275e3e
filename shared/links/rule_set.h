#pragma once
// The data-link rules as data: a rule set lists, per parent file, the key its save-key
// keeps, how its delete and update procedures position the record, its relations to the
// dependent files and the files its update locks. One engine runs every parent's
// procedures from these tables.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "runtime/storage/decl.h"
#include "runtime/storage/record.h"

namespace sh::links {

// A dependent's linking field and the parent's key field it holds.
struct LinkField {
    rt::Fld parent;
    rt::Fld child;
};

enum class OnDelete {
    Restrict,       // the parent stays while a dependent holds its key
    CascadeDelete,  // the dependents go with the parent
    KeyOnly,        // no delete check: the relation only carries key changes
};

struct Relation {
    const rt::FileDef* child = nullptr;
    rt::Key key;  // the dependent's key, led by the linking fields
    std::vector<LinkField> fields;
    OnDelete onDelete = OnDelete::Restrict;
};

// How the update procedure keeps the parent record's position.
enum class UpdatePlace {
    None,    // no update procedure
    ByKey,   // by `updateKey`
    Record,  // by the record's place in the file
};

struct ParentRules {
    const rt::FileDef* file = nullptr;
    std::vector<rt::Fld> savedKey;     // what save-key keeps; empty: it keeps nothing
    std::optional<rt::Key> deleteKey;  // none: no delete procedure
    UpdatePlace update = UpdatePlace::None;
    rt::Key updateKey;
    std::vector<Relation> relations;            // any order: kept in the order of dependents
    std::vector<const rt::FileDef*> updateSet;  // files locked by the update besides the parent
};

// A parent without relations: its procedures write or delete the record alone.
ParentRules alone(const rt::FileDef& file, std::optional<rt::Key> deleteKey, UpdatePlace update,
                  rt::Key updateKey = {});

class RuleSet {
public:
    RuleSet();
    ~RuleSet();
    RuleSet(const RuleSet&) = delete;
    RuleSet& operator=(const RuleSet&) = delete;

    // Adds a parent; its relations and update set are put in the order of dependents
    // (ascending byte order of the file names, so capitals before small letters).
    void add(ParentRules rules);
    // The rules of a file, or null when the set has none for it.
    const ParentRules* find(const rt::FileDecl& file) const;

    // Save-key: keeps the key fields of the file's record buffer (nothing for a file
    // whose key no rule keeps).
    void saveKey(const rt::FileDef& file) const;
    // Delete: 0 deleted, 1 refused or failed (after its warning).
    int deleteRecord(const rt::FileDef& file) const;
    // Update: 0 written, 1 failed, 2 refused because another station changed the record
    // (the buffer then holds that station's version). Flag 1 shows warning 38 for that
    // case, flag 0 warning 15.
    int updateRecord(const rt::FileDef& file, int flag) const;

    // The sets alive, in the order they were made (see links::ruleSetOf).
    static const std::vector<const RuleSet*>& live();

    // The key last kept by save-key on this thread; null when none was kept.
    const rt::Record* savedKey(const rt::FileDecl& file) const;

private:
    const ParentRules& rulesOf(const rt::FileDef& file) const;
    bool deleteCheck(const ParentRules& parent, const Relation& rel) const;
    // Carries the change from oldKey to newKey (records of the parent's file) into the
    // dependents of one relation; false after its warning.
    bool keyCascade(const Relation& rel, const rt::Record& oldKey, const rt::Record& newKey) const;
    // A rewritten dependent that is a parent in its own right carries its own key change on.
    bool nestedCascades(const ParentRules& rules, const rt::Record& buffer) const;

    std::uint64_t id_;  // names this set's saved-key area on each thread
    std::map<const rt::FileDecl*, ParentRules> rules_;
};

}  // namespace sh::links
