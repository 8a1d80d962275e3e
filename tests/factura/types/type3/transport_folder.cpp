#include "transport_folder.h"

#include "factura/run/engines.h"
#include "records/egresos.h"
#include "records/modulos.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "runtime/window/end_window.h"

namespace testing_support {

namespace {
rt::Decimal money(const char* text) { return rt::Decimal::parse(text).value(); }
}  // namespace

std::ostream& operator<<(std::ostream& os, const BilledLine& l) {
    return os << "{" << l.affiliate << ", " << l.sessions << ", " << l.amount << ", \"" << l.code << "\", " << l.kind
              << ", \"" << l.text << "\", " << l.dialysis << "}";
}

TransportFolder::TransportFolder() {
    for (const rt::FileDef* def :
         std::vector<const rt::FileDef*>{&rec::Modulos(), &rec::PacModul(), &rec::Egresos(), &rec::PacComplementos()})
        open.take(file(*def));
    vars.coverage = 60;
    coverage(60, 3);
    coverage(43, 3);
    coverage(5703, 3);
}

void TransportFolder::modules(const std::vector<ModuleRow>& rows) {
    const auto& MOD = rec::Modulos();
    auto& f = file(MOD);
    for (const ModuleRow& r : rows) {
        f.rec().clear();
        f.rec().set(MOD.COBERTURA, r.coverage);
        f.rec().set(MOD.MODULO, r.code);
        f.rec().set(MOD.TIPO, r.type);
        f.rec().set(MOD.IMPORTE, money(r.price));
        f.rec().set(MOD.VALORKM, money(r.perKm));
        f.rec().set(MOD.CODIGOFACTURACION, r.practice);
        f.rec().set(MOD.CODIGOFACTURACION2, r.transport);
        ASSERT_EQ(f.add(), 0);
    }
}

void TransportFolder::patient(int coverage, const PatientRow& p, const ModuleOfPatient& m) {
    const auto& PAC = rec::Pacientes();
    auto& f = file(PAC);
    f.rec().clear();
    f.rec().set(PAC.CODIGOMUTUAL, coverage);
    f.rec().set(PAC.NROAFILIADO, rt::Decimal(p.affiliate));
    f.rec().set(PAC.LETRA, "A");
    f.rec().set(PAC.CODIGOCENTRO, p.centre);
    f.rec().set(PAC.NOMBRE, p.name);
    f.rec().set(PAC.CUIT, "20-" + std::to_string(p.affiliate));
    f.rec().set(PAC.ESTADO, p.state);
    f.rec().set(PAC.FACTURAR, p.bill);
    f.rec().set(PAC.DATOOBLIGATORIO, "OK");
    f.rec().set(PAC.TIPOPACIENTE, p.patientType);
    f.rec().set(PAC.SESIONES, p.sessions);
    f.rec().set(PAC.TIPODIALISIS, p.kind);
    ASSERT_EQ(f.add(), 0);

    const auto& PAC3 = rec::PacModul();
    auto& g = file(PAC3);
    g.rec().clear();
    g.rec().set(PAC3.CODIGOMUTUAL, coverage);
    g.rec().set(PAC3.NROAFILIADO, rt::Decimal(p.affiliate));
    g.rec().set(PAC3.LETRA, "A");
    g.rec().set(PAC3.CODIGOCENTRO, p.centre);
    g.rec().set(PAC3.MODULO, m.module);
    g.rec().set(PAC3.TIPOMODULO, m.type);
    g.rec().set(PAC3.DISTANCIA, money(m.distance));
    g.rec().set(PAC3.MODULOTRASLADO, m.extrasModule);
    g.rec().set(PAC3.SESIONESAGUDAS, m.extraSessions);
    const long month = rt::date(rt::yearOf(vars.period), rt::monthOf(vars.period), 4);
    g.rec().set(PAC3.FECHAPRIMERADIALISIS, m.firstDialysis ? m.firstDialysis : month);
    g.rec().set(PAC3.SINEXTRAS, m.noExtras);
    g.rec().set(PAC3.OTROTEXTO2, m.otroTexto2);
    g.rec().set(PAC3.OTROTEXTO3, m.otroTexto3);
    g.rec().set(PAC3.AMBULANCIA, m.ambulance);
    g.rec().set(PAC3.IMPORTEAMBULANCIA, money(m.ambulanceAmount));
    ASSERT_EQ(g.add(), 0);
}

void TransportFolder::discharge(int coverage, long affiliate, long date, int mark) {
    const auto& EGR = rec::Egresos();
    auto& f = file(EGR);
    f.rec().clear();
    f.rec().set(EGR.CODIGOMUTUAL, coverage);
    f.rec().set(EGR.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(EGR.LETRA, "A");
    f.rec().set(EGR.CODIGOCENTRO, 12);
    f.rec().set(EGR.TIPO, 1);
    f.rec().set(EGR.FECHA, date);
    f.rec().set(EGR.FACTURAMES, mark);
    ASSERT_EQ(f.add(), 0);
}

void TransportFolder::tick(int coverage, long affiliate, long period, int number, int centre) {
    const auto& PAC4 = rec::PacComplementos();
    auto& f = file(PAC4);
    f.rec().clear();
    f.rec().set(PAC4.CODIGOMUTUAL, coverage);
    f.rec().set(PAC4.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(PAC4.LETRA, "A");
    f.rec().set(PAC4.CODIGOCENTRO, centre);
    f.rec().set(PAC4.NROCOMPLEMENTO, number);
    f.rec().set(PAC4.PERIODO, period);
    f.rec().set(PAC4.TILDE, 1);
    ASSERT_EQ(f.add(), 0);
}

void TransportFolder::originalLine(int coverage, long affiliate, int sessions, long code) {
    const auto& FAC1 = rec::FacCue();
    ASSERT_EQ(header(int(code), 12, coverage, 0), 0);
    auto& f = file(FAC1);
    f.rec().clear();
    f.rec().set(FAC1.CODIGO, code);
    f.rec().set(FAC1.CODIGOMUTUAL, coverage);
    f.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(affiliate));
    f.rec().set(FAC1.LETRA, "A");
    f.rec().set(FAC1.CENTRO, 12);
    f.rec().set(FAC1.PERIODO, rt::date(rt::yearOf(vars.period), rt::monthOf(vars.period), 1));
    f.rec().set(FAC1.PRESENTACION, 1);
    f.rec().set(FAC1.SESIONES, sessions);
    ASSERT_EQ(f.add(), 0);
}

void TransportFolder::transportPerSession(int coverage, double value) {
    const auto& MUT = rec::Mutuales();
    auto& f = file(MUT);
    f.rec().set(MUT.CODIGO, coverage);
    ASSERT_EQ(f.get(MUT.KeyCodigoMutual), 0);
    f.rec().set(MUT.VALORTRASLADOSESION, value);
    ASSERT_EQ(f.put(), 0);
}

bool TransportFolder::run(const std::string& engine) {
    try {
        factura::engines().run(engine, vars, &windows);
        return true;
    } catch (const rt::EndWindow&) {
        EXPECT_FALSE(station.storage().inTransaction());
        return false;
    }
}

std::vector<BilledLine> TransportFolder::lines() {
    const auto& FAC1 = rec::FacCue();
    const auto& FAC = rec::FactCab();
    std::vector<BilledLine> out;
    rt::FileCursor c(file(FAC1));
    for (c.setOrder(); c.next() == 0;) {
        const rt::Record& r = c.rec();
        rt::FileCursor h(file(FAC));
        h.rec().set(FAC.CODIGO, r.getLong(FAC1.CODIGO));
        // Lines of the fixtures' original invoices are not the run's.
        if (h.get(FAC.KeyCodigoRelation) == 0 && h.rec().getLong(FAC.GENERADA) != 1) continue;
        out.push_back({long(r.getDecimal(FAC1.CODIGOAFILIADO).toLong()), int(r.getLong(FAC1.SESIONES)),
                       rt::Decimal::fromDouble(r.getReal(FAC1.IMPORTE), 2).toString(), r.getString(FAC1.CLAVE),
                       int(r.getLong(FAC1.FACTURA)), r.getString(FAC1.OTROTEXTO1), int(r.getLong(FAC1.TIPODIALISIS))});
    }
    return out;
}

std::string TransportFolder::conceptOf(long code) {
    return readHeader(code) ? file(rec::FactCab()).rec().getString(rec::FactCab().CONCEPTO) : "no header";
}

std::string TransportFolder::total(long code) {
    if (!readHeader(code)) return "no header";
    return rt::Decimal::fromDouble(file(rec::FactCab()).rec().getReal(rec::FactCab().TOTAL), 2).toString();
}

int TransportFolder::presentation(long code) {
    return readHeader(code) ? int(file(rec::FactCab()).rec().getLong(rec::FactCab().PRESENTACION)) : -1;
}

}  // namespace testing_support
