// The billing window's hand-overs to the procedures of the other billing types: which
// procedure each one runs and what comes before it. The procedures are engines of the
// frame with a stop-mark failure style: the frame owns their transaction, rolls back and
// closes the window when they stopped, and commits and shows their notice otherwise.
#include "factura/run/engines.h"

#include <string>

namespace factura {

namespace {

HandOver to(const char* procedure, bool emptiesScratch = false, std::string notice = {}) {
    HandOver h;
    h.procedure = [procedure](const RunVariables&) { return std::string(procedure); };
    h.emptiesScratch = emptiesScratch;
    h.notice = std::move(notice);
    return h;
}

// Coverage 7305 always runs the plain complement; 52 and 54 run the re-billing twin when
// the complement marking asked to repeat the original's sessions.
HandOver aprossComplement(const char* plain, const char* rebilling) {
    HandOver h;
    h.procedure = [plain, rebilling](const RunVariables& v) {
        return std::string(v.coverage != 7305 && v.mismasSesionesOriginal != 0 ? rebilling : plain);
    };
    return h;
}

const EngineRegistration kHandOvers[] = {
    {"EJECUTAFACTMYS_TIPO2", to("FACTMYS_TIPO2")},
    {"EJECUTAFACTMYS_COMP", to("FACTMYS_COMP")},
    {"EJECUTAFACT_TIPO2", to("FACT_TIPO2")},
    {"EJECUTAFACT_TIPO7", to("FACT_TIPO7")},
    {"EJECUTACOMP_TIPO7", to("COMP_TIPO7")},
    {"EJECUTAFACT_TIPO8", to("FACT_TIPO8")},
    {"EJECUTAFACTMSP_DIALISIS", to("FACTMSP_DIALISIS", true, "FACTURANDO PRESENTACIÓN ORIGINAL...")},
    {"EJECUTACOMP5701", to("COMP5701", true)},
    // The month's parts billed on their own; no action of the window runs them yet.
    {"EJECUTAFACTURAMSPAGUDOS", to("FACTURAMSPAGUDOS", true)},
    {"EJECUTAFACTURAMSP_AVT_CI", to("FACTURAMSP_AVT_CI", true)},
    {"EJECUTAFACTURAMSPTRAS", to("FACTURAMSPTRAS", true)},
    {"EJECUTAFACTAPROSSMODULOS", to("FACTAPROSSMODULOS")},
    {"EJECUTAFACTAPROSSTRASLADOS", to("FACTAPROSSTRASLADOS")},
    {"EJECUTAFACTAPROSSMYT", to("FACTAPROSSMYT")},
    {"EJECUTACOMPAPROSSMODULOS", aprossComplement("COMPAPROSSMODULOS", "COMPAPROSSMODULOSREFACTURACION")},
    {"EJECUTACOMPAPROSSTRASLADOS", aprossComplement("COMPAPROSSTRASLADOS", "COMPAPROSSTRASLADOSREFACTURACION")},
    {"EJECUTACOMPAPROSSMYT", aprossComplement("COMPAPROSSMYT", "COMPAPROSSMYTREFACTURACION")},
};

}  // namespace

}  // namespace factura
