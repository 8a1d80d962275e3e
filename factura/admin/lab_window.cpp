/*
 * Holds the state of the laboratory-history window, apart from its display, and checks it before
 * printing. lookup fills the affiliate, letter, coverage and both shown names from the patient
 * that was picked, or clears all five when none is. print refuses an empty period or a number that
 * is not a patient of the centre. Otherwise it moves the period to the first of its month and
 * calls the print callback. A refusal shows a message and leaves focus_ for the view to read once
 * through takeFocus.
 */
#include "factura/admin/lab_window.h"

#include "factura/admin/lab_history.h"

#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "shared/browse/code_lookup.h"

namespace factura::admin {

namespace {
const rec::PacientesFile& APA() { return rec::AliasPacientes(); }
const rec::PacientesFile& PAC() { return rec::Pacientes(); }
}  // namespace

LabHistoryWindow::LabHistoryWindow(LabPrint print, std::function<void()> picker)
    : print_(std::move(print)),
      picker_(std::move(picker)),
      files_{&rt::fileOf(APA()), &rt::fileOf(rec::Mutuales()), &rt::fileOf(PAC())} {}

void LabHistoryWindow::lookup() {
    const sh::browse::Lookup patients{&APA(), APA().KeyMutualAfi, APA().NROAFILIADO, APA().NOMBRE, picker_};
    // Cancelling the picker clears every value it had filled, so the next print fails until a
    // number is typed or picked.
    if (!sh::browse::pick(patients)) {
        patientName_.reset();
        coverageName_.reset();
        affiliate_ = rt::Decimal();
        letter_.clear();
        coverage_ = 0;
        return;
    }
    // After the pick, the chosen patient is in the alias file's record.
    const rt::Record& p = rt::fileOf(APA()).rec();
    affiliate_ = p.getDecimal(APA().NROAFILIADO);
    letter_ = std::string(p.getString(APA().LETRA));
    coverage_ = short(p.getLong(APA().CODIGOMUTUAL));
    patientName_ = sh::browse::describe(patients);
    const auto& M = rec::Mutuales();
    rt::FileCursor m(rt::fileOf(M));
    m.rec().clear();
    m.rec().set(M.CODIGO, coverage_);
    // The coverage name is hidden when the code is not in Mutuales.
    if (m.get(M.KeyCodigoMutual) == 0)
        coverageName_ = std::string(rt::clip(m.rec().getString(M.NOMBRE)));
    else
        coverageName_.reset();
}

void LabHistoryWindow::print() {
    if (period_ == 0) {
        rt::message(kEnterLabPeriod);
        focus_ = Focus::Period;
        return;
    }
    // Typed without the lookup, the number goes with the coverage and letter of the last pick.
    rt::FileCursor p(rt::fileOf(PAC()));
    // The check uses the typed number with the coverage and letter kept from the last pick. Before
    // any pick, those are 0 and empty.
    if (!centrePatient(p, coverage_, affiliate_, letter_)) {
        rt::message(kNotAPatient);
        focus_ = Focus::Affiliate;
        return;
    }
    // Any day becomes the first of its month; for example, 17 March becomes 1 March. period_ keeps
    // the new value, so the entry shows it afterwards.
    period_ = rt::date(rt::yearOf(period_), rt::monthOf(period_), 1);
    print_(coverage_, affiliate_.toDouble(), letter_, period_);
}

}  // namespace factura::admin
