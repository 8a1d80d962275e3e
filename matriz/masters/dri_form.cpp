// The geometry of the blank register: every label, legend, option box and line to write
// on, band by band. Positions in millimetres inside the 190 mm wide band.
#include "matriz/masters/dri.h"

#include <initializer_list>
#include <utility>

#include "runtime/values/fixed_string.h"
#include "runtime/values/picture.h"

namespace matriz::dri {

namespace {

using namespace rt::report;

// The default font for labels; kBold and kHeading are used for section titles and column headers.
const Font kBody{"Arial", 8};
const Font kBold{"Arial", 8, true};
const Font kHeading{"Arial", 9, true};
const Font kFill{"Arial", 8, true};  // what a filled form writes on its lines
// next() advances by this height, so next(1.3) moves 5.46 mm and heading() moves 1.15 rows, which
// is 4.83 mm.
constexpr double kRow = 4.2;      // one line of the form
constexpr double kWidth = 190;    // the band
// For example, "Piso:" has 5 characters, so width() gives 7.25 mm.
constexpr double kCharMm = 1.45;  // a generous average character of the body font

// Writes one band top to bottom, a row at a time.
class Sheet {
public:
    // Several Sheets can carry the same band name; centreAndPatient builds "band1" from two of
    // them.
    explicit Sheet(std::string name) { band_.name = std::move(name); }

    // The label gets a width of 0 and the height of one row, and is placed at the sheet's current
    // height.
    void text(double x, const std::string& t, const Font& f = kBody) {
        band_.items.push_back(BandItem::label({mm(x), mm(y_), 0, mm(kRow)}, t, f));
    }
    // A label followed by a line to write on, up to `to`; returns where the line ends.
    // `value`, when given, names the text a filled form writes on the line.
    double field(double x, const std::string& label, double to, const char* value = nullptr) {
        // For example, field(124, "Piso:", 150) puts the label at 124 and the line from 132.25 to
        // 150, and a named value starts at 132.75 with a width of 17.25.
        text(x, label);
        const double from = x + width(label) + 1;
        blank(from, to);
        if (value) write(from + 0.5, to, value);
        return to;
    }
    void write(double from, double to, const char* value) {
        // Raised 0.2 mm so the filled text sits on the line that blank() draws.
        band_.items.push_back(BandItem::value({mm(from), mm(y_ - 0.2), mm(to - from), mm(kRow)}, value, kFill));
    }
    void blank(double from, double to) {
        const double base = y_ + 3.3;  // just under the text of the row
        band_.items.push_back(BandItem::line(mm(from), mm(base), mm(to), mm(base), 1));
    }
    // An option box and its text; returns where the text ends. `mark` names the "X" a
    // filled form writes in the box.
    double option(double x, const std::string& t, const char* mark = nullptr) {
        box(x, mark);
        text(x + 4, t);
        return x + 4 + width(t);
    }
    void box(double x, const char* value = nullptr) {
        // A square 2.8 mm wide, placed 0.4 mm below the top of the row.
        band_.items.push_back(BandItem::box({mm(x), mm(y_ + 0.4), mm(2.8), mm(2.8)}, 1));
        // The value cell is 4 mm wide and starts 0.6 mm left of the box, so both are centred on x
        // + 1.4 and the "X" lands in the middle of the box.
        if (value)
            band_.items.push_back(
                BandItem::value({mm(x - 0.6), mm(y_ + 0.1), mm(4), mm(3.4)}, value, kFill, Align::Center));
    }
    // Marks pair with texts by position. Texts beyond the last mark get no mark, and marks beyond
    // the last text are ignored.
    void options(double x, double step, std::initializer_list<const char*> texts,
                 std::initializer_list<const char*> marks = {}) {
        auto mark = marks.begin();
        for (const char* t : texts) {
            option(x, t, mark != marks.end() ? *mark++ : nullptr);
            x += step;
        }
    }
    // Adds a 1.5 mm gap, then a grey bar that spans the band and is 0.6 mm taller than a row, with
    // the heading text on top of it.
    void heading(const std::string& t) {
        gap(1.5);
        band_.items.push_back(BandItem::box({0, mm(y_), mm(kWidth), mm(kRow + 0.6)}, 0, Color{225, 225, 225}));
        text(1, t, kHeading);
        next(1.15);
    }
    void next(double rows = 1) { y_ += kRow * rows; }
    void gap(double millimetres) { y_ += millimetres; }

    // Used both inside the sheet and by the builders to place boxes and lines just after a label.
    static double width(const std::string& t) { return double(rt::charCount(t)) * kCharMm; }

    // The band's height is the last row plus 1 mm. band_ is moved out, so the Sheet should not be
    // written to after this.
    Band done() {
        band_.height = mm(y_ + 1);
        return std::move(band_);
    }

private:
    Band band_;
    double y_ = 0;
};

Band pageHeader() {
    // The band's name, its height of 25 mm and an empty item list, which the next statement fills.
    Band b{"header", mm(25), {}};
    b.items = {
        BandItem::label({0, 0, mm(kWidth), mm(7)}, kChamberName, {"Bookman Old Style", 14, true}, Align::Center),
        BandItem::label({0, mm(8), mm(kWidth), mm(6)}, "Registro de Ingreso a Diálisis (DRI)", {"Arial", 12, true},
                        Align::Center),
        BandItem::label({0, mm(16), 0, mm(kRow)}, "Paciente:", kBold),
        BandItem::line(mm(15), mm(19.5), mm(120), mm(19.5), 1),
        BandItem::value({mm(16), mm(15.8), mm(104), mm(kRow)}, "patient", kFill),
        BandItem::label({mm(128), mm(16), 0, mm(kRow)}, "Impreso:", kBold),
        BandItem::value({mm(142), mm(16), mm(20), mm(kRow)}, "today", kBody),
        BandItem::label({mm(168), mm(16), 0, mm(kRow)}, "Pag.Nro:", kBold),
        BandItem::pageNumber(
            {mm(182), mm(16), mm(8), mm(kRow)}, [](int page, int) { return rt::format(page, "@n_2"); }, kBody,
            Align::Right),
        BandItem::line(0, mm(22), mm(kWidth), mm(22), 3),
    };
    // Returns the header with the chamber name, the title, the patient line, the print date, the
    // page number and a rule at 22 mm.
    return b;
}

// Builds "band1" from two sheets. The first holds the centre block, and its height sizes the frame
// that goes around it. The second sheet starts below that block, and its items are appended after
// the first sheet's.
Band centreAndPatient() {
    Sheet s("band1");
    // The centre block, boxed.
    s.field(2, "Nro. de Cuenta:", 60, "centreCode");
    s.field(65, "Cuenta:", 188, "centreName");
    s.next();
    s.field(2, "Dirección:", 120, "centreStreet");
    s.field(124, "Piso:", 150, "centreFloor");
    s.field(154, "Depto.:", 188, "centreFlat");
    s.next();
    s.field(2, "Localidad:", 80, "centreCity");
    s.field(84, "Cod.Postal:", 120, "centrePostal");
    s.field(124, "Partido:", 188);
    s.next();
    s.field(2, "Provincia:", 60, "centreProvince");
    s.field(64, "Teléfono:", 120, "centrePhone");
    s.field(124, "Fax:", 188, "centreFax");
    s.next();
    s.field(2, "Nro.CUIT:", 80, "centreCuit");
    s.field(84, "Nro. de INCUCAI:", 188, "centreIncucai");
    s.next();
    // Five rows of 4.2 mm, plus the 1 mm that done() adds, make this band 22 mm high.
    Band b = s.done();
    // The frame is placed first among the items and takes the centre block's height.
    b.items.insert(b.items.begin(), BandItem::box({0, 0, mm(kWidth), b.height}, 2));

    Sheet p("band1");
    // Converts the first band's height back to millimetres so that section 1 begins right under
    // the frame.
    p.gap(double(b.height) / kUnitsPerMm);
    p.heading("1.-  DATOS DEL PACIENTE");
    p.field(0, "Apellido y Nombre:", kWidth, "name");
    p.next();
    p.text(0, "Documento          Tipo:");
    // The box sits 1 mm after the label, with the type codes printed to its right.
    p.box(Sheet::width("Documento          Tipo:") + 1, "documentType");
    p.text(44, "1-LE   2-LC   3-CE   4-DNI   5-PAS   6-LM   7-LF");
    p.field(130, "Nro.:", kWidth, "documentNumber");
    p.next();
    p.field(0, "Fecha de Nacimiento:", 70, "birth");
    p.field(76, "Edad:", 100, "age");
    p.text(108, "Sexo:");
    // The marks use the same names patientTexts sets from the sex field, so a filled form marks
    // one box.
    p.options(120, 28, {"Masculino", "Femenino"}, {"male", "female"});
    p.next();
    p.text(0, "Estado Civil actual:");
    p.box(Sheet::width("Estado Civil actual:") + 1, "civilState");
    p.text(40, "1-Soltero  2-Casado  3-Viudo  4-Divorciado  5-Separado  6-Concubino");
    p.next();
    p.text(0, "Nacionalidad:");
    // No marks are given, so even a filled form leaves these boxes empty.
    p.options(24, 34, {"Argentina", "Extranjera", "Argentino por Opción"});
    p.next();
    p.field(0, "Obra Social:", 120, "coverage");
    p.field(124, "Nro. Afiliado:", kWidth, "affiliate");
    p.next();
    p.field(0, "C.U.I.L.:", 70, "cuil");
    // No value name is given, so this line stays blank on a filled form; the same holds for
    // "Partido", "Barrio" and the record numbers.
    p.field(76, "Tipo de Alta:", kWidth);
    p.next();
    p.text(0, "Domicilio:");
    p.field(18, "Calle/Nro: ", 130, "street");
    p.field(134, "Barrio:", kWidth);
    p.next();
    p.field(18, "Localidad:", 80, "locality");
    p.field(84, "C.P.", 104, "postalCode");
    p.field(108, "Provincia:", 150, "province");
    p.field(154, "Teléfono:", kWidth, "phone");
    p.next();
    p.field(0, "Historia Clínica nro.:", 70);
    p.field(76, "Registro Nacional a Diálisis Nro:", kWidth);
    p.next();
    p.field(0, "Código de autorización:", 100, "admission");
    p.next();

    p.heading("2.- TIPO DE DIÁLISIS");
    // There is no box for the kind 5, so dialysis5 written by patientTexts has nowhere to print.
    p.options(0, 38, {"DPCA", "Hemo,Bicarbonato", "Hemo, Acetato", "DPI", "Hemodiafiltracion"},
              {"dialysis1", "dialysis2", "dialysis3", "dialysis4", "dialysis6"});
    p.next(1.3);
    p.field(0, "Primera diálisis en la vida del Paciente:", 110);
    p.next();
    p.field(0, "Primera diálisis en este Centro:", 110);
    p.next();
    p.field(0, "Primera diálisis en esta Obra Social:", 110);
    p.next();

    p.heading("3.- ETIOLOGÍA DE IRC (Códigos de la SAN)");
    p.text(0, "Causa", kBold);
    p.next();
    p.options(2, 63, {"Desconocida", "Glomerulonefritis", "Nefritis túbulo intersticial"});
    p.next();
    p.options(2, 63, {"Nefropatía obstructiva", "Nefroangioesclerosis", "Poliquistosis renal"});
    p.next();
    p.option(2, "Amiloidosis");
    // option() returns where its text ends, and that end point places the biopsy question on the
    // same row.
    const double lupus = p.option(65, "Nefropatía Lúpica");
    p.text(lupus + 4, "Confirmado con Biopsia");
    p.options(lupus + 4 + Sheet::width("Confirmado con Biopsia") + 2, 12, {"Si", "NO"});
    p.next();
    p.options(2, 63, {"Nefropatía diabética", "Síndrome urémico Hemolitico", "Mieloma"});
    p.next();
    const double other = p.option(2, "Otra/s");
    // option(2, "Otra/s") ends at 2 + 4 + 6 × 1.45 = 14.7, so the "Cuál ?" line starts at 18.7.
    p.field(other + 4, "Cuál ? ", 128);
    p.next();

    // The second sheet's height already includes the gap over the centre block, so this band's
    // height covers both parts.
    Band whole = p.done();
    // The centre block's items, frame first, are inserted before those of section 1.
    whole.items.insert(whole.items.begin(), b.items.begin(), b.items.end());
    return whole;
}

// A comorbidity row: its boxes under "Si", "No" and "Desc.", and its month and year.
constexpr double kYes = 124, kNo = 131.5, kUnknown = 139, kWhen = 152;

// An empty item still draws the three boxes and the date line, and then advances the row. The
// Hipertensión and Hipertrofia rows use this after writing their own label and line on the same
// row.
void comorbidity(Sheet& s, const std::string& item, double indent = 4) {
    if (!item.empty()) s.text(indent, item);
    s.box(kYes);
    s.box(kNo);
    s.box(kUnknown);
    // The month and year line runs from kWhen to the edge of the band.
    s.blank(kWhen, kWidth);
    s.next();
}

Band comorbidities() {
    Sheet s("band2");
    s.field(0, "Edad al diagnóstico:", 55);
    s.text(56, "años");
    s.next();

    s.heading("4- COMORBILIDAD");
    s.text(0, "Enfermedades pre-existentes al inicio del tratamiento de diálisis");
    // The headers start 0.5 mm left of the first box, so each word sits over its own box.
    s.text(kYes - 0.5, "Si     No   Desc.", kBold);
    s.text(kWhen, "Mes/año ", kBold);
    s.next();
    s.text(kWhen, "del diagnóstico", kBold);
    s.next();
    s.text(0, "A) Trastornos Cardiovasculares", kBold);
    s.next();
    comorbidity(s, "1. Angina Persistente o Infarto de Miocardio");
    // The label, the age line and "años" share the row, and the call to comorbidity with no label
    // that follows adds the boxes and moves to the next row.
    s.text(4, "2. Hipertensión. Edad al diagnóstico");
    s.blank(4 + Sheet::width("2. Hipertensión. Edad al diagnóstico") + 1, 80);
    s.text(81, "años");
    comorbidity(s, "");
    comorbidity(s, "3. Arritmia");
    comorbidity(s, "4. Insuficiencia Cardíaca Congestiva");
    comorbidity(s, "5. Pericarditis (frote y/o derrame anterior y/o posterior)");
    s.text(4, "6. Hipertrofia V.I. diagnosticada por:");
    s.blank(4 + Sheet::width("6. Hipertrofia V.I. diagnosticada por:") + 1, 118);
    comorbidity(s, "");
    s.text(0, "B) Enfermedades Respiratorias", kBold);
    s.next();
    comorbidity(s, "7. Asma");
    comorbidity(s, "8. EPOC");
    s.text(0, "C) Diabetes", kBold);
    s.next();
    comorbidity(s, "9. Hipoglucemiantes");
    comorbidity(s, "10. Insulina");
    comorbidity(s, "11. Retinopatía Diabética");
    s.text(0, "D) Neuropatía Autonómica", kBold);
    s.next();
    comorbidity(s, "12. Hipotensión Ortostática");
    comorbidity(s, "13. Gastroparesis");
    comorbidity(s, "14. Diarrea - Constipación");
    comorbidity(s, "15. Cistopatía");
    s.text(0, "E)Trastornos Neurológicos", kBold);
    s.next();
    comorbidity(s, "16. Neuropatía Periféfica");
    comorbidity(s, "17. Enfermedad Cerebrovascular");
    comorbidity(s, "18. Enfermedad Degenerativa Central");
    comorbidity(s, "26. Paciente en Coma");
    comorbidity(s, "27. Deterioro encefálico severo");
    s.text(0, "F)Enfermedad Vascular Periférica", kBold);
    s.next();
    comorbidity(s, "19. Déficit de pulso sin amputación");
    comorbidity(s, "20. Déficit de pulso con amputación");
    s.text(0, "G) Infecciones", kBold);
    s.next();
    // The first half of the note shares the row with the TBC item. Its second half is written on
    // the next row, which next() then closes.
    s.text(30, "(Excluídas las de acceso vascular");
    comorbidity(s, "21. TBC");
    s.text(30, "o peritonitis en DP)");
    s.next();
    comorbidity(s, "22. HIV");
    comorbidity(s, "23. Enfermedad de Chagas");
    comorbidity(s, "H) Paraproteinemia", 0);
    comorbidity(s, "I) Neoplasia", 0);
    // The label runs on to the next row, which holds only its end.
    comorbidity(s, "J) Tabaquismo (durante los ", 0);
    s.text(4, "últimos 10 años)");
    s.next();

    s.heading("5.- CAUSA DE REINGRESO");
    s.field(0, "Fecha:", 50);
    s.next();
    s.text(0, "Causa:");
    s.option(14, "Fallo del Transplante Donante Vivo Relacionado.");
    s.option(104, "Fallo del Transplante Donante Cadavérico.");
    s.next();
    s.option(14, "Reingreso post-interrupción por decisión del Paciente.");
    s.option(104, "Reingreso por nuevo deterioro de la función renal.");
    s.next();
    s.option(14, "Reingreso al Centro.");
    s.next();

    s.heading("6.-  RIESGO INFECTOLÓGICO");
    s.text(0, "En los últimos 6 meses");
    s.next();
    s.text(0, "previos al ingreso  el paciente recibió:");
    s.next();
    s.options(4, 50, {"1. Transfusiones", "2. Cirugías", "3. Vacunción para Hepatitis B"});
    s.next();
    return s.done();
}

// A measured value of section 7: label, line to write on and unit, in a 95 mm column.
void measure(Sheet& s, double x, const std::string& label, const std::string& unit) {
    // The line runs from x + 40 to x + 68, and the unit is written at x + 69. In the right-hand
    // column, with x = 95, that is a line from 135 to 163 and the unit at 164.
    s.text(x, label);
    s.blank(x + 40, x + 68);
    if (!unit.empty()) s.text(x + 69, unit);
}

Band laboratoryAndClosing() {
    Sheet s("band3");
    s.heading("7.- LABORATORIO Y ESTUDIOS COMPLEMENTARIOS");
    s.field(0, "Fecha del estudio:", 60);
    s.next();
    measure(s, 0, "Peso:", "Kgs.");
    measure(s, 95, "Talla:", "cm.");
    s.next();
    measure(s, 0, "Creatinina:", "mg / dl.");
    measure(s, 95, "Kalemia /K +:", "mEq / l.");
    s.next();
    s.text(0, "Eco Renal");
    s.options(40, 14, {"Si", "No"});
    measure(s, 95, "Clearence de Creatinina:", "ml / min.");
    s.next();
    measure(s, 0, "Na +:", "mEq / l. ");
    measure(s, 95, "Urea pre diálisis:", "mg / dl.");
    s.next();
    measure(s, 0, "Bicarbonato (CO3H):", "mEq / l.");
    s.text(95, "Tamaño Renal");
    s.options(135, 16, {"Normal", "Red.", "Aumen."});
    s.next();
    measure(s, 0, "Colesterol:", "mg / dl.");
    s.text(95, "Ecogenicidad");
    s.options(135, 18, {"Normal", "Aumentada"});
    s.next();
    measure(s, 0, "Albúmina:", "gr / dl.");
    measure(s, 95, "Hematocrito:", "");
    s.next();
    measure(s, 0, "Vol. Urinario:", "ml.");
    s.next();

    s.heading("8.- SEROLOGÍA");
    s.field(0, "Fecha del Estudio:", 60);
    s.text(70, "Completar con las siguientes opciones: 1: Si    2: No   3: Desconocido");
    s.next(1.3);
    // Each serology label starts 21 mm after the one before it, with its box just after the label;
    // the ninth label starts at 168.
    double x = 0;
    for (const char* t : {"Hbs Ag:", "Anticore:", "Anti Hbs:", "HVC:", "HIV:", "Chagas:", "CMV:", "Toxo:", "VDRL:"}) {
        s.text(x, t);
        s.box(x + Sheet::width(t) + 1);
        x += 21;
    }
    s.next();

    s.heading("9.- ACCESO VASCULAR UTILIZADO AL INGRESO");
    s.options(0, 48,
              {"Fístula Arteriovenosa Nativa", "Prótesis Arteriovenosa", "Catéter Transitorio", "Catéter Permanente"});
    s.next();

    s.heading("10.- CAPACIDAD FUNCIONAL DE PACIENTES CON IRCT AL INGRESO A DIÁLISIS");
    s.text(0, "(Para Pacientes de 16 años o mayores)  SEGÚN CATEGORÍA DE KARNOFSKY", kBold);
    s.next();
    // The fourth category runs on to a second row, and the next statement writes it indented under
    // its text.
    for (const char* t :
         {"Normal para la actividad física.", "Capaz de realizar actividad física normal, a menos parte de tiempo.",
          "Sólo capaz de realiza actividad física que implica su cuidado personal.",
          "Requiere al menos cierta asistencia para el cuidado. Puede requerir un cuidado especial, "}) {
        s.option(4, t);
        s.next();
    }
    s.text(8, "a menudo debilitado.");
    s.next();
    s.option(4, "Hospitalización imprescindible, puede estar moribundo.");
    s.next();
    s.text(0, "(Para pacientes menores de 16 años) SEGÚN CATEGORÍA DE LANSKY", kBold);
    s.next();
    for (const char* t :
         {"Totalmente activo para juegos.", "Restricciones menores en juegos físicos extenuantes.",
          "Juegos con actividad limitada. Deambula más del 50 % del tiempo.",
          "Necesita considerable asistencia para actividades tranquilas o limitado a actividades pasivas.",
          "Completamente imposibilitado, aún para juegos pasivos."}) {
        s.option(4, t);
        s.next();
    }

    s.heading("11.- ESTÁ INSCRIPTO EN LA LISTA DE ESPERA PARA TRANSPLANTE ?");
    // Section 11 carries the only named values in this band, which patientTexts fills from the
    // patient's waiting list data.
    s.field(0, "Fecha:", 50, "inscriptionDate");
    s.field(60, "Nro. Inscripción:", 130, "inscriptionNumber");
    s.next();

    s.gap(3);
    s.text(12, "LA PRESENTE SOLICITUD REVISTE A TODOS LOS EFECTOS EL CARACTER DE DECLARACION JURADA", kHeading);
    s.next();

    s.heading("12.- RESPONSABLE DE LA INSCRIPCION");
    s.field(0, "Apellido y Nombre: ", 120);
    s.next();
    s.field(0, "Fecha del Informe:", 60);
    // Leaves three rows, 12.6 mm, for the signature before the line from 130 mm to the edge of the
    // band.
    s.next(3);
    s.blank(130, kWidth);
    s.next();
    s.text(150, "Firma y Sello");
    s.next();
    return s.done();
}

}  // namespace

// The detail bands are named band1, band2 and band3, and DriPrintout and DRI print them by those
// names, in this order.
ReportDefinition form() {
    ReportDefinition d;
    d.title = "Registro de Ingreso a Diálisis (DRI)";
    d.pageHeader = pageHeader();
    d.details = {centreAndPatient(), comorbidities(), laboratoryAndClosing()};
    return d;
}

}  // namespace matriz::dri
