/*
 * Prints the one-page laboratory protocol of a single patient and period, and declares the two
 * browses that lead to it. LabReport is a report source: open takes the eight files; readNext
 * reads once, finding the patient and the period's LabMovCentros row and then the centre,
 * association, city, province, coverage and professional; printRecord prints the detail band.
 * Values are not placed into the layout directly. Each value item names a field, and the layout
 * asks LabReport::field for its text at print time, so field reads the records and strings that
 * readNext left in the members. labHistoryList and patientPicker are each built once, on their
 * first call, and kept in a function-local static.
 */
#include "factura/admin/lab_history.h"

#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/globals.h"
#include "records/lab_mov_centros.h"
#include "records/mutuales.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "shared/browse/browse_logic.h"
#include "shared/browse/procedures.h"
#include "shared/reports/display_strings.h"
#include "shared/reports/run_report.h"

namespace factura::admin {

namespace {

using namespace rt::report;

const rec::LabMovCentrosFile& LMV() { return rec::LabMovCentros(); }
const rec::PacientesFile& PAC() { return rec::Pacientes(); }

std::string clipped(const rt::Record& r, rt::Fld f) { return std::string(rt::clip(r.getString(f))); }

// One line of the results section: the printed label, the LabMovCentros field name, the picture
// used to format the value, and the unit printed after it. field() looks the name up in the file
// declaration, so it must match a declared field exactly.
struct Result {
    const char* label;
    const char* field;
    const char* picture;
    const char* unit;
};
// Table order is print order. The rows start at 92 mm and are 4.6 mm apart, so the 15th row sits
// at 92 + 14 × 4.6 = 156.4 mm. That is still inside the results box, which runs from 79 to 163 mm.
const Result kResults[] = {
    {"Creatinina:", "CREATININA", "@n6.2b", "mg/dl."},      {"Clearence Medido:", "CLEARMEDIDO", "@n6.2b", "ml/min."},
    {"Clearence Calculado:", "CLEARCALCULADO", "@n8.4", "ml/min."}, {"Urea al Inicio:", "UREAINICIO", "@n7.2", "mg/dl."},
    {"Urea Post-Diálisis:", "UREAPOST", "@n10.2", "mg/dl."}, {"Bicarbonato (CO3H):", "BICARBONATO", "@n6.2", "mEq/l."},
    {"Hematocrito:", "HEMATOCRITO", "@n6.2", ""},           {"Kalemia / K + :", "KALEMIA", "@n5.2", "mEq/l."},
    {"Na + :", "SODIO", "@n6.2", "mEq/l."},                 {"Colesterol", "COLESTEROL", "@n6.2", "mg/dl."},
    {"Volumen Urinario:", "VOLURINARIO", "@n9.2", "ml/día"}, {"EPO:", "EPO", "@n_12", "unid./mes"},
    {"Albumina:", "ALBUMINA", "@n5.2", "gr/%"},              {"Peso:", "PESO", "@n6.2", "Kgs."},
    {"Talla:", "TALLA", "@n3", "cms."},
};

// Builds the layout: a page header 26 mm tall and one detail band 200 mm tall, with every item at
// a fixed millimetre position. Value items hold a name ("centre", "age", a result field…), not
// text; field() turns each name into its text.
ReportDefinition definition() {
    const Font label{"Arial", 8, true};
    const Font plain{"Arial", 8};
    ReportDefinition d;
    d.title = "Protocolo de Laboratorio";
    d.pageHeader = {"header",
                    mm(26),
                    {BandItem::value({0, 0, mm(190), mm(7)}, "association", {"Bookman Old Style", 14, true}, Align::Center),
                     BandItem::label({0, mm(8), mm(190), mm(6)}, "Protocolo de Laboratorio", {"Arial", 12, true},
                                     Align::Center),
                     BandItem::label({0, mm(16), mm(8), mm(4)}, "N°:", label),
                     BandItem::value({mm(8), mm(16), mm(25), mm(4)}, "protocol", plain),
                     BandItem::label({mm(120), mm(16), mm(14), mm(4)}, "Impreso:", label),
                     BandItem::value({mm(134), mm(16), mm(20), mm(4)}, "today", plain),
                     BandItem::label({mm(165), mm(16), mm(14), mm(4)}, "Pag.Nro:", label),
                     BandItem::pageNumber({mm(180), mm(16), mm(10), mm(4)},
                                          [](int page, int) { return std::to_string(page); }, plain, Align::Right),
                     BandItem::line(0, mm(22), mm(190), mm(22), 3)}};
    Band detail{"detail", mm(200), {}};
    auto& it = detail.items;
    // Places a label of width lw at x, with its value directly after it at x + lw and of width w.
    // For example, "Centro:" takes 2–16 mm and its value takes 16–126 mm.
    auto pair = [&](Unit x, Unit y, Unit w, const char* l, const char* f, Unit lw) {
        it.push_back(BandItem::label({x, y, lw, mm(4)}, l, label));
        it.push_back(BandItem::value({x + lw, y, w, mm(4)}, f, plain));
    };
    // This box covers 0–30 mm, enclosing the centre rows placed at 1, 6, 11, 16, 21 and 26 mm.
    it.push_back(BandItem::box({0, 0, mm(190), mm(30)}, 2));
    pair(mm(2), mm(1), mm(110), "Centro:", "centre", mm(14));
    pair(mm(130), mm(1), mm(30), "Nro. de Cuenta:", "account", mm(24));
    pair(mm(2), mm(6), mm(40), "Nro.CUIT:", "cuit", mm(16));
    pair(mm(70), mm(6), mm(20), "Nro.SAN:", "san", mm(14));
    pair(mm(130), mm(6), mm(30), "Nro. INCUCAI:", "incucai", mm(22));
    pair(mm(2), mm(11), mm(150), "Dirección:", "address", mm(16));
    pair(mm(2), mm(16), mm(150), "Localidad:", "locality", mm(16));
    pair(mm(2), mm(21), mm(150), "Teléfono:", "phone", mm(16));
    pair(mm(2), mm(26), mm(150), "Mail:", "mail", mm(16));
    it.push_back(BandItem::label({0, mm(33), mm(60), mm(5)}, "Datos del Paciente", {"Arial", 9, true}));
    pair(mm(2), mm(39), mm(100), "Apellido y Nombre:", "patient", mm(30));
    pair(mm(130), mm(39), mm(30), "Fecha de Nacimiento:", "birth", mm(32));
    pair(mm(2), mm(44), mm(20), "Edad:", "age", mm(10));
    pair(mm(50), mm(44), mm(20), "Sexo:", "sex", mm(10));
    pair(mm(2), mm(49), mm(120), "Obra Social:", "insurer", mm(20));
    pair(mm(130), mm(49), mm(40), "Nro. Afiliado:", "affiliate", mm(22));
    it.push_back(BandItem::label({0, mm(56), mm(60), mm(5)}, "Responsable ", {"Arial", 9, true}));
    pair(mm(2), mm(62), mm(100), "Apellido y Nombre: ", "professional", mm(30));
    it.push_back(BandItem::value({mm(2), mm(67), mm(120), mm(4)}, "document", plain));
    it.push_back(BandItem::value({mm(2), mm(72), mm(120), mm(4)}, "licence", plain));
    // The results box spans 79 mm to 79 + 84 = 163 mm and holds the report date and every kResults
    // row.
    it.push_back(BandItem::box({0, mm(79), mm(190), mm(84)}, 2));
    it.push_back(BandItem::label({mm(2), mm(80), mm(40), mm(5)}, "Resultados:", {"Arial", 9, true}));
    pair(mm(2), mm(86), mm(30), "Fecha del Informe:", "reportDate", mm(30));
    Unit y = mm(92);
    for (const Result& r : kResults) {
        it.push_back(BandItem::label({mm(10), y, mm(40), mm(4)}, r.label, label));
        // Right alignment makes numbers of different widths end at the same edge (75 mm). The unit
        // then starts 2 mm further right.
        it.push_back(BandItem::value({mm(50), y, mm(25), mm(4)}, r.field, plain, Align::Right));
        it.push_back(BandItem::label({mm(77), y, mm(25), mm(4)}, r.unit, plain));
        y += mm(4.6);
    }
    d.details = {detail};
    return d;
}

// True only when get returns 0 (the key was found). On success the cursor's record holds the found
// row.
bool find(rt::FileCursor& c, rt::Key k) { return c.get(k) == 0; }

}  // namespace

// Clears the record so no key part is left over from an earlier read. It then sets the four parts
// of KeyMutualAfi, with the centre always taken from GLO::Cuenta. A patient of another centre with
// the same coverage, number and letter therefore gives false.
bool centrePatient(rt::FileCursor& p, short coverage, const rt::Decimal& affiliate, const std::string& letter) {
    p.rec().clear();
    p.rec().set(PAC().CODIGOMUTUAL, coverage);
    p.rec().set(PAC().NROAFILIADO, affiliate);
    p.rec().set(PAC().LETRA, letter);
    p.rec().set(PAC().CODIGOCENTRO, GLO::Cuenta);
    return p.get(PAC().KeyMutualAfi) == 0;
}

// Any unit other than days or months is shown as "Años". For example, a newborn of 20 days gives
// {20, "Días"}.
std::pair<long, std::string> ageOf(long birth, long today) {
    const rt::Age a = rt::age(birth, today);
    return {a.number, a.unit == rt::AgeUnit::Days ? "Días" : a.unit == rt::AgeUnit::Months ? "Meses" : "Años"};
}

// The layout receives a resolver that calls field on this object, so every value item is answered
// from this report's own members. layout_ is declared last, so the other members are initialised
// before it.
LabReport::LabReport(short coverage, const rt::Decimal& affiliate, const std::string& letter, long period, long today)
    : coverage_(coverage), affiliate_(affiliate), letter_(letter), period_(period), today_(today),
      layout_(definition(), [this](std::string_view f) { return field(f); }) {}

// Header names ("association", "today", "protocol") are answered before any record is touched.
// "protocol" is empty until the lab row is read. Every later name expects patient_ to hold a
// record, and the report date and results expect lab_ as well; readNext sets both before returning
// true.
std::string LabReport::field(std::string_view name) const {
    if (name == "association") return association_;
    if (name == "today") return rt::format(today_, "@d6b");
    if (name == "protocol") return lab_ ? rt::format(lab_->getLong(LMV().NROPROTOCOLO), "@n_10") : std::string();
    const auto& CEN = rec::Centros();
    if (centre_) {
        const rt::Record& c = *centre_;
        if (name == "centre") return clipped(c, CEN.NOMBREEST);
        if (name == "account") return rt::format(c.getLong(CEN.CODIGOCENTRO), "@n_5B");
        if (name == "cuit") return rt::format(c.getString(CEN.CUIT), "@p##-########-#p");
        if (name == "san") return rt::format(c.getLong(CEN.NUMERO2), "@n_5b");
        if (name == "incucai") return rt::format(c.getLong(CEN.NROINCUCAI), "@n_10");
        if (name == "mail") return clipped(c, CEN.MAIL);
        if (name == "phone") return clipped(c, CEN.TELEFONO);
    } else if (name == "centre" || name == "account" || name == "cuit" || name == "san" || name == "incucai" ||
               name == "mail" || name == "phone") {
        return {};
    }
    // These strings were built by readNext. Each one stays empty when its lookup found nothing.
    if (name == "address") return address_;
    if (name == "locality") return locality_;
    if (name == "professional") return professional_;
    if (name == "document") return document_;
    if (name == "licence") return licence_;
    if (name == "insurer") return coverageName_;
    const rt::Record& p = *patient_;
    if (name == "patient") return clipped(p, PAC().NOMBRE);
    if (name == "birth") return rt::format(p.getLong(PAC().FECHANACIMIENTO), "@d6b");
    // The age runs from the birth date to today_, the date fixed when the report was built. It
    // prints as a three-digit number followed by the unit, for example "45 Años".
    if (name == "age") {
        const auto [n, unit] = ageOf(long(p.getLong(PAC().FECHANACIMIENTO)), today_);
        return rt::format(n, "@n_3b") + " " + unit;
    }
    // SEXO 1 prints "Masculino" and 2 prints "Femenino"; any other value prints nothing.
    if (name == "sex") return p.getLong(PAC().SEXO) == 1 ? "Masculino" : p.getLong(PAC().SEXO) == 2 ? "Femenino" : "";
    if (name == "affiliate") return rt::format(p.getDecimal(PAC().NROAFILIADO), "@p############-##p");
    const rt::Record& l = *lab_;
    if (name == "reportDate") return rt::format(l.getLong(LMV().FECHAINF), "@d6b");
    // A result is found by its name in kResults. PESO and TALLA are read as whole numbers; every
    // other result is read as a decimal. Each is then formatted with its own picture.
    for (const Result& r : kResults)
        if (name == r.field) {
            const rt::Fld f = LMV().decl().fld(LMV().decl().findField(r.field));
            return name == "PESO" || name == "TALLA" ? rt::format(l.getLong(f), r.picture)
                                                      : rt::format(l.getDecimal(f), r.picture);
        }
    // Any name not matched above goes to unknownField.
    rt::report::unknownField(name);
}

// files_ holds these eight files for the run, and close releases them.
void LabReport::open() {
    for (const rt::FileDef* d : std::initializer_list<const rt::FileDef*>{
             &rec::Centros(), &rec::Ciudad(), &rec::Conductores(), &LMV(), &rec::Mutuales(), &PAC(),
             &rec::Profesionales(), &rec::Provincias()})
        files_.take(rt::fileOf(*d));
}

// Always one record: a run prints a single protocol.
long LabReport::recordCount() { return 1; }

// The reply from send is discarded.
void LabReport::quickScan(bool on) {
    (void)rt::fileOf(PAC()).send(on ? "QUICKSCAN=on" : "QUICKSCAN=off");  // a hint: always accepted
}

// read_ makes this return true at most once per object, so the second call ends the run. It
// returns false when the patient or the period's row is missing, and then no protocol is printed.
bool LabReport::readNext() {
    if (read_) return false;
    read_ = true;
    rt::FileCursor p(rt::fileOf(PAC()));
    if (!centrePatient(p, coverage_, affiliate_, letter_)) return false;
    patient_ = p.rec();
    // The period's first row of the patient in the centre.
    rt::FileCursor l(rt::fileOf(LMV()));
    l.rec().clear();
    // Copies the four key parts from the patient into the lab cursor. Each LabMovCentros field is
    // paired with the Pacientes field of the same name.
    for (rt::Fld f : {LMV().CODIGOMUTUAL, LMV().NROAFILIADO, LMV().LETRA, LMV().CODIGOCENTRO})
        l.rec().setFrom(f, *patient_, f == LMV().CODIGOMUTUAL   ? PAC().CODIGOMUTUAL
                                      : f == LMV().NROAFILIADO ? PAC().NROAFILIADO
                                      : f == LMV().LETRA       ? PAC().LETRA
                                                               : PAC().CODIGOCENTRO);
    // The key is saved as a copy because l.rec() is overwritten by every next().
    const rt::Record key = l.rec();
    // The cursor is placed at the key and then walked forward. The loop stops at the first row
    // whose four key parts differ from the patient's. Within the patient's rows, the first one
    // whose PERIODO equals period_ is kept. Because the window sets the period to the first of the
    // month, PERIODO must hold that exact day.
    l.setFromRecord(LMV().KeyAfiliadoMutual);
    while (l.next() == 0) {
        const rt::Record& r = l.rec();
        if (!r.sameValue(LMV().CODIGOMUTUAL, key, LMV().CODIGOMUTUAL) ||
            !r.sameValue(LMV().NROAFILIADO, key, LMV().NROAFILIADO) || !r.sameValue(LMV().LETRA, key, LMV().LETRA) ||
            !r.sameValue(LMV().CODIGOCENTRO, key, LMV().CODIGOCENTRO))
            break;
        if (r.getLong(LMV().PERIODO) == period_) {
            lab_ = r;
            break;
        }
    }
    if (!lab_) return false;
    const auto& CEN = rec::Centros();
    rt::FileCursor c(rt::fileOf(CEN));
    c.rec().clear();
    // The centre is always GLO::Cuenta. If it is not found, the centre fields, address,
    // association and locality all stay empty.
    c.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    if (find(c, CEN.KeyCodigo)) {
        centre_ = c.rec();
        const rt::Record& cr = *centre_;
        address_ = clipped(cr, CEN.DOMICILIO);
        // Floor and flat are added only when their text reads as a non-zero number. PISO "3" adds
        // " Piso:3", while "0" adds nothing.
        if (!rt::textToDecimal(cr.getString(CEN.PISO)).isZero()) address_ += " Piso:" + clipped(cr, CEN.PISO);
        if (!rt::textToDecimal(cr.getString(CEN.DEPTO)).isZero()) address_ += " Depto:" + clipped(cr, CEN.DEPTO);
        const auto& CON = rec::Conductores();
        rt::FileCursor a(rt::fileOf(CON));
        a.rec().clear();
        // The association heading is the Conductores description of the centre's CONDUCTOR code.
        a.rec().setFrom(CON.CODIGO, cr, CEN.CONDUCTOR);
        if (find(a, CON.KeyCodigo)) association_ = clipped(a.rec(), CON.DESCRIPCION);
        const auto& CIU = rec::Ciudad();
        rt::FileCursor city(rt::fileOf(CIU));
        city.rec().clear();
        // The city is found by ORDEN plus CODPOSTAL. The locality is set only when both the city
        // and its province are found, for example "5000-<city> (<province>)".
        city.rec().setFrom(CIU.ORDEN, cr, CEN.ORDEN);
        city.rec().setFrom(CIU.CODPOSTAL, cr, CEN.CODPOSTAL);
        if (find(city, CIU.KeyOrdenCodPostal)) {
            const auto& PRO = rec::Provincias();
            rt::FileCursor prov(rt::fileOf(PRO));
            prov.rec().clear();
            prov.rec().setFrom(PRO.CODIGOPROVINCIA, city.rec(), CIU.PROVINCIA);
            if (find(prov, PRO.KeyCodProvincia))
                locality_ = std::to_string(cr.getLong(CEN.CODPOSTAL)) + "-" + clipped(city.rec(), CIU.LOCALIDAD) +
                            " (" + clipped(prov.rec(), PRO.NOMBRE) + ")";
        }
    }
    const auto& MUT = rec::Mutuales();
    rt::FileCursor m(rt::fileOf(MUT));
    m.rec().clear();
    // The coverage name is looked up with coverage_. This equals the patient's CODIGOMUTUAL,
    // because that value was part of the patient key.
    m.rec().set(MUT.CODIGO, coverage_);
    if (find(m, MUT.KeyCodigoMutual)) coverageName_ = clipped(m.rec(), MUT.NOMBRE);
    const auto& PRO1 = rec::Profesionales();
    rt::FileCursor pr(rt::fileOf(PRO1));
    pr.rec().clear();
    // The responsible professional is the one whose internal code equals the lab row's
    // CODPRESTADOR.
    pr.rec().setFrom(PRO1.CODINTERNO, *lab_, LMV().CODPRESTADOR);
    if (find(pr, PRO1.KeyCodigoInterno)) {
        const rt::Record& r = pr.rec();
        professional_ = clipped(r, PRO1.NOMBRE);
        // The document number is fitted to 15 characters. The type is only clipped.
        document_ = "Documento Tipo: " + clipped(r, PRO1.TIPODOC) + "    Nro.: " + rt::fit(r.getString(PRO1.NRODOC), 15);
        const long type = long(r.getLong(PRO1.TIPOMAT));
        // TIPOMAT 1 gives the provincial licence and 2 the national one. Any other value leaves
        // only "   Nro.: " and the number.
        licence_ = std::string(type == 1 ? "Matrícula Provincial" : type == 2 ? "Matrícula Nacional" : "") +
                   "   Nro.: " + clipped(r, PRO1.MATRICULA);
    }
    return true;
}

// Prints the detail band once. This is the point where field() is called for every value item.
void LabReport::printRecord() { layout_.printDetail("detail"); }

void LabReport::close() { files_.release(); }

// Loads the preview prompt from HISTLAB.INI. It turns the affiliate into a decimal with 0 places
// and fixes today's date for the age and "Impreso". The run's result is stored in GlobalResponse.
void HISTLAB(short coverage, double affiliate, const std::string& letter, long period) {
    sh::LOADDISPLAYSTRINGS("HISTLAB.INI", "", "Vista Previa", "Desea una vista previa del reporte ?");
    LabReport report(coverage, rt::Decimal::fromDouble(affiliate, 0), letter, period, rt::today());
    GlobalResponse = sh::runReport(report, report.layout(), sh::displayStrings());
}

// Lists LabMovCentros in a single unnamed order with an empty key. It has no select button,
// double-click does nothing, and only "Imprimir" acts on a row.
const sh::browse::BrowseDecl& labHistoryList() {
    static const sh::browse::BrowseDecl d = [] {
        using namespace sh::browse;
        const auto& L = LMV();
        BrowseDecl b;
        b.file = &L;
        b.caption = "Vista Laboratorios Históricos";
        b.shape = Shape::Select;
        b.hasSelectButton = false;
        b.labels.select = "";
        b.orders = {Order{"", rt::Key{}}};
        b.otherFiles = {&rec::Mutuales(), &PAC()};
        // Finds the coverage of each shown row by its CODIGOMUTUAL and cuts the name to 30
        // characters. It shows nothing when the code is not in Mutuales.
        auto coverageName = [](const rt::Record& r) {
            rt::FileCursor m(rt::fileOf(rec::Mutuales()));
            m.rec().clear();
            m.rec().setFrom(rec::Mutuales().CODIGO, r, LMV().CODIGOMUTUAL);
            return m.get(rec::Mutuales().KeyCodigoMutual) == 0
                       ? std::string(rt::cut(clipped(m.rec(), rec::Mutuales().NOMBRE), 30))
                       : std::string();
        };
        // Finds the patient by the row's four key parts, including the row's own centre rather
        // than GLO::Cuenta.
        auto patientName = [](const rt::Record& r) {
            rt::FileCursor p(rt::fileOf(PAC()));
            p.rec().clear();
            p.rec().setFrom(PAC().CODIGOMUTUAL, r, LMV().CODIGOMUTUAL);
            p.rec().setFrom(PAC().NROAFILIADO, r, LMV().NROAFILIADO);
            p.rec().setFrom(PAC().LETRA, r, LMV().LETRA);
            p.rec().setFrom(PAC().CODIGOCENTRO, r, LMV().CODIGOCENTRO);
            return p.get(PAC().KeyMutualAfi) == 0 ? clipped(p.rec(), PAC().NOMBRE) : std::string();
        };
        Column cod{"Cod.", L.CODIGOMUTUAL, {}, "@n_4", 20};
        Column name{"Nombre", {}, coverageName, "", 100};
        cod.group = name.group = "Cobertura";
        Column nro{"Nro", L.NROAFILIADO, {}, "@n_14", 50};
        Column letra{"Letra", L.LETRA, {}, "@s3", 16};
        Column patient{"Nombre", {}, patientName, "", 120};
        nro.group = letra.group = patient.group = "Afiliado";
        b.columns = {Column{"Periodo", L.PERIODO, {}, "@d14b", 36}, cod, name, nro, letra, patient,
                     Column{"Fecha Informe", L.FECHAINF, {}, "@d6b", 44},
                     Column{"Prestador", L.NOMBREPRESTADOR, {}, "@s50", 120},
                     Column{"Nro Protocolo", L.NROPROTOCOLO, {}, "@n_10", 44}};
        // Passes the highlighted row's coverage, affiliate, letter and period to HISTLAB. The
        // affiliate goes through a double and back to a decimal with 0 places.
        b.extraButtons = {ExtraButton{"Imprimir", [](BrowseLogic& list) {
                                          const rt::Record& r = list.file().rec();
                                          HISTLAB(short(r.getLong(LMV().CODIGOMUTUAL)),
                                                  r.getDecimal(LMV().NROAFILIADO).toDouble(),
                                                  std::string(r.getString(LMV().LETRA)), long(r.getLong(LMV().PERIODO)));
                                      }}};
        b.doubleClick = [](BrowseLogic&) {};
        return b;
    }();
    return d;
}

// The patient picker over AliasPacientes, ordered by name and with a name entry locator. It shows
// only GLO::Cuenta's patients in the chosen state.
const sh::browse::BrowseDecl& patientPicker() {
    static const sh::browse::BrowseDecl d = [] {
        using namespace sh::browse;
        const auto& A = rec::AliasPacientes();
        BrowseDecl b;
        b.file = &A;
        b.caption = "Pacientes";
        b.shape = Shape::Select;
        b.orders = {Order{"", A.KeyNombre, Locator{LocatorKind::Entry, A.NOMBRE, "@s50", "Nombre:"}}};
        b.otherFiles = {&rec::AliasMutuales()};
        OptionBox state{"Estado del Paciente", {{" Activos", 1}, {" De Baja", 2}, {" Todos", 3}}};
        b.optionBoxes = {state};
        // Every opening starts on the active patients.
        b.onOpen = [chosen = state.value](BrowseLogic&) { *chosen = 1; };
        b.filter = [chosen = state.value](const rt::Record& r) {
            const auto& P = rec::AliasPacientes();
            if (r.getLong(P.CODIGOCENTRO) != GLO::Cuenta) return false;
            // Option 3 lets every state through. Options 1 and 2 must equal ESTADO exactly.
            return *chosen == 3 || r.getLong(P.ESTADO) == *chosen;
        };
        auto stateText = [](const rt::Record& r) -> std::string {
            const long s = long(r.getLong(rec::AliasPacientes().ESTADO));
            return s == 1 ? "ACTIVO" : s == 2 ? "DE BAJA" : "DESCONOCIDO";
        };
        auto coverageName = [](const rt::Record& r) {
            const auto& M = rec::AliasMutuales();
            rt::FileCursor m(rt::fileOf(M));
            m.rec().clear();
            m.rec().setFrom(M.CODIGO, r, rec::AliasPacientes().CODIGOMUTUAL);
            return m.get(M.KeyCodigoMutual) == 0 ? std::string(rt::cut(clipped(m.rec(), M.NOMBRE), 30)) : std::string();
        };
        Column code{"", A.CODIGOMUTUAL, {}, "@n_4", 24};
        Column name{"", {}, coverageName, "", 110};
        code.group = name.group = "Cobertura";
        b.columns = {Column{"Nro Afiliado", A.NROAFILIADO, {}, "@n_14", 50},
                     Column{"Nombre", A.NOMBRE, {}, "@s50", 140},
                     code,
                     name,
                     Column{"Estado", {}, stateText, "@s15", 50},
                     Column{"Letra", A.LETRA, {}, "@s3", 16}};
        return b;
    }();
    return d;
}

void HISTORICODELABORATORIO() { sh::browse::runBrowse(labHistoryList()); }

void SELECTALIASPACIENTES() { sh::browse::runBrowse(patientPicker()); }

}  // namespace factura::admin
