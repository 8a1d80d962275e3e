// The three invoices that bill one part of a 5701 month on their own, each numbered from the
// coverage's one voucher counter: FACTURAMSPAGUDOS the acute patients, FACTURAMSP_AVT_CI the
// transitory vascular accesses and chronic inpatients, FACTURAMSPTRAS the transport.
#include "factura/procedures/msp_salta/salta_lines.h"
#include "factura/run/engines.h"
#include "records/fac_cue.h"
#include "runtime/values/picture.h"

namespace factura::msp_salta {

namespace {

constexpr const char* kModuleMissing = "Error al localizar Módulo Especial de Facturación del paciente: ";
constexpr const char* kDischargedModuleMissing = "Error al localizar Módulo Especial de facturación del paciente: ";

bool acutePatient(SaltaLines& l) { return l.line().getLong(rec::FacCue().TIPOPACIENTE) == 3; }

// A part of the month: its option and the words its concept ends with.
class SeparateInvoice : public SaltaInvoice {
public:
    SeparateInvoice(const char* name, int option, const char* words)
        : SaltaInvoice(name, false), option_(option), words_(words) {}

    void closeHeader(RunFrame& frame) override {
        frame.LOCALIZACOBERTURA();
        SaltaInvoice::closeHeader(frame);
    }

protected:
    // The discharged patient's line, module, DPCA limit and coverage, before his lines.
    static void dischargedBase(SaltaLines& l, int kind) {
        l.baseLine(kind, "");
        l.readModuleOrFail(kDischargedModuleMissing);
        l.checkDpca();
        l.frame().LOCALIZACOBERTURA();
    }

private:
    int option(RunFrame&) const override { return option_; }
    std::string conceptText(RunFrame& frame) const override {
        return "Periodo " + rt::format(frame.vars().period, "@d14") + words_;
    }

    int option_;
    const char* words_;
};

class FacturaMspAgudos : public SeparateInvoice {
public:
    FacturaMspAgudos() : SeparateInvoice("FACTURAMSPAGUDOS", 13, " - AGUDOS") {}

    void billPatients(RunFrame& frame) override {
        SaltaLines l(frame);
        forEachSaltaPatient(frame, false, [&] {
            l.baseLine(13, "PA");
            l.readModuleOrFail(kModuleMissing);
            // Positive serology is billed as any acute patient's here.
            if (acutePatient(l)) l.acuteLines("Error al intentar actualizar Factura Cuerpo (AGUDOS)...");
        }, {});
    }
};

class FacturaMspAvtCi : public SeparateInvoice {
public:
    FacturaMspAvtCi() : SeparateInvoice("FACTURAMSP_AVT_CI", 20, " - AVT / CI") {}

    void billPatients(RunFrame& frame) override {
        SaltaLines l(frame);
        forEachSaltaPatient(
            frame, false,
            [&] {
                l.baseLine(20, "PC");
                l.checkDpca();
                l.readModuleOrFail(kModuleMissing);
                l.avtAndCi();
            },
            [&] {
                dischargedBase(l, 20);
                l.avtAndCi();
            });
    }
};

class FacturaMspTras : public SeparateInvoice {
public:
    FacturaMspTras() : SeparateInvoice("FACTURAMSPTRAS", 3, " - TRASLADOS") {}

    void billPatients(RunFrame& frame) override {
        SaltaLines l(frame);
        TransportRules active;
        active.ownTexts = false;
        active.moduleMissing = kModuleMissing;
        active.haemodialysis = {2};
        active.marksWithinThreshold = false;
        active.acuteGetsNone = true;
        TransportRules discharged = active;
        discharged.moduleMissing = nullptr;  // told once, by the first read
        discharged.anyCoverageIsSalta = true;
        forEachSaltaPatient(
            frame, false,
            [&] {
                l.baseLine(3, "PC");
                l.checkDpca();
                l.transport(active);
            },
            [&] {
                dischargedBase(l, 0);
                l.transport(discharged);
            });
    }
};

const EngineRegistration registrations[] = {
    {"FACTURAMSPAGUDOS", [] { return std::make_unique<FacturaMspAgudos>(); }},
    {"FACTURAMSP_AVT_CI", [] { return std::make_unique<FacturaMspAvtCi>(); }},
    {"FACTURAMSPTRAS", [] { return std::make_unique<FacturaMspTras>(); }},
};

}  // namespace
}  // namespace factura::msp_salta
