// FACTURATIPO4B and COMPLEMENTOTIPO4B: the type-4 invoice of a coverage whose rule text is
// "1". Haemodialysis at the module or by session with the sessions above the range apart,
// DPCA/DPA at the month and the catheter lines, a paediatric patient at coverage 26's
// module prices, coverage 26's unfavourable-zone surcharge, and the transport by km.
#include <optional>

#include "factura/run/billing_rules.h"
#include "factura/run/centre_flags.h"
#include "factura/run/engines.h"
#include "factura/run/exit_values.h"
#include "factura/run/module_lookup.h"
#include "factura/run/patient_rules.h"
#include "factura/run/patient_scan.h"
#include "factura/types/type4/buffers.h"
#include "factura/types/type4/haemodialysis_4b.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"

namespace factura::type4 {

namespace {


// The line's extra mark: 1 on the extra-sessions lines.
rt::Fld extraMark() { return FAC1.AUX11; }

// The price of one of coverage 26's paediatric modules; nothing when it has no row.
std::optional<rt::Decimal> childPrice(const char* code) {
    if (readModule(rec::Modulos(), 26, code, 1) != 0) {
        rt::clearError();
        return std::nullopt;
    }
    return rt::fileOf(rec::Modulos()).rec().getDecimal(rec::Modulos().IMPORTE);
}

// One catheter block of the DPCA/DPA lines.
struct Block {
    rt::Fld amount;
    long code, zoneCode;
    const char* child;  // coverage 26's paediatric module
    long childCode, childZoneCode;
    const char* text;
    const char* missing;
    const char* failure;
};

constexpr const char* kNoChild = "Error al localizar Módulo del Paciente Pédiatrico - ";

class Type4B : public Engine {
public:
    explicit Type4B(bool complement)
        : spec_(complement ? EngineSpec::complementOf("COMPLEMENTOTIPO4B") : EngineSpec::original("FACTURATIPO4B")) {
        if (!complement) spec_.extraFiles = {&PAC3};
    }

    const EngineSpec& spec() const override { return spec_; }

    void billPatients(RunFrame& frame) override {
        frame_ = &frame;
        const RunVariables& v = frame.vars();
        // A complement's option: 1 modules and transport, 2 modules, 3 transport.
        option_ = spec_.complement ? v.opcionB : 1;
        forEachPatient(frame, spec_.complement, [&] {
            if (isActive(v.centre)) return bill(std::nullopt);
            if (!isDischarged(v.centre)) return;
            const ExitValues e = readExitValues();
            // A complement does not look at re-admissions.
            if (spec_.complement ? leftFromPeriod(e, v.period) : dischargedSinceReadmission(e, v.period)) bill(e);
        });
        // Patients counted without a single line bill nothing: no invoice of 0 for them.
        if (frame.linesWritten() == 0) frame.setCount(0);
    }

    void closeHeader(RunFrame& frame) override { capitaIntoHeader(frame); }

private:
    bool modules() const { return option_ == 1 || option_ == 2; }
    bool transport() const { return option_ == 1 || option_ == 3; }
    long sessions() const { return long(line().getLong(FAC1.SESIONES)); }
    int dialysisType() const { return int(line().getLong(FAC1.TIPODIALISIS)); }
    bool paediatric() const { return module().getDecimal(PAC3.PEDIATRICO) == rt::Decimal(1); }
    bool zone() const {
        return frame_->vars().coverage == 26 && centreFlag(frame_->vars().centre, rec::Centros().ZONADESFAVORABLE) == 1;
    }

    void bill(const std::optional<ExitValues>& exit) {
        RunFrame& f = *frame_;
        rt::Record& l = line();
        // An active patient of the original clears the line's extra mark before his transport.
        activeOriginal_ = !exit && !spec_.complement;
        f.startLine();
        const bool surcharge =
            centreFlag(f.vars().centre, rec::Centros().ZONADESFAVORABLE) == 1 && !real(MUT.ADICIONALMAYOR).isZero();
        l.set(FAC1.FACTURA, surcharge ? 6 : 0);
        l.set(FAC1.CLAVE, "Combinada");
        l.set(FAC1.OTROTEXTO1, "HD");
        checkDpca(f, sessions(), 1, "La cantidad de sesiones declaradas asciende a: ",
                  "|Solo se autoriza facturar 1 (una) sesión...muchas gracias", l.getString(FAC1.NOMBRE));
        if (spec_.complement && f.vars().mismasSesionesOriginal == 1)
            sessionsOfOriginal(f.vars().coverage, f.vars().centre, f.vars().period, OriginalLine::First);
        const long kept = sessions();
        if (readBillingModule())
            refuse(f, "Error al localizar Módulo especial de facturación del paciente: " + lineName() +
                          "|Por favor ingréselo ... El presente proceso abortará");
        long extra = 0;
        hdAmount_ = rt::Decimal();
        if (dialysisType() == 2 || dialysisType() == 6) extra = priceHaemodialysis();
        // Left in the billed month, whose month is not billed: nothing.
        if (exit && leftUnbilledInPeriod(*exit, f.vars().period)) return;

        const char* failure =
            exit ? "Error al Agregar Registro en Factura Cuerpo (BAJA)..." : "Error al intentar actualizar Factura Cuerpo...";
        if (dialysisType() == 1 || dialysisType() == 5) {
            l.set(FAC1.OTROTEXTO1, "");
            if (modules()) dpcaLines();
        } else if (modules()) {
            if (extra > 0) l.set(FAC1.SESIONES, sessions() - extra);
            f.writeLine(hdAmount_, failure);
        }
        if (modules() && extra > 0) {
            l.set(FAC1.SESIONES, extra);
            const std::optional<rt::Decimal> unit = paediatric() ? childPrice("20") : real(MUT.VALORSESIONH);
            if (!unit) refuse(f, std::string(kNoChild) + "HD .... ABORTANDO");
            l.set(extraMark(), rt::Decimal(1));
            l.set(FAC1.OTROTEXTO1, "Sesiones Extras");
            f.writeLine(*unit * rt::Decimal(extra), "Error al intentar agregar registro de Sesiones extras...");
            l.set(FAC1.SESIONES, kept);
        }
        if (transport()) transportLines();
        f.AGREGAPACUNICO();
        if (exit) clearBillingMark(f);
    }

    // The haemodialysis line's amount, code and text; the sessions above the range.
    long priceHaemodialysis() {
        rt::Record& l = line();
        HdInputs in;
        in.sessions = sessions();
        in.low = long(cover().getLong(MUT.RANGODESDE));
        in.high = long(cover().getLong(MUT.RANGOHASTA));
        in.module = real(MUT.IMPORTECAPITA);
        in.session = real(MUT.VALORSESIONH);
        if (zone()) in.zone = real(MUT.ADICIONALMAYOR);
        in.paediatric = paediatric();
        if (in.paediatric) {
            in.childMonth = childPrice("21");
            in.childSession = childPrice("20");
        }
        const HdLine hd = haemodialysis4B(in);
        if (!hd.missing.empty()) refuse(*frame_, hd.missing);
        hdAmount_ = hd.amount;
        l.set(FAC1.OTRONUMAUX1, hd.practice);
        l.set(FAC1.OTROTEXTO1, hd.text);
        return hd.extraSessions;
    }

    void dpcaLines() {
        static const Block kMonthly = {MUT.VALORDPCA, 279002, 279119, "15", 279149, 279150, "T.M.", "TRATAMIENTO MENSUAL",
                                       "Error al agregar Registro TRATAMIENTO MENSUAL..."};
        static const Block kMonthlyDpa = {MUT.VALORDPA, 279015, 279120, "16", 279151, 279152, "T.M.",
                                          "DPA - TRATAMIENTO MENSUAL", "Error al agregar Registro TRATAMIENTO MENSUAL..."};
        static const Block kPlacement = {MUT.COLOCACIONCATETER, 279013, 279159, "22", 279145, 279146, "CC-EM",
                                         "COLOCACIÓN DE CATETER Y ENTRENAMIENTO MENSUAL",
                                         "Error al agregar Registro COLOCACIÓN CATETER..."};
        static const Block kPlacementDpa = {MUT.COLOCACIONCATETER, 279014, 279160, "22", 279147, 279148, "CC-EM",
                                            "COLOCACIÓN DE CATETER Y ENTRENAMIENTO MENSUAL",
                                            "Error al agregar Registro COLOCACIÓN CATETER..."};
        static const Block kBoth = {MUT.EXTRECCATETER, 279018, 279123, "19", 279157, 279158, "E-R",
                                    "EXTRACCION Y RECOLOCACIÓN EN UN MISMO ACTO",
                                    "Error al agregar Registro RE-COLOCACIÓN CATETER..."};
        static const Block kExtraction = {MUT.EXTRACCIONCATETER, 279016, 279121, "17", 279153, 279154, "EC",
                                          "EXTRACCION DE CATETER", "Error al agregar Registro EXTRACCION CATETER..."};
        static const Block kReplacement = {MUT.RECOLOCACIONCATETER, 279017, 279122, "18", 279155, 279156, "RC",
                                           "RE-COLOCACÓN DE CATETER", "Error al agregar Registro RE-COLOCACIÓN CATETER..."};
        const bool dpa = dialysisType() == 5;
        const auto flag = [](rt::Fld f) { return module().getLong(f) == 1; };
        if (flag(PAC3.TRATAMIENTOMENSUAL)) {
            // A DPA patient's month settles the DPCA values first, its module "15" included.
            if (dpa) price(kMonthly);
            block(dpa ? kMonthlyDpa : kMonthly);
        }
        if (flag(PAC3.COLOCACATETER)) block(dpa ? kPlacementDpa : kPlacement);
        const bool extraction = flag(PAC3.EXTRECATETER), replacement = flag(PAC3.RECOLOCACATETER);
        if (extraction && replacement)
            block(kBoth);
        else if (extraction)
            block(kExtraction);
        else if (replacement)
            block(kReplacement);
    }

    // The block's amount and code: the coverage's, or a paediatric patient's module of
    // coverage 26, with the zone's surcharge on top.
    rt::Decimal price(const Block& b) {
        rt::Record& l = line();
        rt::Decimal amount = real(b.amount);
        if (paediatric()) {
            const std::optional<rt::Decimal> child = childPrice(b.child);
            if (!child) refuse(*frame_, std::string(kNoChild) + b.missing + " .... ABORTANDO");
            amount = *child;
        }
        const bool z = zone();
        if (z) amount = withPercent(amount, real(MUT.ADICIONALMAYOR));
        l.set(FAC1.OTRONUMAUX1, paediatric() ? (z ? b.childZoneCode : b.childCode) : (z ? b.zoneCode : b.code));
        const std::string text(b.text);
        l.set(FAC1.OTROTEXTO1, paediatric() ? text + (text.back() == '.' ? "PP" : ".PP") : text);
        return amount;
    }

    void block(const Block& b) { frame_->writeLine(price(b), b.failure); }

    void transportLines() {
        RunFrame& f = *frame_;
        rt::Record& l = line();
        // The billed km: the distance, or the km cap when it is lower.
        std::optional<rt::Decimal> km;
        const rt::Decimal d = module().getDecimal(PAC3.DISTANCIA);
        if (d.sign() > 0) {
            const rt::Decimal cap(long(module().getLong(PAC3.DISTANCIATOPE)));
            km = cap.sign() > 0 && cap < d ? cap : d;
            l.set(FAC1.CLAVE, km->normalized().toString());
            if (cap.sign() <= 0 || cap == d) l.set(FAC1.AUX9, d);
        }
        if (dialysisType() != 2 && dialysisType() != 3 && dialysisType() != 4) return;
        if (activeOriginal_) l.set(extraMark(), rt::Decimal());
        const bool billed = cover().getDecimal(MUT.FACTURATRASLADOS) == rt::Decimal(1);
        if (!km) {
            // No declared distance: a line of 0 says so ("Urb. ó S/DD") on the sworn
            // transport declaration.
            l.set(FAC1.FACTURA, 4);
            l.set(FAC1.CLAVE, "");
            f.writeLine(rt::Decimal(), "Error al intentar agregar registro Factura Cuerpo (Extras)...");
            return;
        }
        l.set(FAC1.FACTURA, 3);
        l.set(FAC1.OTRONUMAUX1, 579043);
        const rt::Decimal included = cover().getDecimal(MUT.KMSDISTANTES);
        const long high = long(cover().getLong(MUT.RANGOHASTA));
        const long n = sessions();
        // Sessions beyond the range go on a line of their own when there are km to bill; a
        // coverage that pays no transport is billed no km on that line either.
        const long extra = billed && *km > included && n > high ? n - high : 0;
        const auto amount = [&](long count) { return (*km - included) * rt::Decimal(2) * rt::Decimal(count) * cover().getDecimal(MUT.KMVALOR); };
        const rt::Decimal due = *km > included && billed ? amount(n - extra) : rt::Decimal();
        l.set(FAC1.SESIONES, n - extra);
        // An active patient's original writes a transport that bills; a discharged patient's
        // and a complement's line declares the km whatever it bills.
        if (!due.isZero() || !activeOriginal_)
            f.writeLine(due, "Error al intentar agregar registro Factura Cuerpo (Extras)...");
        if (extra == 0) return;
        l.set(FAC1.SESIONES, extra);
        l.set(FAC1.OTROTEXTO1, "Kms S/Extras");
        if (activeOriginal_) l.set(extraMark(), rt::Decimal(1));
        f.writeLine(amount(extra), "Error al intentar agregar registro de Sesiones extras...");
    }

    EngineSpec spec_;
    RunFrame* frame_ = nullptr;
    int option_ = 1;
    rt::Decimal hdAmount_;  // the haemodialysis line's amount
    bool activeOriginal_ = false;
};

const EngineRegistration original("FACTURATIPO4B", [] { return std::make_unique<Type4B>(false); });
const EngineRegistration complement("COMPLEMENTOTIPO4B", [] { return std::make_unique<Type4B>(true); });

}  // namespace
}  // namespace factura::type4
