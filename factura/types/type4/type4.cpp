// FACTURATIPO4 and COMPLEMENTOTIPO4: the type-4 invoice of a coverage whose rule text is
// not "1", each patient billed by the type-4 line rules; coverage 5702 numbers its own
// vouchers and its original carries the ambulance fund of the patients billed.
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/patient_checks.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/run/run_windows.h"
#include "factura/types/type4/ambulance_fund.h"
#include "factura/types/type4/type4_lines.h"
#include "records/fact_cab.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"

namespace factura::type4 {

namespace {

// The centre's default voucher type; B when it has none (or no parameters row).
long voucherType(long centre) {
    const auto& PAR = rec::Parametros();
    auto& parameters = rt::fileOf(PAR);
    sh::OpenFiles open{&parameters};
    rt::FileCursor p(parameters);
    p.rec().clear();
    p.rec().set(PAR.CODIGO, 1.0);
    p.rec().set(PAR.CENTRO, centre);
    const long type = p.get(PAR.KeyCodigo) == 0 ? long(p.rec().getLong(PAR.TIPOFACTURA)) : 0;
    rt::clearError();
    return type != 0 ? type : 2;
}

class Type4 : public Engine {
public:
    explicit Type4(bool complement)
        : spec_(checksPatients(complement ? EngineSpec::complementOf("COMPLEMENTOTIPO4")
                                          : EngineSpec::original("FACTURATIPO4"))) {
        spec_.loginMessage = "Error al intentar loguear tablas para facturar...";
        spec_.headerMessage = "Error al actualizar el Cabezal de Facturación|PUEDE QUE POSEA FACTURAS SIN NUMERAR ...";
    }

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        const RunVariables& v = frame.vars();
        // Only coverage 5702 numbers its vouchers; the frame reads this when it adds the header.
        spec_.voucherCounter = v.coverage == 5702;
        bool fund = false;
        forEachPatient(frame, spec_.complement, [&] {
            if (isActive(v.centre)) {
                spec_.complement ? complementActive(frame) : active(frame);
                fund = true;
            } else if (isDischarged(v.centre)) {
                fund = discharged(frame) || fund;
            }
        });
        // The fund of the patients billed; with nobody billed there is no header to carry it.
        if (!spec_.complement && v.coverage == 5702 && fund && frame.count() > 0) writeFundLine(frame, frame.count());
        // Patients counted without a single line bill nothing: no invoice of 0 for them.
        if (frame.linesWritten() == 0) frame.setCount(0);
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

    void voucher(RunFrame& frame, long number) override {
        const auto& FAC = rec::FactCab();
        if (!voucherIntoHeader(frame, FAC.NROCOMPROBANTE, 5702, number)) return;
        rt::Record& h = frame.header().rec();
        h.set(FAC.FECHA, rt::today());
        h.set(FAC.TIPOFACTURA, voucherType(frame.vars().centre));
    }

private:
    void active(RunFrame& frame) {
        const RunVariables& v = frame.vars();
        Type4Lines t(frame, {});
        t.start();
        if (v.coverage != 5702) {
            const auto ask = [&](long period, long date, const std::string& who) {
                frame.windows().CAMBIAFECHAS(frame.vars(), period, date, who);
                return frame.vars().nuevaFecha;
            };
            if (CONTROLDATOSPACIENTE(v.period, ask) == PatientCheck::Stop) frame.ABORTATRANSACCION();
        }
        t.checks();
        t.prepareDialysis();
        t.writeDialysis();
        t.transport();
        frame.AGREGAPACUNICO();  // counted, lines or not
        t.lines5702();
    }

    void complementActive(RunFrame& frame) {
        Type4Lines t(frame, {true, false, frame.vars().opcion});
        t.start();
        complementLines(frame, t);
    }

    // A discharged patient after his last re-admission, in the billed month or later; true
    // once his line record was started.
    bool discharged(RunFrame& frame) {
        const long period = frame.vars().period;
        const ExitValues e = readExitValues();
        if (!dischargedSinceReadmission(e, period)) return false;
        if (spec_.complement) {
            if (leftUnbilledInPeriod(e, period)) return false;
            Type4Lines t(frame, {true, true, frame.vars().opcion});
            t.start();
            complementLines(frame, t);
            clearBillingMark(frame);
            return true;
        }
        Type4Lines t(frame, {false, true, 1});
        t.start();
        t.checks();
        t.prepareDialysis();
        // Left in the billed month, whose month is not billed: no line, and he stays to bill.
        if (leftUnbilledInPeriod(e, period)) return true;
        t.writeDialysis();
        t.transport();
        frame.AGREGAPACUNICO();
        clearBillingMark(frame);
        t.lines5702();
        return true;
    }

    // The option's steps; the patient counts only when one of them billed.
    void complementLines(RunFrame& frame, Type4Lines& t) {
        const int option = frame.vars().opcion;
        t.checks();
        if (option == 1 || option == 2) {
            t.prepareDialysis();
            t.writeDialysis();
        }
        if (option == 1 || option == 3) t.transport();
        if (option != 3) t.lines5702();
        if (t.billed()) frame.AGREGAPACUNICO();
    }

    EngineSpec spec_;
};

const EngineRegistration original("FACTURATIPO4", [] { return std::make_unique<Type4>(false); });
const EngineRegistration complement("COMPLEMENTOTIPO4", [] { return std::make_unique<Type4>(true); });

}  // namespace
}  // namespace factura::type4
