/*
 * Declares the list and the form of the laboratory ranges file and the procedures that run them.
 * The list shows each study with its minimum, maximum and requirement by code. The form locks the
 * code and the unit, writes the code's own unit when it opens, and asks before saving a zero
 * minimum. rangeForm refuses insert and delete requests with a standard warning before any window
 * runs. staticRows supplies the texts of the fixed window.
 */
#include "matriz/masters/lab_ranges.h"

#include "records/globals.h"
#include "records/rangos_laboratorio.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/links/link_rules.h"
#include "shared/warnings/standard_warning.h"

namespace matriz {

namespace lab_ranges {

namespace {

using namespace sh::browse;

// Zero asks before it is saved; No keeps the form open.
bool minimumAccepted(FormLogic& f) {
    // A non-zero minimum passes without a question.
    if (!f.record().getDecimal(rec::RangosLaboratorio().VMIN).isZero()) return true;
    rt::beep();
    // The Yes button reads "Si" for this one message, and the default captions are restored right
    // after it.
    rt::setButtonCaptions(",Si,,,,,,");
    const int answer = rt::message(kZeroMinimumQuestion, "ATENCIÓN !!", rt::Icon::Exclamation,
                                   rt::ButtonYes | rt::ButtonNo, rt::ButtonYes);
    rt::setButtonCaptions(rt::kDefaultButtonCaptions);
    // Only an explicit No refuses the save; any other answer counts as acceptance.
    return answer != rt::ButtonNo;
}

}  // namespace

// Looks up the unit by the 1-based code: code 1 gives "mg/dl." and code 13 gives "gr/%". Zero,
// negative codes or codes above 13 give nullopt.
std::optional<std::string> unitOf(long code) {
    static const char* const units[] = {"mg/dl.", "ml/min.", "ml/min.", "mg/dl.", "mg/dl.", "mEq/l.", "%",
                                        "mEq/l.", "mEq/l.",  "mg/dl.",  "ml/día", "UI/mes", "gr/%"};
    if (code < 1 || code > long(std::size(units))) return std::nullopt;
    return units[code - 1];
}

const BrowseDecl& list() {
    static const BrowseDecl d = [] {
        const auto& R = rec::RangosLaboratorio();
        BrowseDecl b;
        b.file = &R;
        b.caption = "Rangos de Laboratorio";
        b.hasSelectButton = false;
        b.orders = {Order{"", R.KeyCodigo, {}}};
        // Mínimo and Máximo both carry "Resultados" as their extra heading text.
        b.columns = {Column{"Estudio", R.ESTUDIO, {}, "@s60", 160},
                     Column{"Mínimo", R.VMIN, {}, "@n-10.2", 40, Align::Default, "Resultados"},
                     Column{"Máximo", R.VMAX, {}, "@n-12.2", 48, Align::Default, "Resultados"},
                     Column{"Exigencia", R.EXIGENCIA, {}, "@s100", 300}};
        b.form = UPRANGOSLAB;
        return b;
    }();
    return d;
}

const FormDecl& form() {
    static const FormDecl d = [] {
        const auto& R = rec::RangosLaboratorio();
        FormDecl f;
        f.file = &R;
        FormField code{"Código:", R.CODIGO, "@n_2"};
        // Code and unit are locked on change, so only the study, the range and the requirement can
        // be edited.
        code.lockedOnChange = true;
        FormField unit{"Unidad de medida:", R.UNIDAD, "@s10"};
        unit.lockedOnChange = true;
        FormField requirement{"Exigencia:", R.EXIGENCIA, "@s100"};
        requirement.control = Control::Memo;
        requirement.lines = 4;
        f.fields = {code,
                    FormField{"Estudio:", R.ESTUDIO, "@s60"},
                    FormField{"Valor Mínimo:", R.VMIN, "@n-10.2", "Valor Mínimo"},
                    FormField{"Valor Máximo", R.VMAX, "@n-14.2b", "Valor Máximo"},
                    unit,
                    requirement};
        // The cursor starts on Estudio, since the code above it is locked.
        f.firstField = f.indexOf(R.ESTUDIO);
        f.rules.saveKey = sh::LINKSAVEKEYRANGOSLABORATORIO;
        f.rules.update = sh::LINKUPDATERANGOSLABORATORIO;
        f.closeQuestion = CloseQuestion::None;
        // After the copy for the change test: a row with another unit is written with its code's.
        f.onOpen = [](FormLogic& form) {
            const auto& RAN = rec::RangosLaboratorio();
            // When the code has no unit, the record's own unit is left untouched.
            if (auto u = unitOf(long(form.record().getLong(RAN.CODIGO)))) form.record().set(RAN.UNIDAD, *u);
            return true;
        };
        f.checks = minimumAccepted;
        return f;
    }();
    return d;
}

void rangeForm(const FormRunner& run) {
    // The request is copied before the globals are cleared, so the warning can still tell insert
    // from delete.
    const long request = GlobalRequest;
    if (request == glo::InsertRecord || request == glo::DeleteRecord) {
        GlobalRequest = 0;
        GlobalResponse = 0;
        // Warning 19 is shown for insert and warning 21 for delete. The caller then sees
        // RequestCancelled as the response.
        sh::STANDARDWARNING(request == glo::InsertRecord ? 19 : 21);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    // Any other request opens the form through run.
    run(form());
}

// The table holds 13 rows in code order, one for each study.
const std::array<StaticRow, 13>& staticRows() {
    static const std::array<StaticRow, 13> rows{{
        {"CREATININA:", "0.50", "20", "mg/dl."},
        {"CLEARENCE MEDIDO", "0", "15", "ml/min."},
        {"CLEARENCE CALCULADO", "0", "15", "ml/min."},
        {"UREA AL INICIO", "40", "300", "mg/dl."},
        {"UREA POST-DIÁLISIS", "40", "300", "mg/dl."},
        {"BICARBONATO", "5", "30", "mEq/l."},
        {"HEMATOCRITO", "10", "50", "%"},
        {"KALEMIA", "2", "10", "mEq/l."},
        {"NA", "110", "160", "mEq/l."},
        {"COLESTEROL", "100", "400", "mg/dl."},
        {"VOLUMEN URINARIO", "0", "4000", "ml/día."},
        {"EPO", "0", "15", "unidades por mes."},
        {"ALBÚMINA", "1", "5", "gr.%"},
    }};
    return rows;
}

}  // namespace lab_ranges

void ABMRANGOSLAB() { sh::browse::runBrowse(lab_ranges::list()); }
void UPRANGOSLAB() { lab_ranges::rangeForm(sh::browse::runForm); }

}  // namespace matriz
