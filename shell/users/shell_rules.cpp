/*
 * Builds the main program's link rule set once, on first use: deleting a User_ removes its Access_
 * rows, and PathArchivos is updated by record. The three user entry points run the current User_
 * buffer through that set.
 */
#include "shell/users/shell_rules.h"

#include "records/path_archivos.h"
#include "records/users.h"

namespace sh {

namespace {

const links::RuleSet& fill(links::RuleSet& set) {
    const auto& U = rec::User_();
    const auto& A = rec::Access_();
    links::ParentRules users;
    users.file = &U;
    users.savedKey = {U.NO};
    users.deleteKey = U.NoKey;
    users.update = links::UpdatePlace::ByKey;
    users.updateKey = U.NoKey;
    // Access_ rows are found through U_D_Key with USERNO equal to the user's NO, and deleting the
    // user deletes them.
    users.relations = {links::Relation{&A, A.U_D_Key, {{U.NO, A.USERNO}}, links::OnDelete::CascadeDelete}};
    users.updateSet = {&A};
    set.add(std::move(users));

    links::ParentRules paths;
    paths.file = &rec::PathArchivos();
    paths.update = links::UpdatePlace::Record;
    set.add(std::move(paths));
    return set;
}

}  // namespace

const links::RuleSet& shellRules() {
    static links::RuleSet set;
    // The static reference is initialised once, so fill runs exactly once, even on concurrent
    // first calls; every later call returns the same set.
    static const links::RuleSet& filled = fill(set);
    return filled;
}

void LINKSAVEKEYUSER_() { shellRules().saveKey(rec::User_()); }
int LINKDELETEUSER_() { return shellRules().deleteRecord(rec::User_()); }
int LINKUPDATEUSER_(int flag) { return shellRules().updateRecord(rec::User_(), flag); }

}  // namespace sh
