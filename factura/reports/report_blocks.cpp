/*
 * Gathers the record lookups and text fills shared by the invoice reports. It finds a line's
 * patient and module, finds centres, coverages, etiologies, provinces and presentations by code,
 * and writes texts through a caller-supplied setter. Lookups return an empty optional or an empty
 * name when no record matches. The text writers then skip or blank their items rather than
 * failing. patientReportFiles lists the files these lookups read; the patient reports pass that
 * list to their base class.
 */
#include "factura/reports/report_blocks.h"

#include "factura/reports/invoice_report.h"
#include "factura/reports/report_texts.h"
#include "matriz/sessions/signature_files.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/complementos.h"
#include "records/etiologias.h"
#include "records/fac_cue.h"
#include "records/modulos.h"
#include "records/pac_modul.h"
#include "records/profesionales.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/parametros.h"
#include "records/provincias.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"

namespace factura::reports {

// The patient is keyed by the line's coverage, affiliate number, letter and centre, so the same
// affiliate in another centre or coverage is a different patient.
std::optional<rt::Record> patientOfLine(const rt::Record& line) {
    const auto& F = rec::FacCue();
    const auto& P = rec::Pacientes();
    return lookUp(P, P.KeyMutualAfi, [&](rt::Record& r) {
        r.set(P.CODIGOMUTUAL, line.getLong(F.CODIGOMUTUAL));
        r.set(P.NROAFILIADO, line.getDecimal(F.CODIGOAFILIADO));
        r.set(P.LETRA, line.getString(F.LETRA));
        r.set(P.CODIGOCENTRO, line.getLong(F.CENTRO));
    });
}

// Uses the same four line values as patientOfLine, on the patient-module key; an empty result
// means the line has no module row.
std::optional<rt::Record> moduleOfLine(const rt::Record& line) {
    const auto& F = rec::FacCue();
    const auto& M = rec::PacModul();
    return lookUp(M, M.KeyMutualAfiCentro, [&](rt::Record& r) {
        r.set(M.CODIGOMUTUAL, line.getLong(F.CODIGOMUTUAL));
        r.set(M.NROAFILIADO, line.getDecimal(F.CODIGOAFILIADO));
        r.set(M.LETRA, line.getString(F.LETRA));
        r.set(M.CODIGOCENTRO, line.getLong(F.CENTRO));
    });
}

// Built on the first call and shared by every later caller.
const std::vector<const rt::FileDef*>& patientReportFiles() {
    static const std::vector<const rt::FileDef*> list = {
        &rec::AliasComplementos(), &rec::Centros(),    &rec::Ciudad(),        &rec::Etiologias(),
        &rec::Modulos(),           &rec::Mutuales(),   &rec::PacModul(),      &rec::Pacientes(),
        &rec::Parametros(),        &rec::Profesionales(), &rec::Provincias()};
    return list;
}

// Every item is set for every patient, even from an empty field, so each text is rewritten rather
// than left from the previous block.
void patientBlockTexts(const rt::Record& p, long today, const SetText& set) {
    const auto& P = rec::Pacientes();
    set("admission", rt::format(p.getString(P.CODIGOALTA), "@s20"));
    set("affiliate", rt::format(p.getDecimal(P.NROAFILIADO).toLong(), "@p############-##p"));
    // Age is computed against the report's date rather than the clock, and returns the number and
    // its unit for two separate items.
    const AgeTexts age = ageTexts(long(p.getLong(P.FECHANACIMIENTO)), today);
    set("age", age.number);
    set("ageUnit", age.unit);
    set("sex", sexText(long(p.getLong(P.SEXO))));
    set("diagnosis", etiologyName(long(p.getLong(P.ETIOLOGIA))));
    set("clinicalHistory", clinicalHistoryText(long(p.getLong(P.SOLICITAHC))));
    // The transplant flag and the stored reasons together give both the one-line statement and the
    // longer wrapped reasons.
    const TransplantTexts transplant =
        transplantTexts(long(p.getLong(P.TRANSPLANTABLE)), p.getString(P.MOTIVOSNOTRANSPLANTE));
    set("transplant", transplant.line);
    set("reasons", transplant.reasons);
    set("inscriptionDate", rt::format(p.getLong(P.FECHAINSCRIPCION), "@d6b"));
    set("inscriptionNumber", rt::format(p.getString(P.NROINSCRIPCION), "@s15"));
}

std::optional<rt::Record> centreRecord(long centre) {
    const auto& C = rec::Centros();
    return lookUp(C, C.KeyCodigo, [&](rt::Record& r) { r.set(C.CODIGOCENTRO, centre); });
}

std::optional<rt::Record> coverageRecord(long coverage) {
    const auto& M = rec::Mutuales();
    return lookUp(M, M.KeyCodigoMutual, [&](rt::Record& r) { r.set(M.CODIGO, coverage); });
}

std::string etiologyName(long code) {
    const auto& E = rec::Etiologias();
    auto r = lookUp(E, E.KeyCodigo, [&](rt::Record& x) { x.set(E.CODIGO, code); });
    return r ? r->getString(E.NOMBRE) : std::string();
}

std::string provinceName(long code) {
    const auto& P = rec::Provincias();
    auto r = lookUp(P, P.KeyCodProvincia, [&](rt::Record& x) { x.set(P.CODIGOPROVINCIA, code); });
    return r ? r->getString(P.NOMBRE) : std::string();
}

// Unlike the name lookups, a missing presentation returns nullopt, and invoiceHeaderTexts then
// does not set the item.
std::optional<std::string> presentationName(long presentation) {
    const auto& A = rec::AliasComplementos();
    auto r = lookUp(A, A.KeyNumero, [&](rt::Record& x) { x.set(A.NUMERO, presentation); });
    if (!r) return std::nullopt;
    return r->getString(A.NOMBRE);
}

// The locality needs two further lookups: the city by the centre's ORDEN and postal code, then the
// province by the city's province code.
void centreTexts(const rt::Record& c, const SetText& set) {
    const auto& C = rec::Centros();
    set("centreName", rt::format(c.getString(C.NOMBREEST), "@s60"));
    set("centreCode", rt::format(c.getLong(C.CODIGOCENTRO), "@n_5B"));
    set("centreIncucai", rt::format(c.getLong(C.NROINCUCAI), "@n_10"));
    set("centreCuit", rt::format(c.getString(C.CUIT), "@p##-########-#p"));
    set("centreSss", rt::format(c.getString(C.NROSSS), "@s15"));
    set("centreSssDue", rt::format(c.getLong(C.VTOSSS), "@d6b"));
    set("centreAddress", centreAddress(c.getString(C.DOMICILIO), c.getString(C.PISO), c.getString(C.DEPTO)));
    const auto& CI = rec::Ciudad();
    auto city = lookUp(CI, CI.KeyOrdenCodPostal, [&](rt::Record& r) {
        r.set(CI.ORDEN, c.getLong(C.ORDEN));
        r.set(CI.CODPOSTAL, c.getLong(C.CODPOSTAL));
    });
    // If the city or its province is missing, centreLocality is not set at all, unlike the other
    // centre items.
    if (city) {
        const auto& P = rec::Provincias();
        auto province =
            lookUp(P, P.KeyCodProvincia, [&](rt::Record& r) { r.set(P.CODIGOPROVINCIA, city->getLong(CI.PROVINCIA)); });
        if (province)
            set("centreLocality", localityLine(long(c.getLong(C.CODPOSTAL)), city->getString(CI.LOCALIDAD),
                                               province->getString(P.NOMBRE)));
    }
    set("centrePhone", phoneLine(c.getString(C.TELEFONO), c.getString(C.FAX)));
    set("centreMail", rt::format(c.getString(C.MAIL), "@s100"));
}

// Sets the period, printing date and title from the arguments, then the presentation and coverage
// texts when their records are found. It returns the coverage record; an empty return means no
// coverage row was found and no coverage texts were set.
std::optional<rt::Record> invoiceHeaderTexts(const InvoiceArgs& args, long today, const std::string& title,
                                             const SetText& set) {
    set("period", rt::format(args.period, "@d14b"));
    set("printed", rt::format(today, "@d6b"));
    set("title", title);
    if (auto name = presentationName(args.presentation)) set("presentationName", *name);
    auto coverage = coverageRecord(args.coverage);
    if (coverage) {
        set("coverageCode", "(" + rt::format(args.coverage, "@n_4") + ")");
        set("coverageName", rt::format(rt::cut(rt::clip(coverage->getString(rec::Mutuales().NOMBRE)), 60), "@s60"));
    }
    return coverage;
}

// Reads parameter row 1 of the centre. Only a digital-signature flag equal to 1.0 fills the image,
// doctor and registration. Any other value, or a missing row, blanks all three, so a previous
// centre's signer is not carried over.
void signerTexts(long centre, const SetText& set) {
    const auto& P = rec::Parametros();
    auto row = lookUp(P, P.KeyCodigo, [&](rt::Record& r) {
        r.set(P.CODIGO, 1.0);
        r.set(P.CENTRO, centre);
    });
    if (row && row->getReal(P.FIRMADIGITAL) == 1.0) {
        // Only a managed copy in the data folder's signature folder is ever printed.
        set("signature", matriz::sessions::signaturePicture(row->getString(P.PATHFIRMA)).string());
        set("doctor", std::string(rt::clip(row->getString(P.NOMBREMEDICO))));
        set("registration", "M.P.: " + rt::numberText(row->getReal(P.MATRICULA)));
    } else {
        set("signature", "");
        set("doctor", "");
        set("registration", "");
    }
}

}  // namespace factura::reports
