#include "factura/run/complement_run.h"

#include <optional>
#include <utility>
#include <vector>

#include "factura/run/ticked_patients.h"
#include "records/mutuales.h"
#include "records/pac_complementos.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "shared/files/checkopen.h"

namespace factura {

namespace {

// One option question: its text, caption, relabelled buttons and the value each answer
// stands for. A button missing from `answers` (CANCELAR) or a box closed without one stops.
struct Question {
    const char* text;
    const char* caption;
    const char* captions;
    int defaultButton;
    std::vector<std::pair<int, int>> answers;  // button, value
};

int offered(const Question& q) {
    int buttons = 0;
    for (const auto& a : q.answers) buttons |= a.first;
    return buttons;
}

// The value of the answer; nothing when the user cancelled.
std::optional<int> answer(const Question& q, int cancelButton) {
    const int pressed = ask(q.text, q.caption, q.captions, offered(q) | cancelButton, q.defaultButton);
    for (const auto& a : q.answers)
        if (a.first == pressed) return a.second;
    return std::nullopt;
}

const Question kType3 = {
    "Ud. desea  facturar:|  Opción 1:  SOLO MÓDULOS|  Opción 2:  SOLO TRASLADOS|  Opción 3:  MÓDULOS + TRASLADOS|  "
    "Opción 4:  SOLO TRASLADOS EN AMBULANCIA",
    "  ATENCION !!",
    ",,,OPCIÓN 1,OPCIÓN 2,OPCIÓN 3,OPCIÓN 4,CANCELAR",
    8,
    {{8, 1}, {16, 2}, {32, 3}, {64, 4}}};
const Question kAPROSS = {
    "Ud. desea facturar:||OPCIÓN I   : Sólo Módulos|OPCIÓN II  : Sólo Traslados|OPCIÓN III : Módulos + Traslados",
    "ATENCION !!",
    ",,,OPCIÓN I,OPCIÓN II,OPCIÓN III,CANCELAR,",
    8,
    {{8, 1}, {16, 2}, {32, 3}}};
const Question kType4B = {
    "Ud. desea facturar:||OPCIÓN I   : Módulos + Traslados|OPCIÓN II  : Sólo Módulos|OPCIÓN III : Solo Traslados",
    "ATENCION !!",
    ",,,OPCIÓN I,OPCIÓN II,OPCIÓN III,CANCELAR,",
    8,
    {{8, 1}, {16, 2}, {32, 3}}};
const Question k5702 = {
    "OPCIÓN A: Módulos + Traslados|OPCIÓN B: Solo Módulos|OPCIÓN C: Solo Traslados|OPCIÓN D: Solo Traslados en "
    "Ambulancia|OPCIÓN E: Solo Fondo Ambulancia",
    "Ud. Desea facturar:",
    "OPCIÓN A,OPCIÓN B,OPCIÓN C,OPCIÓN D,OPCIÓN E,,CANCELAR,",
    1,
    {{1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 0}}};
const Question k6002 = {"OPCION A: Módulos + Traslados|OPCION B: Solo Módulos|OPCION C: Solo Traslados",
                        "",
                        "OPCION A,OPCION B,OPCION C,,,,CANCELAR,",
                        1,
                        {{1, 1}, {2, 2}, {4, 3}}};
const Question k5701 = {
    "UD. DESEA COMPLEMENTAR:||OPCIÓN 1 : Módulos + Traslados + Agudos + Acceso Vascular Transitorio + Crónicos "
    "Internados|OPCIÓN 2:  Solo Módulos|OPCIÓN 3:  Solo Traslados|OPCIÓN 4:  Solo Pacientes Agudos|OPCIÓN 5:  Solo "
    "Acceso Vascular Transitorio / Crónicos Internados",
    "ATENCIÓN !!",
    "OPCIÓN 1,OPCIÓN 2,,OPCIÓN 3,OPCIÓN 4,OPCIÓN 5,CANCELAR,",
    1,
    {{1, 0}, {2, 14}, {8, 3}, {16, 13}, {32, 20}}};
const Question k5704 = {
    "Ud. Desea facturar:||OPCIÓN A: Módulos + Traslados|OPCIÓN B: Solo Módulos|OPCIÓN C: Solo Traslados|OPCIÓN D: "
    "Solo Traslados en Ambulancia",
    "ATENCIÓN !!",
    ",,,OPCIÓN A,OPCION B,OPCIÓN C,OPCIÓN D,CANCELAR",
    8,
    {{8, 1}, {16, 2}, {32, 3}, {64, 4}}};
const Question kType8 = {
    "Ud. desea facturar:||OPCION A: Módulos + Traslados|OPCION B: Solo Módulos|OPCION C: Solo Traslados",
    "ATENCION !!",
    ",,,OPCION A,OPCION B,OPCION C,CANCELAR,",
    8,
    {{8, 1}, {16, 2}, {32, 3}}};

enum class Outcome { Billed, Stopped };

// A complement of nobody would only use up an invoice number: it is not run.
bool nobodyTickedStops(const RunContext& run) {
    sh::OpenFiles open{&rt::fileOf(rec::PacComplementos()), &rt::fileOf(rec::Pacientes())};
    if (!tickedPatients(run.vars).empty()) return false;
    rt::message(noTickedPatient(run.vars));
    return true;
}

// A complement engine: it bills the ticked patients, so without one it does not run.
Outcome engine(const RunContext& run, const std::string& name) {
    if (nobodyTickedStops(run)) return Outcome::Stopped;
    return run.engines.run(name, run.vars, &run.windows) ? Outcome::Billed : Outcome::Stopped;
}

// The engine of option 1, 2, 3 (or 4) of a question; stops when it was cancelled.
Outcome optionEngine(const RunContext& run, const Question& q, int cancelButton,
                     const std::vector<std::string>& engines) {
    const std::optional<int> option = answer(q, cancelButton);
    if (!option) return Outcome::Stopped;
    return engine(run, engines[size_t(*option - 1)]);
}

bool existingComplementStops(const RunContext& run) {
    const int n = run.vars.presentacionComplemento & 0xFF;
    run.vars.presentacion = n;
    if (!normalHeaderExists(run.vars.centre, run.vars.coverage, run.vars.period, n)) return false;
    rt::message("Yá posee un complemento Nro: " + std::to_string(n - 1) + " para el periodo...");
    return true;
}

// The PAMI file of the invoice just billed, then the notice.
Outcome pamiFile(const RunContext& run) {
    if (!run.engines.run("EJECUTAEMULAUNO", run.vars, &run.windows)) return Outcome::Stopped;
    run.windows.WINCOMPGENERADO();
    return Outcome::Billed;
}

Outcome type4(const RunContext& run, int coverage, bool textIsOne) {
    RunVariables& vars = run.vars;
    if (textIsOne) {
        vars.opcionB = 0;
        const std::optional<int> option = answer(kType4B, rt::ButtonCancel);
        if (!option) return Outcome::Stopped;
        vars.opcionB = *option;
        return engine(run, "COMPLEMENTOTIPO4B");
    }
    if (coverage == 5702) {
        vars.opcion = 0;
        const std::optional<int> option = answer(k5702, rt::ButtonCancel);
        if (!option) return Outcome::Stopped;
        vars.opcion = *option;
        if (*option == 0) {
            run.windows.WINFAMB(vars);
            if (vars.gloCobertura != 1) return Outcome::Billed;  // the fund was not confirmed
            // The fund bills the count confirmed in WINFAMB, not the ticked patients.
            return run.engines.run("COMPLEMENTOFONDOAMBULANCIA", vars, &run.windows) ? Outcome::Billed
                                                                                    : Outcome::Stopped;
        }
        return engine(run, "COMPLEMENTOTIPO4");
    }
    if (coverage == 6002) {
        vars.opcion = 0;
        const std::optional<int> option = answer(k6002, rt::ButtonCancel);
        if (!option) return Outcome::Stopped;
        vars.opcion = *option;
        return engine(run, "COMPLEMENTOTIPO4");
    }
    return Outcome::Billed;
}

Outcome type7(const RunContext& run, int coverage) {
    RunVariables& vars = run.vars;
    if (coverage == 27) return engine(run, "EJECUTACOMP_TIPO7") == Outcome::Stopped ? Outcome::Stopped : pamiFile(run);
    // Any other type-7 coverage has no complement: nothing billed, so no PAMI file either.
    if (coverage != 2728) return Outcome::Billed;
    run.windows.WINDECIDEFACTURARP(vars);
    switch (vars.opcionFacturar) {
    case 0: return Outcome::Stopped;
    case 1:
    case 2:
        if (engine(run, "EJECUTACOMP_TIPO7") == Outcome::Stopped) return Outcome::Stopped;
        break;
    case 3:
        if (engine(run, "COMPLEMENTOTIPO7TRASLADOS") == Outcome::Stopped) return Outcome::Stopped;
        vars.codigoFactura = vars.codigoFacturaTipo7;
        break;
    default: rt::message("No se ha selecionado opción alguna ..."); return Outcome::Stopped;
    }
    return pamiFile(run);
}

Outcome type8(const RunContext& run, int coverage) {
    RunVariables& vars = run.vars;
    vars.opcion = 0;
    if (coverage == 5701) {
        const std::optional<int> option = answer(k5701, rt::ButtonCancel);
        if (!option) return Outcome::Stopped;
        vars.opcion = *option;
        return engine(run, "EJECUTACOMP5701");
    }
    const std::optional<int> option =
        answer(coverage == 5704 ? k5704 : kType8, coverage == 5704 ? rt::ButtonHelp : rt::ButtonCancel);
    if (!option) return Outcome::Stopped;
    if (*option == 4) {
        rt::message("La cobertura no admite traslados en ambulancia ... ");
        return Outcome::Stopped;
    }
    vars.opcion = *option;
    vars.origen = 2;
    return engine(run, "EJECUTAFACT_TIPO8");
}

Outcome dispatch(const RunContext& run, int coverage, int billingType, bool textIsOne) {
    RunVariables& vars = run.vars;
    if (billingType == 6) {
        rt::message("De acuerdo al Tipo de facturación de la Cobertura seleccionada NO se facturarán complementos");
        return Outcome::Billed;
    }
    if (billingType < 1 || billingType > 10 || billingType == 5) return Outcome::Billed;
    if (existingComplementStops(run)) return Outcome::Stopped;
    switch (billingType) {
    case 1: return engine(run, "COMPLEMENTOTIPO1");
    case 2:
        if (coverage == 5001 || coverage == 5002) return engine(run, "EJECUTAFACTMYS_COMP");
        vars.origen = 2;
        return engine(run, "EJECUTAFACT_TIPO2");
    case 3: vars.preguntaOpciones = 1; return Outcome::Billed;
    case 4: return type4(run, coverage, textIsOne);
    case 7: return type7(run, coverage);
    case 8: return type8(run, coverage);
    case 9:
        run.windows.WINDECIDEFACTURAR(vars);
        if (vars.opcionFacturar == 0) return Outcome::Stopped;
        return engine(run, "COMPLEMENTOTIPO9");
    default: vars.preguntaOpciones = 2; return Outcome::Billed;  // 10
    }
}

Outcome secondQuestion(const RunContext& run, int coverage) {
    if (run.vars.preguntaOpciones == 1) {
        if (coverage != 60 && coverage != 43 && coverage != 5003 && coverage != 5703)
            return engine(run, "COMPLEMENTOTIPO3MYT");
        return optionEngine(run, kType3, rt::ButtonHelp,
                            {"COMPLEMENTOTIPO3MODULOS", "COMPLEMENTOTIPO3TRASLADOS", "COMPLEMENTOTIPO3MYT",
                             "COMPLEMENTOTIPO3AMBULANCIA"});
    }
    const std::vector<std::string> aproSS = {"EJECUTACOMPAPROSSMODULOS", "EJECUTACOMPAPROSSTRASLADOS",
                                             "EJECUTACOMPAPROSSMYT"};
    if (coverage == 52 || coverage == 54) {
        run.windows.WINAVISO5254();
        if (optionEngine(run, kAPROSS, rt::ButtonCancel, aproSS) == Outcome::Stopped) return Outcome::Stopped;
        if (run.windows.sviFindings() > 0)
            run.windows.INFORMESSVI();
        else
            run.windows.WINSINOBSERVACIONES();
        return Outcome::Billed;
    }
    if (coverage == 7305) return optionEngine(run, kAPROSS, rt::ButtonCancel, aproSS);
    if (coverage == 7301 || coverage == 7313 || coverage == 7316) {
        const std::optional<int> option = answer(kType3, rt::ButtonHelp);
        if (!option) return Outcome::Stopped;
        if (*option == 4) {
            rt::message("PROCESO INCATIVO PARA ESTA COBERTURA...");
            return Outcome::Stopped;
        }
        const char* engines[] = {"COMPLEMENTOTIPO10MODULOS", "COMPLEMENTOTIPO10TRASLADOS", "COMPLEMENTOTIPO10MYT"};
        return engine(run, engines[*option - 1]);
    }
    return Outcome::Billed;
}

void endOfRun(const RunContext& run) {
    run.vars.nuevaFecha = 0;
    run.vars.pres = 22;
    run.windows.presentationsReset();
    refreshWindow(run);
}

}  // namespace

void runComplement(const RunContext& run) {
    RunVariables& vars = run.vars;
    vars.facturandoComplemento = 1;
    vars.gloCobertura = vars.coverage;
    vars.origen = 0;
    if ((vars.coverage == 27 || vars.coverage == 2728) &&
        ask("Se recuerda que PAMI/PNC no acepta complementos de facturación. ||REALMENTE DESEA CONTINUAR ?",
            "ATENCIÓN !!", ",,,ABORTAR,,CONTINUAR,,", rt::ButtonAbort | rt::ButtonIgnore,
            rt::ButtonAbort) != rt::ButtonIgnore)
        return;
    if (unnumberedVoucherStops(run)) return;
    emptyScratchList("Error al Loguear Archivos Cápitas");
    if (vars.period == 0) {
        rt::message("Ingrese el Periodo que desea Facturar...");
        run.windows.focusPeriod();
        return;
    }
    vars.period = firstOfMonth(vars.period);
    if (vars.pres <= 1 || vars.pres > 21) {
        rt::message("Seleccione Un Complemento");
        run.windows.focusPresentation();
        return;
    }
    clearComplementMarks(vars.coverage, true, "Error al loguear Temporal de Control de Complementos...");
    if (!periodAfterTodayAccepted(run)) return;
    if (vars.coverage == 0) {
        rt::message("Ingrese la mutual a facturar ");
        return;
    }
    const int number = vars.pres - 1;
    const std::optional<CoverageRow> coverage = readCoverage(vars.coverage);
    if (!coverage) {
        rt::message("Error al localizar cobertura ...");
        return;
    }
    if (coverage->billingType == 9) run.windows.MUESTRAMENSAJEDIRECCION();

    run.windows.CARGACOMPLEMENTOS(vars, vars.period, vars.coverage, number);
    vars.preguntaOpciones = 0;
    // The coverage is read again: the patient choice may have taken long.
    if (vars.complementoElegido == 1 && readCoverage(vars.coverage)) {
        if (dispatch(run, vars.coverage, coverage->billingType, coverage->textIsOne) == Outcome::Stopped) return;
        if (vars.preguntaOpciones != 0 && secondQuestion(run, vars.coverage) == Outcome::Stopped) return;
    }
    endOfRun(run);
}

}  // namespace factura
