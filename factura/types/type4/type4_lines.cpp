/*
 * Builds the type-4 invoice lines of one patient in the shared FacCue line buffer, pricing from
 * the PacModul and Mutuales buffers. A caller runs start, then checks, which reads the patient's
 * billing module and the coverage row, then prepareDialysis, which computes amount_, monthly_ and
 * training_, and then writeDialysis, transport and lines5702, which write the lines. Each step
 * sets line fields that later steps overwrite or rely on, so the order matters. billed_ tells a
 * complement whether any step billed.
 */
#include "factura/types/type4/type4_lines.h"

#include "factura/run/billing_rules.h"
#include "factura/run/centre_flags.h"
#include "factura/run/patient_rules.h"
#include "factura/run/run_frame.h"
#include "factura/types/type4/buffers.h"
#include "factura/types/type4/type4_prices.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/buttons.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/picture.h"

namespace factura::type4 {

namespace {

// A PacModul mark counts as set only when it is exactly 1.
bool marked(rt::Fld f) { return module().getLong(f) == 1; }

constexpr const char* kDialysisFailure = "Error al intentar actualizar Factura Cuerpo...";
constexpr const char* kTransportFailure = "Error al intentar agregar registro Factura Cuerpo (Extras)...";

// The line's VAT and acute marks.
rt::Fld vatMark() { return FAC1.IVA; }
rt::Fld acuteMark() { return FAC1.ESAGUDO; }

// Adds 20 % to the amount, the surcharge that 5501 and 5502 apply.
rt::Decimal plus20(const rt::Decimal& amount) { return withPercent(amount, rt::Decimal(20)); }

}  // namespace

Type4Lines::Type4Lines(RunFrame& frame, Billing how) : frame_(frame), how_(how) {}

int Type4Lines::coverage() const { return frame_.vars().coverage; }
long Type4Lines::sessions() const { return long(line().getLong(FAC1.SESIONES)); }
int Type4Lines::dialysisType() const { return int(buf(PAC).getLong(PAC.TIPODIALISIS)); }
bool Type4Lines::acute() const { return buf(PAC).getLong(PAC.TIPOPACIENTE) == 3; }
// True only under 5702; other coverages never drop a line on NOFACTURAMODULO through this test.
bool Type4Lines::noCharge() const { return coverage() == 5702 && marked(PAC3.NOFACTURAMODULO); }

void Type4Lines::start() {
    frame_.startLine();
    rt::Record& l = line();
    l.set(FAC1.FACTURA, 0);
    l.set(FAC1.CLAVE, "Combinada");
    // Resetting here keeps amounts and the billed flag of an earlier start out of this patient's
    // lines.
    amount_ = monthly_ = training_ = rt::Decimal();
    billed_ = false;
    // A complement told to repeat the original's sessions asks sessionsOfOriginal for the first
    // original line of this coverage, centre and period.
    if (how_.complement && frame_.vars().mismasSesionesOriginal == 1)
        sessionsOfOriginal(coverage(), frame_.vars().centre, frame_.vars().period, OriginalLine::First);
}

void Type4Lines::checks() {
    // Only 5702 caps the declared sessions, at 4, through checkDpca.
    if (coverage() == 5702) {
        // The wording differs between the paths that show it.
        const char* count = !how_.complement && !how_.discharged ? "La total de sesiones declaradas asciende a: "
                            : how_.complement && how_.discharged ? "La cantidad de sesiones declaradas asciende: "
                                                                 : "La cantidad de sesiones declaradas asciende a: ";
        checkDpca(frame_, sessions(), 4, count, "|Solo se autoriza facturar hasta 4 sesiones...muchas gracias",
                  line().getString(FAC1.NOMBRE));
    }
    // A true result is a failed read; the error is cleared and refuse is called with the patient's
    // name.
    if (readBillingModule()) {
        rt::clearError();
        refuse(frame_, "Error al localizar Módulo especial de facturación del paciente: " + lineName() +
                           "|Por favor ingréselo ... El presente proceso abortará");
    }
    auto& coverages = rt::fileOf(MUT);
    coverages.rec().clear();
    coverages.rec().set(MUT.CODIGO, coverage());
    // A non-zero return code means the coverage row was not found; the original and complement
    // word the message differently.
    if (const int rc = coverages.get(MUT.KeyCodigoMutual)) {
        rt::message((how_.complement ? "Error de localización Cobertura..." : "Error al localizar Cobertura...") +
                    std::to_string(rc));
        frame_.ERRORTRANSACCION();
    }
}

void Type4Lines::prepareDialysis() {
    rt::Record& l = line();
    const int c = coverage();
    const long n = sessions();
    const rt::Decimal sessionValue = real(MUT.VALORSESIONH);
    const rt::Decimal acuteValue = real(MUT.HDAGUDA);
    switch (dialysisType()) {
    // The range result is overridden by each later matching rule, so the last one wins; 5702 with
    // HIV takes FACTURA 30 at the acute rate per session.
    case 2: {
        const SessionRange range{long(cover().getLong(MUT.RANGODESDE)), long(cover().getLong(MUT.RANGOHASTA))};
        amount_ = haemodialysis(c, n, range, real(MUT.IMPORTECAPITA), sessionValue).amount;
        if (c == 5702 && (buf(PAC).getLong(PAC.HIV) == 1 || buf(PAC).getLong(PAC.HBSAG) == 1)) {
            l.set(FAC1.FACTURA, 30);
            amount_ = rt::Decimal(n) * acuteValue;
        }
        if (c == 6002) {
            l.set(FAC1.OTROTEXTO1, "275002");
            if (acute()) {
                l.set(acuteMark(), 1);
                l.set(FAC1.OTROTEXTO1, "275001");
            }
        }
        // 5501 sets its own practice codes, and an acute patient bills the session value raised by
        // 20 % times the sessions.
        if (c == 5501) {
            l.set(FAC1.CLAVE, "270102");
            l.set(FAC1.OTROTEXTO1, "125");
            if (acute()) {
                l.set(FAC1.CLAVE, "270110");
                l.set(FAC1.OTROTEXTO1, "130");
                l.set(acuteMark(), 1);
                amount_ = plus20(sessionValue) * rt::Decimal(n);
            }
        }
        if (c == 5702 && acute() && module().getLong(PAC3.CONIVA) == 0) {
            l.set(FAC1.OTROTEXTO1, "PA");
            l.set(acuteMark(), 1);
            amount_ = rt::Decimal(n) * acuteValue;
        }
        break;
    }
    // Only 5702 prices HDF; under any other coverage amount_ stays as start left it.
    case 6:
        if (c == 5702) amount_ = real(MUT.VALORHDF) * rt::Decimal(n);
        break;
    case 1:
    case 5: {
        const bool dpa = dialysisType() == 5;
        const rt::Decimal month = real(dpa ? MUT.VALORDPA : MUT.VALORDPCA);
        // 5702 and 6002 take the monthly treatment whether or not the patient is marked for it.
        if (marked(PAC3.TRATAMIENTOMENSUAL) || c == 5702 || c == 6002) monthly_ = month;
        if (marked(PAC3.COLOCACATETER)) training_ = real(MUT.COLOCACIONCATETER);
        if (c == 6002) l.set(FAC1.OTROTEXTO1, dpa ? "275003" : "275004");
        break;
    }
    default: break;
    }
}

// Every line written through here marks the patient as billed.
void Type4Lines::write(const rt::Decimal& amount, const char* failure) {
    frame_.writeLine(amount, failure);
    billed_ = true;
}

void Type4Lines::writeDialysis() {
    rt::Record& l = line();
    const int c = coverage();
    const bool hiv = buf(PAC).getLong(PAC.HIV) == 1;
    const bool zone5501 = c == 5501 && centreFlag(frame_.vars().centre, rec::Centros().ADICIONALZONA) == 1;
    switch (dialysisType()) {
    case 1:
    case 5: return dpcaLines();
    case 2:
        // The zone and HIV surcharges can both apply, the second on top of the raised amount, each
        // setting its own mark.
        if (zone5501) {
            amount_ = plus20(amount_);
            l.set(FAC1.FACTURA, 6);
        }
        if ((c == 5501 || c == 5502) && hiv) {
            amount_ = plus20(amount_);
            l.set(vatMark(), 1);
        }
        // Haemodialysis continues into the write it shares with HDF.
        [[fallthrough]];
    case 6:
        // HDF writes only under 5702.
        if (dialysisType() == 6 && c != 5702) return;
        // billed_ is set before the no-charge test so a no-charge patient still counts as billed.
        billed_ = true;  // the step bills, with or without its line
        if (!noCharge()) write(amount_, kDialysisFailure);
        return;
    default:
        // Any dialysis type without a rule stops the run through refuse.
        refuse(frame_, "Tipo de Diálisis del paciente: " + lineName() + " NO CONTEMPLADA ... el proceso abortará");
    }
}

void Type4Lines::dpcaLines() {
    rt::Record& l = line();
    const int c = coverage();
    const bool dpa = dialysisType() == 5;
    const bool hiv = buf(PAC).getLong(PAC.HIV) == 1;
    const bool zone5501 = c == 5501 && centreFlag(frame_.vars().centre, rec::Centros().ADICIONALZONA) == 1;
    // 5501's zone and 5502's HIV surcharge, each 20 %.
    const auto surcharged = [&](rt::Decimal amount) {
        if (zone5501) {
            amount = plus20(amount);
            l.set(FAC1.FACTURA, 6);
        }
        if (c == 5502 && hiv) {
            amount = plus20(amount);
            l.set(vatMark(), 1);
        }
        return amount;
    };
    // A block bills with its amount; the no-charge mark keeps its line out.
    const auto block = [&](rt::Decimal& amount, const char* failure) {
        // The block zeroes the member itself on no-charge; the not-found check below then sees
        // zero but is skipped, since the same mark is set.
        billed_ = true;
        amount = surcharged(amount);
        if (noCharge())
            amount = rt::Decimal();
        else
            write(amount, failure);
    };
    if (!monthly_.isZero()) {
        if (c == 5501) {
            l.set(FAC1.CLAVE, dpa ? "270108" : "270103");
            l.set(FAC1.OTROTEXTO1, dpa ? "127" : "126");
        }
        block(monthly_, dpa ? "Error al intentar actualizar Factura Cuerpo (DPA - TRATAMIENTO MENSUAL)..."
                            : "Error al intentar actualizar Factura Cuerpo (DPCA - TRATAMIENTO MENSUAL)...");
    }
    if (!training_.isZero()) {
        // The training line's kind is the dialysis type followed by 1: 11 for type 1, 51 for type
        // 5.
        l.set(FAC1.TIPODIALISIS, dialysisType() * 10 + 1);
        if (c == 5501) {
            l.set(FAC1.CLAVE, "270109");
            l.set(FAC1.OTROTEXTO1, "128");
        }
        block(training_, dpa ? "Error al intentar actualizar Factura Cuerpo (DPA - ENTRENAMIENTO MENSUAL)..."
                             : "Error al intentar actualizar Factura Cuerpo (DPCA - ENTRENAMIENTO MENSUAL)...");
    }
    // Without the no-charge mark, a patient with neither a monthly nor a training amount stops the
    // run.
    if (!marked(PAC3.NOFACTURAMODULO) && monthly_.isZero() && training_.isZero())
        refuse(frame_, dpa ? "No se ha hallado el importe de facturación DPA ... EL PROCESO ABORTARÁ"
                           : "No se ha hallado el importe de facturación DPCA ... EL PROCESO ABORTARÁ");
    // Icodextrin bills only for type 1 whose OTROTEXTO3 reads as 1.
    if (dpa || numberIn(module().getString(PAC3.OTROTEXTO3)) != rt::Decimal(1)) return;
    // A discharged patient of a 5702 complement with the no-charge mark gets no icodextrin either.
    if (how_.complement && how_.discharged && noCharge()) return;
    l.set(FAC1.FACTURA, 12);
    l.set(FAC1.OTROTEXTO1, "extraneal icodextrina");
    // This line goes straight to frame_.writeLine, so billed_ stays as the blocks above left it.
    frame_.writeLine(real(MUT.EXTRECCATETER) * rt::Decimal(long(module().getLong(PAC3.CANTIDADICODEXTRINA))),
                     "Error al intentar actualizar Factura Cuerpo (DPCA - ENTRENAMIENTO MENSUAL)...");
    // The VAT mark is reset so a surcharge mark does not reach the next line.
    l.set(vatMark(), 0);
}

bool Type4Lines::distance() {
    rt::Record& l = line();
    const rt::Decimal d = module().getDecimal(PAC3.DISTANCIA);
    bool found = false;
    if (d.sign() > 0) {
        const rt::Decimal cap(long(module().getLong(PAC3.DISTANCIATOPE)));
        // The cap applies only when positive and below the distance: distance 40 with cap 30 bills
        // 30 km in CLAVE.
        const rt::Decimal km = cap.sign() > 0 && cap < d ? cap : d;
        l.set(FAC1.CLAVE, km.normalized().toString());
        // The distance shows on the line unless a lower cap was billed; a discharged patient shows it always.
        if (cap.sign() <= 0 || cap == d || (how_.discharged && cap > d)) l.set(FAC1.AUX9, d);
        found = true;
    } else {
        l.set(FAC1.AUX9, rt::Decimal());
    }
    const rt::Decimal offered = numberIn(module().getString(PAC3.SESIONESTRASLADO));
    // Offered transport sessions replace the line's sessions only when positive and accepted.
    if (offered.sign() > 0 && transportSessionsAccepted(offered)) l.set(FAC1.SESIONES, offered.toLong());
    // 5702 reports a distance even without one, so its transport is priced rather than declared at
    // 0.
    return found || coverage() == 5702;
}

// (k - included) x 2 x sessions x value of a km, with coverage 5702's base per session and
// the VAT of the patient's transport.
rt::Decimal Type4Lines::transportAmount(const rt::Decimal& km) const {
    // With 10 km included, 25 km, 4 sessions, KMVALOR 3, no base and no VAT: (25-10)x2x4x3 = 360.
    const rt::Decimal n(sessions());
    const rt::Decimal included = cover().getDecimal(MUT.KMSDISTANTES);
    const bool vat = module().getLong(PAC3.FACTURAIVA) == 1;
    const bool base = coverage() == 5702 && module().getLong(PAC3.SINTRASLADO) == 0;
    const rt::Decimal perSession = base ? n * real(MUT.ADICIONALPROFE) : rt::Decimal();
    // Within the included kilometres only 5702's per-session base is billed.
    if (km <= included) return perSession;
    const rt::Decimal p = (km - included) * rt::Decimal(2) * n * cover().getDecimal(MUT.KMVALOR);
    if (coverage() == 5702) return vat ? withPercent(perSession + p, real(MUT.IMPORTE3)) : perSession + p;
    // Every coverage but 5702 adds a fixed 10.5 % when the patient's transport carries VAT.
    return vat ? withPercent(p, *rt::Decimal::parse("10.5")) : p;
}

// Coverage 6002 pays a share of the module (or of the sessions below the range) by distance.
rt::Decimal Type4Lines::transport6002(const rt::Decimal& d) const {
    // Below the range the base is the sessions at the session value, otherwise the monthly module;
    // bandShare takes its share by distance.
    const long n = sessions();
    const rt::Decimal base = n < long(cover().getLong(MUT.RANGODESDE)) ? rt::Decimal(n) * real(MUT.VALORSESIONH)
                                                                       : real(MUT.IMPORTECAPITA);
    return bandShare(base, d);
}

void Type4Lines::transport() {
    rt::Record& l = line();
    l.set(FAC1.OTROTEXTO1, "");
    // Only a coverage whose FACTURATRASLADOS is 1 bills transport.
    if (cover().getDecimal(MUT.FACTURATRASLADOS) != rt::Decimal(1)) return;
    const int c = coverage();
    // distance() runs first because it writes the capped km into CLAVE, read on the next line.
    const bool found = distance();
    const rt::Decimal km = numberIn(l.getString(FAC1.CLAVE));
    const rt::Decimal d = module().getDecimal(PAC3.DISTANCIA);
    const bool noTransport = module().getLong(PAC3.SINTRASLADO) != 0;
    const bool ambulance = marked(PAC3.AMBULANCIA);
    const int type = dialysisType();
    rt::Decimal a;
    // Haemodialysis, and HDF unless the patient is discharged, use the distance rules; type 1 is
    // handled below.
    if (type == 2 || (type == 6 && !how_.discharged)) {
        if (!found) {
            if (c == 6002) return;
            // No declared distance: a line of 0 says so ("Urb. ó S/DD") on the sworn
            // transport declaration.
            l.set(FAC1.FACTURA, 4);
            l.set(FAC1.CLAVE, "");
            write(rt::Decimal(), kTransportFailure);
            return;
        }
        l.set(FAC1.FACTURA, 3);
        a = transportAmount(km);
        // Within the included kilometres the distance is cleared from the line.
        if (km <= cover().getDecimal(MUT.KMSDISTANTES)) l.set(FAC1.AUX9, rt::Decimal());
        // 6002 pays an acute patient nothing and otherwise its band share when the distance falls
        // in a band.
        if (c == 6002) {
            if (acute())
                a = rt::Decimal();
            else if (distanceBand(d))
                a = transport6002(d);
        }
        // 5702 and 6002 write only a transport that bills; every other coverage declares the
        // distance, with a line of 0 within the included kilometres.
        if (c == 5702 && (a.sign() <= 0 || ambulance)) return;
        if (c == 6002 && (a.sign() <= 0 || noTransport)) return;
        // Any other coverage writes the line even when it bills nothing, with a negative amount
        // written as 0.
        write(a.sign() < 0 ? rt::Decimal() : a, kTransportFailure);
        return;
    }
    // Only type 1 reaches here, and only 6002 and 5702 bill its transport.
    if (type != 1) return;
    if (c == 6002) {
        // 6002 shares a thirteenth of the DPCA month, divided to 10 places.
        a = bandShare(rt::Decimal::divide(real(MUT.VALORDPCA), rt::Decimal(13), 10), d);
        if (a.sign() <= 0 || noTransport) return;
    } else if (c == 5702) {
        a = transportAmount(km);
        if (a.sign() <= 0 || ambulance) return;
    } else {
        return;
    }
    l.set(FAC1.FACTURA, 3);
    write(a, kTransportFailure);
}

void Type4Lines::lines5702() {
    if (coverage() != 5702) return;
    rt::Record& l = line();
    // Each extra line clears CLAVE and sets its own kind and text before writing.
    const auto extra = [&](int kind, const char* text, const rt::Decimal& amount, const char* failure) {
        l.set(FAC1.FACTURA, kind);
        l.set(FAC1.CLAVE, "");
        l.set(FAC1.OTROTEXTO1, text);
        write(amount, failure);
    };
    if (marked(PAC3.MARCAAVT))
        extra(20, "AVT", real(MUT.HDFVVC), "Error al intentar actualizar Factura Cuerpo (AVT)...");
    if (marked(PAC3.CRONICOINTERNADO)) {
        const long count = long(module().getLong(PAC3.SESIONESCI));
        // The CI sessions replace the line's sessions; later lines in this method read or
        // overwrite this value.
        l.set(FAC1.SESIONES, count);
        extra(21, "CI", real(MUT.HDVVCE) * rt::Decimal(count), "Error al intentar actualizar Factura Cuerpo (Cr.INTERNADO)...");
    }
    if (marked(PAC3.CONFECHASDESDEHASTA)) {
        const long count = numberIn(module().getString(PAC3.SESIONESCOVIDTEXTO)).toLong();
        l.set(FAC1.SESIONES, count);
        extra(25, acute() ? "PA-C19" : "C19", real(acute() ? MUT.UFVVC : MUT.HFVVC) * rt::Decimal(count),
              "Error al intentar actualizar Factura Cuerpo (Cr.INTERNADO)...");
    }
    if (!marked(PAC3.AMBULANCIA)) return;
    rt::beep();
    // The two openings differ only by a space before the name.
    const std::string opening = how_.complement ? "Ud. ha especificado que el paciente: " : "Ud. ha especificado que el paciente:";
    // The Abort button stops the transaction; the Retry button, relabelled CONTINUAR, goes on to
    // bill the ambulance.
    if (rt::relabelledMessage(",,,ABORTAR,CONTINUAR,,,", opening + lineName() + " se TRASLADÓ EN AMBULANCIA||ESTÁ UD. DE ACUERDO ?",
                              "ATENCION !!", rt::Icon::Information, rt::ButtonAbort | rt::ButtonRetry,
                              rt::ButtonAbort) == rt::ButtonAbort)
        frame_.ABORTATRANSACCION();
    const rt::Decimal trips = module().getDecimal(PAC3.SESIONESCOVID);  // the ambulance sessions
    // sessions() reads the line's current SESIONES, which the CI or C19 lines above may have
    // replaced.
    rt::Decimal count(sessions());
    if (trips.sign() > 0) {
        count = trips;
        l.set(FAC1.SESIONES, trips.toLong());
    }
    // The ambulance bills MODULOEXPROFE twice per trip: 8 trips at 50 give 50x2x8 = 800.
    extra(10, "Ambulancia", real(MUT.MODULOEXPROFE) * rt::Decimal(2) * count,
          "Error al intentar actualizar Factura Cuerpo (DISTANCIA)...");
}

}  // namespace factura::type4
