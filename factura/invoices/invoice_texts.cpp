/*
 * Maps stored codes of headers and lines to the short texts and colours the billing lists show.
 * Most mappings go through named(), a linear search of value–text pairs that yields an empty
 * string on no match, so an unknown code shows blank. lineTexts() builds a line's three texts from
 * its coverage, dialysis kind and CLAVE read as a number. It starts from general rules and lets
 * later coverage-specific blocks override them, so the order of those blocks decides which text
 * wins.
 */
#include "factura/invoices/invoice_texts.h"

#include <initializer_list>
#include <utility>

#include "records/fac_cue.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura::invoices {

namespace {

using Names = std::initializer_list<std::pair<long, const char*>>;

// The first matching pair wins if a value appears twice.
std::string named(long value, Names names) {
    for (const auto& [v, text] : names)
        if (v == value) return text;
    return {};
}

bool among(long value, std::initializer_list<long> values) {
    for (long v : values)
        if (v == value) return true;
    return false;
}

std::string clipped(std::string_view text) { return std::string(rt::clip(text)); }

// Kinds of an acute invoice's lines.
std::string acuteKind(long kind) {
    return named(kind, {{1, "HA"}, {2, "HVCE"}, {3, "HCV"}, {4, "HVC"}, {5, "UCV"}, {6, "DPCAA"}});
}

// Coverages 7305, 5703 and 5001/5002 each read their own field. Any other coverage reads
// OTROTEXTO1 tags that override the OTRONUMAUX1 text: aux1 2 with "PM" gives "PACIENTE PAMI PURO",
// not "ES TRASLADO".
std::string lineInformation(long coverage, const rt::Record& l) {
    const auto& F = rec::FacCue();
    const long aux1 = long(l.getLong(F.OTRONUMAUX1));
    if (coverage == 7305)
        return named(long(l.getLong(F.OTRONUMAUX2)), {{1, "NUEVA ALTA"}, {2, "PACIENTE EN DIÁLISIS"}});
    if (coverage == 5703)
        return named(long(l.getLong(F.FACTURA)),
                     {{40, "FAV - Gastos Quirofano y Honorarios"},
                      {41, "Extracción Cateter Temporario Doble Lumen para HD"},
                      {42, "Interconsulta Especializada en Internación"},
                      {43, "Protesis Vascular, Provisión, Anestesista, Quirófano y Honorarios"}});
    if (coverage == 5001 || coverage == 5002) {
        std::string text = named(aux1, {{1, "PACIENTE AMBULATORIO"}, {2, "PACIENTE INTERNADO"}});
        // Appended even to an empty text: aux1 3 with the tag 1 gives " - C/IVA".
        if (l.getLong(F.OTROBYTEAUX2) == 1) text = clipped(text) + " - C/IVA";
        return text;
    }
    std::string text =
        named(aux1, {{1, "ES DIÁLISIS"}, {2, "ES TRASLADO"}, {3, "HD AGUDO"}, {4, "COL.CATETER D.LUMEN"}});
    const std::string other = l.getString(F.OTROTEXTO1);
    if (rt::equalPadded(other, "PM")) return "PACIENTE PAMI PURO";
    if (rt::equalPadded(other, "EP")) return "PACIENTE EX-PROFE";
    if (rt::equalPadded(other, "PED")) return "PACIENTE PEDIATRICO";
    return text;
}

// Coverages 52, 54 and 43 use only their short list. Others take the switch, where the coverage
// picks between two texts, then the common table: kind 12 gives "DPCA-M2" for 7307 and "DPCA-EC"
// otherwise, and kind 12 never reaches the table.
std::string dialysisKind(long coverage, const rt::Record& l) {
    const auto& F = rec::FacCue();
    const long kind = long(l.getLong(F.TIPODIALISIS));
    if (among(coverage, {52, 54, 43})) {
        if (kind == 1) return "DPCA";
        if (kind == 2) return "HEMO";
        if ((kind >= 14 && kind <= 19) || (kind >= 110 && kind <= 113)) return "DPCA+Tras";
        return {};
    }
    switch (kind) {
    case 1: return coverage == 26 ? "DPCA" : "DPCA-TM";
    case 2: return coverage == 6002 && l.getLong(F.ESAGUDO) == 1 ? "AG" : "HEMO";
    case 5: return coverage == 26 ? "DPA" : "DPA-TM";
    case 12: return coverage == 7307 ? "DPCA-M2" : "DPCA-EC";
    case 13: return coverage == 7307 ? "DPCA-MIP" : "DPCA-RC";
    case 14: return coverage == 7307 ? "DPCA-M3CS" : "DPCA-ERC";
    case 15: return coverage == 5006 ? "DPCA-ERCS" : "DPCA-CEM";
    case 17: return coverage == 7307 ? "DPCA-M3" : "DPAg(cCoI)";
    default: break;
    }
    return named(kind, {{3, "H.AC."},
                        {4, "DPI"},
                        {6, "HDF"},
                        {11, "DPCA-CC"},
                        {18, "DPCA-FAV"},
                        {51, "DPA-CC"},
                        {52, "DPA-EC"},
                        {53, "DPA-RC"},
                        {54, "DPA-TM"},
                        {55, "DPCA-ERCS"},
                        {57, "DPAg(cCoI)"},
                        {58, "DPA-FAV"}});
}

std::string lineKind(long coverage, long code, const rt::Record& l) {
    const auto& F = rec::FacCue();
    const long factura = long(l.getLong(F.FACTURA));
    std::string text;
    switch (factura) {
    // Factura 5 gives "Cateter" for 5703, blank for the four listed coverages, and "Agudo" for any
    // other.
    case 5: text = coverage == 5703 ? "Cateter" : among(coverage, {7317, 7318, 25, 7304}) ? "" : "Agudo"; break;
    case 6:
    case 8: text = coverage == 26 ? "+ 30 %" : "+ 20 %"; break;
    default:
        text = named(factura, {{1, "Obligatorios"},
                               {2, "Voluntarios"},
                               {3, "Dist.Declarada"},
                               {4, "Urb. ó S/DD"},
                               {10, "Tras.Amb"},
                               {12, "Extraneal"},
                               {25, "Ad.Covid-19"},
                               {46, "Tras.Ambulancia"}});
        // CLAVE's code is consulted only when factura has no name of its own.
        if (text.empty()) text = named(code, {{500119, "Doble Lumen"}, {70617, "Col.Doble Lumen"}});
    }
    // Appended even to an empty text, giving "-Ambulancia".
    if (l.getLong(F.OTRONUMAUX1) == 46) text = clipped(text) + "-Ambulancia";
    if ((coverage == 43 || coverage == 5003) && code == 270401) text = "COVID-19";
    // Checked last, so for 5001/5002 factura 5 ends as "Diálisis Agudas" instead of "Agudo".
    if (coverage == 5001 || coverage == 5002) {
        if (factura == 0) text = l.getLong(F.OTRONUMAUX1) == 2 ? "Módulo-Internado" : "Módulo";
        if (factura == 3) text = "Tras.Inter-Urbano";
        if (factura == 4) text = "Tras.Urbano";
        if (factura == 5) text = "Diálisis Agudas";
    }
    return text;
}

}  // namespace

std::string stateText(long estado) { return named(estado, {{1, "Normal"}, {2, "Anulada"}}); }

std::string voucherLetter(long tipo) {
    return named(tipo, {{1, "A"}, {2, "B"}, {3, "C"}, {4, "X"}, {5, "FCE-A"}, {6, "FCE-B"}, {7, "FCE-C"}});
}

std::string exportText(long enviado) { return named(enviado, {{1, "S/Exp."}, {2, "Exp."}}); }

std::string presentationLabel(long presentacion, std::string_view complementAcronym) {
    if (presentacion == 90) return "AG";
    if (presentacion == 91) return "CS";
    return clipped(complementAcronym);
}

// Only coverage 5701 gets a suffix, and an option not listed adds nothing.
std::string coverageNameShown(long coverage, std::string_view name, long opcionFacturacion) {
    std::string text = clipped(name);
    if (coverage == 5701)
        text += named(
            opcionFacturacion,
            {{0, "- Diálisis/Traslados"}, {14, "- Diálsis"}, {3, "- Traslados"}, {13, "- Agudos"}, {20, "- AVT/CI"}});
    return text;
}

std::string presentationColour(long presentacion) {
    // The colours are the header's constants; any other presentation has no colour.
    return presentacion == 90 ? kBlue : presentacion == 91 ? kGreen : "";
}

LineTexts lineTexts(const rt::Record& l) {
    const auto& F = rec::FacCue();
    const long coverage = long(l.getLong(F.CODIGOMUTUAL));
    const long kind = long(l.getLong(F.TIPODIALISIS));
    // CLAVE is stored as text and read as a number, so "270104" compares as 270104.
    const long code = long(rt::textToReal(l.getString(F.CLAVE)));
    LineTexts t;
    // Presentation 90 uses the acute kinds and leaves esNuevaAlta empty.
    if (l.getLong(F.PRESENTACION) == 90) {
        t.tipoDialisis = acuteKind(kind);
    } else {
        t.esNuevaAlta = lineInformation(coverage, l);
        t.tipoDialisis = dialysisKind(coverage, l);
    }
    // Coverage 7305 discards the kind worked out above; the later checks override earlier ones, so
    // kind 1 with code 270112 gives "TRASLADOS".
    if (coverage == 7305) {
        t.tipoDialisis.clear();
        if (kind == 1)
            t.tipoDialisis =
                named(code, {{270104, "DPCA-CC"}, {270103, "DPCA-TM"}, {270105, "DPCA-RC"}, {270107, "DPCA-FAV"}});
        if (kind == 5)
            t.tipoDialisis =
                named(code, {{270104, "DPA-CC"}, {270106, "DPA-TM"}, {270105, "DPA-RC"}, {270107, "DPA-FAV"}});
        if (code >= 270110) t.tipoDialisis = "TRASLADOS";
        if (code == 270102) t.tipoDialisis = "HEMO";
    }
    t.tipoPte = lineKind(coverage, code, l);
    const long state = long(l.getLong(F.ESTADOPACIENTE));
    if (state == 1) {
        const long tag = long(l.getLong(F.OTROBYTEAUX2));
        t.estadoPaciente = coverage == 41 && tag == 1   ? "DE ALTA-T"
                           : coverage == 41 && tag == 2 ? "DE ALTA-D"
                                                        : "DE ALTA";
    } else if (state == 2) {
        t.estadoPaciente = "DE BAJA";
    }
    // Replaces lineKind()'s text only when OTRONUMAUX1 names something and factura is 1 or 2;
    // factura 1 with aux1 2 gives "Obligatorio-Traslados".
    if (coverage == 52 || coverage == 54) {
        const long factura = long(l.getLong(F.FACTURA));
        const std::string what =
            named(long(l.getLong(F.OTRONUMAUX1)), {{1, "Diálisis"}, {2, "Traslados"}, {3, "Agudo"}, {25, "Covid-19"}});
        if (!what.empty() && factura == 1) t.tipoPte = "Obligatorio-" + what;
        if (!what.empty() && factura == 2) t.tipoPte = "Voluntario-" + what;
    }
    if (coverage == 7306 && code == 276004) {
        const long factura = long(l.getLong(F.FACTURA));
        if (factura == 5) t.tipoPte = "AGUDO";
        if (factura == 55) t.tipoPte = "AGUDO INT.";
    }
    // Applied last, so for 7307 a listed kind replaces dialysisKind()'s text and an unlisted kind
    // keeps it.
    if (coverage == 7307) {
        const std::string own = named(kind, {{1, "DPCA-TM"},
                                             {11, "DPCA-CC"},
                                             {12, "Módulo 2(PE)"},
                                             {13, "DPCA-MIP"},
                                             {14, "DPCA-M3CS"},
                                             {15, "Módulo 3 (CM)"},
                                             {17, "DPCA-M3"},
                                             {2, "HEMO"},
                                             {5, "DPA-TM"},
                                             {6, "HDF"},
                                             {51, "DPA-CC"},
                                             {52, "DPA-Mod.2(PE)"},
                                             {53, "DPA-Mod I.Peri"},
                                             {54, "DPA-Mód 3(CST)"}});
        if (!own.empty()) t.tipoDialisis = own;
    }
    return t;
}

// 14 or more sessions show red; fewer get no colour.
std::string sessionsColour(long sesiones) { return sesiones >= 14 ? kRed : ""; }

std::string patientStateColour(long estadoPaciente) { return estadoPaciente == 2 ? kRed : ""; }

}  // namespace factura::invoices
