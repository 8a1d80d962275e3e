/*
 * Test folder for the APROSS procedures, built on EngineFolder with the Ctsvi, SviTraditum,
 * Centros and Complementos files opened. The helpers add a coverage with its session values, SVI
 * validation records, prescribed sessions for an existing patient, and earlier Ctsvi findings.
 * aprossText renders everything in a fixed order: the invoice text, each line's details, the
 * findings, the recorded patients, the counter and the questions asked. expectAprossText compares
 * that text with a golden file.
 */
#include "factura/procedures/apross/apross_folder.h"

#include <sstream>

#include "records/centros.h"
#include "records/complementos.h"
#include "records/ctsvi.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/svi_traditum.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"
#include "support/golden.h"

namespace testing_support {

namespace {
const rec::CtsviFile& CTS = rec::Ctsvi();
const rec::SviTraditumFile& SVI = rec::SviTraditum();
std::string clipped(const std::string& s) { return std::string(rt::clip(s)); }
}  // namespace

AprossFolder::AprossFolder() : EngineFolder(10) {
    for (const rt::FileDef* def : {static_cast<const rt::FileDef*>(&CTS), static_cast<const rt::FileDef*>(&SVI),
                                   static_cast<const rt::FileDef*>(&rec::Centros()),
                                   static_cast<const rt::FileDef*>(&rec::Complementos())})
        open.take(file(*def));
}

void AprossFolder::aprossCoverage(int code) {
    // The coverage gets session values of 400 and 600 through the Mutuales tweak.
    coverage(code, 5000, [](rt::Record& m) {
        const auto& MUT = rec::Mutuales();
        m.set(MUT.VALORSESIONH, 400.0);
        m.set(MUT.VALORSESIONAGUDO, 600.0);
    });
}

void AprossFolder::validations(int coverage, long affiliate, int dialysis, int transports, int blankAt) {
    auto& f = file(SVI);
    f.rec().clear();
    f.rec().set(SVI.MUTUAL, coverage);
    f.rec().set(SVI.AFILIADO, rt::Decimal(affiliate));
    f.rec().set(SVI.CENTRO, kCentre);
    f.rec().set(SVI.PERIODO, period);
    // Slots run from 1, and slot i gets "7000" followed by i; for example, slot 3 gets "70003".
    // The slot equal to blankAt gets "0", and a blankAt of 0 leaves every slot filled.
    for (int i = 1; i <= dialysis; ++i) f.rec().set(SVI.DIALISIS.at(i), i == blankAt ? "0" : "7000" + std::to_string(i));
    // Transport slot i gets "8000" followed by i.
    for (int i = 1; i <= transports; ++i) f.rec().set(SVI.TRASLADOS.at(i), "8000" + std::to_string(i));
    ASSERT_EQ(f.add(), 0);
}

void AprossFolder::prescribe(int coverage, long affiliate, int sessions) {
    const auto& PAC = rec::Pacientes();
    auto& p = file(PAC);
    p.rec().clear();
    p.rec().set(PAC.CODIGOMUTUAL, coverage);
    p.rec().set(PAC.NROAFILIADO, rt::Decimal(affiliate));
    p.rec().set(PAC.CODIGOCENTRO, kCentre);
    // The patient must already exist: the ASSERT stops the helper when the lookup fails, before
    // any sessions are written.
    ASSERT_EQ(p.get(PAC.KeyMutualAfi), 0);
    p.rec().set(PAC.SESIONES, sessions);
    ASSERT_EQ(p.put(), 0);
}

// Adds an earlier finding for coverage 52 and presentation 1, named "ANTERIOR", with only the
// first note filled.
void AprossFolder::finding(int centre, long affiliate, const char* note) {
    auto& f = file(CTS);
    f.rec().clear();
    f.rec().set(CTS.CENTRO, rt::Decimal(centre));
    f.rec().set(CTS.PERIODO, period);
    f.rec().set(CTS.MUTUAL, rt::Decimal(52));
    f.rec().set(CTS.NROAFILIADO, rt::Decimal(affiliate));
    f.rec().set(CTS.PRESENTACION, 1);
    f.rec().set(CTS.NOMBRE, "ANTERIOR");
    f.rec().set(CTS.NOTA1, note);
    ASSERT_EQ(f.add(), 0);
}

std::string AprossFolder::findings() const {
    std::ostringstream out;
    rt::FileCursor c(rt::fileOf(CTS));
    c.set(CTS.KeyUnica);
    // Walks Ctsvi in KeyUnica order, one line per record, followed by each note that is not blank
    // after clipping.
    while (c.next() == 0) {
        const rt::Record& r = c.rec();
        out << "  centro " << r.getDecimal(CTS.CENTRO).toString() << " " << rt::format(long(r.getLong(CTS.PERIODO)), "@d14")
            << " cob " << r.getDecimal(CTS.MUTUAL).toString() << " " << r.getDecimal(CTS.NROAFILIADO).toString()
            << clipped(r.getString(CTS.LETRA)) << " pres " << r.getLong(CTS.PRESENTACION) << " "
            << clipped(r.getString(CTS.NOMBRE)) << "\n";
        for (rt::Fld note : {CTS.NOTA1, CTS.NOTA2, CTS.NOTA3})
            if (!clipped(r.getString(note)).empty()) out << "    " << clipped(r.getString(note)) << "\n";
    }
    return out.str();
}

std::string AprossFolder::aprossText() const {
    const auto& FAC1 = rec::FacCue();
    std::ostringstream out;
    out << invoiceText();
    out << "DETALLE DE LINEAS\n";
    rt::FileCursor c(rt::fileOf(FAC1));
    for (c.setOrder(); c.next() == 0;) {
        const rt::Record& l = c.rec();
        out << "  " << clipped(l.getString(FAC1.NOMBRE)) << " | aux1 " << l.getLong(FAC1.OTRONUMAUX1) << " aux2 "
            << l.getLong(FAC1.OTRONUMAUX2) << " | forma " << l.getLong(FAC1.FORMAFACTURACION) << " | km "
            << l.getDecimal(FAC1.AUX9).toString() << " | autoriza "
            << (l.getLong(FAC1.FECHAAUTORIZACION) ? rt::format(long(l.getLong(FAC1.FECHAAUTORIZACION)), "@d6")
                                                   : std::string("-"))
            << " | entero " << l.getLong(FAC1.IMPORTEENTERO) << " | \"" << clipped(l.getString(FAC1.OTROTEXTO2))
            << "\"\n";
    }
    out << "CONTROL SVI\n" << findings();
    out << "PACIENTES REGISTRADOS";
    for (long a : recordedPatients()) out << " " << a;
    out << "\nNUMERADOR " << counter() << "\nPREGUNTAS\n";
    for (const auto& m : const_cast<AprossFolder*>(this)->station.messages().shown())
        if (m.buttons != rt::ButtonOk) out << "  [" << m.title << "] " << m.captions << " :: " << m.text << "\n";
    return out.str();
}

void AprossFolder::expectAprossText(const std::string& expected) const {
    // Golden files are looked up under tests/factura.
    expectGoldenFile(std::filesystem::path("tests/factura") / expected, aprossText());
}

}  // namespace testing_support
