// The run: the header sections in their order and the three passes over the invoice's
// qualifying lines (module lines, FAC1:FACTURA 0 or 6).
#include "factura/pami_file/emulation.h"

#include "factura/pami_file/exchange_values.h"
#include "records/centros.h"
#include "records/fac_cue.h"
#include "records/globals.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "records/ugl.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/keyed_rows.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"

namespace factura::pami_file {

namespace {

const auto& CEN = rec::Centros();
const auto& FAC1 = rec::FacCue();
const auto& PAC = rec::Pacientes();
const auto& PRO1 = rec::Profesionales();

// Used both for a failed section title and for a failed line write in that section.
std::string addFailure(const char* section) {
    return std::string("Error al agregar dato en CABECERAS - ") + section + " de Archivo de Emulación ... abortando";
}

bool blank(std::string_view text) { return rt::clip(text).empty(); }

// Accepts only ASCII digits after clipping. Empty text is not numeric, and "12.345.678" fails on
// its dots.
bool numeric(std::string_view text) {
    const std::string_view t = rt::clip(text);
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// Long sections start as n empty fields, and only the columns used are filled.
std::vector<std::string> empties(int n) { return std::vector<std::string>(std::size_t(n)); }

constexpr const char* kPassLogin =
    "Error al loguear Cuerpo de Facturación para obtener beneficios para el armado del archivo EMULADOR ... ABORTANDO";

}  // namespace

// network and file are kept by reference and must outlive the run.
Emulation::Emulation(long invoiceCode, long period, int coverage, const Network& network, ExchangeFile& file)
    : code_(invoiceCode), period_(period), coverage_(coverage), network_(network), file_(file) {}

// fail marks a data problem (failed_ and dataFailed_), while writeFailure marks only a failed
// write (failed_). Neither stops the run: every check and section still runs, so one run reports
// every problem it finds.
void Emulation::fail(const std::string& text) {
    rt::message(text);
    failed_ = true;
    dataFailed_ = true;
}

void Emulation::writeFailure(const std::string& text) {
    rt::message(text);
    failed_ = true;
}

// Any result but Done counts as a write failure.
void Emulation::title(const char* name, const std::string& failure) {
    if (file_.title(name) != ExchangeFile::Added::Done) writeFailure(failure);
}

void Emulation::add(const std::vector<std::string>& fields, const std::string& failure, const std::string& lineName,
                    const std::string& who) {
    switch (file_.line(fields)) {
    case ExchangeFile::Added::Done: return;
    case ExchangeFile::Added::Failed: writeFailure(failure); return;
    // Refused means the file turned down a field's content. The message gives the field's number,
    // the line name and, when given, whose line it is.
    case ExchangeFile::Added::Refused:
        // The value itself is not shown: a field may be the centre's equipment key.
        fail("El dato " + std::to_string(file_.refusedField()) + " de la línea " + lineName +
             (who.empty() ? std::string() : " (" + who + ")") +
             " contiene un punto y coma, un salto de línea o un carácter que el Archivo de Emulación no admite "
             "... por favor corrijalo ...muchas gracias");
        return;
    }
}

// Order matters. centre() fills centre_, which every later section reads; professionals() fills
// professionals_ before professionalsOfProvider; and the invoice lines are read once before the
// three passes. Sections come out as CABECERA, RED, PROFESIONAL, PRESTADOR,
// REL_PROFESIONALESXPRESTADOR, BOCA_ATENCION, REL_MODULOSXPRESTADOR, REL_PRESTADORESXRED,
// BENEFICIO, AFILIADO and PRESTACIONES.
void Emulation::run() {
    centre();
    title("CABECERA", addFailure("CABECERA"));
    if (VALIDAPC(centre_.name, ";"))
        fail("El nombre del Centro posee un punto y coma ... por favor corrijalo ...muchas gracias");
    // For coverage 2728 the PNC key is required, and it takes the place of the installation key as
    // the header's last field.
    if (coverage_ == 2728 && centre_.pncKey.isZero())
        fail("Por Favor Ingrese la Clave de mantenimiento Informático correspondiente a los Pacientes PNC, muchas "
             "gracias");
    // A CUIT that cuitForm rejects is written as empty; centre() has already reported it.
    const std::string cuit = cuitForm(centre_.cuit).value_or("");
    add({cuit, "", dateForm(rt::today()), periodForm(period_), cutClipped(centre_.name, 29), "1",
         clipped(centre_.nombrePami),
         coverage_ == 2728 ? plainNumber(centre_.pncKey) : clipped(centre_.installationKey)},
        addFailure("CABECERA"), "CABECERA");

    title("RED", addFailure("RED"));
    add({network_.cuit, "", "", "0", network_.sigla, network_.nombre, "0", network_.domicilio, "7", "", "", "",
         network_.telefono},
        addFailure("RED"), "RED");

    professionals();
    provider();
    professionalsOfProvider();
    attentionPoint();

    title("REL_MODULOSXPRESTADOR", addFailure("REL_MODULOSXPRESTADOR"));
    add({"", cuit, "", "0", "88", ""}, addFailure("REL_MODULOSXPRESTADOR"), "REL_MODULOSXPRESTADOR");
    title("REL_PRESTADORESXRED", addFailure("REL_PRESTADORESXRED"));
    add({network_.cuit, cuit, "", "0", "0", ""}, addFailure("REL_PRESTADORESXRED"), "REL_PRESTADORESXRED");

    lines_ = invoiceLines();
    beneficiaryPass();
    affiliatePass();
    servicesPass();
}

void Emulation::centre() {
    rt::FileCursor f(rt::fileOf(CEN));
    f.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    // When the centre is not found, the error and the record are cleared. Every centre_ field then
    // reads empty or zero, so the field checks below also fail and each missing item is reported.
    if (f.get(CEN.KeyCodigo) != 0) {
        rt::clearError();
        f.rec().clear();
        fail("Error al localizar Centro ... ABORTANDO");
    }
    const rt::Record& r = f.rec();
    centre_.name = r.getString(CEN.NOMBREEST);
    centre_.cuit = r.getString(CEN.CUIT);
    centre_.nombrePami = r.getString(CEN.NOMBREPAMI);
    centre_.installationKey = r.getString(CEN.CLAVEINSTALACION);
    centre_.email = r.getString(CEN.EMAIL);
    centre_.street = r.getString(CEN.DOMICILIO);
    centre_.number = r.getString(CEN.NRODOMICILIO);
    centre_.ugl = r.getString(CEN.CODIGOUGL);
    centre_.director = r.getString(CEN.MATRICULADIRECTOR);
    centre_.pncKey = r.getDecimal(CEN.CLAVEMANTENIMIENTOPNC);
    centre_.licensed = long(r.getLong(CEN.FECHAHABILITACION));

    const std::string toForm = "...Por favor completelo accediendo a: Archivos/Centros, muchas gracias";
    // Only one CUIT message is given: either the CUIT is blank, or it is present but not in the
    // 11-digit form.
    if (blank(centre_.cuit))
        fail("No ha especificado el CUIT del Centro" + toForm);
    else if (!cuitForm(centre_.cuit))
        fail("El CUIT del Centro debe tener 11 dígitos, sin guiones ni espacios" + toForm);
    if (blank(centre_.nombrePami)) fail("No ha ingresado el Nombre Pami autorizado" + toForm);
    if (blank(centre_.installationKey))
        fail("No ha ingresado la Clave de Instalación de equipamiento informático" + toForm);
}

void Emulation::professionals() {
    std::vector<Professional>& included = professionals_;
    {
        rt::FileCursor f(rt::fileOf(PRO1));
        f.set(PRO1.KeyNombre);
        while (f.next() == 0) {
            const rt::Record& r = f.rec();
            if (r.getLong(PRO1.TIPOMAT) != 1) continue;
            included.push_back({r.getString(PRO1.NOMBRE), r.getString(PRO1.MATRICULA), r.getString(PRO1.MATPROVINCIAL),
                                r.getString(PRO1.TIPODOC), r.getString(PRO1.NRODOC), r.getString(PRO1.CALLEPROF),
                                r.getString(PRO1.NUMERO), r.getString(PRO1.PISO), r.getString(PRO1.DPTO),
                                r.getString(PRO1.TELEFONOPROF), r.getReal(PRO1.ESPECPAMI)});
        }
        rt::clearError();
    }
    title("PROFESIONAL", addFailure("PROFESIONAL"));
    for (const Professional& p : included) {
        const std::string name = clipped(p.name);
        const std::string tail = name + "|Dirijase a: Archivos/Profesionales y complete los datos ausentes, muchas "
                                        "gracias |... ABORTANDO";
        // Each missing item gets its own message, and the professional's line is still written, so
        // one run lists every gap.
        if (p.speciality == 0) fail("No se ha especificado la ESPECIALIDAD del Profesional:  " + tail);
        if (blank(p.matricula)) fail("No se ha especificado la MATRICULA NACIONAL del Profesional:  " + tail);
        if (blank(p.docType)) fail("No se ha especificado el TIPO DE DOCUMENTO del Profesional:  " + tail);
        if (blank(p.doc)) fail("No se ha especificado el NRO DE DOCUMENTO del Profesional:  " + tail);
        if (blank(p.street)) fail("No se ha especificado la CALLE del domicilio del Profesional:  " + tail);
        if (blank(p.number)) fail("No se ha especificado el NUMERO del domicilio del Profesional:  " + tail);
        // A blank document gets only the missing-document message above.
        if (!blank(p.doc) && !numeric(p.doc))
            fail("El Nro de Documento del Profesional: " + name +
                 " contiene caracteres ALFABÉTICOS no aceptados, por favor ingrese SOLO NUMEROS... muchas gracias");
        if (VALIDAPC(p.name, ";"))
            fail("El nombre del Profesional posee un punto y coma ... por favor corrijalo ...muchas gracias");
        if (VALIDAPC(p.street, ";"))
            fail("El Domicilio del Profesional posee un punto y coma ... por favor corrijalo ...muchas gracias");
        // Name and street are cut to 29 characters and the phone to 15.
        add({"", "", "", "0", cutClipped(p.name, 29), plainNumber(p.speciality), clipped(p.matricula),
             clipped(p.provincial), clipped(p.docType), clipped(p.doc), "", cutClipped(p.street, 29),
             clipped(p.number), clipped(p.floor), clipped(p.flat), "", cutClipped(p.phone, 15)},
            addFailure("PROFESIONAL"), "PROFESIONAL", name);
    }
}

void Emulation::professionalsOfProvider() {
    title("REL_PROFESIONALESXPRESTADOR", addFailure("REL_PROFESIONALESXPRESTADOR"));
    const std::string cuit = cuitForm(centre_.cuit).value_or("");
    // One relation per kept professional, joining its matricula to the centre's CUIT.
    for (const Professional& p : professionals_)
        add({"", cuit, clipped(p.matricula), "0", "0", ""}, addFailure("REL_PROFESIONALESXPRESTADOR"),
            "REL_PROFESIONALESXPRESTADOR", clipped(p.name));
}

void Emulation::provider() {
    title("PRESTADOR", addFailure("PRESTADOR"));
    const std::string toForm = ", para ello, Dirijase a: Archivos\\Centros, y complete el dato requerido, muchas gracias";
    if (blank(centre_.cuit)) fail("Ingrese por favor el Nro. de Cuit del Centro" + toForm);
    if (blank(centre_.email)) fail("Ingrese por favor el e-mail del Centro" + toForm);
    if (centre_.licensed == 0) fail("Ingrese por favor la Fecha de Habilitación del Centro" + toForm);
    if (blank(centre_.street)) fail("Ingrese por favor el Domicilio (Calle y Nro.) del Centro" + toForm);
    // Street and number share one message, so it appears twice when both are blank.
    if (blank(centre_.number)) fail("Ingrese por favor el Domicilio (Calle y Nro.) del Centro" + toForm);
    if (VALIDAPC(centre_.street, ";"))
        fail("El Domicilio del Centro posee un punto y coma ... por favor corrijalo ...muchas gracias");
    // 26 columns at fixed positions; the unset ones stay empty.
    std::vector<std::string> line = empties(26);
    line[1] = cuitForm(centre_.cuit).value_or("");
    line[4] = "0";
    line[7] = "2";
    line[9] = "1";
    line[10] = clipped(centre_.email);
    line[11] = dateForm(centre_.licensed);
    line[15] = line[16] = line[17] = "0";
    line[18] = cutClipped(centre_.name, 29);
    // Street cut to 25 characters, then a space and the house number.
    line[19] = cutClipped(centre_.street, 25) + " " + clipped(centre_.number);
    line[20] = "0";
    add(line, addFailure("PRESTADOR"), "PRESTADOR");
}

void Emulation::attentionPoint() {
    const auto& UGL = rec::UGL();
    title("BOCA_ATENCION", addFailure("BOCA_ATENCION"));
    rt::FileCursor f(rt::fileOf(UGL));
    f.rec().set(UGL.CODIGO, centre_.ugl);
    // A failed lookup clears the record, so CODIGONUM reads 0 and the next check fails too.
    if (f.get(UGL.KeyCodigo) != 0) {
        rt::clearError();
        f.rec().clear();
        fail("Error al localizar UGL del Centro .... por favor agreguela accediendo a: Archivos\\Centros, muchas "
             "gracias");
    }
    const long unit = long(f.rec().getLong(UGL.CODIGONUM));
    if (unit == 0) fail("NO SE HA DETECTADO EL NRO DE LA UGL DEL CENTRO .... abortando");
    add({"", cuitForm(centre_.cuit).value_or(""), "", "0", "01", whole(unit), cutClipped(centre_.street, 25),
         clipped(centre_.number), "", "", "", ""},
        addFailure("BOCA_ATENCION"), "BOCA_ATENCION");
}

std::vector<InvoiceLine> Emulation::invoiceLines() const {
    std::vector<InvoiceLine> lines;
    const auto& A = rec::AliasFacCue();
    rt::DataFile& file = rt::fileOf(A);
    // In one statement, into the rows the file keeps.
    rt::Record invoice(A.decl());
    invoice.set(A.CODIGO, code_);
    std::vector<rt::Record> rows = file.takeSpareRows();
    std::vector<rt::StoredRow> places;
    if (file.readRange(A.KeyCodigoRelacion, 1, invoice, rows, places) == 0) {
        lines.reserve(places.size());
        // Only the first places.size() rows hold this read's results.
        for (size_t i = 0; i < places.size(); ++i) {
            const rt::Record& r = rows[i];
            InvoiceLine& l = lines.emplace_back();
            l.centre = int(r.getLong(A.CENTRO));
            l.coverage = int(r.getLong(A.CODIGOMUTUAL));
            l.affiliate = r.getDecimal(A.CODIGOAFILIADO);
            l.letter = r.getString(A.LETRA);
            l.name = r.getString(A.NOMBRE);
            l.clave = r.getString(A.CLAVE);
            l.period = long(r.getLong(A.PERIODO));
            l.kind = int(r.getLong(A.FACTURA));
            l.sessions = int(r.getLong(A.SESIONES));
            l.emulationSessions = int(r.getLong(A.SESIONESEMULACION));
            l.lastDialysis = long(r.getLong(A.FECHAULTIMADIALISIS));
            l.ambulanceSessions = r.getDecimal(A.SESIONESAMBULANCIA);
            l.opSituation = r.getDecimal(A.SITUACIONOP);
        }
    }
    file.keepSpareRows(std::move(rows));
    rt::clearError();
    return lines;
}

namespace {
// Each pass reads the patient of every line by key, several times a line: the coverage's
// patients, read once in the pass's transaction, answer those reads.
rt::KeyedRows coveragePatients(int coverage) {
    rt::Record values(PAC.decl());
    values.set(PAC.CODIGOMUTUAL, coverage);
    return rt::KeyedRows(rt::fileOf(PAC), PAC.KeyMutualAfi, 1, values);
}
}  // namespace

bool Emulation::findPatient(const InvoiceLine& line, const std::string& notFound) {
    rt::FileCursor f(rt::fileOf(PAC));
    // Keyed by coverage, affiliate, letter and centre, all taken from the line.
    f.rec().set(PAC.CODIGOMUTUAL, line.coverage);
    f.rec().set(PAC.NROAFILIADO, line.affiliate);
    f.rec().set(PAC.LETRA, line.letter);
    f.rec().set(PAC.CODIGOCENTRO, line.centre);
    const bool found = f.get(PAC.KeyMutualAfi) == 0;
    rt::clearError();
    // When the patient is not found the record is cleared, so patient_ holds empty and zero values
    // rather than the previous patient's; the failure is reported after the copy.
    if (!found) f.rec().clear();
    const rt::Record& r = f.rec();
    patient_.letter = r.getString(PAC.LETRA);
    patient_.name = r.getString(PAC.NOMBRE);
    patient_.document = r.getString(PAC.NRODOCUMENTO);
    patient_.address = r.getString(PAC.DOMICILIO);
    patient_.documentType = long(r.getLong(PAC.TIPODOC));
    patient_.sex = long(r.getLong(PAC.SEXO));
    patient_.nationality = long(r.getLong(PAC.NACIONALIDAD));
    patient_.civilState = long(r.getLong(PAC.ESTADOCIVIL));
    patient_.kind = long(r.getLong(PAC.TIPOPACIENTE));
    patient_.dialysisType = long(r.getLong(PAC.TIPODIALISIS));
    patient_.birth = long(r.getLong(PAC.FECHANACIMIENTO));
    patient_.admission = long(r.getLong(PAC.FECHAINGRESO));
    if (!found) fail(notFound);
    return found;
}

// A refused number leaves both values blank: never the previous patient's.
void Emulation::splitAffiliate(const InvoiceLine& line) {
    // beneficiary splits the affiliate number into a beneficiary number and a relationship, and
    // yields nothing for a wrong digit count.
    if (const auto b = beneficiary(line.affiliate)) {
        beneficiary_ = b->number;
        relationship_ = b->relationship;
        return;
    }
    beneficiary_.clear();
    relationship_.clear();
    fail("EL NRO. DE AFILIADO DEL PACIENTE: " + clipped(line.name) +
         " posee un nro. de afiliado de una cantidad de dígitos incorrecta  ... ABORTANDO");
}

void Emulation::documentAndSex(const InvoiceLine& line) {
    const std::string name = clipped(line.name);
    documentText_ = documentText(patient_.documentType).value_or("");
    if (documentText_.empty()) fail("Especifique el TIPO DE DOCUMENTO del paciente: " + name + ", muchas gracias");
    // patient_.nationality is replaced by its code. findPatient reloads it for each line, so the
    // conversion happens once per read.
    patient_.nationality = nationalityCode(patient_.nationality);
    sexLetter_ = sexLetter(patient_.sex).value_or("");
    if (sexLetter_.empty()) fail("Especifique el SEXO del paciente: " + name + ", muchas gracias");
    splitAffiliate(line);
}

namespace {
// Module lines only: FACTURA 0 or 6.
bool qualifies(const InvoiceLine& l) { return l.kind == 0 || l.kind == 6; }
}  // namespace

void Emulation::beneficiaryPass() {
    title("BENEFICIO", addFailure("BENEFICIO"));
    rt::UnitOfWork pass;
    // A transaction that cannot start is reported as a data failure, but the pass goes on. The
    // commit is attempted only when the transaction is active, and its result is not checked.
    if (pass.start(1.0, {&rt::fileOf(FAC1), &rt::fileOf(PAC)}) != 0) fail(kPassLogin);
    const rt::KeyedRows patients = coveragePatients(coverage_);
    for (const InvoiceLine& line : lines_) {
        if (!qualifies(line)) continue;
        // An unknown patient clears the beneficiary values and, through findPatient, the letter. A
        // BENEFICIO line is still written for that line, with a blank beneficiary.
        if (findPatient(line, "Error al localizar Paciente ... ABORTANDO")) {
            splitAffiliate(line);
        } else {
            beneficiary_.clear();
            relationship_.clear();
        }
        // Only patients with a blank letter get a BENEFICIO line.
        if (blank(patient_.letter))
            add({"", "", "", clipped(beneficiary_), "", "", "1", dateForm(patient_.admission)}, addFailure("BENEFICIO"),
                "BENEFICIO", clipped(line.name));
    }
    if (pass.active()) (void)pass.commit();
}

void Emulation::affiliatePass() {
    title("AFILIADO", addFailure("AFILIADO"));
    rt::UnitOfWork pass;
    if (pass.start(1.0, {&rt::fileOf(FAC1), &rt::fileOf(PAC), &rt::fileOf(rec::PractIndicadasOP()),
                         &rt::fileOf(rec::ProvLab())}) != 0)
        fail(kPassLogin);
    const rt::KeyedRows patients = coveragePatients(coverage_);
    const long today = rt::today();
    for (const InvoiceLine& line : lines_) {
        if (!qualifies(line)) continue;
        const std::string name = clipped(line.name);
        findPatient(line, "Error al localizar Paciente ... ABORTANDO");
        documentAndSex(line);
        // The address must hold street and number separated by a hyphen; when it cannot be split,
        // both are cleared.
        if (const auto a = splitAddress(patient_.address)) {
            street_ = a->street;
            number_ = a->number;
            const std::string missing = "Ingrese el Domicilio (Calle y nro separados por guion medio (-)) del Paciente: " +
                                        clipped(patient_.name) + " ... ABORTANDO";
            if (blank(street_)) fail(missing);
            if (blank(number_)) fail(missing);
        } else {
            street_.clear();
            number_.clear();
            fail("Por favor modifique la dirección del PACIENTE: " + clipped(patient_.name) +
                 " separando la calle del nro con un guion medio (-), muchas gracias");
        }
        if (patient_.nationality == 0)
            fail("Ingrese la nacionalidad del Paciente: " + clipped(patient_.name) + " ... ABORTANDO");
        if (VALIDAPC(line.name, ";"))
            fail("El nombre del AFILIADO: " + name + "  posee un punto y coma ... por favor corrijalo ...muchas gracias");
        if (VALIDAPC(street_, ";"))
            fail("La Dirección del AFILIADO: " + name +
                 "  posee un punto y coma ... por favor corrijalo ...muchas gracias");
        // A birth date later than today is reported.
        if (patient_.birth > today)
            fail("La Fecha de Nacimiento del Paciente: " + name + "  supera la actual...EL PROCESO ABORTARÁ");
        // Patients with a letter are checked like the rest but get no AFILIADO line.
        if (!blank(patient_.letter)) continue;
        std::vector<std::string> l = empties(26);
        l[0] = name;
        l[1] = documentText_;
        l[2] = clipped(patient_.document);
        l[3] = whole(patient_.civilState);
        l[4] = whole(patient_.nationality);
        // Street, number, sex and relationship go through fixedWidth at widths 30, 5, 1 and 2.
        l[6] = fixedWidth(street_, 30);
        l[7] = fixedWidth(number_, 5);
        l[12] = dateForm(patient_.birth);
        l[13] = fixedWidth(sexLetter_, 1);
        l[16] = clipped(beneficiary_);
        l[17] = fixedWidth(relationship_, 2);
        add(l, addFailure("AFILIADO"), "AFILIADO", name);
    }
    if (pass.active()) (void)pass.commit();
}

void Emulation::servicesPass() {
    title("PRESTACIONES", addFailure("PRESTACIONES"));
    rt::UnitOfWork pass;
    if (pass.start(1.0, {&rt::fileOf(FAC1), &rt::fileOf(PAC), &rt::fileOf(rec::PractIndicadasOP()),
                         &rt::fileOf(rec::ProvLab())}) != 0)
        fail(kPassLogin);
    const rt::KeyedRows patients = coveragePatients(coverage_);
    for (const InvoiceLine& line : lines_) {
        if (!qualifies(line)) continue;
        // Every qualifying line is processed here whatever its letter, and the not-found message
        // names the patient.
        findPatient(line, "Error al localizar Paciente " + clipped(line.name) + " ... ABORTANDO");
        documentAndSex(line);
        const rt::Decimal& s = line.opSituation;
        // Situation 0 or 2 goes to AMBULATORIOPORLINEA, 1 to AMBULATORIOPOROP and 3 to
        // AMBULATORIOPOROPINGRESO. Any other value writes nothing for the line.
        if (s == rt::Decimal(0) || s == rt::Decimal(2))
            AMBULATORIOPORLINEA(line);
        else if (s == rt::Decimal(1))
            AMBULATORIOPOROP(line);
        else if (s == rt::Decimal(3))
            AMBULATORIOPOROPINGRESO(line);
    }
    if (pass.active()) (void)pass.commit();
}

}  // namespace factura::pami_file
