/*
 * Builds the type-3 transport fixtures on top of EngineFolder and reads the run's results back.
 * The constructor fixes the period and run variables and creates the coverage rows for 60, 43 and
 * 5703, which later helpers such as transportPerSession expect to find. Setup helpers write
 * module, patient, original-line and mutual rows through the base folder's files. run() delegates
 * to EngineFolder::run and then checks that no storage transaction is left open. lines() and the
 * header lookups read FacCue and the folder's headers, keeping only invoices whose header has a
 * nonzero number.
 */
#include "transport_folder.h"

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/numerador.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace testing_support {

namespace {
// The fixture texts such as "12.00" are expected to parse; the helper takes the parsed value with
// no check of its own.
rt::Decimal decimal(const char* text) { return rt::Decimal::parse(text).value(); }
}  // namespace

// Prints a BilledLine in the brace form of its initializer, strings quoted, so a failed EXPECT_EQ
// on lines() shows rows in the same shape as the expected vectors.
std::ostream& operator<<(std::ostream& os, const BilledLine& l) {
    return os << "{" << l.affiliate << ", " << l.sessions << ", " << l.amount << ", \"" << l.code << "\", " << l.kind
              << ", \"" << l.text << "\", " << l.dialysis << "}";
}

// The invoice period is the first of the month, while the run variable is the 15th of the same
// month; coverage rows are created for all three codes the transport tests use.
TransportFolder::TransportFolder() {
    period = rt::date(2024, 11, 1);
    vars.period = rt::date(2024, 11, 15);
    vars.coverage = 60;
    for (int code : {60, 43, 5703}) coverage(code);
}

// Sets the counter through the base class's overload, written out in full with BillingFolder::.
void TransportFolder::counterAt(long value) { BillingFolder::counter(value); }

// For each row, price() writes the module row first; the get below sets no key fields, so it
// depends on the record of file(MOD) still holding the key of the row just written. It then adds
// the transport code and puts the row back.
void TransportFolder::modules(const std::vector<ModuleRow>& rows) {
    const auto& MOD = rec::Modulos();
    for (const ModuleRow& r : rows) {
        price(r.coverage, r.code, r.price, r.practice, r.perKm, r.type);
        auto& f = file(MOD);
        ASSERT_EQ(f.get(MOD.KeyCobModTipo), 0);
        f.rec().set(MOD.CODIGOFACTURACION2, r.transport);
        ASSERT_EQ(f.put(), 0);
    }
}

// EngineFolder::patient creates the patient and its module row for the coverage, affiliate and
// name, then lets the callback fill in the remaining fields of both records before they are
// stored.
void TransportFolder::patient(int coverage, const PatientRow& p, const ModuleOfPatient& m) {
    const auto& PAC = rec::Pacientes();
    const auto& PAC3 = rec::PacModul();
    EngineFolder::patient(coverage, p.affiliate, p.name, [&](rt::Record& patient, rt::Record& module) {
        patient.set(PAC.CODIGOCENTRO, p.centre);
        patient.set(PAC.ESTADO, p.state);
        patient.set(PAC.FACTURAR, p.bill);
        patient.set(PAC.TIPOPACIENTE, p.patientType);
        patient.set(PAC.SESIONES, p.sessions);
        patient.set(PAC.TIPODIALISIS, p.kind);
        module.set(PAC3.CODIGOCENTRO, p.centre);
        module.set(PAC3.MODULO, m.module);
        module.set(PAC3.TIPOMODULO, m.type);
        module.set(PAC3.DISTANCIA, decimal(m.distance));
        module.set(PAC3.MODULOTRASLADO, m.extrasModule);
        module.set(PAC3.SESIONESAGUDAS, m.extraSessions);
        // A zero date is not written, so the field keeps whatever value EngineFolder::patient gave
        // it.
        if (m.firstDialysis) module.set(PAC3.FECHAPRIMERADIALISIS, m.firstDialysis);
        module.set(PAC3.SINEXTRAS, m.noExtras);
        module.set(PAC3.OTROTEXTO2, m.otroTexto2);
        module.set(PAC3.OTROTEXTO3, m.otroTexto3);
        module.set(PAC3.AMBULANCIA, m.ambulance);
        module.set(PAC3.IMPORTEAMBULANCIA, decimal(m.ambulanceAmount));
    });
}

// The header is written before the line. Centre 12 matches the header's centre and the default
// centre of PatientRow.
void TransportFolder::originalLine(int coverage, long affiliate, int sessions, long code) {
    const auto& FAC1 = rec::FacCue();
    ASSERT_EQ(header(int(code), 12, coverage, 0), 0);
    auto& f = file(FAC1);
    // Clearing drops the fields of any earlier line still held in the record, such as IMPORTE or
    // CLAVE.
    f.rec().clear();
    f.rec().set(FAC1.CODIGO, code);
    f.rec().set(FAC1.CODIGOMUTUAL, coverage);
    f.rec().set(FAC1.CODIGOAFILIADO, rt::Decimal(affiliate));
    f.rec().set(FAC1.CENTRO, 12);
    f.rec().set(FAC1.PERIODO, period);
    f.rec().set(FAC1.PRESENTACION, 1);
    f.rec().set(FAC1.SESIONES, sessions);
    ASSERT_EQ(f.add(), 0);
}

// The mutual row must already exist, otherwise the get fails the assertion; the constructor
// creates rows for 60, 43 and 5703.
void TransportFolder::transportPerSession(int coverage, double value) {
    const auto& MUT = rec::Mutuales();
    auto& f = file(MUT);
    f.rec().set(MUT.CODIGO, coverage);
    ASSERT_EQ(f.get(MUT.KeyCodigoMutual), 0);
    f.rec().set(MUT.VALORTRASLADOSESION, value);
    ASSERT_EQ(f.put(), 0);
}

// The transaction check is an EXPECT rather than an ASSERT, so the run's result is still returned
// and it holds whether the run succeeded or stopped.
bool TransportFolder::run(const std::string& engine) {
    const bool done = EngineFolder::run(engine.c_str(), vars.coverage, vars.period, vars.presentacion);
    EXPECT_FALSE(station.storage().inTransaction());
    return done;
}

// Gathers the codes of numbered headers first, then walks FacCue in its set order and keeps only
// lines whose CODIGO is one of them; lines of an original with an unnumbered header are skipped.
std::vector<BilledLine> TransportFolder::lines() {
    const auto& FAC1 = rec::FacCue();
    std::vector<BilledLine> out;
    std::vector<long> runs;
    for (const auto& h : headers())
        if (h.number != 0) runs.push_back(h.code);  // the originals of the fixtures have no number
    rt::FileCursor c(file(FAC1));
    for (c.setOrder(); c.next() == 0;) {
        const rt::Record& r = c.rec();
        if (std::find(runs.begin(), runs.end(), long(r.getLong(FAC1.CODIGO))) == runs.end()) continue;
        // IMPORTE is rounded to two places as text: 24200 gives "24200.00". The affiliate decimal
        // is cut down to a long.
        out.push_back({long(r.getDecimal(FAC1.CODIGOAFILIADO).toLong()), int(r.getLong(FAC1.SESIONES)),
                       rt::Decimal::fromDouble(r.getReal(FAC1.IMPORTE), 2).toString(), r.getString(FAC1.CLAVE),
                       int(r.getLong(FAC1.FACTURA)), r.getString(FAC1.OTROTEXTO1), int(r.getLong(FAC1.TIPODIALISIS))});
    }
    return out;
}

// Counts every FacCue record, including the originals' lines that lines() leaves out.
long long TransportFolder::linesOnDisk() { return file(rec::FacCue()).records(); }

namespace {
// Returns the field of the first header with the code, or `none`. The expression
// decltype(field({})) makes the fallback's type the lambda's return type, and its Header is only
// built in an unevaluated context.
template <class Field>
auto ofInvoice(const std::vector<testing_support::Header>& headers, long code, Field field, decltype(field({})) none) {
    for (const auto& h : headers)
        if (h.code == code) return field(h);
    return none;
}
}  // namespace

// The text "no header" makes a missing invoice visible in a failed comparison, where an empty
// total would not.
std::string TransportFolder::total(long code) {
    return ofInvoice(
        headers(), code, [](const testing_support::Header& h) { return h.total; }, std::string("no header"));
}

std::string TransportFolder::conceptOf(long code) {
    return ofInvoice(
        headers(), code, [](const testing_support::Header& h) { return h.text; }, std::string("no header"));
}

// A missing invoice gives -1, a value no presentation in these tests takes.
int TransportFolder::presentation(long code) {
    return ofInvoice(
        headers(), code, [](const testing_support::Header& h) { return h.presentation; }, -1);
}

}  // namespace testing_support
