/*
 * Builds the billed-patients report for this centre over a range of months. The invoice lines come
 * from linesOfPeriods, which is given no coverage when the range names none. Lines with an amount
 * of zero or less, and lines of invoices whose header has state 2, are dropped. The kept lines are
 * printed with a running total in the page footer. As load() lists them, the heading and each line
 * also go through ExcelWork into the semicolon-separated working file. REPPACTESFACPER starts that
 * file, runs the report with a preview, and only after a run that was not stopped calls
 * closingWork, which copies the file to PacFacts.txt.
 */
#include "factura/reports/billed_patients.h"

#include <cmath>
#include <fstream>
#include <set>

#include "factura/reports/report_bands.h"
#include "factura/reports/report_blocks.h"
#include "factura/run/coverage_lines.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/reports/run_report.h"

namespace factura::reports {

namespace fs = std::filesystem;
using namespace rt::report;

namespace {

// Shorthand for the invoice-lines file description, so that fields read as L().CLAVE or
// L().IMPORTE.
const rec::FacCueFile& L() { return rec::FacCue(); }
// Printable width of the landscape page, used for the rules, the centre name and the footer line.
constexpr double kWidth = 277;
// The text file's amount column holds 12 characters: up to 999999999,99.
constexpr double kLargestAmount = 999999999.995;

// The layout: a page header with the centre, the range, the coverage and the column captions
// between two rules, one detail band "line", and a footer holding "total". The value names here
// must match those that run() and line() set in the constructor, begin() and printLine().
ReportDefinition definition() {
    ReportDefinition d;
    d.title = "REPORTE Pacientes facturados";
    d.page.orientation = Orientation::Landscape;
    Sheet h("pageHeader", 26);
    h.value(0, 0, kWidth, "centreName", arial(12, true));
    h.label(0, 7, "REPORTE Pacientes facturados desde periodo:", arial(9, true)).value(78, 7, 18, "from", arial(9, true));
    h.label(98, 7, "Hasta", arial(9, true)).value(110, 7, 18, "to", arial(9, true));
    h.label(0, 12, "Cobertura:", arial(9, true)).value(20, 12, 100, "coverageText", arial(9, true));
    h.line(0, 18, kWidth, 18);
    h.label(0, 19, "Periodo", arial(8, true)).label(16, 19, "Presentación", arial(8, true));
    h.label(48, 19, "Paciente", arial(8, true)).label(132, 19, "Cobertura", arial(8, true));
    h.label(168, 19, "Nro. Doc.", arial(8, true)).label(196, 19, "Sesiones", arial(8, true));
    h.label(212, 19, "Item facturado", arial(8, true)).label(250, 19, "Importe Facturado", arial(8, true));
    h.line(0, 24, kWidth, 24);
    d.pageHeader = h.band();
    Sheet r("line", 4.5);
    r.value(0, 0, 14, "period", arial(7)).value(16, 0, 30, "presentation", arial(7));
    r.value(48, 0, 22, "affiliate", arial(7), Align::Right).value(72, 0, 58, "name", arial(7));
    r.value(132, 0, 34, "coverage", arial(7)).value(168, 0, 26, "document", arial(7));
    r.value(196, 0, 10, "sessions", arial(7), Align::Right).value(212, 0, 36, "item", arial(7));
    r.value(250, 0, 26, "amount", arial(7), Align::Right);
    d.details.push_back(r.band());
    Sheet f("pageFooter", 6);
    f.line(0, 0, kWidth, 0);
    f.label(200, 1, "Total General:", arial(8, true)).value(236, 1, 40, "total", arial(8, true), Align::Right);
    d.pageFooter = f.band();
    return d;
}

std::string coverageName(long code) {
    // The coverage's name from its record, clipped; empty when coverageRecord finds none.
    if (auto m = coverageRecord(code)) return std::string(rt::clip(m->getString(rec::Mutuales().NOMBRE)));
    return {};
}

std::string padded(std::string s, std::size_t width) {
    // Width in characters, not bytes: the labels carry accented letters.
    std::size_t chars = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "Módulo" is
    // 7 bytes but 6 characters, so padding it to 20 appends 14 blanks. A longer text is never cut.
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    if (chars < width) s.append(width - chars, ' ');
    return s;
}

// "N_12`2": twelve places, right-aligned, no grouping, a comma before two decimals.
std::string textAmount(double amount) {
    // Rounds to two places and rescales so both decimals always show. For example, 1234.5 becomes
    // "1234.50", then "1234,50", then gets 5 leading blanks to fill 12. billedLines stops the run
    // before an amount too wide for this column reaches here.
    std::string t = rt::Decimal::fromDouble(amount, 2).rescaled(2).toString();
    for (auto& c : t)
        if (c == '.') c = ',';
    return t.size() < 12 ? std::string(12 - t.size(), ' ') + t : t;
}

// Converts UTF-8 to one byte per character. ASCII passes as is, and a two-byte sequence whose code
// point is below 0x100 becomes that byte ("ó", C3 B3, becomes F3). Anything else, including a lead
// byte at the very end, becomes one '?' with its continuation bytes skipped.
std::string latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
            out += cp < 0x100 ? char(cp) : '?';
        } else {
            while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
            out += '?';
        }
    }
    return out;
}

}  // namespace

std::string presentationLabel(int p) {
    static const char* const labels[] = {
        "PRES.ORIGINAL",    "1er.COMPLEMENTO",  "2do.COMPLEMENTO",  "3er.COMPLEMENTO",  "4to.COMPLEMENTO",
        "5to.COMPLEMENTO",  "6to.COMPLEMENTO",  "7mo.COMPLEMENTO",  "8vo.COMPLEMENTO",  "9no.COMPLEMENTO",
        "10mo.COMPLEMENTO", "11er.COMPLEMENTO", "12do.COMPLEMENTO", "13er.COMPLEMENTO", "14to.COMPLEMENTO",
        "15to.COMPLEMENTO", "16to.COMPLEMENTO", "17mo.COMPLEMENTO", "18vo.COMPLEMENTO", "19no.COMPLEMENTO",
        "20mo.COMPLEMENTO"};
    // Presentation 1 is the original and 2 to 21 are the complements; 0 or any other value gives
    // an empty label.
    return p >= 1 && p <= 21 ? labels[p - 1] : "";
}

std::string itemLabel(const rt::Record& line) {
    // CLAVE is read as a number. Any practice from 702710 to 702719 is labelled as transport
    // whatever its FACTURA kind.
    const long long practice = rt::textToDecimal(rt::clip(line.getString(L().CLAVE))).toLong();
    if (practice >= 702710 && practice <= 702719) return "ES TRANSPORTE";
    static const char* const kinds[] = {"Módulo",     "Pac.Obligatorio", "Pac.Voluntario",      "Pte.InterUrbano",
                                        "Pte.Urbano", "Adicional",       "Módulo en Zona Desf."};
    const long long kind = line.getLong(L().FACTURA);
    // FACTURA indexes the seven kinds 0 to 6; any other value gives an empty label.
    return kind >= 0 && kind <= 6 ? kinds[kind] : "";
}

// The distinct codes are gathered first, so each header is read once however many lines its
// invoice has.
std::set<long long> annulledAmong(const std::vector<rt::Record>& lines) {
    const auto& H = rec::FactCab();
    std::set<long long> codes, annulled;
    for (const rt::Record& r : lines) codes.insert(r.getLong(L().CODIGO));
    // Each invoice's header by its code: what a long history holds costs nothing.
    rt::FileCursor header(rt::fileOf(H));
    for (const long long code : codes) {
        // The record is cleared before the key is set, so nothing from the previous code's lookup
        // is carried into this one.
        header.rec().clear();
        header.rec().set(H.CODIGO, code);
        // An invoice counts as annulled only when its header is found and its state is 2; a code
        // with no header keeps its lines.
        if (header.get(H.KeyCodigoRelation) == 0 && header.rec().getLong(H.ESTADO) == 2) annulled.insert(code);
    }
    // Cleared so that a lookup which found no header does not leave its error for the caller.
    rt::clearError();
    return annulled;
}

std::vector<rt::Record> billedLines(const BilledRange& range, long centre) {
    std::vector<rt::Record> out;
    // Coverage 0 is passed on as no coverage, meaning every coverage's lines.
    const auto coverage = range.coverage != 0 ? std::optional<int>(range.coverage) : std::nullopt;
    const std::vector<rt::Record> lines = factura::linesOfPeriods(coverage, range.from, range.to);
    const std::set<long long> annulled = annulledAmong(lines);
    for (const rt::Record& r : lines) {
        if (r.getLong(L().CENTRO) != centre) continue;
        // Amounts of zero or less and annulled invoices are skipped before the range check, so
        // only kept lines can stop the run.
        if (r.getReal(L().IMPORTE) <= 0 || annulled.contains(r.getLong(L().CODIGO))) continue;
        // For example, 999999999.99 fits as "999999999,99", but 1000000000 stops the report. The
        // line's patient is named in the message.
        if (std::fabs(r.getReal(L().IMPORTE)) >= kLargestAmount) {
            rt::message("Importe fuera de rango en la línea de " + std::string(rt::clip(r.getString(L().NOMBRE))) +
                        " ... el reporte no se generará");
            throw ReportStopped{};
        }
        out.push_back(r);
    }
    return out;
}

std::vector<std::string> pacFactsHeading(const std::string& centreName, const BilledRange& range,
                                         const std::string& coverageText) {
    // Six lines: centre, blank, the starting period, coverage, blank, captions. The COBERTURA
    // caption appears only for all coverages, matching the column pacFactsLine adds.
    return {
        centreName,
        "",
        "REPORTE PACIENTES FACTURADOS PERIODO: " + rt::format(range.from, "@d14"),
        "COBERTURA: " + coverageText,
        "",
        range.coverage == 0
            ? "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;COBERTURA;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO"
            : "PERIODO;PRESENTACION;NRO.AFILIADO ;NOMBRE;NRO.DOC.;SESIONES;ITEM FACTURADO;IMPORTE FACTURADO"};
}

std::string pacFactsLine(const BilledRange& range, const rt::Record& r) {
    std::string t = rt::format(r.getLong(L().PERIODO), "@d14") + ";" +
                    padded(presentationLabel(int(r.getLong(L().PRESENTACION))), 20) + ";" +
                    r.getDecimal(L().CODIGOAFILIADO).toString() + ";" + std::string(rt::clip(r.getString(L().NOMBRE))) +
                    ";";
    // The coverage column is written only in the all-coverages file, keeping lines aligned with
    // the captions.
    if (range.coverage == 0) t += coverageName(r.getLong(L().CODIGOMUTUAL)) + ";";
    // The document is padded unclipped; the item label is padded by characters, like the
    // presentation label.
    return t + padded(std::string(r.getString(L().NRODOC)), 20) + ";" + std::to_string(r.getLong(L().SESIONES)) + ";" +
           padded(itemLabel(r), 20) + ";" + textAmount(r.getReal(L().IMPORTE));
}

std::vector<std::string> pacFactsLines(const std::string& centreName, const BilledRange& range,
                                       const std::string& coverageText, const std::vector<rt::Record>& lines) {
    std::vector<std::string> out = pacFactsHeading(centreName, range, coverageText);
    for (const auto& r : lines) out.push_back(pacFactsLine(range, r));
    return out;
}

// The lock lives in ".locks" beside the data files, so every station's run meets the same lock.
ExcelWork::ExcelWork(const fs::path& dataFolder)
    : path_(dataFolder / "TRASFACT."), held_(dataFolder / ".locks" / "TRASFACT.lock") {}

bool ExcelWork::start() {
    std::error_code ec;
    // The last run's file is removed only once the lock is taken.
    if (held_.lock(true)) fs::remove(path_, ec);
    // Fails when the lock is not held or the file survived removal; no stream is opened then.
    if (!held_.held() || fs::exists(path_, ec)) {
        rt::message("Error al eliminar temporal de procesos Excel ...");
        return false;
    }
    // Binary mode keeps the explicit "\r\n" ends unchanged; trunc starts from an empty file.
    out_.open(path_, std::ios::binary | std::ios::trunc);
    return true;
}

bool ExcelWork::add(const std::string& line) {
    // latin1 gives one byte per character, so the cut keeps at most 1000 characters. The trailing
    // blanks left by padding are then dropped.
    std::string t = latin1(line).substr(0, 1000);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    out_ << t << "\r\n";
    // Flushed line by line, so the stream state reports a failed write at once and load can stop
    // the run.
    out_.flush();
    return bool(out_);
}

void ExcelWork::close() {
    if (out_.is_open()) out_.close();
}

bool ExcelWork::copyTo(const fs::path& target) {
    // Closed first so every written line is on disk before the copy.
    close();
    // Replaced whole: a spreadsheet never opens half a file.
    std::error_code ec;
    // The partial file sits in the target's own folder, so the rename only swaps names within that
    // folder.
    const fs::path partial = target.parent_path() / (target.filename().string() + ".partial");
    if (fs::copy_file(path_, partial, fs::copy_options::overwrite_existing, ec)) fs::rename(partial, target, ec);
    if (ec) fs::remove(partial, ec);
    // Success is judged at the end by the target being there.
    return !ec && fs::exists(target, ec);
}

// The centre, mutual, invoice-header and patient files are the ones the report opens. "total"
// starts empty so a footer printed before any line shows nothing.
BilledPatients::BilledPatients(BilledRange range)
    : InvoiceReport({0, range.from, range.coverage, 0},
                    {&rec::Centros(), &rec::Mutuales(), &rec::FactCab(), &rec::Pacientes()}, definition()),
      range_(range) {
    run("from", rt::format(range.from, "@d14b"));
    run("to", rt::format(range.to, "@d14b"));
    run("total", "");
}

void BilledPatients::load(std::vector<rt::Record>& rows) {
    if (auto c = centreRecord(centre())) centreName_ = std::string(rt::clip(c->getString(rec::Centros().NOMBREEST)));
    const std::string name = range_.coverage != 0 ? coverageName(range_.coverage) : std::string();
    // " TODAS" both for every coverage and for a coverage whose name is not found; otherwise the
    // name is cut to 50.
    coverageText_ = name.empty() ? " TODAS" : std::string(rt::cut(name, 50));
    // Writes only when writeTo gave a work file. A failed write throws ReportStopped, which
    // REPPACTESFACPER catches.
    const auto written = [this](const std::string& line) {
        if (work_ && !work_->add(line)) {
            rt::message("Error al agregar Cabezal en temporal Excel ...");
            throw ReportStopped{};
        }
    };
    // The heading is written before the transaction, so the file has it even when the transaction
    // cannot start.
    for (const auto& line : pacFactsHeading(centreName_, range_, coverageText_)) written(line);
    // The listing is made in one transaction, as other stations may be billing meanwhile.
    rt::UnitOfWork unit;
    // When the tables cannot be taken, rows stay empty. The run then lists nothing and closingWork
    // reports that no records were found.
    if (unit.start(1, {&rt::fileOf(L()), &rt::fileOf(rec::Mutuales()), &rt::fileOf(rec::Pacientes())}) != 0) {
        rt::message(
            "Error al loguear tablas .. |Puede que las mismas estén tomadas |por otra estación de trabajo ... "
            "|Re-Inténtelo en unos segundos ... " +
            std::to_string(rt::errorCode()));
        unit.rollback();
        rt::beep();
        return;
    }
    rows = billedLines(range_, centre());
    // Written in the same order as printed, inside the transaction that read them.
    for (const auto& r : rows) written(pacFactsLine(range_, r));
    (void)unit.commit();
    // Kept so REPPACTESFACPER can tell whether anything was listed.
    lines_ = rows;
}

void BilledPatients::begin() {
    // Set here rather than in the constructor because load fills both values.
    run("centreName", centreName_);
    run("coverageText", coverageText_);
}

void BilledPatients::printLine(const rt::Record& r) {
    line("period", rt::format(r.getLong(L().PERIODO), "@d14b"));
    line("presentation", presentationLabel(int(r.getLong(L().PRESENTACION))));
    line("affiliate", rt::format(r.getDecimal(L().CODIGOAFILIADO), "@n_14"));
    line("name", std::string(rt::clip(r.getString(L().NOMBRE))));
    // The coverage column is blank when the report is for one coverage; otherwise the name is cut
    // to 20.
    line("coverage", range_.coverage == 0 ? std::string(rt::cut(coverageName(r.getLong(L().CODIGOMUTUAL)), 20)) : "");
    line("document", std::string(rt::cut(rt::clip(r.getString(L().NRODOC)), 14)));
    line("sessions", rt::format(r.getLong(L().SESIONES), "@n_2b"));
    line("item", itemLabel(r));
    line("amount", rt::format(r.getReal(L().IMPORTE), "@n10.2b"));
    layout().printDetail("line");
    // The page footer shows the lines printed so far: set after the line, so that a page
    // closed by this line's band does not count it yet.
    total_ = total_ + rt::Decimal::fromDouble(r.getReal(L().IMPORTE), 2);
    run("total", rt::format(total_, "@n14.2b"));
    // Counts the lines printed, read through listed().
    ++listed_;
}

RangeField checkRange(BilledRange& range) {
    // Each period is taken to the first day of its month, so 15/03 and 31/03 compare as the same
    // month.
    const auto first = [](long d) { return rt::date(rt::yearOf(d), rt::monthOf(d), 1); };
    if (range.from == 0) {
        rt::message("Especifique Desde que periodo que desea procesar la información...");
        return RangeField::From;
    }
    // "from" is normalised before "to" is checked, so a missing "to" still leaves "from"
    // normalised.
    range.from = first(range.from);
    if (range.to == 0) {
        rt::message("Especifique Hasta que periodo que desea procesar la información...");
        return RangeField::To;
    }
    range.to = first(range.to);
    // An equal pair passes: a one-month range is allowed.
    if (range.to < range.from) {
        rt::message("El Periodo Hasta NO puede ser inferior que el periodo Desde");
        return RangeField::To;
    }
    return RangeField::None;
}

bool confirmAllCoverages() {
    rt::beep();
    // True only when the answer is Yes; closing the question counts as No.
    return rt::relabelledMessage(",Si,,,,,,",
                                 "Al NO ingresar cobertura alguna|el reporte incluirá TODOS los |pacientes facturados "
                                 "durante el |periodo especificado sobre TODAS LAS COBERTURAS||Desea continuar ?",
                                 "ATENCION !!", rt::Icon::Information, rt::ButtonYes + rt::ButtonNo,
                                 rt::ButtonYes) == rt::ButtonYes;
}

sh::DataSubfolder reportFolder() { return {"REPFACTS", "Error al crear carpeta REPORTE PACIENTE FACTURADOS ..."}; }

// GlobalResponse becomes 2 when the work file cannot be started or the run is stopped.
void REPPACTESFACPER(int coverage, long from, long to) {
    sh::LOADDISPLAYSTRINGS("CPCSRPTS.INI", "", "Vista Previa", "Desea realizar una vista previa del Reporte ?");
    const fs::path data = std::string(rt::clip(GLO::PathArchivos));
    ExcelWork work(data);
    if (!work.start()) {
        GlobalResponse = 2;
        return;
    }
    BilledPatients report({coverage, from, to});
    // Set before the run so that load writes the heading and lines as it lists them.
    report.writeTo(&work);
    sh::ReportRunOptions options;
    options.preview = true;
    options.percentLine = false;
    try {
        GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings(), options);
    } catch (const ReportStopped&) {
        // A stopped run skips closingWork, so no PacFacts.txt is made from its partial file.
        report.close();
        GlobalResponse = 2;
        return;
    }
    closingWork(!report.lines().empty(), work, data);
}

void closingWork(bool listed, ExcelWork& work, const fs::path& data) {
    work.close();
    // With nothing listed, only the message is given and the working file is not copied.
    if (!listed) {
        rt::message("NO se hallaron registros del Periodo/Cobertura especificados ...");
        return;
    }
    const fs::path folder = data / reportFolder().name;
    std::error_code ec;
    // Errors from creating the folder are not reported here; a failing copy reports instead.
    fs::create_directories(folder, ec);
    if (!work.copyTo(folder / "PacFacts.txt")) {
        rt::message("Error al generar archivo TXT de exportación a Excel ...");
        return;
    }
    rt::message("SE HA GENERADO UN ARCHIVO DE NOMBRE: PacFacts.txt para ser exportado a EXCEL en la siguiente "
                "dirección: " +
                folder.string());
    rt::beep();
    rt::relabelledMessage("Cerrar,,,,,,,",
                          "Para transformar el archivo generado en un archivo EXCEL|Siga los siguientes pasos:|1. Abra "
                          "EXCEL|2. Haga click en Archivo y luego Abrir|3. Especifique como tipo de Archivo: Todos|4. "
                          "Dirijase a la Carpeta: " +
                              folder.string() +
                              "|5. Busque el archivo de Nombre: PacFacts.txt|6. Al intentar abrirlo EXCEL le pedirá "
                              "algunos datos|7. Cliclee donde dice: Delimitados|8. Origen de archivo: Windows(ANSI)|9. "
                              "Click sobre el botón:  Siguiente|10. Luego Destilde donde dice Tabulación |11. TILDE "
                              "donde dice Punto y Coma|12. Click en Finalizar|13. Guarde el Archivo|14. Seleccione "
                              "como Tipo de Archivo: |       Libro de Microsoft Excel (XLS)|15. Click en guardar|16. "
                              "LISTO",
                          "ATENCION !!", rt::Icon::None, rt::ButtonOk, rt::ButtonOk);
}

}  // namespace factura::reports
