// The two windows of the mass printing: the period prompt and the patient list with the
// documents to print. The decisions are MassPrinting's.
#include "factura/reports/mass_printing.h"
#include "records/globals.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "shared/browse/child_table.h"
#include "shared/browse/column_groups.h"
#include "shared/reports/qt_report_output.h"
// Qt after the storage headers.
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "runtime/window/key_alerts.h"

namespace factura::reports {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The tick, then the patient and his coverage under their group headings.
std::vector<sh::browse::Column> columns() {
    // Column 0 keeps an empty header and no group; it holds the tick icon.
    std::vector<sh::browse::Column> c(5);
    c[1].header = "Número";
    c[2].header = "Nombre";
    c[1].group = c[2].group = "Afiliado";
    c[3].header = "Código";
    c[4].header = "Nombre";
    c[3].group = c[4].group = "Cobertura";
    return c;
}

void fill(QTableWidget& table, const MassPrinting& logic) {
    // Blocks the table's signals during the rebuild so the refill does not count as a move in the
    // list and clear the locator.
    const QSignalBlocker quiet(&table);
    const int current = table.currentRow();
    const QIcon ticked = sh::browse::iconNamed("Aceptar.ico");
    table.setRowCount(int(logic.rows().size()));
    int r = 0;
    for (const MassRow& row : logic.rows()) {
        const QString cells[] = {QString(), q(rt::format(row.affiliate, "@n_14")), q(row.name),
                                 q(rt::format(row.coverage, "@n_5")), q(row.coverageName)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Without ItemIsEditable the cells cannot be edited in place; ticks change only
            // through MassPrinting.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            if (c == 0 && row.ticked) item->setIcon(ticked);
            table.setItem(r, c, item);
        }
        ++r;
    }
    // The current row is restored only while it is still inside the new row count.
    if (current >= 0 && current < table.rowCount()) table.selectRow(current);
}

}  // namespace

void IMPRESIONMASIVA(long period) {
    GlobalRequest = 0;
    GlobalResponse = 0;
    // GLO::Cuenta is passed as the centre whose patients are listed.
    MassPrinting logic(period, GLO::Cuenta);

    QDialog window;
    window.setWindowTitle(QString::fromUtf8("Impresión Masiva de la Documentación"));
    window.resize(900, 600);
    auto* column = new QVBoxLayout(&window);
    auto* tabs = new QTabBar;
    tabs->addTab("Orden: Nombre");
    tabs->addTab("Orden: Cobertura");
    column->addWidget(tabs);
    auto* table = new QTableWidget(0, 5);
    table->setHorizontalHeaderLabels(sh::browse::columnHeadings(columns()));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 24);
    table->setColumnWidth(2, 300);
    // The group heading row is added only when ColumnGroups::over returns one.
    if (auto* groups = sh::browse::ColumnGroups::over(table, columns(), &window)) column->addWidget(groups);
    column->addWidget(table);
    auto* checks = new QGridLayout;
    checks->addWidget(new QLabel("Imprimir:"), 0, 0);
    int at = 1;
    // Boxes start at index 1 because the label fills (0,0). Index 4 goes to (1,0) and index 7
    // (DRI) to (1,3), which leaves row 2 for the preview box.
    for (Document d : kDocuments) {
        auto* box = new QCheckBox(QString::fromUtf8(documentCaption(d)));
        // These lambdas keep a reference to logic. That holds because exec runs the whole window
        // inside this function.
        QObject::connect(box, &QCheckBox::toggled, [&logic, d](bool on) { logic.choose(d, on); });
        checks->addWidget(box, at / 4, at % 4);
        ++at;
    }
    auto* preview = new QCheckBox(QString::fromUtf8("Deseo Previsuializar los Reportes"));
    QObject::connect(preview, &QCheckBox::toggled, [&logic](bool on) { logic.setPreview(on); });
    checks->addWidget(preview, 2, 0, 1, 2);
    column->addLayout(checks);
    auto* buttons = new QHBoxLayout;
    auto* markAll = new QPushButton("Marcar Todos");
    auto* print = new QPushButton("Imprimir");
    auto* unmarkAll = new QPushButton("Desmarcar Todos");
    auto* leave = new QPushButton("Salir");
    for (auto* b : {markAll, print, unmarkAll, leave}) buttons->addWidget(b);
    column->addLayout(buttons);

    fill(*table, logic);
    // Tab 0 is the name order. The table is refilled because setOrder re-sorts the rows.
    QObject::connect(tabs, &QTabBar::currentChanged, [&](int tab) {
        logic.setOrder(tab == 0 ? MassPrinting::Order::Name : MassPrinting::Order::Coverage);
        fill(*table, logic);
    });
    // A negative row means no current row, and nothing is ticked. The row is selected again after
    // fill because fill restores the row that was current before.
    const auto toggle = [&](int row) {
        if (row < 0) return;
        logic.toggle(std::size_t(row));
        fill(*table, logic);
        table->selectRow(row);
    };
    QObject::connect(table, &QTableWidget::cellDoubleClicked, [toggle](int row, int) { toggle(row); });
    // The space bar ticks as a double click does; typing finds a patient; moving in the
    // list by any other way starts the locator afresh.
    bool locating = false;
    auto* keys = new rt::KeyAlerts(table, [&, toggle](QKeyCombination key, const QString& text) {
        if (key.key() == Qt::Key_Space) return toggle(table->currentRow());
        // With no rows typed() would return 0, which is no row to select.
        if (logic.rows().empty()) return;
        locating = true;
        table->selectRow(int(logic.typed(text.toStdString())));
        locating = false;
    });
    keys->alert(QKeyCombination(Qt::Key_Space));
    keys->alertTyping();
    QObject::connect(table, &QTableWidget::currentCellChanged, [&] {
        if (!locating) logic.clearLocator();
    });
    QObject::connect(markAll, &QPushButton::clicked, [&] {
        logic.markAll(true);
        fill(*table, logic);
    });
    QObject::connect(unmarkAll, &QPushButton::clicked, [&] {
        logic.markAll(false);
        fill(*table, logic);
    });
    QObject::connect(print, &QPushButton::clicked, [&] {
        // A new output is made for each click, and today is read at the click, so the documents
        // carry the date they are printed.
        sh::QtReportOutput output(&window);
        const long today = rt::today();
        logic.imprimir([today](Document d, const MassRow& row) { return documentPages(d, row, today); }, output);
    });
    QObject::connect(leave, &QPushButton::clicked, [&] { window.reject(); });
    window.exec();
    GlobalResponse = 2;
}

void WINPERIODOIMPMAS() {
    QDialog window;
    window.setWindowTitle(QString::fromUtf8("Periodo de Presentación"));
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QString::fromUtf8("Periodo de presentación de la Documentación:")));
    // Month and year as typed ("@d14b"), blank until the clerk types one.
    auto* period = new QLineEdit;
    period->setInputMask("99/9999");
    column->addWidget(period);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton("Cancelar");
    auto* go = new QPushButton("Continuar");
    buttons->addWidget(cancel);
    buttons->addWidget(go);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, [&] { window.reject(); });
    QObject::connect(go, &QPushButton::clicked, [&] {
        // A blank or unreadable period deformats to 0: the notice shows and the window stays open.
        const long typed = rt::deformatDate(period->text().toStdString(), "@d14b");
        if (typed == 0) {
            rt::message(kNoPeriod);
            return;
        }
        // The day is forced to 1 to match the first-of-month exit months that listedForPeriod
        // compares with. The prompt closes only after the mass printing window, which runs modally
        // inside this call.
        IMPRESIONMASIVA(rt::date(rt::yearOf(typed), rt::monthOf(typed), 1));
        window.accept();
    });
    window.exec();
}

}  // namespace factura::reports
