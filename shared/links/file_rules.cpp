/*
 * Finds the rule set that holds a file's declaration, trying the master set before the live ones,
 * and wraps that set's procedures for the file in closures.
 */
#include "shared/links/file_rules.h"

#include <stdexcept>

#include "shared/links/master_rules.h"
#include "shared/links/rule_set.h"

namespace sh::links {

const RuleSet* ruleSetOf(const rt::FileDef& file) {
    if (masterRules().find(file.decl())) return &masterRules();
    for (const RuleSet* set : RuleSet::live())
        if (set->find(file.decl())) return set;
    return nullptr;
}

LinkRules rulesOf(const rt::FileDef& file, int updateFlag) {
    const RuleSet* set = ruleSetOf(file);
    if (!set) throw std::logic_error("no link rules hold " + file.name());
    const ParentRules& rules = *set->find(file.decl());
    LinkRules r;
    r.updateFlag = updateFlag;
    // The closures capture the set by pointer and the file by reference, so both must outlive the
    // returned rules.
    r.saveKey = [set, &file] { set->saveKey(file); };
    // Update and erase are left empty when the rules give no update place or no delete key.
    if (rules.update != UpdatePlace::None) r.update = [set, &file](int flag) { return set->updateRecord(file, flag); };
    if (rules.deleteKey) r.erase = [set, &file] { return set->deleteRecord(file); };
    return r;
}

}  // namespace sh::links
