#pragma once
// The main program's own link rules, on the same engine as the master files' set but with
// saved keys of its own: User_ is the parent of Access_, whose rows follow their user when
// it is deleted or renumbered; PathArchivos is written alone and never deleted by a rule.
#include "shared/links/rule_set.h"

namespace sh {

const links::RuleSet& shellRules();

// Keeps U_:NO of the User_ buffer; the user form calls it when it opens.
void LINKSAVEKEYUSER_();
// Deletes the user in the buffer with every Access_ row of it, in one transaction:
// 0 deleted, 1 failed (after its warning; nothing is deleted then).
int LINKDELETEUSER_();
// Writes the user in the buffer back; a changed number takes the user's Access_ rows
// along. 0 written, 1 failed, 2 changed by another station (flag 0 warns with 15, flag 1
// with 38; the buffer then holds that station's version).
int LINKUPDATEUSER_(int flag);

}  // namespace sh
