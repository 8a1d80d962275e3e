/*
 * The FACTURA window in Qt. It builds the filter group, the run buttons, and two list panes
 * (invoice headers and their lines), each a table with its own scroll bar. It also builds the
 * action buttons, and it sends the clerk's events to FacturaLogic, most of them through act().
 * act() runs one step, makes the lines follow the highlighted header, and closes the window if the
 * logic asks for that. Otherwise it redraws every control from the logic with showState() and
 * gives the focus to the control the logic asked for. showState() sets showing_ while it rewrites
 * the controls, so that the signals those controls then send are ignored. FACTURA() builds the
 * logic, opens it on today's date and shows the window only when that succeeds.
 */
#include "factura/invoices/factura_view.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "factura/invoices/complement_marking_view.h"
#include "factura/reports/billing_reports.h"
#include "factura/run/select_mes_anio.h"
#include "records/fact_cab.h"
#include "runtime/values/date.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/key_alerts.h"
#include "runtime/window/popup_menu.h"
#include "shared/browse/field_text.h"
#include "shared/browse/page_list.h"
#include "factura/procedures.h"
#include "shared/browse/procedures.h"
#include "shared/warnings/standard_warning.h"

namespace factura::invoices {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Captions are taken as UTF-8 so that accented texts show correctly.
QPushButton* push(const char* text, QWidget* parent) { return new QPushButton(QString::fromUtf8(text), parent); }

}  // namespace

// Builds one list pane and returns the box holding it: a table whose columns come from decl, and a
// separate vertical bar. Scrolling, keys and the thumb are handled by the pane's BrowseLogic, not
// by the table. The lambdas keep a pointer to pane, which is a member of the view and lives as
// long as it does.
QWidget* FacturaView::makePane(Pane& pane, const sh::browse::BrowseDecl& decl) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    pane.table = new QTableWidget(box);
    pane.table->setColumnCount(int(decl.columns.size()));
    QStringList headers;
    for (std::size_t i = 0; i < decl.columns.size(); ++i) {
        // A group's heading stands over its first column when that column has none.
        const auto& c = decl.columns[i];
        // A column opens a group when its group name differs from the column before it. With
        // groups "", "Estado", "Estado", only the second column opens the group, so it shows
        // "Estado" if its own header is empty.
        const bool opensGroup = !c.group.empty() && (i == 0 || decl.columns[i - 1].group != c.group);
        headers << q(c.header.empty() && opensGroup ? c.group : c.header);
    }
    pane.table->setHorizontalHeaderLabels(headers);
    const QFontMetrics metrics(pane.table->font());
    // Long texts (names, concepts) are shown cut, so that the amounts stay in sight.
    sh::browse::setColumnWidths(pane.table, decl.columns, 24);
    pane.table->setWordWrap(false);
    pane.table->setTextElideMode(Qt::ElideNone);
    // Every row has the same fixed height: the font's line height plus 6 pixels.
    pane.table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane.table->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    pane.table->setStatusTip(q(decl.statusText));
    sh::browse::setUpPageList(pane.table, this);
    row->addWidget(pane.table, 1);
    pane.bar = new QScrollBar(Qt::Vertical, box);
    // The bar works on a 0 to 100 scale. showState() places it at the logic's thumb(), and a
    // dropped slider reports its position on the same scale.
    pane.bar->setRange(0, 100);
    row->addWidget(pane.bar);
    Pane* p = &pane;
    connect(pane.bar, &QScrollBar::actionTriggered, this, [this, p](int action) {
        // A bar action that scrollForBar maps to no scroll is ignored.
        if (const auto s = sh::browse::scrollForBar(action)) act([p, s] { p->logic->scroll(*s); });
    });
    // Only the drop is sent to the logic, not each move during the drag.
    connect(pane.bar, &QScrollBar::sliderReleased, this, [this, p] {
        const int at = p->bar->sliderPosition();
        act([p, at] { p->logic->thumbDropped(at); });
    });
    // The listed keys, Ctrl+Return and typed text are handed to the list's logic through
    // keyToList.
    auto* keys = new rt::KeyAlerts(pane.table, [this, p](QKeyCombination k, const QString& t) {
        act([p, k, t] { sh::browse::keyToList(*p->logic, k, t); });
    });
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End,
                   Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Space})
        keys->alert(QKeyCombination(k));
    keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
    keys->alertTyping();
    return box;
}

// The panes' logic pointers are set before makePane() runs, because its lambdas use them.
FacturaView::FacturaView(std::unique_ptr<FacturaLogic> logic, QWidget* parent)
    : rt::ProcedureWindow(parent), logic_(std::move(logic)) {
    setWindowTitle(QStringLiteral("Facturación"));
    headerPane_.logic = &logic_->headers();
    linePane_.logic = &logic_->lines();
    auto* outer = new QVBoxLayout(this);

    // The filter area and the run buttons.
    auto* top = new QHBoxLayout;
    auto* filters = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* grid = new QGridLayout(filters);
    period_ = new QLineEdit(filters);
    period_->setMaximumWidth(120);
    period_->setToolTip(QString::fromUtf8("Periodo de Facturación: Por Ejemplo: 6/2003"));
    auto* periodButton = push("...", filters);
    grid->addWidget(new QLabel(QString::fromUtf8("Periodo Facturación:"), filters), 0, 0);
    grid->addWidget(period_, 0, 1);
    grid->addWidget(periodButton, 0, 2);
    coverage_ = new QLineEdit(filters);
    coverage_->setMaximumWidth(120);
    coverage_->setToolTip(QStringLiteral("Codigo de Mutuales"));
    auto* lookup = push("...", filters);
    coverageName_ = new QLabel(filters);
    grid->addWidget(new QLabel(QStringLiteral("Cobertura:"), filters), 1, 0);
    grid->addWidget(coverage_, 1, 1);
    grid->addWidget(lookup, 1, 2);
    grid->addWidget(coverageName_, 1, 3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Estado Facturas:"), filters), 2, 0);
    state_ = new QButtonGroup(filters);
    auto* radios = new QHBoxLayout;
    const char* states[] = {" Normal", " Anuladas", " Todas"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(states[i]), filters);
        // The button ids are 1 to 3 (Normal, Anuladas, Todas), the same values as the filter's
        // state. showState() looks the button up by that value.
        state_->addButton(r, i + 1);
        radios->addWidget(r);
    }
    grid->addLayout(radios, 2, 1, 1, 2);
    presentation_ = new QComboBox(filters);
    // The list is filled only once, from the presentations the logic loaded in open(). Each item's
    // data holds the presentation's number. For this reason FACTURA() opens the logic before it
    // builds the view.
    for (const auto& [name, number] : logic_->presentations()) presentation_->addItem(q(name), number);
    grid->addWidget(new QLabel(QString::fromUtf8("Presentación:"), filters), 3, 0);
    grid->addWidget(presentation_, 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    top->addWidget(filters, 1);

    // One button is made for each HeaderButton, stored at the enum's value; kHeaderButtons is the
    // count. A click reaches press() through act().
    for (int b = 0; b < kHeaderButtons; ++b) {
        buttons_[std::size_t(b)] = push(buttonText(HeaderButton(b)), this);
        connect(buttons_[std::size_t(b)], &QPushButton::clicked, this,
                [this, b] { act([this, b] { logic_->press(HeaderButton(b)); }); });
    }
    grid->addWidget(button(BFiltrar), 0, 4);
    grid->addWidget(button(BVerTodos), 0, 5);
    auto* runs = new QVBoxLayout;
    for (HeaderButton b : {BGenera, BConsultas, BAgudos, BComplemento}) runs->addWidget(button(b));
    auto* centre = new QHBoxLayout;
    centreCaption_ = new QLabel(QStringLiteral("CENTRO:"), this);
    centreName_ = new QLabel(this);
    centre->addWidget(centreCaption_);
    centre->addWidget(centreName_, 1);
    runs->addLayout(centre);
    runs->addWidget(new QLabel(QStringLiteral("Status: Exp : Exportado - S/Exp: Sin Exportar"), this));
    top->addLayout(runs);
    outer->addLayout(top);

    // The headers with their buttons.
    outer->addWidget(makePane(headerPane_, logic_->headers().decl()), 3);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Fecha Factura:"), this));
    invoiceDate_ = new QLabel(this);
    dateRow->addWidget(invoiceDate_);
    dateRow->addStretch(1);
    webExport_ = new QCheckBox(QString::fromUtf8(" Exportación Web"), this);
    dateRow->addWidget(webExport_);
    outer->addLayout(dateRow);
    // Two rows of five, so that the window fits a laptop's screen.
    auto* actions = new QGridLayout;
    // This button is not a HeaderButton. It presses the header list's own Change button.
    change_ = push("         Cambiar / Datar", this);
    connect(change_, &QPushButton::clicked, this,
            [this] { act([this] { logic_->headers().press(sh::browse::Button::Change); }); });
    actions->addWidget(change_, 0, 0);
    int at = 1;
    for (HeaderButton b :
         {BAnular, BContabilizar, BExportar, BInformeDialisis, BReportes, BVigenciaOps, BPreEmulacion, BUltimoSvi}) {
        // Positions 1 to 8 run across two rows of five, after change_ at (0,0). For example,
        // BReportes has at = 5 and lands at row 1, column 0; BUltimoSvi has at = 8 and lands at
        // (1,3).
        actions->addWidget(button(b), at / 5, at % 5);
        ++at;
    }
    outer->addLayout(actions);

    // The lines of the highlighted header.
    auto* bodyTitle = new QLabel(QStringLiteral("C U E R P O    DE    FACTURA"), this);
    bodyTitle->setAlignment(Qt::AlignCenter);
    outer->addWidget(bodyTitle);
    outer->addWidget(makePane(linePane_, logic_->lines().decl()), 2);
    auto* bottom = new QHBoxLayout;
    information_ = new QLabel(this);
    bottom->addWidget(information_, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Total:"), this));
    total_ = new QLabel(this);
    bottom->addWidget(total_);
    lineDelete_ = push("Eliminar Registro Seleccionado ", this);
    connect(lineDelete_, &QPushButton::clicked, this,
            [this] { act([this] { logic_->lines().press(sh::browse::Button::Delete); }); });
    bottom->addWidget(lineDelete_);
    bottom->addWidget(button(BSalir));
    outer->addLayout(bottom);

    // The filter controls.
    connect(periodButton, &QPushButton::clicked, this, [this] { pickPeriod(); });
    // Lets eventFilter() turn a double click in the entry into the period picker.
    period_->installEventFilter(this);
    connect(period_, &QLineEdit::editingFinished, this, [this] {
        // Edits that showState() makes are not sent back to the logic.
        if (showing_) return;
        const long d = rt::deformatDate(period_->text().toStdString(), "@d14b");
        act([this, d] { logic_->periodPicked(d); });
    });
    connect(coverage_, &QLineEdit::editingFinished, this, [this] {
        // Only text the clerk changed is sent. Clearing the modified flag keeps the same text from
        // being sent a second time.
        if (showing_ || !coverage_->isModified()) return;
        coverage_->setModified(false);
        const std::string text = coverage_->text().toStdString();
        const long code = long(rt::textToReal(text));
        bool taken = true;
        // taken is captured by reference because act() runs the step straight away. If act() drops
        // the step (busy or closed), taken stays true.
        act([this, code, text, &taken] {
            // An empty text, or one made only of spaces, is reported as blank, so that the logic
            // can tell it apart from a typed code of 0.
            taken = logic_->coverageTyped(code, text.find_first_not_of(' ') == std::string::npos);
        });
        if (!taken) coverage_->setFocus();
    });
    connect(lookup, &QPushButton::clicked, this, [this] { act([this] { logic_->coverageLookup(); }); });
    // The state goes straight into the filter without act(), so the lists and other controls are
    // not redrawn here.
    connect(state_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!showing_) logic_->filter().state = id;
    });
    // The chosen text goes straight to the logic without act(). If the logic refuses it, the focus
    // returns to the list.
    connect(presentation_, &QComboBox::activated, this, [this] {
        if (!logic_->presentationChosen(presentation_->currentText().toStdString())) presentation_->setFocus();
    });
    resize(openingWidth(), 700);
}

// Wide enough that a header's state ("Anulada") shows without scrolling, as far as a
// 1366-pixel screen allows: the list's columns up to its "Estado" group, and the window's
// margins around the list.
int FacturaView::openingWidth() const {
    // through is the width of all columns up to and including the last "Estado" column. With
    // widths 80, 200 and 90, where "Estado" is the third, through = 370, and 370 + 56 = 426 is
    // raised to 1100. With no "Estado" column, through stays 0 and the width is 1100.
    const auto& columns = logic_->headers().decl().columns;
    int through = 0, shown = 0;
    for (int i = 0; i < int(columns.size()); ++i) {
        shown += headerPane_.table->columnWidth(i);
        if (columns[std::size_t(i)].group == "Estado") through = shown;
    }
    constexpr int kMargins = 56, kNarrowest = 1100, kWidest = 1340;
    return std::clamp(through + kMargins, kNarrowest, kWidest);
}

FacturaView::~FacturaView() = default;

void FacturaView::pickPeriod() {
    // The picker runs outside act(). Only its answer goes to the logic through act().
    const long d = SELECTMESANIO(0);
    act([this, d] { logic_->periodPicked(d); });
}

// A step that arrives while another is still running, or after the window closed, is dropped.
// followHeader() runs after every step, as the logic requires.
void FacturaView::act(const std::function<void()>& step) {
    if (busy_ || hasClosed()) return;
    busy_ = true;
    guarded([&] {
        step();
        logic_->followHeader();
    });
    busy_ = false;
    // Once the logic is closing, the window closes without a redraw.
    if (logic_->closing()) {
        close();
        return;
    }
    showState();
    // takeFocus() clears the request, so each focus request is applied only once.
    switch (logic_->takeFocus()) {
    case FacturaLogic::Focus::Period: period_->setFocus(); break;
    case FacturaLogic::Focus::Presentation: presentation_->setFocus(); break;
    case FacturaLogic::Focus::None: break;
    }
}

// The page sizes are measured from the tables before the lists are opened, so the first page fills
// the visible rows.
void FacturaView::windowOpened() {
    act([this] {
        logic_->headers().setPageSize(sh::browse::visibleRows(headerPane_.table));
        logic_->lines().setPageSize(sh::browse::visibleRows(linePane_.table));
        logic_->headers().windowOpened();
        logic_->lines().windowOpened();
    });
    headerPane_.table->setFocus();
}

// When the window becomes active again, the page sizes are measured again and both lists are fully
// refreshed.
void FacturaView::windowActivated() {
    act([this] {
        logic_->headers().setPageSize(sh::browse::visibleRows(headerPane_.table));
        logic_->lines().setPageSize(sh::browse::visibleRows(linePane_.table));
        logic_->refresh();
    });
}

void FacturaView::windowResized() {
    act([this] {
        logic_->headers().resized(sh::browse::visibleRows(headerPane_.table));
        logic_->lines().resized(sh::browse::visibleRows(linePane_.table));
    });
}

// Copies the logic's whole state into the controls. showing_ keeps the signals this causes from
// reaching the logic.
void FacturaView::showState() {
    showing_ = true;
    for (Pane* p : {&headerPane_, &linePane_}) {
        sh::browse::showPage(p->table, *p->logic);
        p->bar->setVisible(p->logic->scrollBarVisible());
        p->bar->setValue(p->logic->thumb());
    }
    const InvoiceFilter& f = logic_->filter();
    // An entry that has the focus keeps the text the clerk is typing.
    if (!period_->hasFocus()) period_->setText(q(rt::format(f.period, "@d14b")));
    if (!coverage_->hasFocus()) coverage_->setText(q(rt::format(f.coverage, "@n_5b")));
    coverageName_->setText(q(logic_->coverageName()));
    coverageName_->setVisible(!logic_->coverageName().empty());
    if (auto* r = state_->button(f.state)) r->setChecked(true);
    // A presentation text that matches an item selects it; otherwise the text is set as the box's
    // edit text.
    const int shown = presentation_->findText(q(f.presText));
    if (shown >= 0)
        presentation_->setCurrentIndex(shown);
    else
        presentation_->setEditText(q(f.presText));
    const auto centre = logic_->centreName();
    centreCaption_->setVisible(centre.has_value());
    centreName_->setVisible(centre.has_value());
    centreName_->setText(q(centre.value_or("")));
    // The invoice date comes from the highlighted header's buffer and is shown only when the
    // header list has rows.
    const bool rows = !logic_->headers().rows().empty();
    invoiceDate_->setText(rows ? q(rt::format(logic_->headers().buffer().getLong(rec::FactCab().FECHA), "@d6b"))
                               : QString());
    information_->setText(q(logic_->lineInformation()));
    total_->setText(q(rt::format(logic_->total(), "@n15.2")));
    webExport_->setVisible(logic_->webExportShown());
    change_->setEnabled(logic_->headers().enabled(sh::browse::Button::Change));
    lineDelete_->setEnabled(logic_->lines().enabled(sh::browse::Button::Delete));
    // Hidden: reached by a run's hand-over; the posting only for those who may post.
    button(BComplemento)->setVisible(false);
    button(BContabilizar)->setVisible(logic_->postingShown());
    button(BInformeDialisis)->setVisible(logic_->dialysisReportShown());
    button(BUltimoSvi)->setVisible(logic_->sviShown());
    showing_ = false;
}

bool FacturaView::eventFilter(QObject* watched, QEvent* event) {
    // A double click in the period entry opens the picker, as its button does.
    if (watched == period_ && event->type() == QEvent::MouseButtonDblClick) {
        pickPeriod();
        return true;
    }
    // Mouse and wheel events on either table's viewport are consumed and sent to that pane's logic
    // instead of the table.
    for (Pane* p : {&headerPane_, &linePane_}) {
        if (watched != p->table->viewport()) continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = p->table->rowAt(int(m->position().y()));
            // The logic counts rows from 1, so table row 0 is row 1. A click below the last row
            // only moves the focus.
            if (row >= 0) act([p, row] { p->logic->rowChosen(row + 1); });
            p->table->setFocus();
            // The header list offers no popup menu; the line list its own.
            if (m->button() == Qt::RightButton && p == &linePane_) {
                const int chosen = rt::popupMenu(p->logic->popupText(), m->globalPosition().toPoint());
                act([p, chosen] { p->logic->popupChosen(chosen); });
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            const int row = p->table->rowAt(int(m->position().y()));
            // A double click counts only with the left button on a row: it chooses that row, then
            // sends the DoubleClick key.
            if (row >= 0 && m->button() == Qt::LeftButton)
                act([p, row] {
                    p->logic->rowChosen(row + 1);
                    p->logic->key(sh::browse::ListKey::DoubleClick);
                });
            return true;
        }
        case QEvent::Wheel: {
            const auto s = sh::browse::scrollForWheel(*static_cast<QWheelEvent*>(event));
            act([p, s] { p->logic->scroll(s); });
            return true;
        }
        default: break;
        }
    }
    // Events not consumed here go on to the base window's filter.
    return rt::ProcedureWindow::eventFilter(watched, event);
}

// The entry point. The logic gets the user's rights, the frame's drivers, a procedure to run later
// and the dialogs. No window opens when open() refuses or when the logic is already closing.
void FACTURA() {
    auto logic = std::make_unique<FacturaLogic>(
        userRights(), frameDrivers(),
        [](const std::string& name) {
            // The name is first tried as a billing report. It is invoked as a procedure only when
            // no report ran.
            if (!reports::runBillingReport(name)) factura::invoke(name);
        },
        facturaDialogs());
    if (!logic->open(rt::today()) || logic->closing()) return;
    sh::browse::runWindow(new FacturaView(std::move(logic)));
}

}  // namespace factura::invoices
