/*
 * Shows a fixed window listing the documents a provincial ministry agreement asks for with each
 * invoice. The window has four heading labels, one tab per entry of kPages holding a column of
 * labels, and an exit button that closes the window. DOCUMINISTERIO zeroes GlobalRequest and
 * GlobalResponse, runs the window, and sets GlobalResponse to 2 once run returns. Apart from those
 * two globals, nothing is read or written.
 */
#include "matriz/insurers/documents.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "records/globals.h"
#include "runtime/window/procedure_window.h"

namespace matriz {

namespace {

// One tab: the title on its tab and its lines, shown top to bottom in the order listed. Both are
// UTF-8 literals and pass through QString::fromUtf8, so accented letters stay intact.
struct Page {
    const char* title;
    std::initializer_list<const char*> lines;
};

// The six pages, shown as tabs in this order, with continuation pages titled "Cont.". Adding an
// entry adds a tab and needs no other change.
const Page kPages[] = {
    {"Hemodiálisis Crónica",
     {"I - DOCUMENTACION RESPALDATORIA PARA HEMODIALISIS CRONICA:",
      "1- CUANDO EL PACIENTE INGRESA A DIALISIS O SEA EL PRIMER MES DE FACTURACION",
      "a) HOJA DE DERIVACION DEBIDAMENTE CONFORMADA , FIRMADA Y SELLADA POR EL", "DIRECTOR DEL HOSPITAL DERIVANTE",
      "b) FOTOCOPIA DEL D.N.I. DEL PACIENTE", "c) INFORME SOCIOECONOMICO DEL PACIENTE, REALIZADO POR ASISTENTE SOCIAL",
      "DEL HOSPITAL DERIVANTE"}},
    {"Hemodiálisis Crónica - Cont.",
     {"d) FOTOCOPIA DE INFORME DE ANSES", "e) HISTORIA CLINICA", "f) LABORATORIO MENSUAL", "g) SEROLOGIA   ",
      "h) PROTOCOLO MENSUAL DE DIALISIS CON LAS FIRMAS  DEL PACIENTE POR CADA",
      "SESION Y FECHAS  DE LAS MISMAS, ADEMAS FIRMADO Y SELLADO POR EL PROFESIONAL",
      "i) CRONOGRAMA MENSUAL ( poner en una hoja CON LETRAS BIEN GRANDES cuantas sesiones ",
      "tiene el CRONOGRAMA DEL MES QUE SE FACTURA)",
      " j) CUANDO CORRESPONDA FACTURAR TRASLADOS, ADJUNTAR COPIA DE FACTURA  DE", "TRASLADOS DE CADA PACIENTE"}},
    {"Hemodialisis Crónica - Cont.",
     {"2- EN MESES SUCESIVOS Y EN PACIENTES QUE YA ESTAN EN DIALISIS, DEBERAN ENVIAR", "LA SIGUIENTE DOCUMENTACION",
      "a - Historia Clínica", "b - Laboratorio Mensual", "c - Serología cuando corresponda",
      "d - Cronograma de Sesiones: poner en un a hoja con letras bien grandes cuantas sesiones ",
      "tiene el cronograma del mes que se factura, por ejemplo \"Paciente Juana Pérez ",
      "- CRONOGRAMA MENSULA DE SESIONES MES ENERO/2006 = 13 SESIONES\"",
      "e - Protocolo de Firmas de cada una de las Sesiones del paciente, con fechas de las mismas ",
      "y firma y sello del Profesional (está autorizado presentar en una sola hoja todas las firmas ",
      "de sesiones, similar a Pami) (no es necesario enviar protocolos diarios)",
      "f - Si tiene traslado , adjuntar la fotocopia de la factura del traslado."}},
    {"Hemodiálisis Aguda",
     {"II - DOCUMENTACION RESPALDATORIA PARA HEMODIALISIS AGUDAS:", "a - Hoja de Derivación debidamente conformada",
      "b - Historia Clínica", "c - Laboratorio",
      "d - Protocolo de Diálisis individual por Sesión, debidamente conformado", "e - Fotocopia del DNI del paciente"}},
    {"D.P.C.A. (Diálisis Peritonial)",
     {"III - DOCUMENTACION RESPALDATORIA PARA D.P.C.A.:", "1 - AL INGRESO",
      "a - Hoja de Derivación devidamente conformada", "b - Historia Clínica", "c - Laboratorio y Serología",
      "d - Protocolo de Diálisis UNO POR MES, devidamente conformado", "e - Fotocopia del DNI del paciente",
      "f - Certificado del ANSES", "g - Informe socioeconómico emitido por Asistente Social del Hospital derivante"}},
    {"D.P.C.A. (Cont.)",
     {"2 - D.P.C.A.  EN MESES SUBSIGUIENTES ", "a - Historia Clínica",
      "b - Laboratorio mensual y Serología cuando corresponda",
      "c - Protocolo de Diálisis UNO POR MES, devidamente conformado"}},
};

class DocumentsWindow : public rt::ProcedureWindow {
public:
    // Every widget is created with this window or its tab page as parent, so Qt deletes them
    // together with the window.
    DocumentsWindow() {
        setWindowTitle(QStringLiteral("Documentación"));
        auto* layout = new QVBoxLayout(this);
        // The four headings sit above the tabs, top to bottom in this order.
        for (const char* heading :
             {"DOCUMENTACIÓN", "CONVENIO K Ministerio de Salud Córdoba y CONVENIO Ipam Carenciados",
              "Vigencia: a partir de prestaciones realizadas en Dic/05",
              "Presentación de Facturación: Hasta el día 4 de cada mes"})
            layout->addWidget(new QLabel(QString::fromUtf8(heading), this));
        auto* tabs = new QTabWidget(this);
        for (const Page& p : kPages) {
            auto* page = new QWidget(tabs);
            auto* lines = new QVBoxLayout(page);
            for (const char* text : p.lines) lines->addWidget(new QLabel(QString::fromUtf8(text), page));
            // The stretch keeps the labels packed at the top of a page, so a short page such as
            // the last one does not spread its few lines over the tab's height.
            lines->addStretch(1);
            tabs->addTab(page, QString::fromUtf8(p.title));
        }
        // Stretch factor 1 gives all extra height to the tabs, while the headings and the button
        // keep their natural size.
        layout->addWidget(tabs, 1);
        auto* exit = new QPushButton(QStringLiteral("  Salir"), this);
        // Clicking the button closes the window through QWidget::close; the window has no other
        // action.
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
        layout->addWidget(exit, 0, Qt::AlignRight);
    }
};

}  // namespace

void DOCUMINISTERIO() {
    // Both globals are cleared before the window runs, and GlobalResponse becomes 2 after run
    // returns, whatever the user did in the window.
    GlobalRequest = 0;
    GlobalResponse = 0;
    (new DocumentsWindow)->run();
    GlobalResponse = 2;
}

}  // namespace matriz
