#pragma once
// The rule set of the master-data files: which files are parents, which files depend on
// them and how, what each parent keeps, positions and locks, and the patient's own files
// that a coverage code change reaches through the patients.
#include "shared/links/rule_set.h"

namespace sh::links {

const RuleSet& masterRules();

}  // namespace sh::links
