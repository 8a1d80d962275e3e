/*
 * Checks the OPs of one invoice's patients against the chamber's register and lists each
 * disagreement in VerificaOps. verifyOps runs the steps in a fixed order: it empties the findings,
 * fetches the register, opens the four files and walks the invoice lines inside one unit of work.
 * If any finding fails to be written, everything is rolled back. runVerification shows the
 * findings browse first and starts verifyOps from its onShown hook; the browse's progress bar
 * steps with each finding. checkOrder itself reads no file and judges one order from its flags,
 * the line's dialysis type and the matching register row.
 */
#include "factura/pami_file/op_verification.h"

#include <array>

#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/pamiops.h"
#include "records/pract_indicadas_op.h"
#include "records/verifica_ops.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"
#include "shared/files/checkopen.h"

namespace factura::pami_file {

namespace {

const auto& PRA() { return rec::PractIndicadasOP(); }
const auto& PAM9() { return rec::PAMIOPS(); }
const auto& FAC1() { return rec::FacCue(); }
const auto& VER() { return rec::VerificaOps(); }

// Only the value 1 counts as marked, so any other non-zero value leaves the flag unset.
bool marked(const rt::Record& order, rt::Fld flag) { return order.getLong(flag) == 1; }

// A practice flag and the register codes that authorise it.
struct Authorised {
    rt::Fld flag;
    std::array<double, 2> codes;  // 0: no second code
    bool eitherField;             // admission codes may stand in either practice field
};

// Each entry pairs an order flag with the register codes that authorise it. Example: MODULOTIPO1
// passes when the register's first practice holds 960188 or 960194. Flags marked true, the
// admission practices, may instead be matched by the second practice.
const std::vector<Authorised>& authorisedCodes() {
    static const std::vector<Authorised> table = {
        {PRA().MODULOTIPO1, {960188, 960194}, false},  {PRA().MODULOTIPO2, {960189, 960195}, false},
        {PRA().MODULOTIPO4, {960190, 0}, false},       {PRA().MODULOTIPO5, {960191, 0}, false},
        {PRA().MODULOTIPO8, {960192, 0}, false},       {PRA().MODULOTIPO9, {960193, 0}, false},
        {PRA().AGUDO, {270230, 0}, false},             {PRA().PRACTICAINGRESO1, {270210, 0}, true},
        {PRA().PRACTICAINGRESO2, {270211, 0}, true},   {PRA().PRACTICAINGRESO3, {270212, 0}, true},
        {PRA().AGUDOINTERNADO, {270231, 0}, false},    {PRA().CRONICOINTERNADO, {270232, 0}, false},
        {PRA().MODULOTIPO10, {270213, 0}, false},      {PRA().MODULOTIPO11, {270214, 0}, false},
    };
    return table;
}

// A code of 0 is never accepted. This keeps an empty second slot in the table from matching, and
// it makes every marked flag fail when there is no register row.
bool accepts(const Authorised& a, double code) { return code != 0 && (code == a.codes[0] || code == a.codes[1]); }

enum class Sequence { Sound, Identical, OutOfOrder };

// The highest-numbered pair of attention dates decides; an empty date is passed over and
// an empty date before a set one counts as earlier than any.
Sequence attentionSequence(const rt::Record& order) {
    Sequence verdict = Sequence::Sound;
    for (std::size_t n = 1; n < PRA().FECHAATENCION.size(); ++n) {
        const long date = long(order.getLong(PRA().FECHAATENCION[n]));
        if (date == 0) continue;
        const long before = long(order.getLong(PRA().FECHAATENCION[n - 1]));
        if (date == before)
            verdict = Sequence::Identical;
        else if (date < before)
            verdict = Sequence::OutOfOrder;
    }
    return verdict;
}

// True when any flag of the authorisation table is marked, or the transit or critical-area flag
// is.
bool anyFlag(const rt::Record& order) {
    for (const Authorised& a : authorisedCodes())
        if (marked(order, a.flag)) return true;
    return marked(order, PRA().TRANSITO) || marked(order, PRA().INTERNADOAREACRITICA);
}

// Thrown by add so that the walk unwinds to verifyOps, which rolls back the unit of work.
struct WriteFailed {
    std::string message;
};

}  // namespace

// Applies the rules in a fixed order. A module 4 or 5 (HDF) needs dialysis type 6. Type 6 without
// those modules needs one of the three category flags. Only the first marked flag of the typed
// list is checked against its type. With MODULOTIPO9 and MODULOTIPO8 both marked, only 9 is
// checked, against type 5.
OrderVerdict checkOrder(const rt::Record& order, int dialysisType, const std::optional<rt::Record>& registerRow) {
    OrderVerdict v;
    auto add = [&](const char* text) { v.findings.emplace_back(text); };
    const bool hdfModule = marked(order, PRA().MODULOTIPO4) || marked(order, PRA().MODULOTIPO5);
    const bool category =
        marked(order, PRA().AGUDO) || marked(order, PRA().AGUDOINTERNADO) || marked(order, PRA().CRONICOINTERNADO);
    if (hdfModule && dialysisType != 6) add(kHdfOnOtherType);
    if (!hdfModule && dialysisType == 6 && !category) add(kWrongModuleForHdf);
    const std::pair<rt::Fld, int> typed[] = {{PRA().MODULOTIPO9, 5}, {PRA().MODULOTIPO8, 1},
                                             {PRA().MODULOTIPO10, 7}, {PRA().MODULOTIPO11, 8}};
    for (const auto& [flag, required] : typed)
        if (marked(order, flag)) {
            if (dialysisType != required) add(kModuleAgainstType);
            break;
        }
    // The date rules apply only to the category flags: the first date must be set, and the
    // sequence adds at most one finding.
    if (category) {
        if (order.getLong(PRA().FECHAATENCION[0]) == 0) add(kNoFirstDate);
        switch (attentionSequence(order)) {
        case Sequence::Identical: add(kIdenticalDates); break;
        case Sequence::OutOfOrder: add(kDatesOutOfOrder); break;
        case Sequence::Sound: break;
        }
    }
    // No practice flag is not itself a finding. The caller decides what to do with it.
    v.noPractice = !anyFlag(order);
    // Without a register row both codes are 0, so every marked flag of the table adds
    // kPracticeNotAuthorised.
    const double first = registerRow ? registerRow->getReal(PAM9().PRACTICA1) : 0;
    const double second = registerRow ? registerRow->getReal(PAM9().PRACTICA2) : 0;
    for (const Authorised& a : authorisedCodes()) {
        if (!marked(order, a.flag)) continue;
        if (!(accepts(a, first) || (a.eitherField && accepts(a, second)))) add(kPracticeNotAuthorised);
    }
    return v;
}

namespace {

class VerificationRun {
public:
    explicit VerificationRun(ControlView& view) : view_(view), findings_(rt::fileOf(VER())) {}

    // Set by any finding written and by any order without a practice flag, and read after the
    // commit.
    bool inconsistent = false;

    // Starts at the invoice's first line by KeyCodigoRelacion and stops at the first line of
    // another invoice. Lines whose FACTURA is 3 are skipped. Each remaining line's orders are read
    // through its coverage, affiliate, letter and centre.
    void walk(long invoice) {
        rt::FileCursor lines(rt::fileOf(FAC1()));
        lines.rec().clear();
        lines.rec().set(FAC1().CODIGO, invoice);
        lines.setFromRecord(FAC1().KeyCodigoRelacion);
        while (lines.next() == 0 && lines.rec().getLong(FAC1().CODIGO) == invoice) {
            if (lines.rec().getLong(FAC1().FACTURA) == 3) continue;
            for (const rt::Record& order :
                 patientOrders(lines.rec(), FAC1().CODIGOMUTUAL, FAC1().CODIGOAFILIADO, FAC1().LETRA, FAC1().CENTRO)) checkLineOrder(lines.rec(), order);
        }
    }

private:
    std::vector<rt::Record> registerRowsOf(double op) {
        rt::FileCursor rows(rt::fileOf(PAM9()));
        rows.rec().clear();
        rows.rec().set(PAM9().OP, op);
        // The range on OP alone gathers every register row with this number, whatever its
        // affiliate or centre.
        rows.setRange({PAM9().OP}, rows.rec());
        rows.setFromRecord(PAM9().KeyOP);
        std::vector<rt::Record> out;
        while (rows.next() == 0) out.push_back(rows.rec());
        return out;
    }

    // A row is ours when both the affiliate and the centre match the order. The first such row is
    // kept, and every other row is counted. Example: OP 500 in three rows, one of them ours, gives
    // two kLinkedNotAuthorised findings before checkOrder runs against the row that is ours.
    void checkLineOrder(const rt::Record& line, const rt::Record& order) {
        const double op = order.getReal(PRA().NROOP);
        std::optional<rt::Record> own;
        std::size_t elsewhere = 0;
        for (const rt::Record& r : registerRowsOf(op)) {
            const bool ours = r.getDecimal(PAM9().NROAFILIADO) == order.getDecimal(PRA().NROAFILIADO) &&
                              r.getLong(PAM9().CODCENTRO) == order.getLong(PRA().CODIGOCENTRO);
            if (!ours)
                ++elsewhere;
            else if (!own)
                own = r;
        }
        // The OP number stands in the register for another affiliate or centre: whether or
        // not the order is registered for its own, that is told first, once per such row.
        for (std::size_t i = 0; i < elsewhere; ++i) add(line, op, kLinkedNotAuthorised, false);
        const OrderVerdict v = checkOrder(order, int(line.getLong(FAC1().TIPODIALISIS)), own);
        if (v.noPractice) {
            // The message is shown once for each order that has no practice flag.
            rt::message(kNoModule);
            inconsistent = true;
        }
        for (const std::string& text : v.findings) add(line, op, text, true);
    }

    // Each finding is a new VerificaOps row holding the line's affiliate, its name cut to 30
    // characters, the OP and the text. Only the OP1 field of the row is set.
    void add(const rt::Record& line, double op, const std::string& text, bool moves) {
        findings_.rec().clear();
        findings_.rec().set(VER().NROAFI, line.getDecimal(FAC1().CODIGOAFILIADO).toDouble());
        findings_.rec().set(VER().NOMBREAFI, std::string(rt::cut(line.getString(FAC1().NOMBRE), 30)));
        findings_.rec().set(VER().OP1, op);
        findings_.rec().set(VER().PROBLEMA, text);
        if (findings_.add() != 0) throw WriteFailed{"Error al agregar registro en tabla de informes ... abortando"};
        inconsistent = true;
        // Only findings from checkOrder advance the progress, so rows linked to other affiliates
        // or centres add no step.
        if (moves) view_.step();
    }

    ControlView& view_;
    rt::DataFile& findings_;
};

// The findings file emptied; false after saying it could not be.
bool emptyFindings() {
    sh::OpenFiles report{&rt::fileOf(VER())};
    // A result of 0 from empty means the table is now emptied; any other result stops the run
    // before the register is fetched.
    if (rt::fileOf(VER()).empty() == 0) return true;
    rt::message("Error al remover tabla de informes ... abortando");
    return false;
}

}  // namespace

// The fetch comes before the register is opened here. updateRegister refuses to replace an open or
// used register, so opening it first would make every fetch fail.
VerificationOutcome verifyOps(long invoice, const RegisterFetch& fetch, ControlView& view) {
    if (!emptyFindings()) return VerificationOutcome::NoReport;
    if (!fetch().ok()) {
        rt::message("Se ha producido un error al intentar actualizar la Tabla de OPs ... |EL PROCESO DE CONTROL DE "
                    "OPs se cancelará");
        return VerificationOutcome::NoRegister;
    }
    sh::OpenFiles open;
    rt::DataFile& lines = open.take(rt::fileOf(FAC1()));
    rt::DataFile& reg = open.take(registerFile());
    rt::DataFile& orders = open.take(rt::fileOf(PRA()));
    rt::DataFile& findings = open.take(rt::fileOf(VER()));
    // The view is told the run has started only after the fetch worked and the four files are
    // open.
    view.opened();
    rt::UnitOfWork work;
    // The register is included in the unit of work together with the lines, orders and findings.
    if (work.start(1, {&lines, &orders, &findings, &reg}) != 0) {
        rt::message("Error al loguear tabla para realizar el proceso indicado... abortando");
        rt::beep();
        return VerificationOutcome::Aborted;
    }
    VerificationRun run(view);
    try {
        run.walk(invoice);
    } catch (const WriteFailed& failed) {
        rt::message(failed.message);
        work.rollback();
        rt::beep();
        return VerificationOutcome::Aborted;
    }
    (void)work.commit();
    if (!run.inconsistent) {
        rt::message(kNothingFound);
        return VerificationOutcome::NothingFound;
    }
    return VerificationOutcome::Findings;
}

sh::browse::BrowseDecl findingsList() {
    using namespace sh::browse;
    BrowseDecl b;
    b.file = &VER();
    b.caption = "CONTROL PACIENTE - OP";
    b.shape = Shape::Select;
    b.hasSelectButton = false;
    b.hasDeleteButton = false;
    b.labels.exit = "SALIR";
    b.orders = {Order{}};  // in the order the run added them
    std::vector<Column> ops;
    const rt::Fld fields[] = {VER().OP1, VER().OP2, VER().OP3, VER().OP4, VER().OP5};
    // One column for each of the five OP fields, all grouped under one heading.
    for (int n = 0; n < 5; ++n) {
        Column c{"OP " + std::to_string(n + 1), fields[n], {}, "@n_12", 48, Align::Right};
        c.group = "OPs Vinculadas";
        ops.push_back(c);
    }
    b.columns = {Column{"Nro Afi", VER().NROAFI, {}, "@n_14b", 56, Align::Right},
                 Column{"Nombre Afi", VER().NOMBREAFI, {}, "@s30", 120}};
    b.columns.insert(b.columns.end(), ops.begin(), ops.end());
    b.columns.push_back(Column{"Problema", VER().PROBLEMA, {}, "@s255", 1020});
    b.grows = true;
    return b;
}

// Emptying the findings before the browse is built means it opens on an empty list. verifyOps
// empties the table once more when it runs.
void runVerification(long invoice, const RegisterFetch& fetch) {
    // The window stands on this run's findings alone, empty while the run works.
    if (!emptyFindings()) return;
    sh::browse::BrowseDecl b = findingsList();
    b.progressBar = true;
    // The verification runs only once the list is on screen. Steps passes only the progress step
    // on to the list; the opened and status calls do nothing here.
    b.onShown = [invoice, fetch](sh::browse::BrowseLogic& list) {
        struct Steps : ControlView {
            explicit Steps(sh::browse::BrowseLogic& shown) : shown(shown) {}
            void step() override { shown.step(); }
            sh::browse::BrowseLogic& shown;
        } steps(list);
        if (verifyOps(invoice, fetch, steps) == VerificationOutcome::Findings) {
            // The findings read anew, from the first, selected.
            list.gotFocus();
            list.scroll(sh::browse::Scroll::First);
        } else {
            // Every outcome other than Findings closes the browse, whether nothing was found, the
            // register could not be fetched, or the run was aborted.
            list.press(sh::browse::Button::Exit);
        }
    };
    sh::browse::runBrowse(std::move(b));
}

void VERIFICAOPS(double invoice) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    // The invoice number is cut to a whole number by the cast, and GlobalResponse is set to 2 once
    // the browse closes.
    runVerification(long(invoice), fetchInstalledRegister);
    GlobalResponse = 2;
}

}  // namespace factura::pami_file
