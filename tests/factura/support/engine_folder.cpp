/*
 * Extends the billing folder with the patient, module, coverage, discharge and schedule files the
 * engines read, and adds writers for each of them. run passes the folder's vars and scripted
 * windows to the named engine. Afterwards, readers turn FactCab and FacCue into Header and Line
 * values, into golden text, and into a snapshot of every row in the files a run writes, so a test
 * can tell whether a run left the folder unchanged. Writers fill a cleared record with defaults,
 * apply an optional tweak, then add the record and assert that the add succeeded.
 */
#include "factura/support/engine_folder.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "factura/run/billing_prompts.h"
#include "factura/run/engines.h"
#include "factura/run/ticked_patients.h"
#include "records/actual.h"
#include "records/egresos.h"
#include "records/ctsvi.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pac_sesiones.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "support/golden.h"

namespace testing_support {

// Lets gtest print Line values in failure messages.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "{" << l.name << ", kind " << l.kind << ", \"" << l.clave << "\", " << l.sessions << " ses, "
              << l.amount << ", \"" << l.text1 << "\", dial " << l.dialysis << "}";
}

std::ostream& operator<<(std::ostream& os, const Header& h) {
    return os << "{" << h.code << " n" << h.number << " p" << h.presentation << " " << h.total << " x" << h.capitas
              << " \"" << h.text << "\" capita " << h.capita << "}";
}

// Parses the text and rescales it to two places, so an expected amount such as "1000" compares
// equal to what cents() gives for 1000.0. The text must parse, because the result is dereferenced.
std::string money(const char* text) { return rt::Decimal::parse(text)->rescaled(2).toString(); }

namespace {
// Amounts on disk are REALs. Rounding them to the cent before turning them into text keeps float
// noise out of comparisons.
std::string cents(double v) { return rt::Decimal::fromDouble(v, 2).toString(); }
}  // namespace

// Opens the files the engines read, on top of those BillingFolder opens. The centre in vars
// matches the kCentre that every writer below uses.
EngineFolder::EngineFolder(int billingType) : billingType_(billingType) {
    const std::vector<const rt::FileDef*> files = {
        &rec::Pacientes(), &rec::PacModul(), &rec::Modulos(),     &rec::AliasModulos(),    &rec::Egresos(),
        &rec::Mutuales(),  &rec::Actual(),   &rec::AliasFacCue(), &rec::PacComplementos(), &rec::PacSesiones()};
    for (const rt::FileDef* def : files) open.take(file(*def));
    vars.centre = kCentre;
}

// Each notice is stored with the number of FacCue records at that moment, so a test can see how
// many lines existed when it was shown.
void ScriptedWindows::WINFACTURANDO(const std::string& text) {
    notices.emplace_back(text, rt::fileOf(rec::FacCue()).records());
}

void ScriptedWindows::WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) {
    notices.emplace_back(factura::billingPatientText(affiliate, name, kind), rt::fileOf(rec::FacCue()).records());
}

// The tweak runs after the defaults, so it can override any of them, including the billing type.
void EngineFolder::coverage(int code, double capita, const std::function<void(rt::Record&)>& tweak) {
    const auto& MUT = rec::Mutuales();
    auto& f = file(MUT);
    f.rec().clear();
    f.rec().set(MUT.CODIGO, code);
    f.rec().set(MUT.NOMBRE, "COBERTURA " + std::to_string(code));
    f.rec().set(MUT.TIPOFACTURACION, billingType_);
    f.rec().set(MUT.IMPORTECAPITA, capita);
    if (tweak) tweak(f.rec());
    ASSERT_EQ(f.add(), 0);
}

// The second billing code is always the first plus one. For example, 270101 also stores 270102.
// Both amount and perKm must parse.
void EngineFolder::price(int coverage, const char* module, const char* amount, long code, const char* perKm, int type) {
    const auto& MOD = rec::Modulos();
    auto& f = file(MOD);
    f.rec().clear();
    f.rec().set(MOD.COBERTURA, coverage);
    f.rec().set(MOD.MODULO, module);
    f.rec().set(MOD.TIPO, type);
    f.rec().set(MOD.IMPORTE, *rt::Decimal::parse(amount));
    f.rec().set(MOD.VALORKM, *rt::Decimal::parse(perKm));
    f.rec().set(MOD.CODIGOFACTURACION, code);
    f.rec().set(MOD.CODIGOFACTURACION2, code + 1);
    ASSERT_EQ(f.add(), 0);
}

// Defaults are 12 sessions, dialysis type 2, and a first dialysis at period + 3, or 0 when no
// period is set. The patient record is added first.
void EngineFolder::patient(int coverage, long affiliate, const char* name, const Tweak& tweak) {
    const auto& PAC = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    auto& p = file(PAC);
    auto& m = file(PAC3);
    p.rec().clear();
    p.rec().set(PAC.CODIGOMUTUAL, coverage);
    p.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
    p.rec().set(PAC.CODIGOCENTRO, kCentre);
    p.rec().set(PAC.NOMBRE, name);
    p.rec().set(PAC.FACTURAR, 1);
    p.rec().set(PAC.ESTADO, 1);
    p.rec().set(PAC.DATOOBLIGATORIO, "OK");
    p.rec().set(PAC.SESIONES, 12);
    p.rec().set(PAC.TIPODIALISIS, 2);
    p.rec().set(PAC.TIPOPACIENTE, 1);
    p.rec().set(PAC.CUIT, "20-" + std::to_string(affiliate));
    m.rec().clear();
    m.rec().set(PAC3.CODIGOMUTUAL, coverage);
    m.rec().set(PAC3.NROAFILIADO, rt::Decimal(affiliate));
    m.rec().set(PAC3.CODIGOCENTRO, kCentre);
    m.rec().set(PAC3.MODULO, "A");
    m.rec().set(PAC3.TIPOMODULO, 1);
    m.rec().set(PAC3.FECHAPRIMERADIALISIS, period ? period + 3 : 0);
    if (tweak) tweak(p.rec(), m.rec());
    ASSERT_EQ(p.add(), 0);
    // A tweak that clears the module's coverage code leaves the patient without a module row.
    if (m.rec().getLong(PAC3.CODIGOMUTUAL) != 0) {
        ASSERT_EQ(m.add(), 0);
    }
}

void EngineFolder::km(rt::Record& module, int distance, int cap) {
    module.set(rec::PacModul().DISTANCIA, rt::Decimal(distance));
    module.set(rec::PacModul().DISTANCIATOPE, cap);
}

Tweak EngineFolder::km(int distance, int cap) {
    return [=](rt::Record&, rt::Record& m) { km(m, distance, cap); };
}

void EngineFolder::onlyKm(rt::Record&, rt::Record& m) { m.set(rec::PacModul().SOLOKMS, 1); }

// The coverage must already exist, because the get is asserted. The tweak edits the stored record
// and put writes it back.
void EngineFolder::changeCoverage(int code, const std::function<void(rt::Record&)>& tweak) {
    const auto& MUT = rec::Mutuales();
    auto& m = file(MUT);
    m.rec().clear();
    m.rec().set(MUT.CODIGO, code);
    ASSERT_EQ(m.get(MUT.KeyCodigoMutual), 0);
    tweak(m.rec());
    ASSERT_EQ(m.put(), 0);
}

void EngineFolder::coverageCounter(int coverage, long value) {
    const auto& NUM = rec::Numerador();
    auto& f = file(NUM);
    f.rec().clear();
    f.rec().set(NUM.CODIGO, rec::numerador::coverageRow(coverage));
    f.rec().set(NUM.DESCRIPCION, "Numerador Cobertura: " + std::to_string(coverage));
    f.rec().set(NUM.NUMERADOR, value);
    ASSERT_EQ(f.add(), 0);
}

// Returns "description = value" for the coverage's counter row, or `none` when no such row exists.
std::string EngineFolder::coverageCounterRow(int coverage, const std::string& none) {
    const auto& NUM = rec::Numerador();
    rt::FileCursor c(file(NUM));
    c.rec().clear();
    c.rec().set(NUM.CODIGO, rec::numerador::coverageRow(coverage));
    if (c.get(NUM.KeyNumerador) != 0) return none;
    return c.rec().getString(NUM.DESCRIPCION) + " = " + std::to_string(c.rec().getLong(NUM.NUMERADOR));
}

void EngineFolder::discharge(int coverage, long affiliate, long date, int billedInMonth) {
    const auto& EGR = rec::Egresos();
    auto& f = file(EGR);
    f.rec().clear();
    f.rec().set(EGR.CODIGOMUTUAL, coverage);
    f.rec().set(EGR.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(EGR.CODIGOCENTRO, kCentre);
    f.rec().set(EGR.TIPO, 1);
    f.rec().set(EGR.FECHA, date);
    f.rec().set(EGR.FACTURAMES, billedInMonth);
    ASSERT_EQ(f.add(), 0);
}

void EngineFolder::tick(int coverage, long affiliate, long when, int centre) {
    const auto& PAC4 = rec::PacComplementos();
    auto& f = file(PAC4);
    f.rec().clear();
    f.rec().set(PAC4.CODIGOMUTUAL, coverage);
    f.rec().set(PAC4.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(PAC4.CODIGOCENTRO, centre);
    f.rec().set(PAC4.NROCOMPLEMENTO, 1);
    f.rec().set(PAC4.PERIODO, when);
    f.rec().set(PAC4.TILDE, 1);
    f.rec().set(PAC4.ESTACION, factura::markingStation());
    ASSERT_EQ(f.add(), 0);
}

// The new row's code is one past the highest code already present, starting at 1. For example, if
// codes 1 and 4 exist, the new row gets 5. The cursor's block ends before the add.
void EngineFolder::sheet(int coverage, long affiliate, const char* weekdays, int transport) {
    const auto& PAC5 = rec::PacSesiones();
    auto& f = file(PAC5);
    long code = 1;
    {
        rt::FileCursor c(f);
        for (c.setOrder(); c.next() == 0;) code = std::max<long>(code, long(c.rec().getLong(PAC5.CODIGO)) + 1);
    }
    f.rec().clear();
    f.rec().set(PAC5.CODIGO, code);
    f.rec().set(PAC5.CODIGOMUTUAL, coverage);
    f.rec().set(PAC5.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(PAC5.CODIGOCENTRO, kCentre);
    // Reads at most seven characters and stops at the end of the string. '1' sets a day and any
    // other character clears it.
    for (int w = 0; w < 7 && weekdays[w]; ++w) f.rec().set(PAC5.dia(w), weekdays[w] == '1' ? 1 : 0);
    f.rec().set(PAC5.TRASLADO, transport);
    ASSERT_EQ(f.add(), 0);
}

// The coverage, period and presentation are written into vars before the engine sees them. A run
// ended by an EndWindow is reported as false, the same as a run that returns false.
bool EngineFolder::run(const char* engine, int coverage, long when, int presentation) {
    vars.coverage = coverage;
    vars.period = when;
    vars.presentacion = presentation;
    try {
        return factura::engines().run(engine, vars, &windows);
    } catch (const rt::EndWindow&) {
        return false;
    }
}

// Positions on KeyCodigoRelacion at the code and reads while the code still matches, so the loop
// stops at the first line of another invoice.
std::vector<Line> EngineFolder::lines(long code) const {
    const auto& FAC1 = rec::FacCue();
    rt::FileCursor c(rt::fileOf(FAC1));
    c.rec().set(FAC1.CODIGO, code);
    c.setFromRecord(FAC1.KeyCodigoRelacion);
    std::vector<Line> out;
    while (c.next() == 0 && c.rec().getLong(FAC1.CODIGO) == code) {
        const rt::Record& r = c.rec();
        out.push_back({r.getString(FAC1.NOMBRE), int(r.getLong(FAC1.FACTURA)), r.getString(FAC1.CLAVE),
                       int(r.getLong(FAC1.SESIONES)), cents(r.getReal(FAC1.IMPORTE)), r.getString(FAC1.OTROTEXTO1),
                       int(r.getLong(FAC1.TIPODIALISIS))});
    }
    return out;
}

std::vector<Header> EngineFolder::headers() const {
    const auto& FAC = rec::FactCab();
    rt::FileCursor c(rt::fileOf(FAC));
    c.setOrder();
    std::vector<Header> out;
    while (c.next() == 0) {
        const rt::Record& r = c.rec();
        out.push_back({long(r.getLong(FAC.CODIGO)), long(r.getLong(FAC.NUMERO)), int(r.getLong(FAC.PRESENTACION)),
                       cents(r.getReal(FAC.TOTAL)), r.getDecimal(FAC.TOTALCAPITAS).toString(),
                       r.getString(FAC.CONCEPTO), r.getDecimal(FAC.VALORCAPITA).toString()});
    }
    return out;
}

std::vector<std::string> EngineFolder::texts() const {
    std::vector<std::string> out;
    // The const_cast is there because messages() is reached through the non-const station.
    for (const auto& m : const_cast<EngineFolder*>(this)->station.messages().shown()) out.push_back(m.text);
    return out;
}

// `from` is clipped to the count of texts, so an offset past the end gives an empty list.
std::vector<std::string> EngineFolder::textsSince(size_t from) const {
    const auto all = texts();
    return std::vector<std::string>(all.begin() + long(std::min(from, all.size())), all.end());
}

// Takes the last header in file order and returns its lines, or an empty list when there are no
// headers.
std::vector<Line> EngineFolder::lastLines() const {
    const auto all = headers();
    return all.empty() ? std::vector<Line>{} : lines(all.back().code);
}

// Writes one block per header followed by its lines, then every shown message. A zero period
// prints as "-", and each string field is clipped before printing.
std::string EngineFolder::invoiceText() const {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    auto text = [](const rt::Record& r, rt::Fld f) { return std::string(rt::clip(r.getString(f))); };
    std::ostringstream out;
    rt::FileCursor h(rt::fileOf(FAC));
    for (h.setOrder(); h.next() == 0;) {
        const rt::Record& r = h.rec();
        const long code = long(r.getLong(FAC.CODIGO));
        out << "FACTURA " << code << " numero " << r.getLong(FAC.NUMERO) << " tipo " << r.getLong(FAC.TIPOFACTURACION)
            << " cobertura " << r.getLong(FAC.COBERTURA) << " centro " << r.getLong(FAC.CENTRO) << " periodo "
            << (r.getLong(FAC.PERIODO) ? rt::format(long(r.getLong(FAC.PERIODO)), "@d14") : std::string("-"))
            << " presentacion " << r.getLong(FAC.PRESENTACION) << "\n  total " << cents(r.getReal(FAC.TOTAL))
            << " capitas " << r.getDecimal(FAC.TOTALCAPITAS).toString() << " valor capita "
            << r.getDecimal(FAC.VALORCAPITA).toString() << " concepto \"" << text(r, FAC.CONCEPTO) << "\"\n";
        rt::FileCursor c(rt::fileOf(FAC1));
        c.rec().set(FAC1.CODIGO, code);
        c.setFromRecord(FAC1.KeyCodigoRelacion);
        while (c.next() == 0 && c.rec().getLong(FAC1.CODIGO) == code) {
            const rt::Record& l = c.rec();
            out << "  " << l.getDecimal(FAC1.CODIGOAFILIADO).toString() << text(l, FAC1.LETRA) << " "
                << text(l, FAC1.NOMBRE) << " | clase " << l.getLong(FAC1.FACTURA) << " | " << text(l, FAC1.CLAVE)
                << " | " << l.getLong(FAC1.SESIONES) << " ses | " << cents(l.getReal(FAC1.IMPORTE)) << " | "
                << text(l, FAC1.OTROTEXTO1) << " | dial " << l.getLong(FAC1.TIPODIALISIS) << " | pres "
                << l.getLong(FAC1.PRESENTACION) << "\n";
        }
    }
    out << "MENSAJES\n";
    for (const std::string& m : texts()) out << "  " << m << "\n";
    return out.str();
}

void EngineFolder::expectText(const std::string& expected) const {
    expectGoldenFile(std::filesystem::path("tests/factura") / expected, invoiceText());
}

std::vector<long> EngineFolder::recordedPatients() const {
    const auto& PAC7 = rec::PacUnicos();
    std::vector<long> out;
    rt::FileCursor c(rt::fileOf(PAC7));
    for (c.setOrder(); c.next() == 0;) out.push_back(long(c.rec().getDecimal(PAC7.NROAFILIADO).toLong()));
    return out;
}

// Reads the Numerador row with code 5, and returns 0 when that row is absent.
long EngineFolder::counter() const {
    const auto& N = rec::Numerador();
    rt::FileCursor c(rt::fileOf(N));
    c.rec().set(N.CODIGO, 5);
    return c.get(N.KeyNumerador) == 0 ? long(c.rec().getLong(N.NUMERADOR)) : 0;
}

// Rewrites every header's voucher from its code. For example, code 12 becomes "0001-12".
void EngineFolder::numberInvoices() {
    const auto& FAC = rec::FactCab();
    rt::FileCursor c(file(FAC));
    c.setOrder();
    while (c.next() == 0) {
        c.rec().set(FAC.NROCOMPROBANTE, "0001-" + std::to_string(c.rec().getLong(FAC.CODIGO)));
        ASSERT_EQ(c.put(), 0);
    }
}

// For each failure, takes a snapshot, makes the nth write to that file fail with code 90, and
// runs. Faults are cleared before the checks, so the folder is compared with no failure in force.
// The run must return false, show the failure's message last, and leave every snapshotted row as
// it was.
void EngineFolder::expectEachFailureLeavesTheFolder(const std::vector<ForcedFailure>& failures,
                                                    const std::function<bool(const ForcedFailure&)>& failingRun) {
    for (const auto& f : failures) {
        SCOPED_TRACE(std::string(f.file) + " " + std::to_string(f.nth));
        const auto before = snapshot();
        station.storage().failWrite(f.file, f.nth, 90);
        EXPECT_FALSE(failingRun(f));
        station.storage().clearFaults();
        EXPECT_EQ(station.messages().last().text, f.message);
        EXPECT_EQ(snapshot(), before);
    }
}

// Each row becomes the file's name followed by every slot's integer, real, decimal and string
// forms. The files always come in this order and each is read in its default order, so two equal
// snapshots hold the same rows in the same order.
std::vector<std::string> EngineFolder::snapshot() const {
    std::vector<std::string> rows;
    for (const rt::FileDef* def :
         {static_cast<const rt::FileDef*>(&rec::FactCab()), static_cast<const rt::FileDef*>(&rec::FacCue()),
          static_cast<const rt::FileDef*>(&rec::Numerador()), static_cast<const rt::FileDef*>(&rec::PacUnicos()),
          static_cast<const rt::FileDef*>(&rec::PacModul()), static_cast<const rt::FileDef*>(&rec::Ctsvi())}) {
        rt::FileCursor c(rt::fileOf(*def));
        c.setOrder();
        while (c.next() == 0) {
            std::string row = def->decl().name + ":";
            for (int i = 0; i < c.rec().slotCount(); ++i) {
                const auto& s = c.rec().slot(i);
                row += std::to_string(s.i) + "/" + std::to_string(s.r) + "/" + s.d.toString() + "/" + s.s + ";";
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// A full price set for a coverage, passed as the coverage tweak by the type 8 family and its
// tests.
void dialysisPrices(rt::Record& m) {
    const auto& MUT = rec::Mutuales();
    m.set(MUT.RANGODESDE, 8);
    m.set(MUT.RANGOHASTA, 13);
    m.set(MUT.VALORSESIONH, 400.0);
    m.set(MUT.VALORSESIONAGUDO, 100.0);
    m.set(MUT.VALORSESIONESPECIAL, 600.0);
    m.set(MUT.VALORSESIONAGUDOESPECIAL, 700.0);
    m.set(MUT.VALORAVT, 2000.0);
    m.set(MUT.IMPORTE3, 21.0);
    m.set(MUT.DPCATRATAMIENTO, 3000.0);
    m.set(MUT.DPATRATAMIENTO, 3500.0);
    m.set(MUT.COLOCACIONCATETER, 800.0);
    m.set(MUT.EXTRACCIONCATETER, 500.0);
    m.set(MUT.RECOLOCACIONCATETER, 900.0);
    m.set(MUT.KMSDISTANTES, rt::Decimal(10));
    m.set(MUT.KMVALOR, rt::Decimal(5));
    m.set(MUT.VALORTRASLADOSESION, 100.0);
    m.set(MUT.FACTURATRASLADOS, rt::Decimal(1));
}

}  // namespace testing_support
