/*
 * Builds the data folder that the PAMI exchange-file tests run against. The constructor opens the
 * record files and stores the fixed parts: the centre, its UGL, two professionals and the header
 * of invoice 500. The tests then call the helpers to add patients, invoice lines, orders and lab
 * reports. Each helper clears the record buffer, fills default values, lets an optional Tweak
 * change any of them, and expects the write to return 0. run calls EMULAUNO on the folder's
 * invoice, period and network. fileBytes, fileLines, texts and exchangeFiles read back what the
 * run left in the folder and the messages it showed. headerSections builds the expected header
 * lines to compare against.
 */
#include "pami_folder.h"

#include <fstream>
#include <sstream>

#include <QString>

#include "factura/pami_file/exchange_values.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "records/pract_indicadas_op.h"
#include "records/profesionales.h"
#include "records/provlab.h"
#include "records/ugl.h"
#include "runtime/values/date.h"

namespace pami_testing {

namespace fs = std::filesystem;

// The period is 1 March 2024. line(), order() and report() store it, and run() passes it on, so
// all records fall in the same billed month.
PamiFolder::PamiFolder() : period(rt::date(2024, 3, 1)) {
    // FacCue is not in this list, although line() writes to it.
    for (const rt::FileDef* def : std::vector<const rt::FileDef*>{
             &rec::Centros(), &rec::UGL(), &rec::Profesionales(), &rec::Pacientes(), &rec::PacModul(),
             &rec::PractIndicadasOP(), &rec::AliasPracIndic(), &rec::ProvLab()})
        open.take(file(*def));
    // The global account is set to the centre code, 12, before the centre record is written.
    GLO::Cuenta = kCentre;
    centre();
    const auto& UGL = rec::UGL();
    // The UGL number 6 is the value the expected BOCA_ATENCION line of headerSections carries
    // after "01".
    auto& u = file(UGL);
    u.rec().clear();
    u.rec().set(UGL.CODIGO, "UGL06");
    u.rec().set(UGL.CODIGONUM, 6);
    EXPECT_EQ(u.add(), 0);
    // Only the first professional has a TIPOMAT of 1. The expected PROFESIONAL section of
    // headerSections holds only LOPEZ, MARIA.
    professional(1, "LOPEZ, MARIA", 1);
    professional(2, "ACOSTA, PEDRO", 0);
    // Writes the header of invoice 500 for centre 12 and coverage 27; line() adds its lines under
    // the same code.
    EXPECT_EQ(header(int(kInvoice), kCentre, 27, 0), 0);
}

// Looks the centre up by its code. If it exists, the stored fields stay, only the tweak changes
// them, and the record is rewritten. Otherwise the full default set is added. A second call with a
// tweak therefore changes just the tweaked field.
void PamiFolder::centre(const Tweak& tweak) {
    const auto& CEN = rec::Centros();
    auto& f = file(CEN);
    f.rec().clear();
    f.rec().set(CEN.CODIGOCENTRO, kCentre);
    const bool exists = f.get(CEN.KeyCodigo) == 0;
    if (!exists) {
        // Clearing and setting the key again makes the new record start from a blank buffer,
        // whatever the failed lookup left in it.
        f.rec().clear();
        f.rec().set(CEN.CODIGOCENTRO, kCentre);
        f.rec().set(CEN.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
        // These values reappear in the expected CABECERA and PRESTADOR lines. For example, CUIT
        // 30712345678 shows as 30-71234567-8 and the habilitation date as 14/05/2010.
        f.rec().set(CEN.CUIT, "30712345678");
        f.rec().set(CEN.NOMBREPAMI, "CDS SUR");
        f.rec().set(CEN.CLAVEINSTALACION, "K-INST-7781");
        f.rec().set(CEN.EMAIL, "centro@sur.com.ar");
        f.rec().set(CEN.FECHAHABILITACION, rt::date(2010, 5, 14));
        f.rec().set(CEN.DOMICILIO, "AV. SAN MARTIN");
        f.rec().set(CEN.NRODOMICILIO, "1450");
        f.rec().set(CEN.CODIGOUGL, "UGL06");
        f.rec().set(CEN.MATRICULADIRECTOR, "MN 45123");
        f.rec().set(CEN.CLAVEMANTENIMIENTOPNC, 4477);
    }
    if (tweak) tweak(f.rec());
    // put rewrites the record found by the lookup and add inserts a new one; either way the result
    // must be 0.
    EXPECT_EQ(exists ? f.put() : f.add(), 0);
}

// Each call adds a new record without looking for an existing one. inFile goes to TIPOMAT.
void PamiFolder::professional(long code, const char* name, int inFile, const Tweak& tweak) {
    const auto& PRO1 = rec::Profesionales();
    auto& f = file(PRO1);
    f.rec().clear();
    f.rec().set(PRO1.CODINTERNO, code);
    f.rec().set(PRO1.NOMBRE, name);
    f.rec().set(PRO1.TIPOMAT, inFile);
    // The 12 and the fields after it appear in the expected PROFESIONAL line, in the order ";12;MN
    // 7788;4455;DNIF;23456789".
    f.rec().set(PRO1.ESPECPAMI, 12.0);
    f.rec().set(PRO1.MATRICULA, "MN 7788");
    f.rec().set(PRO1.MATPROVINCIAL, "4455");
    f.rec().set(PRO1.TIPODOC, "DNIF");
    f.rec().set(PRO1.NRODOC, "23456789");
    f.rec().set(PRO1.CALLEPROF, "BELGRANO");
    f.rec().set(PRO1.NUMERO, "55");
    f.rec().set(PRO1.PISO, "2");
    f.rec().set(PRO1.DPTO, "B");
    f.rec().set(PRO1.TELEFONOPROF, "0341-4445566");
    if (tweak) tweak(f.rec());
    EXPECT_EQ(f.add(), 0);
}

void PamiFolder::patient(long long affiliate, const char* name, const Tweak& tweak) {
    const auto& PAC = rec::Pacientes();
    auto& f = file(PAC);
    f.rec().clear();
    f.rec().set(PAC.CODIGOMUTUAL, 27);
    f.rec().set(PAC.NROAFILIADO, affiliate);
    f.rec().set(PAC.CODIGOCENTRO, kCentre);
    f.rec().set(PAC.NOMBRE, name);
    f.rec().set(PAC.TIPOPACIENTE, 1);
    f.rec().set(PAC.TIPODIALISIS, 2);
    f.rec().set(PAC.TIPODOC, 4);
    f.rec().set(PAC.NRODOCUMENTO, "12345678");
    f.rec().set(PAC.ESTADOCIVIL, 2);
    f.rec().set(PAC.NACIONALIDAD, 1);
    f.rec().set(PAC.DOMICILIO, "SAN JUAN-123");
    f.rec().set(PAC.FECHANACIMIENTO, rt::date(1950, 2, 10));
    f.rec().set(PAC.FECHAINGRESO, rt::date(2019, 8, 1));
    f.rec().set(PAC.SEXO, 1);
    if (tweak) tweak(f.rec());
    EXPECT_EQ(f.add(), 0);
}

// Adds one FacCue line under invoice 500. kind goes to FACTURA, and both session counts are 12
// unless the tweak changes them.
void PamiFolder::line(long long affiliate, const char* name, int kind, const Tweak& tweak) {
    const auto& FAC1 = rec::FacCue();
    auto& f = file(FAC1);
    f.rec().clear();
    f.rec().set(FAC1.CODIGO, kInvoice);
    f.rec().set(FAC1.CENTRO, kCentre);
    f.rec().set(FAC1.CODIGOMUTUAL, 27);
    f.rec().set(FAC1.CODIGOAFILIADO, affiliate);
    f.rec().set(FAC1.NOMBRE, name);
    f.rec().set(FAC1.PERIODO, period);
    f.rec().set(FAC1.FACTURA, kind);
    f.rec().set(FAC1.SESIONES, 12);
    f.rec().set(FAC1.SESIONESEMULACION, 12);
    if (tweak) tweak(f.rec());
    EXPECT_EQ(f.add(), 0);
}

void PamiFolder::order(long long affiliate, const OrderSpec& spec) {
    const auto& PRA = rec::PractIndicadasOP();
    auto& f = file(PRA);
    f.rec().clear();
    f.rec().set(PRA.CODIGOMUTUAL, 27);
    f.rec().set(PRA.NROAFILIADO, affiliate);
    f.rec().set(PRA.CODIGOCENTRO, kCentre);
    f.rec().set(PRA.LETRA, spec.letter);
    f.rec().set(PRA.NROOP, spec.number);
    // An order date of 0 falls back to the billed month's first day.
    f.rec().set(PRA.FECHAOP, spec.date ? spec.date : period);
    f.rec().set(PRA.FECHAVENCIMIENTO, spec.expiry);
    f.rec().set(PRA.SESIONES, spec.sessions);
    // The i-th attention date fills FECHAATENCION[i], in the order given.
    for (std::size_t i = 0; i < spec.dates.size(); ++i) f.rec().set(PRA.FECHAATENCION[i], spec.dates[i]);
    // Each listed practice flag is set to 1; the unlisted ones keep what clear left.
    for (rt::Fld flag : spec.flags) f.rec().set(flag, 1);
    EXPECT_EQ(f.add(), 0);
}

void PamiFolder::report(long long affiliate, const Tweak& tweak) {
    const auto& PAM5 = rec::ProvLab();
    auto& f = file(PAM5);
    f.rec().clear();
    f.rec().set(PAM5.CODIGOCENTRO, kCentre);
    f.rec().set(PAM5.CODIGOMUTUAL, 27);
    f.rec().set(PAM5.NROAFILIADO, affiliate);
    f.rec().set(PAM5.PERIODO, period);
    // parse returns a value that is dereferenced, so the literals must parse. These values match
    // the complete LabResults in practice_codes_test.
    f.rec().set(PAM5.HEMOGLOBINA, *rt::Decimal::parse("11.2"));
    f.rec().set(PAM5.FOSFATEMIA, *rt::Decimal::parse("4.1"));
    f.rec().set(PAM5.ALBUMINA, *rt::Decimal::parse("3.9"));
    f.rec().set(PAM5.KTV, 1.4);
    f.rec().set(PAM5.HIV, "-");
    f.rec().set(PAM5.HBSAG, "-");
    f.rec().set(PAM5.HCV, "-");
    f.rec().set(PAM5.ACCESOVASCULAR, 1);
    if (tweak) tweak(f.rec());
    EXPECT_EQ(f.add(), 0);
}

factura::pami_file::EmulationResult PamiFolder::run(int coverage) {
    return factura::pami_file::EMULAUNO(kInvoice, period, coverage, network);
}

std::string PamiFolder::fileBytes() const {
    std::ifstream in(station.folder() / "DatFact.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> PamiFolder::fileLines() const {
    const std::string bytes = fileBytes();
    // The file's Latin-1 bytes become UTF-8, so accented text compares equal to the UTF-8 literals
    // in the tests.
    const std::string text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size())).toStdString();
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Splits on CRLF. For "A\r\nB\r\n": the first line is "A", then at moves to 3, the next line
    // is "B", then at moves to 6, which equals the size, so a final CRLF adds no empty line. For
    // "A\r\nB", find returns npos, substr takes the rest "B", and the loop breaks. A bare LF stays
    // inside its line.
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> PamiFolder::texts() const {
    std::vector<std::string> t;
    // messages() is reached through a const_cast because this method is const. The texts keep the
    // order in which the messages were shown.
    for (const auto& m : const_cast<testing_support::Station&>(station).messages().shown()) t.push_back(m.text);
    return t;
}

std::vector<std::string> PamiFolder::exchangeFiles() const {
    std::vector<std::string> names;
    // rfind at position 0 is a prefix test. Directories match too, and the names come in directory
    // order, unsorted.
    for (const auto& e : fs::directory_iterator(station.folder()))
        if (e.path().filename().string().rfind("DatFact", 0) == 0) names.push_back(e.path().filename().string());
    return names;
}

std::vector<std::string> headerSections(const std::vector<std::string>& beneficio,
                                        const std::vector<std::string>& afiliado) {
    // The CABECERA line carries today's date through dateForm(rt::today()), so it matches only a
    // run made on the same day. "03-24" is the billed month.
    std::vector<std::string> lines = {
        "CABECERA",
        "30-71234567-8;;" + factura::pami_file::dateForm(rt::today()) + ";03-24;CENTRO DE DIALISIS DEL SUR;1;CDS SUR;K-INST-7781",
        "RED",
        "30-99999999-7;;;0;REDDI;RED DE DIALISIS;0;CALLE 1 - 100;7;;;;011-12345678",
        "PROFESIONAL",
        ";;;0;LOPEZ, MARIA;12;MN 7788;4455;DNIF;23456789;;BELGRANO;55;2;B;;0341-4445566",
        "PRESTADOR",
        ";30-71234567-8;;;0;;;2;;1;centro@sur.com.ar;14/05/2010;;;;0;0;0;CENTRO DE DIALISIS DEL SUR;AV. SAN MARTIN 1450;0;;;;;",
        "REL_PROFESIONALESXPRESTADOR",
        ";30-71234567-8;MN 7788;0;0;",
        "BOCA_ATENCION",
        ";30-71234567-8;;0;01;6;AV. SAN MARTIN;1450;;;;",
        "REL_MODULOSXPRESTADOR",
        ";30-71234567-8;;0;88;",
        "REL_PRESTADORESXRED",
        "30-99999999-7;30-71234567-8;;0;0;",
        "BENEFICIO",
    };
    // The caller's BENEFICIO lines follow their title, then the AFILIADO title and its lines. The
    // list ends at the PRESTACIONES title, with no practice lines.
    lines.insert(lines.end(), beneficio.begin(), beneficio.end());
    lines.push_back("AFILIADO");
    lines.insert(lines.end(), afiliado.begin(), afiliado.end());
    lines.push_back("PRESTACIONES");
    return lines;
}

}  // namespace pami_testing
