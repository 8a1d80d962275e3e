// FACT_TIPO2: the invoice of a type-2 coverage (all but 5001 and 5002), original or
// complement, and FACTURAEGRESADO, the discharged patient's month.
#include <initializer_list>

#include "factura/run/discharge_rows.h"
#include "factura/run/driver_steps.h"
#include "factura/run/engines.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type2/buffers.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/values/number_text.h"
#include "factura/types/type2/type2_run.h"
#include "records/fact_cab.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura::type2 {


// Bills a discharged patient's month. It applies only to patients of the run's centre with a
// discharge code and state 2 whose last discharge row is billed and not earlier than the period.
// discharged_ stays set while the amounts and lines are built, which switches IMPORTESHD and
// acuteLines to their discharged paths.
void Type2Run::FACTURAEGRESADO() {
    const rt::Record& p = pac();
    if (p.getLong(PAC.CODIGOCENTRO) != f_.vars().centre || rt::clip(p.getString(PAC.CODIGOALTA)).empty() ||
        p.getLong(PAC.ESTADO) != 2)
        return;
    const DischargeRow d = lastDischargeRow();
    if (!d.found || d.month < period_ || d.billed != 1) return;
    discharged_ = true;
    prepareLine(true);
    CONTROLMODULOBONOS();
    rt::Record& l = line();
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    const rt::Record& m = rt::fileOf(PAC3).rec();
    // For 5004, each missing value is reported through fail: the effector's registration number,
    // the dialysis enablement code and, for module type 2, the transport one.
    if (c == 5004) {
        const std::string name(rt::clip(l.getString(FAC1.NOMBRE)));
        if (rt::clip(m.getString(PAC3.PROFESIONALEFECTOR)).empty())
            fail("No ha ingresado el Nro. de Matrícula del Profesional efector - MÓDULO ESPECIAL DE FACTURACIÓN DEL "
                 "PACIENTE: " + name);
        else
            l.set(FAC1.MPEFECTOR, rt::textToDecimal(rt::clip(m.getString(PAC3.PROFESIONALEFECTOR))));
        if (rt::clip(m.getString(PAC3.CODIGOHABILITACION)).empty())
            fail("No ha especificado el Código de Habilitación(DIÁLISIS) del Paciente: " + name);
        if (m.getLong(PAC3.TIPOMODULO) == 2 && rt::clip(m.getString(PAC3.HABILITACIONTRASLADOS)).empty())
            fail("No ha especificado el Código de Habilitación (TRASLADOS) del Paciente: " + name);
    } else if (c == 7307) {
        if (rt::clip(m.getString(PAC3.CODIGOHABILITACION)).empty())
            fail("No ha especificado el Código de Emisión de Orden del Paciente: " +
                 std::string(rt::clip(l.getString(FAC1.NOMBRE))) + "||EL PROCESO ABORTARÁ");
        else
            l.setFrom(FAC1.OTROTEXTO2, m, PAC3.CODIGOHABILITACION);
    }
    const long sub = long(m.getLong(PAC3.SESIONESPP));
    // SESIONESPP picks the key: 0 gives "Sesión", 1 gives "Sesión PP" and 3 gives "Sesión/3".
    l.set(FAC1.CLAVE, sub >= 2 ? "Sesión/" + std::to_string(sub) : (sub == 1 ? "Sesión PP" : "Sesión"));
    l.set(FAC1.OTRONUMAUX1, sub);
    // The VAT flag is kept as decimal text, such as "1".
    l.set(FAC1.OTROTEXTO3, std::to_string(m.getLong(PAC3.FACTURAIVA)));
    // The amounts come first because dischargedLines reads the IMPORTE and members that
    // IMPORTESTIPO2 leaves behind.
    IMPORTESTIPO2();
    dischargedLines();
    discharged_ = false;
}

// These coverages' discharged acute patients get dischargedAcuteLine, and IMPORTESHD skips
// acuteLines for them.
bool Type2Run::dischargedAcuteCoverage(int c) {
    return oneOf(c, {7308, 7311, 7315, 7317, 7318, 7319, 7325, 7326, 7328, 7330, 7331, 7332, 5313, 5363, 5366});
}

void Type2Run::dischargedExtras() {
    rt::Record& l = line();
    const rt::Record& m = rt::fileOf(PAC3).rec();
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    const auto& MUT = rec::Mutuales();
    const rt::Record& mut = rt::fileOf(MUT).rec();
    // A 5004 haemodialysis patient with a special mark gets a double-lumen line at the alternative
    // session value. The user is then asked, with Yes as the default, whether to also bill the
    // placement at the ADICIONALHIV amount.
    if (c == 5004 && l.getLong(FAC1.TIPODIALISIS) == 2 && !m.getDecimal(PAC3.MARCAESPECIAL).isZero()) {
        const std::string doubleLumen = "Error al intentar actualizar Factura Cuerpo - Cateter Doble Lumen...";
        l.set(FAC1.CLAVE, "500119");
        write(mut.getDecimal(MUT.VALORSESIONALTERNATIVO).rescaled(2), doubleLumen);
        if (ask("Desea facturar también la COLOCACIÓN DEL CATETER DOBLE LUMEN del Paciente: " +
                    std::string(rt::clip(l.getString(FAC1.NOMBRE))) + "?",
                "ATENCIÓN !!", ",SI,NO,,,,,", rt::ButtonYes | rt::ButtonNo, rt::ButtonYes) == rt::ButtonYes) {
            l.set(FAC1.CLAVE, "70617");
            write(mut.getDecimal(MUT.ADICIONALHIV).rescaled(2), doubleLumen);
        }
    } else if (oneOf(c, {7308, 7310, 7311, 7312})) {
        covidLine(true, "Error al intentar actualizar Factura Cuerpo (COVID19)...");
    } else if (c == 5320 && m.getLong(PAC3.COVID19) == 1) {
        const rt::Decimal sessions = m.getDecimal(PAC3.SESIONESC19);
        l.set(FAC1.FACTURA, 25);
        l.set(FAC1.CLAVE, "27CV03");
        l.set(FAC1.SESIONES, sessions.toLong());
        l.set(FAC1.OTROTEXTO3, "");
        write((sessions * mut.getDecimal(MUT.VALORSESIONESPECIAL)).rescaled(2),
              "Error al intentar actualizar Factura Cuerpo (RECOLOCACIÓN CATETER)...");
    }
    TRASLADOSTIPO2();
}

// The discharged acute patient's one acute line; the paediatric patient's surcharge is
// added to the session value, not billed alone.
void Type2Run::dischargedAcuteLine() {
    rt::Record& l = line();
    const Patient p = patient();
    const auto& MUT = rec::Mutuales();
    // This label is cleared after the write so that later lines do not carry it.
    l.set(FAC1.OTROTEXTO1, p.paediatric ? "PED" : "Agudo");
    l.set(FAC1.CLAVE, p.vat ? "AG+IVA" : "AG");
    if (p.vat) l.set(FAC1.IVA, 1);
    const rt::Decimal amount = acuteAmount(p, pricesOf(rt::fileOf(MUT).rec()));
    l.set(FAC1.OTRONUMAUX2, 2);
    l.setFrom(FAC1.AUX9, rt::fileOf(PAC3).rec(), PAC3.DISTANCIA);
    l.set(FAC1.FACTURA, 5);
    // A zero amount writes no line.
    if (!amount.isZero()) write(amount, "Error al intentar actualizar Factura Cuerpo / AGUDO...");
    l.set(FAC1.OTROTEXTO1, "");
}

void Type2Run::dischargedLines() {
    rt::Record& l = line();
    const rt::Record& m = rt::fileOf(PAC3).rec();
    // A CONIVA patient gets only the acute-sessions line and is counted.
    if (m.getLong(PAC3.CONIVA) == 1) {
        acutesLine();
        f_.AGREGAPACUNICO();
        return;
    }
    l.set(FAC1.FACTURA, 0);
    const int c = int(l.getLong(FAC1.CODIGOMUTUAL));
    const long kind = l.getLong(FAC1.TIPOPACIENTE);
    // Kind 2 and 3 HDF patients write neither transit nor acute line but are still counted below.
    const bool hdf = pac().getLong(PAC.TIPODIALISIS) == 6;
    if (kind == 1) {
        if (l.getLong(FAC1.TIPODIALISIS) == 1) {
            // DPCA items (1) or DPA items (5) are written in their discharged form.
            itemLines(false, true);
        } else if (l.getLong(FAC1.TIPODIALISIS) == 5) {
            itemLines(true, true);
        } else {
            // The session line is written, with amount 0 too; its failed add skips the
            // extras, which an earlier stop mark does not.
            l.set(FAC1.OTRONUMAUX2, 1);
            const int written = f_.linesWritten();
            write(l.getDecimal(FAC1.IMPORTE), "Error al intentar actualizar Factura Cuerpo...");
            // Cleared so that later lines from this buffer do not carry the session amount.
            l.set(FAC1.IMPORTE, 0);
            if (f_.linesWritten() > written) dischargedExtras();
        }
    } else if (kind == 2 && !hdf) {
        transitLine();
    } else if (kind == 3 && !hdf && dischargedAcuteCoverage(c)) {
        dischargedAcuteLine();
        if (c == 7308) covidLine(true, "Error al intentar actualizar Factura Cuerpo (COVID19)...");
        TRASLADOSTIPO2();
    }
    // Permanent, transit and acute patients are counted even without a line; an acute
    // inpatient is counted by his acute-sessions line, like every patient billed a line.
    acutesLine();
    // Only kinds 1 to 3 are counted here.
    if (kind >= 1 && kind <= 3) f_.AGREGAPACUNICO();
}

// One engine serves the original and the complement; billPatients runs the per-patient steps and
// closeHeader finishes the header.
class FactTipo2 : public Engine {
public:
    explicit FactTipo2(bool complement) : complement_(complement) {
        spec_ = complement ? EngineSpec::complementOf("FACT_TIPO2") : EngineSpec::original("FACT_TIPO2");
        // The voucher amounts go into the patient's module inside the run's transaction.
        spec_.extraFiles = {&rec::PacModul()};
        spec_.onFailure = OnFailure::StopAndKeepWriting;
        spec_.loginMessage = complement ? "Error al intentar loguear tablas para facturar Complemento..."
                                        : "Error al loguear tablas para facturar...";
        spec_.headerMessage = complement ? "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR"
                                         : "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS "
                                           "SIN NUMERAR...";
    }
    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& f) override {
        Type2Run run(f, complement_);
        // For active-centre patients, the steps run in order: prepare, complement steps
        // (complement only), controls, amounts, then lines that write those amounts.
        // FACTURAEGRESADO runs for every patient and applies its own filter.
        forEachPatient(f, complement_, [&] {
            if (isActive(f.vars().centre)) {
                run.prepareLine(false);
                if (complement_) run.complementSteps();
                run.CONTROLESTIPO2();
                run.IMPORTESTIPO2();
                run.LINEASTIPO2();
            }
            run.FACTURAEGRESADO();
        });
    }

    // The header's module amount is the coverage's capita.
    void closeHeader(RunFrame& f) override {
        const auto& MUT = rec::Mutuales();
        auto& coverages = rt::fileOf(MUT);
        coverages.rec().clear();
        coverages.rec().set(MUT.CODIGO, f.vars().coverage);
        // A get result of 0 means the coverage was found, and only then does the header take its
        // capita. The error state is cleared either way.
        if (coverages.get(MUT.KeyCodigoMutual) == 0)
            f.header().rec().setRounded(rec::FactCab().IMPORTEMODULO, coverages.rec().getDecimal(MUT.IMPORTECAPITA));
        rt::clearError();
        // The update number passes through a SHORT on its way to the header.
        rt::Record& h = f.header().rec();
        // Values outside short's range change here; under C++20's modular conversion, 32768
        // becomes -32768.
        h.set(rec::FactCab().NROACTUALIZACION,
              static_cast<long long>(static_cast<short>(h.getLong(rec::FactCab().NROACTUALIZACION))));
    }

private:
    bool complement_;
    EngineSpec spec_;
};

// Mode 1 (Loc:Origen) bills the original, any other the complement.
void runFactTipo2(RunVariables& vars, RunWindows& windows) {
    // Origen 1 bills the original; 0, 2 or any other value bills the complement.
    FactTipo2 engine(vars.origen != 1);
    RunFrame(vars, &windows).run(engine);
}

// Registers the routine under "FACT_TIPO2" during static initialization.
const EngineRegistration kFactTipo2("FACT_TIPO2", BillingRoutine(runFactTipo2));

}  // namespace factura::type2
