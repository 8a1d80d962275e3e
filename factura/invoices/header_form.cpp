/*
 * Declares the invoice header form and the routines it runs. On open, `opened` reads the
 * coverage's billing type, the centre's point-of-sale digits and its default voucher type, then
 * builds the body panel whose labels become the number prompts; that state is kept on the form. On
 * accept, `checks` normalises and validates the voucher numbers and records whether the patients'
 * insurer codes must be cleared. The checks wrapper publishes the state through the thread-local
 * `saving`, because `saveHeader` is called by the form machinery with only a flag and no form.
 * UPDATEFACTURA refuses insert requests and resets `saving` once the form has run.
 */
#include "factura/invoices/header_form.h"

#include <initializer_list>

#include "factura/invoices/body_panel.h"
#include "factura/invoices/invoice_lists.h"
#include "factura/invoices/invoice_rules.h"
#include "factura/invoices/voucher_checks.h"
#include "factura/invoices/voucher_numbers.h"
#include "records/centros.h"
#include "records/complementos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "shared/browse/form_logic.h"
#include "shared/browse/procedures.h"
#include "shared/warnings/standard_warning.h"

namespace factura::invoices {

namespace {

using namespace sh::browse;

const rec::FactCabFile& F() { return rec::FactCab(); }

// What one run of the form works out as it opens.
struct HeaderState {
    BodyPanel panel;
    // Taken from the coverage's TIPOFACTURACION; it selects the panel layout and the voucher
    // checks.
    int billingType = 0;
    std::string pointOfSale;  // the centre's digit; blank when the parameters give none
    // Set by `checks` from the voucher result and read by `saveHeader` through `saving`.
    bool clearsCodes = false;
};

// The field rules below test this for null before they use it.
HeaderState* state(const FormLogic& f) { return f.held<HeaderState>(); }

// ESTADO 2 marks an annulled invoice; it locks the date, type and first number and shows
// "ANULADO".
bool annulled(const FormLogic& f) { return f.record().getLong(F().ESTADO) == 2; }

// An empty text is a refusal with nothing to say; a refusal with no title gets no icon.
void say(const Refusal& r) {
    if (r.text.empty()) return;
    if (r.beep) rt::beep();
    rt::message(r.text, r.title, r.title.empty() ? rt::Icon::None : rt::Icon::Exclamation);
}

bool opened(FormLogic& form) {
    const auto& MUT = rec::Mutuales();
    auto st = std::make_shared<HeaderState>();
    rt::FileCursor m(rt::fileOf(MUT));
    m.rec().clear();
    m.rec().set(MUT.CODIGO, form.record().getLong(F().COBERTURA));
    // A coverage that cannot be found makes `opened` return false, so the form does not open.
    if (m.get(MUT.KeyCodigoMutual) != 0) {
        rt::message(kNoCoverage);
        return false;
    }
    st->billingType = int(m.rec().getLong(MUT.TIPOFACTURACION));

    const auto& PAR = rec::Parametros();
    rt::FileCursor p(rt::fileOf(PAR));
    p.rec().clear();
    // The parameters row is keyed by code 1 and the centre; the point of sale is taken only when
    // that row exists and gives a nonzero voucher type.
    p.rec().set(PAR.CODIGO, 1);
    p.rec().set(PAR.CENTRO, GLO::Cuenta);
    if (p.get(PAR.KeyCodigo) == 0 && p.rec().getLong(PAR.TIPOFACTURA) != 0) {
        st->pointOfSale = std::string(rt::clip(p.rec().getString(PAR.NROFACTURA)));
        // The parameters' type only fills a header that has none yet; a chosen type is kept.
        if (form.record().getLong(F().TIPOCOMPROBANTE) == 0)
            form.record().set(F().TIPOCOMPROBANTE, p.rec().getLong(PAR.TIPOFACTURA));
    }

    const auto& CEN = rec::Centros();
    rt::FileCursor c(rt::fileOf(CEN));
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    // True only when the centre exists and its ADICIONALZONA is 1.
    const bool zone = c.get(CEN.KeyCodigo) == 0 && c.rec().getLong(CEN.ADICIONALZONA) == 1;

    const long code = long(form.record().getLong(F().CODIGO));
    // The panel sums this invoice's lines for the coverage; its labels replace the default
    // prompts.
    st->panel = buildPanel(st->billingType, long(form.record().getLong(F().COBERTURA)), invoiceLines(code), zone);
    form.setPrompt(F().NROCOMPROBANTE, st->panel.firstPrompt);
    const auto numbers = voucherFields(F());
    // Slots 1 to 4 of `voucherFields` are numbers 2 to 5; a missing or empty panel label falls
    // back to kNumberLabels.
    for (int n = 0; n < 4; ++n) {
        const auto& shown = st->panel.numbers.at(std::size_t(n));
        form.setPrompt(numbers.at(std::size_t(n + 1)), shown && !shown->empty() ? *shown : kNumberLabels.at(std::size_t(n)));
    }
    // Kept on the form so the field rules and `checks` can reach the state through `state`.
    form.keep(st);
    return true;
}

// Number 2 of this invoice carried by another invoice of the centre as its main or its
// second number; true after the messages.
bool exProfe(const rt::Record& header) {
    const auto& A = rec::AliasFactCab();
    rt::DataFile& alias = rt::fileOf(A);
    // Number 2 of this invoice; both searches below compare against it.
    const std::string second(header.getString(F().NROCOMPVOLUNTARIOS));
    const long code = long(header.getLong(F().CODIGO));
    bool told = false;
    rt::FileCursor k(alias);
    k.rec().clear();
    k.rec().set(A.CENTRO, GLO::Cuenta);
    k.rec().set(A.TIPOCOMPROBANTE, header.getLong(F().TIPOCOMPROBANTE));
    k.rec().set(A.NROCOMPROBANTE, second);
    // First case: another invoice of the centre and type whose main number equals this invoice's
    // number 2, found through the key; the invoice itself is skipped by its code.
    if (k.get(A.KeyCentroComprobante) == 0 && k.rec().getLong(A.CODIGO) != code) {
        rt::message("El Nro. de Factura Ingresado para Pacientes Ex-Profe pertence a otra factura: |Fecha: " +
                    rt::format(k.rec().getLong(A.FECHA), "@d6") + " Cobertura: " +
                    std::to_string(k.rec().getLong(A.COBERTURA)));
        told = true;
    }
    // Second case: a full pass over the alias file for other invoices whose number 2, compared
    // padded, is the same; each match shows its own message.
    rt::FileCursor all(alias);
    all.setOrder();
    while (all.next() == 0) {
        const rt::Record& r = all.rec();
        if (r.getLong(A.CENTRO) != GLO::Cuenta || r.getLong(A.TIPOCOMPROBANTE) != header.getLong(F().TIPOCOMPROBANTE) ||
            r.getLong(A.CODIGO) == code || !rt::equalPadded(r.getString(A.NROCOMPVOLUNTARIOS), second))
            continue;
        rt::message("El Nro. de Factura Ingresado para Pacientes Ex-Profe pertence a otra factura: |de fecha: " +
                    rt::format(r.getLong(A.FECHA), "@d6") + "  Cobertura: " + std::to_string(r.getLong(A.COBERTURA)));
        told = true;
    }
    return told;
}

bool checks(FormLogic& form) {
    rt::Record& r = form.record();
    HeaderState& st = *state(form);
    const long date = long(r.getLong(F().FECHA));
    // A date later than today is refused with the focus on the date.
    if (date > rt::today()) {
        rt::message(kDateAfterToday);
        form.setFocus(F().FECHA);
        return false;
    }
    const auto numbers = voucherFields(F());
    // The main number is completed with the point of sale; an all-zero entry or one that cannot be
    // completed is refused.
    const auto main = mainVoucher(r.getString(F().NROCOMPROBANTE), st.pointOfSale);
    if (voucherZero(r.getString(F().NROCOMPROBANTE)) || !main) {
        rt::message(kNumberMissing);
        form.setFocus(F().NROCOMPROBANTE);
        return false;
    }
    // The numbers are rewritten in their stored form before the duplicate test, so it compares
    // like with like.
    r.set(F().NROCOMPROBANTE, *main);
    // Only slots 1 to 3, numbers 2 to 4, pass through `otherVoucher`.
    for (int n = 1; n <= 3; ++n) r.set(numbers.at(std::size_t(n)), otherVoucher(r.getString(numbers.at(std::size_t(n)))));
    if (duplicateVoucher(r)) {
        rt::beep();
        rt::message(duplicateText(), "ATENCIÓN !!", rt::Icon::Exclamation);
        return false;
    }
    if (r.getLong(F().TIPOCOMPROBANTE) == 0) {
        rt::message(kTypeMissing);
        form.setFocus(F().TIPOCOMPROBANTE);
        return false;
    }
    VoucherCheckInput in;
    in.billingType = st.billingType;
    in.coverage = long(r.getLong(F().COBERTURA));
    for (int n = 0; n < kVouchers; ++n) in.numbers.at(std::size_t(n)) = std::string(r.getString(numbers.at(std::size_t(n))));
    in.totals = st.panel.totals;
    // The Ex-Profe search runs only if the billing-type checks call it, and it reads the record as
    // normalised above.
    const VoucherCheckResult result = checkVouchers(in, [&r] { return exProfe(r); });
    // The panel's side texts are rewritten even when the accept is then refused.
    if (result.sidesRewritten) rewriteSides(st.panel);
    if (result.refusal) {
        say(*result.refusal);
        // `focus` counts numbers from 1 and 0 means leave the focus alone; for example focus 2
        // selects `numbers[1]`, number 2.
        if (result.refusal->focus != 0) form.setFocus(numbers.at(std::size_t(result.refusal->focus - 1)));
        return false;
    }
    st.clearsCodes = result.clearsCodes;
    // An unchanged header is not written, but its patients' codes are cleared all the same.
    if (st.clearsCodes && !form.changed()) {
        rt::UnitOfWork unit;
        // A unit that cannot start ends the window through rt::EndWindow.
        if (unit.start(1, {&rt::fileOf(rec::FacCue()), &rt::fileOf(rec::PacModul())}) != 0) {
            rt::message(kCodesNotLogged);
            rt::beep();
            throw rt::EndWindow();
        }
        // A failed clear or commit ends the window; the uncommitted unit is given up as the
        // exception leaves it.
        if (!clearInsurerCodes(long(r.getLong(F().CODIGO))) || unit.commit() != 0) {
            rt::beep();
            throw rt::EndWindow();
        }
    }
    return true;
}

// The current run's state, for the save that the form machinery calls.
thread_local HeaderState* saving = nullptr;

// The header written and, where the coverage asks, its patients' codes cleared, in one
// transaction: the codes stay as they were unless the header is saved.
int saveHeader(int flag) {
    const auto& set = billingRules();
    // Without a run's state, or when no clearing was asked, the header is written alone.
    if (!saving || !saving->clearsCodes) return set.updateRecord(F(), flag);
    rt::UnitOfWork unit;
    // Header, lines and patient modules sit in one unit, so the cleared codes and the header are
    // kept or undone together.
    if (unit.start(1, {&rt::fileOf(F()), &rt::fileOf(rec::FacCue()), &rt::fileOf(rec::PacModul())}) != 0) {
        rt::message(kCodesNotLogged);
        rt::beep();
        throw rt::EndWindow();
    }
    // The codes are cleared first, using the code in FactCab's record buffer.
    if (!clearInsurerCodes(long(rt::fileOf(F()).rec().getLong(F().CODIGO)))) {
        unit.rollback();
        rt::beep();
        throw rt::EndWindow();
    }
    const int rc = set.updateRecord(F(), flag);
    if (rc != 0) return rc;  // the unit rolls the codes back with it
    // A failed commit is reported to the form machinery as 1.
    return unit.commit() == 0 ? 0 : 1;
}

// `n` runs from 2 to 5: its label is kNumberLabels[n-2] and its field `voucherFields` slot n-1.
FormField number(int n, const char* tip) {
    FormField f{kNumberLabels.at(std::size_t(n - 2)), voucherFields(F()).at(std::size_t(n - 1)), kVoucherPicture, tip};
    // The field appears only when the panel gives a label for that number.
    f.visibleIf = [n](const FormLogic& l) { return state(l) && state(l)->panel.numbers.at(std::size_t(n - 2)).has_value(); };
    // Numbers 2 to 4 are blanked on entry when they read as zero; number 5 keeps what was typed.
    if (n <= 4)
        f.accepted = [n](FormLogic& l) {
            const rt::Fld fld = voucherFields(F()).at(std::size_t(n - 1));
            if (voucherZero(l.record().getString(fld))) l.record().set(fld, "");
        };
    return f;
}

// A read-only text line with no entry history; its wording and visibility come from the two rules.
FormField text(std::function<std::string(const FormLogic&)> what, FormRule visible = {}) {
    FormField f;
    f.control = Control::Text;
    f.history = false;
    f.textIf = std::move(what);
    f.visibleIf = std::move(visible);
    return f;
}

// Shortens a composed line to 100 characters.
std::string cut100(std::string s) { return std::string(rt::cut(s, 100)); }

}  // namespace

// Walks the invoice's lines from the first with this code and stops at the first with another
// code.
bool clearInsurerCodes(long code) {
    const auto& FAC1 = rec::FacCue();
    const auto& PAC3 = rec::PacModul();
    rt::FileCursor line(rt::fileOf(FAC1));
    line.rec().clear();
    line.rec().set(FAC1.CODIGO, code);
    line.setFromRecord(FAC1.KeyCodigoRelacion);
    rt::DataFile& modules = rt::fileOf(PAC3);
    while (line.next() == 0 && line.rec().getLong(FAC1.CODIGO) == code) {
        rt::FileCursor m(modules);
        m.rec().clear();
        m.rec().setFrom(PAC3.CODIGOMUTUAL, line.rec(), FAC1.CODIGOMUTUAL);
        m.rec().setFrom(PAC3.NROAFILIADO, line.rec(), FAC1.CODIGOAFILIADO);
        m.rec().setFrom(PAC3.LETRA, line.rec(), FAC1.LETRA);
        m.rec().setFrom(PAC3.CODIGOCENTRO, line.rec(), FAC1.CENTRO);
        // A line whose patient has no module record, matched by mutual, affiliate, letter and
        // centre, is passed over.
        if (m.get(PAC3.KeyMutualAfiCentro) != 0) continue;
        m.rec().set(PAC3.CODIGOFACTURACIONOS, "");
        // Only lines of mutual 5004 also blank the module's first text.
        if (line.rec().getLong(FAC1.CODIGOMUTUAL) == 5004) m.rec().set(PAC3.OTROTEXTO1, "");
        // The first failed write stops the walk; any modules written before it are left for the
        // caller's unit to undo.
        if (m.put() != 0) {
            rt::message(kCodeNotCleared);
            return false;
        }
    }
    return true;
}

const FormDecl& headerForm() {
    // Built once, on the first call, and shared by every later run.
    static const FormDecl d = [] {
        const auto& FAC = F();
        FormDecl f;
        f.file = &FAC;
        f.caption = "CUERPO DE FACTURA";
        f.actionCaption = false;
        f.otherFiles = {&rec::AliasComplementos(), &rec::AliasFacCue(), &rec::AliasFactCab(), &rec::AliasMutuales(),
                        &rec::Centros(),           &rec::FacCue(),      &rec::Mutuales(),     &rec::PacModul(),
                        &rec::Parametros()};
        FormField date{"Fecha:", FAC.FECHA, "@d6b", "Fecha de Emisión de la Factura"};
        date.enabledIf = [](const FormLogic& l) { return !annulled(l); };
        FormField type{"Tipo:", FAC.TIPOCOMPROBANTE, "@n3", "Tipo de Factura A/B/C"};
        type.control = Control::Radios;
        // The values 1 to 7 are stored in TIPOCOMPROBANTE; 4 ("X") brings up the "not an invoice"
        // line below.
        type.choices = {{"A", "1"},      {"B", "2"},      {"C", "3"},     {"X", "4"},
                        {"FCE(A)", "5"}, {"FCE(B)", "6"}, {"FCE(C)", "7"}};
        // The type and the first number share the date's rule: locked once the invoice is
        // annulled.
        type.enabledIf = date.enabledIf;
        FormField first{"Nro.Comprobante:", FAC.NROCOMPROBANTE, kVoucherPicture,
                        "Ingrese solo los últimos dígitos de la factura|El nro. ubicado dentro de los 4 primeros "
                        "dígitos debe|parametrizarlo a traves del Menú Tablas/Parámetros"};
        first.enabledIf = date.enabledIf;
        const char* second = "Segundo Nro. de factura para el caso de Ipam que hacen un comp. por obligatorios y otro "
                             "por voluntarios";
        // The fields are shown in this order; the panel lines and summaries are appended after
        // them.
        f.fields = {date,
                    text([](const FormLogic&) { return std::string("ANULADO"); },
                         [](const FormLogic& l) { return annulled(l); }),
                    type,
                    text([](const FormLogic&) { return std::string(kNotAnInvoice); },
                         [](const FormLogic& l) { return l.record().getLong(F().TIPOCOMPROBANTE) == 4; }),
                    first,
                    number(2, second),
                    number(3, "Nro de comprobante traslados generales y Traslados Ptes.Oblig. Apross"),
                    number(4, "Nro comprobante  Traslados Ptes. Voluntarios. Apross"),
                    number(5, second)};
        for (int i = 0; i < kPanelLines; ++i) {
            // This returns a reference into the held state, so each rule that calls it tests the
            // state first.
            auto line = [i](const FormLogic& l) -> const std::optional<std::string>& {
                return state(l)->panel.lines.at(std::size_t(i));
            };
            FormField t = text([line](const FormLogic& l) { return state(l) ? line(l).value_or("") : ""; },
                               [line](const FormLogic& l) { return state(l) && line(l).has_value(); });
            f.fields.push_back(t);
        }
        f.fields.push_back(text([](const FormLogic& l) {
            return cut100(std::string(rt::clip(l.record().getString(F().CONCEPTO))) + " / Total Cápitas: " +
                          rt::format(l.record().getDecimal(F().TOTALCAPITAS), "@n10.2"));
        }));
        f.fields.push_back(text([](const FormLogic& l) {
            const long cov = long(l.record().getLong(F().COBERTURA));
            return cut100(presentationName(long(l.record().getLong(F().PRESENTACION))) + "  /   (" +
                          std::to_string(cov) + ")  - " + coverageName(cov));
        }));
        FormField total{"Total Facturado :", FAC.TOTAL, "@n-16.2"};
        // Never editable here; the line writes set it as the sum of the lines.
        total.enabledIf = [](const FormLogic&) { return false; };
        f.fields.push_back(total);
        f.fields.push_back(text(
            [](const FormLogic& l) {
                const auto* st = state(l);
                return st && st->panel.hint ? *st->panel.hint
                                             : std::string("Si factura SOLO TRASLADOS repita el mismo nro de comprobante "
                                                           "en el casillero que solicita el Nro. de factura");
            },
            [](const FormLogic& l) { return !state(l) || state(l)->panel.hintShown || state(l)->panel.hint; }));
        auto rules = billingRulesOf(FAC);
        // The standard update is replaced so that the code clearing can share the header's
        // transaction.
        rules.update = saveHeader;
        f.rules = rules;
        f.closeQuestion = CloseQuestion::None;
        f.onOpen = opened;
        f.checks = [](FormLogic& form) {
            const bool ok = checks(form);
            // A refused accept resets `saving`, so a save cannot use this run's state without a
            // passed check.
            saving = ok ? state(form) : nullptr;
            return ok;
        };
        return f;
    }();
    return d;
}

void UPDATEFACTURA() {
    // Insert requests are refused with warning 19 and answered as cancelled.
    if (GlobalRequest == glo::InsertRecord) {
        GlobalRequest = 0;
        sh::STANDARDWARNING(19);
        GlobalResponse = glo::RequestCancelled;
        return;
    }
    runForm(headerForm());
    // Reset after the run, so no later save reads this run's state.
    saving = nullptr;
}

}  // namespace factura::invoices
