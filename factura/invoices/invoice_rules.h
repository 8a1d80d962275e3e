#pragma once
// The billing library's own link rules, over the four files whose forms it holds: an
// invoice header with its lines (a delete refused while lines exist, a changed code carried
// into them), the lines, the centre's parameters and the counters.
#include "shared/links/file_rules.h"
#include "shared/links/rule_set.h"

namespace factura::invoices {

const sh::links::RuleSet& billingRules();

// The save-key, update and delete procedures of FactCab, FacCue, Parametros or Numerador.
sh::links::LinkRules billingRulesOf(const rt::FileDef& file);

}  // namespace factura::invoices
