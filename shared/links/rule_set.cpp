/*
 * Keeps each rule set's parent rules in a map keyed by file declaration, and its saved keys in a
 * per-thread area keyed by the set's id. Each set adds itself to a list when constructed and
 * leaves it when destroyed, so live() gives the sets in the order they were made. add puts
 * relations and the update set in name order before storing them. saveKey copies the savedKey
 * fields of a file's buffer into this thread's area, and savedKey reads them back, or gives null.
 */
#include "shared/links/rule_set.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "runtime/storage/storage.h"

namespace sh::links {

namespace {

// Ids start at 1 and each set takes the next one; the counter is atomic so sets made on different
// threads still get distinct ids.
std::atomic<std::uint64_t> nextSetId{1};

// The saved-key area, one per rule set and thread: two forms of one file open on two
// threads each compare against the key they kept themselves.
thread_local std::map<std::uint64_t, std::map<const rt::FileDecl*, rt::Record>> savedKeys;

bool byName(const rt::FileDef* a, const rt::FileDef* b) { return a->name() < b->name(); }

}  // namespace

// A function-local static exists before its first use, so a set constructed during static
// initialisation can still register.
static std::vector<const RuleSet*>& liveSets() {
    static std::vector<const RuleSet*> sets;
    return sets;
}

RuleSet::RuleSet() : id_(nextSetId++) { liveSets().push_back(this); }

RuleSet::~RuleSet() { std::erase(liveSets(), this); }

const std::vector<const RuleSet*>& RuleSet::live() { return liveSets(); }

void RuleSet::add(ParentRules rules) {
    std::stable_sort(rules.relations.begin(), rules.relations.end(),
                     [](const Relation& a, const Relation& b) { return byName(a.child, b.child); });
    // unique drops only adjacent repeats, so the sort must come first; a file listed twice in
    // updateSet is kept once.
    std::sort(rules.updateSet.begin(), rules.updateSet.end(), byName);
    rules.updateSet.erase(std::unique(rules.updateSet.begin(), rules.updateSet.end()), rules.updateSet.end());
    const rt::FileDecl* decl = &rules.file->decl();
    // A second add for the same file declaration replaces the first rules.
    rules_.insert_or_assign(decl, std::move(rules));
}

// The relations, savedKey and updateSet stay empty.
ParentRules alone(const rt::FileDef& file, std::optional<rt::Key> deleteKey, UpdatePlace update, rt::Key updateKey) {
    ParentRules r;
    r.file = &file;
    r.deleteKey = deleteKey;
    r.update = update;
    r.updateKey = updateKey;
    return r;
}

const ParentRules* RuleSet::find(const rt::FileDecl& file) const {
    auto it = rules_.find(&file);
    return it == rules_.end() ? nullptr : &it->second;
}

const ParentRules& RuleSet::rulesOf(const rt::FileDef& file) const {
    const ParentRules* r = find(file.decl());
    if (!r) throw std::logic_error("no link rules for " + file.name());
    return *r;
}

void RuleSet::saveKey(const rt::FileDef& file) const {
    const ParentRules* r = find(file.decl());
    // When no key is kept, any key kept earlier for this file on this thread stays as it was.
    if (!r || r->savedKey.empty()) return;
    const rt::Record& buffer = rt::fileOf(file).rec();
    // Only the savedKey fields are copied from the buffer into the fresh record.
    rt::Record kept(file.decl());
    for (rt::Fld f : r->savedKey) kept.setFrom(f, buffer, f);
    savedKeys[id_].insert_or_assign(&file.decl(), std::move(kept));
}

const rt::Record* RuleSet::savedKey(const rt::FileDecl& file) const {
    // A thread that never saved a key under this set has no area, which gives null.
    auto set = savedKeys.find(id_);
    if (set == savedKeys.end()) return nullptr;
    auto it = set->second.find(&file);
    return it == set->second.end() ? nullptr : &it->second;
}

}  // namespace sh::links
