// FACT_TIPO8: the invoice of a type-8 coverage other than 5701 for one month, the original
// (mode 1) of every active patient and of those discharged in or after the month, or a
// complement of the ticked patients with the lines its option allows. Coverage 5704's
// invoice is numbered by the coverage's own voucher counter, twice when it bills transport.
// A failed step shows its message and the run goes on; a failed run keeps nothing.
#include "factura/run/billing_rules.h"
#include "factura/run/engines.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type8/type8_run.h"
#include "records/fact_cab.h"
#include "records/mutuales.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"

namespace factura::type8 {

namespace {
const rec::FactCabFile& FAC = rec::FactCab();

class FactTipo8 : public Engine {
public:
    explicit FactTipo8(const RunVariables& vars) : complement_(vars.origen != 1) {
        spec_ = complement_ ? EngineSpec::complementOf("FACT_TIPO8") : EngineSpec::original("FACT_TIPO8");
        spec_.onFailure = OnFailure::StopAndKeepWriting;
        spec_.voucherCounter = vars.coverage == kIncluirSalud;
        spec_.handBack = HandBack::Notice;
        spec_.loginMessage = complement_ ? "Error al intentar loguear tablas para facturar Complemento..."
                                         : "Error al loguear tablas para facturar...";
        spec_.headerMessage = complement_ ? "Error al intentar Agregar Factura |PUEDE QUE POSEA FACTURAS SIN NUMERAR"
                                          : "Error al actualizar el Cabezal de Facturación |PUEDE QUE POSEA FACTURAS "
                                            "SIN NUMERAR...";
        spec_.stoppedMessage = "EL PROCESO DE FACTURACIÓN FALLÓ ... NO SE GENERÓ LA FACTURA";
    }

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& f) override {
        Type8Run run(f, complement_);
        forEachPatient(f, complement_, [&] {
            if (isActive(f.vars().centre)) run.activePatient();
            run.dischargedPatient();
        });
        secondVoucher_ = run.secondVoucher();
    }

    void closeHeader(RunFrame& f) override {
        if (complement_) {
            auto& coverages = rt::fileOf(MUT);
            coverages.rec().clear();
            coverages.rec().set(MUT.CODIGO, f.vars().coverage);
            if (coverages.get(MUT.KeyCodigoMutual) != 0) f.fail("Error al localizar tabla Cobertura ...");
            rt::clearError();
        } else {
            f.LOCALIZACOBERTURA();
        }
        rt::Record& h = f.header().rec();
        h.set(FAC.IMPORTEMODULO, money(buf(MUT).getReal(MUT.IMPORTECAPITA)));
        const long type = long(buf(rec::Parametros()).getLong(rec::Parametros().TIPOFACTURA));
        h.set(FAC.TIPOFACTURA, type != 0 ? type : 2);
    }

    void voucher(RunFrame& f, long number) override {
        if (!voucherIntoHeader(f, FAC.NROCOMPROBANTE, kIncluirSalud, number)) return;
        f.header().rec().set(FAC.FECHA, rt::today());
        if (secondVoucher_) {
            const long second = f.NUMERADORCOBERTURA();
            if (second >= 0) voucherIntoHeader(f, FAC.NROCOMPROBANTE3, kIncluirSalud, second);
        }
    }

private:
    bool complement_;
    bool secondVoucher_ = false;
    EngineSpec spec_;
};

// Mode 1 (Loc:Origen) bills the original, any other a complement by Loc:Opcion.
void runFactTipo8(RunVariables& vars, RunWindows& windows) {
    FactTipo8 engine(vars);
    RunFrame(vars, &windows).run(engine);
}

const EngineRegistration kFactTipo8("FACT_TIPO8", BillingRoutine(runFactTipo8));

}  // namespace
}  // namespace factura::type8
