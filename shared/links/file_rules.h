#pragma once
// A file's link procedures found from the file: the rule set that holds the file answers
// with its save-key, and its update and delete procedures where the set gives it them.
#include <functional>

#include "runtime/storage/decl.h"

namespace sh::links {

class RuleSet;

// The procedures a form calls: update returns 0 written, 1 failed (the rule warned), 2
// changed by another station (the rule warned and read that version into the buffer);
// erase returns 0 deleted or 1 refused or failed. An empty one is not called.
struct LinkRules {
    std::function<void()> saveKey{};
    std::function<int(int flag)> update{};
    std::function<int()> erase{};
    int updateFlag = 1;  // 1: warning 38 on a change by another station, 0: warning 15
};

// The rule set that holds the file: the master set first, then any other set alive;
// null when none does.
const RuleSet* ruleSetOf(const rt::FileDef& file);

// The file's procedures. A file no rule set holds is a fault: throws std::logic_error.
LinkRules rulesOf(const rt::FileDef& file, int updateFlag = 1);

}  // namespace sh::links
