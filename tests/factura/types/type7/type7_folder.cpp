/*
 * Builds the type-7 test data and reads back what a run left behind. The constructor opens the
 * orders, incentive reports, centres, professionals and parameters files on top of what the base
 * folder opens, and sets May 2024 as the period. `coverage7` sets the prices, and `patient7`
 * creates a patient with his billing module, his orders and one incentive report for the period.
 * `dischargeWithLastDialysis` adds a discharge and then rewrites it. `order` and `patient7` take
 * the order date and the report period from `period` at the time of the call, so a test that
 * changes the period must do it before creating patients. `lines7` turns each FacCue row into a
 * `Line7` that tests can compare.
 */
#include "type7_folder.h"

#include <ostream>

#include "records/centros.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/parametros.h"
#include "records/profesionales.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace type7_testing {

// Lets gtest print a mismatching `Line7` field by field instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Line7& l) {
    return os << "{" << l.name << ", kind " << l.kind << ", \"" << l.clave << "\", " << l.sessions << " ses, "
              << l.amount << ", \"" << l.code << "\", \"" << l.orders << "\", mark " << l.mark << "}";
}

// The helpers below add rows to orders (PractIndicadasOP) and reports (ProvLab), so those files
// must be opened here alongside the base folder's.
Type7Folder::Type7Folder() : EngineFolder(7) {
    for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&rec::PractIndicadasOP()),
                                   static_cast<const rt::FileDef*>(&rec::ProvLab()),
                                   static_cast<const rt::FileDef*>(&rec::Centros()),
                                   static_cast<const rt::FileDef*>(&rec::Profesionales()),
                                   static_cast<const rt::FileDef*>(&rec::Parametros())})
        open.take(file(*def));
    // `order()` always builds dialysis dates in May 2024. Those dates fall inside the billed month
    // only while `period` stays in May.
    period = rt::date(2024, 5, 1);
}

void Type7Folder::coverage7(int code) {
    // Each price is a distinct round figure, so a line's amount shows which price the engine used.
    // Transport is billed at 20 a kilometre.
    coverage(code, 30000, [](rt::Record& r) {
        const auto& MUT = rec::Mutuales();
        r.set(MUT.TIPOFACTURACION, 7);
        r.set(MUT.DPCATRATAMIENTO, 27000.0);
        r.set(MUT.COLOCACIONCATETER, 33000.0);
        r.set(MUT.ADICIONALHIV, 36000.0);
        r.set(MUT.VALORTRASLADOSESION, 39000.0);
        r.set(MUT.VALORSESIONALTERNATIVO, 42000.0);
        r.set(MUT.VALORSESIONH, 2500.0);
        r.set(MUT.VALORSESIONCI, 2000.0);
        r.set(MUT.VALORAVT, 1500.0);
        r.set(MUT.VALORSESIONAGUDOESPECIAL, 1800.0);
        r.set(MUT.VALORSESIONAGUDO, 1600.0);
        r.set(MUT.VALORTRASLADOHASTA100, 2200.0);
        r.set(MUT.KMVALOR, rt::Decimal(20));
        r.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
    });
}

void Type7Folder::order(int coverage, long affiliate, const OrderRow& row) {
    const auto& PRA = rec::PractIndicadasOP();
    auto& f = file(PRA);
    f.rec().clear();
    f.rec().set(PRA.CODIGOMUTUAL, coverage);
    f.rec().set(PRA.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(PRA.CODIGOCENTRO, testing_support::kCentre);
    f.rec().set(PRA.NROOP, row.number);
    // A `row.date` of 0 means the billed period, which is the default in `OrderRow`.
    f.rec().set(PRA.FECHAOP, row.date ? row.date : period);
    // The expiry is set after every date these helpers build, so an order never lapses within a
    // test.
    f.rec().set(PRA.VENCIMIENTOTRANSITO, rt::date(2024, 12, 31));
    // Each practice is looked up by its field name and ticked with 1. For example, "MODULOCOMUN"
    // sets that field of the order.
    for (const char* practice : row.practices) f.rec().set(PRA.decl().fld(PRA.decl().findField(practice)), 1);
    // The days fill `FECHADIALISIS` slots in order. For example, days {3, 5} become 3 May 2024 and
    // 5 May 2024.
    for (std::size_t i = 0; i < row.days.size(); ++i)
        f.rec().set(PRA.FECHADIALISIS[i], rt::date(2024, 5, row.days[i]));
    ASSERT_EQ(f.add(), 0);
}

void Type7Folder::patient7(int coverage, long affiliate, const char* name, const std::vector<OrderRow>& orders,
                           const testing_support::Tweak& tweak) {
    // The tweak runs after the defaults (admission 2 March 2020, TIPOALTA 1, 10 km), so it can
    // override any of them.
    patient(coverage, affiliate, name, [&](rt::Record& p, rt::Record& m) {
        const auto& PAC3 = rec::PacModul();
        p.set(rec::Pacientes().FECHAINGRESO, rt::date(2020, 3, 2));
        m.set(PAC3.TIPOALTA, 1);
        m.set(PAC3.DISTANCIA, rt::Decimal(10));
        if (tweak) tweak(p, m);
    });
    // The orders go in after the patient, followed by one incentive report row for the current
    // period.
    for (const OrderRow& o : orders) order(coverage, affiliate, o);
    const auto& PAM5 = rec::ProvLab();
    auto& reports = file(PAM5);
    reports.rec().clear();
    reports.rec().set(PAM5.CODIGOCENTRO, testing_support::kCentre);
    reports.rec().set(PAM5.CODIGOMUTUAL, coverage);
    reports.rec().set(PAM5.NROAFILIADO, rt::Decimal(affiliate));
    reports.rec().set(PAM5.PERIODO, period);
    ASSERT_EQ(reports.add(), 0);
}

// The discharge row is first added by `discharge()`, then located again through the coverage,
// affiliate and centre so that its last-dialysis field can be filled in.
void Type7Folder::dischargeWithLastDialysis(int coverage, long affiliate, long date, long lastDialysis) {
    discharge(coverage, affiliate, date, 1);
    const auto& EGR = rec::Egresos();
    auto& f = file(EGR);
    f.rec().clear();
    f.rec().set(EGR.CODIGOMUTUAL, coverage);
    f.rec().set(EGR.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(EGR.CODIGOCENTRO, testing_support::kCentre);
    // Only the leading key fields are set before positioning. `next()` then reads the first row at
    // or after that point, which is this patient's discharge as long as he has only one.
    f.setFromRecord(EGR.KeyMutAfiFecha);
    ASSERT_EQ(f.next(), 0);
    // The date number is stored as its decimal digits in text form.
    f.rec().set(EGR.FECHAULTIMADIALISIS, std::to_string(lastDialysis));
    ASSERT_EQ(f.put(), 0);
}

std::vector<Line7> Type7Folder::lines7() const {
    const auto& FAC1 = rec::FacCue();
    // The cursor opens the file through `rt::fileOf`, which keeps this method const.
    rt::FileCursor c(rt::fileOf(FAC1));
    c.setOrder();
    std::vector<Line7> out;
    while (c.next() == 0) {
        const rt::Record& r = c.rec();
        // The amount is rounded to two decimals and written as text. For example, 1200 reads
        // "1200.00", so rows compare as exact strings.
        out.push_back({r.getString(FAC1.NOMBRE), int(r.getLong(FAC1.FACTURA)), r.getString(FAC1.CLAVE),
                       int(r.getLong(FAC1.SESIONES)), rt::Decimal::fromDouble(r.getReal(FAC1.IMPORTE), 2).toString(),
                       r.getString(FAC1.OTROTEXTO1), r.getString(FAC1.OTROTEXTO2),
                       r.getDecimal(FAC1.MPEFECTOR).toString()});
    }
    return out;
}

}  // namespace type7_testing
