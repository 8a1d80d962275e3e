/*
 * Sets up the folder a billing run reads, plus doubles for the engine and the billing window. The
 * constructor opens coverages, the update log and patients, and seeds coverage 27 with billing
 * type 3 for centre 12 and a mid-November 2024 period. Tests adjust vars or windows, optionally
 * add coverages, headers and update rows, then run. Afterwards they read back file counts, the
 * invoice counter, a header and the shown messages through the helpers here. LinesEngine writes
 * its given lines through the run frame, and RecordingWindows logs every window call by name and
 * answers the choice windows with fields the test set.
 */
#include "run_fixture.h"

#include "factura/run/ticked_patients.h"
#include "records/pac_complementos.h"
#include "runtime/storage/storage.h"
#include "shared/files/checkopen.h"

namespace testing_support {

// Each TestLine is filled into the frame's line buffer and stored by frame.writeLine with the
// line's amount parsed as a decimal.
void LinesEngine::billPatients(factura::RunFrame& frame) {
    const auto& FAC1 = rec::FacCue();
    long previous = -1;
    for (const TestLine& l : lines_) {
        auto& line = frame.lines().rec();
        // The buffer is cleared only when the affiliate changes, so consecutive lines of one
        // affiliate start from the previous line's fields; previous starts at -1 so the first line
        // is cleared unless its affiliate is -1.
        if (l.affiliate != previous) line.clear();
        previous = l.affiliate;
        line.set(FAC1.CODIGOMUTUAL, frame.vars().coverage);
        line.set(FAC1.CODIGOAFILIADO, rt::Decimal(l.affiliate));
        line.set(FAC1.LETRA, "A");
        line.set(FAC1.CENTRO, frame.vars().centre);
        line.set(FAC1.NOMBRE, "PACIENTE " + std::to_string(l.affiliate));
        frame.writeLine(rt::Decimal::parse(l.amount).value());
    }
}

// Logs the call with its complement number and answers it. The presentation is
// complementPresentation when nonzero, otherwise number + 1, so complement 2 gets presentation 3.
// Only with ticksAPatient does it also make sure affiliate 1 exists and write a tick row for it.
void RecordingWindows::CARGACOMPLEMENTOS(factura::RunVariables& vars, long, int, int number) {
    calls.push_back("CARGACOMPLEMENTOS " + std::to_string(number));
    vars.complementoElegido = complementChosen;
    vars.presentacionComplemento = complementPresentation ? complementPresentation : number + 1;
    if (!ticksAPatient) return;
    const auto& PAC = rec::Pacientes();
    const auto& PAC4 = rec::PacComplementos();
    sh::OpenFiles open{&rt::fileOf(PAC), &rt::fileOf(PAC4)};
    auto& p = rt::fileOf(PAC);
    p.rec().clear();
    p.rec().set(PAC.CODIGOMUTUAL, vars.coverage);
    p.rec().set(PAC.NROAFILIADO, rt::Decimal(1));
    p.rec().set(PAC.CODIGOCENTRO, vars.centre);
    // The patient is added only when the KeyMutualAfi lookup misses, so repeated calls don't
    // duplicate it; a failed ASSERT_EQ returns from this method.
    if (p.get(PAC.KeyMutualAfi) != 0) {
        ASSERT_EQ(p.add(), 0);
    }
    auto& t = rt::fileOf(PAC4);
    t.rec().clear();
    t.rec().set(PAC4.CODIGOMUTUAL, vars.coverage);
    t.rec().set(PAC4.NROAFILIADO, rt::Decimal(1));
    t.rec().set(PAC4.CODIGOCENTRO, vars.centre);
    t.rec().set(PAC4.ESTACION, factura::markingStation());
    // The key fields are set before the KeyUnica lookup so an existing tick row is found. The tick
    // fields are set after it, so they overwrite what the lookup loaded, and there picks put over
    // add.
    const bool there = t.get(PAC4.KeyUnica) == 0;
    t.rec().set(PAC4.TILDE, 1);
    t.rec().set(PAC4.NROCOMPLEMENTO, number);
    // The tick is stored for the first day of the run's month, whatever day vars.period holds.
    t.rec().set(PAC4.PERIODO, factura::firstOfMonth(vars.period));
    ASSERT_EQ(there ? t.put() : t.add(), 0);
}

// The fund window's answer is fundConfirmed, written to gloCobertura.
void RecordingWindows::WINFAMB(factura::RunVariables& vars) {
    calls.push_back("WINFAMB");
    vars.gloCobertura = fundConfirmed;
}

// Both billing-decision windows answer with the same opcionFacturar.
void RecordingWindows::WINDECIDEFACTURAR(factura::RunVariables& vars) {
    calls.push_back("WINDECIDEFACTURAR");
    vars.opcionFacturar = opcionFacturar;
}

void RecordingWindows::WINDECIDEFACTURARP(factura::RunVariables& vars) {
    calls.push_back("WINDECIDEFACTURARP");
    vars.opcionFacturar = opcionFacturar;
}

// Each routine captures the name pointer itself, so the names must outlive the registry, as string
// literals do.
void RunFolder::loggedEngines(std::initializer_list<const char*> names) {
    for (const char* name : names)
        engines.addRoutine(name, [name](factura::RunVariables&, factura::RunWindows& w) {
            // The cast assumes the run passes a RecordingWindows, as the fixture's context does.
            static_cast<RecordingWindows&>(w).calls.push_back(name);
        });
}

RunFolder::RunFolder() {
    for (const rt::FileDef* def : std::vector<const rt::FileDef*>{&rec::Mutuales(), &rec::Actual(), &rec::Pacientes()})
        open.take(file(*def));
    vars.centre = 12;
    vars.coverage = 27;
    vars.period = rt::date(2024, 11, 15);
    // Billing type 3 here is what header tests read back as TIPOFACTURACION.
    coverage(27, 3);
}

// An existing coverage with this code is erased first, so calling this twice replaces the row
// instead of failing on a duplicate key.
void RunFolder::coverage(int code, int billingType, const std::string& text) {
    const auto& MUT = rec::Mutuales();
    auto& f = file(MUT);
    f.rec().clear();
    f.rec().set(MUT.CODIGO, code);
    if (f.get(MUT.KeyCodigoMutual) == 0) {
        ASSERT_EQ(f.erase(), 0);
    }
    // Cleared again because the lookup loaded the old record's fields into the buffer.
    f.rec().clear();
    f.rec().set(MUT.CODIGO, code);
    f.rec().set(MUT.NOMBRE, "COBERTURA " + std::to_string(code));
    f.rec().set(MUT.TIPOFACTURACION, billingType);
    f.rec().set(MUT.TEXTOFACTURACION, text);
    ASSERT_EQ(f.add(), 0);
}

void RunFolder::invoice(const Invoice& i) {
    const auto& FAC = rec::FactCab();
    auto& f = file(FAC);
    f.rec().clear();
    f.rec().set(FAC.CODIGO, i.code);
    f.rec().set(FAC.CENTRO, i.centre);
    f.rec().set(FAC.COBERTURA, i.coverage);
    f.rec().set(FAC.PERIODO, i.period);
    f.rec().set(FAC.PRESENTACION, i.presentation);
    f.rec().set(FAC.ESTADO, i.state);
    f.rec().set(FAC.TIPOCOMPROBANTE, i.type);
    // Without a voucher, the code's text is used, e.g. code 123 gets voucher "123".
    f.rec().set(FAC.NROCOMPROBANTE, i.voucher ? *i.voucher : std::to_string(i.code));
    ASSERT_EQ(f.add(), 0);
}

// Returns nullopt when no invoice counter row exists yet, e.g. before any run has created it.
std::optional<long long> RunFolder::counterValue() {
    const auto& N = rec::Numerador();
    rt::FileCursor c(file(N));
    c.rec().set(N.CODIGO, rec::numerador::kFacturas);
    if (c.get(N.KeyNumerador) != 0) return std::nullopt;
    return c.rec().getLong(N.NUMERADOR);
}

void RunFolder::update(long number) {
    const auto& ACT = rec::Actual();
    auto& f = file(ACT);
    f.rec().clear();
    f.rec().set(ACT.NRO, number);
    ASSERT_EQ(f.add(), 0);
}

long long RunFolder::headers() { return file(rec::FactCab()).records(); }
long long RunFolder::linesOnDisk() { return file(rec::FacCue()).records(); }
long long RunFolder::scratchRows() { return file(rec::PacUnicos()).records(); }

// The found header stays in FactCab's buffer for the caller to read.
bool RunFolder::readHeader(long code) {
    const auto& FAC = rec::FactCab();
    auto& f = file(FAC);
    f.rec().clear();
    f.rec().set(FAC.CODIGO, code);
    return f.get(FAC.KeyCodigoRelation) == 0;
}

std::vector<std::string> RunFolder::texts() {
    std::vector<std::string> t;
    for (const auto& m : station.messages().shown()) t.push_back(m.text);
    return t;
}

}  // namespace testing_support
