// The local-unit windows in Qt: the unit list with its cities below it, and the unit form
// with its city list and buttons.
#include "matriz/masters/ugl.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "records/ugl.h"
#include "shared/browse/browse_view.h"
#include "shared/browse/form_view.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "runtime/window/key_alerts.h"

namespace matriz {

namespace {

using namespace sh::browse;

// One table serves both windows: two read-only columns, whole-row single selection, and no context
// menu.
QTableWidget* cityTable(QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setColumnCount(2);
    t->setHorizontalHeaderLabels({"Ciudad", "Codigo"});
    t->setColumnWidth(0, 220);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setMinimumWidth(340);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setContextMenuPolicy(Qt::NoContextMenu);  // its popup menu is empty
    return t;
}

// The current row counts from 1 and the table from 0: current 3 selects table row 2, and 0 clears
// the selection.
void showCities(QTableWidget* t, const std::vector<ugl::CityRow>& rows, int current) {
    t->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        t->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(rows[r].city)));
        t->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows[r].code)));
    }
    if (current > 0) t->selectRow(current - 1);
    else t->clearSelection();
}

// Qt is left to delete a window that deletes itself on close; any other window is deleted here
// once run returns.
template <class W>
void runWindow(W* w) {
    w->run();
    if (!w->testAttribute(Qt::WA_DeleteOnClose)) delete w;
}

// The unit list with the highlighted unit's cities under it.
class UnitsView : public BrowseView {
public:
    // The label and the table join the first box layout of the window's outer layout; when that
    // layout is missing or is not a box layout, the table is never placed.
    explicit UnitsView(std::unique_ptr<BrowseLogic> browse) : BrowseView(std::move(browse)) {
        cities_ = cityTable(this);
        if (auto* outer = layout(); outer && outer->count() > 0)
            if (auto* left = qobject_cast<QBoxLayout*>(outer->itemAt(0)->layout())) {
                left->addWidget(new QLabel("Ciudades que pertenecen a la UGL", this));
                left->addWidget(cities_, 1);
            }
        // The unit list shows a new page or highlight: the cities follow the unit.
        connect(list(), &QTableWidget::itemSelectionChanged, this, [this] { follow(); });
        // Changed cells, as on a reread page, are followed too; follow reads the file only when
        // the code differs from the one last loaded.
        connect(list(), &QTableWidget::itemChanged, this, [this] { follow(); });
        // A clicked row is chosen by its 1-based number; the highlight the table draws already
        // matches it.
        connect(cities_, &QTableWidget::cellClicked, this, [this](int row, int) { cities().choose(row + 1); });
        // Typed keys step the highlight by first letter, and the whole table is then redrawn to
        // show it.
        auto* keys = new rt::KeyAlerts(cities_, [this](QKeyCombination, const QString& text) {
            cities().stepKey(text.toStdString());
            showCities(cities_, state_.rows(), state_.current());
        });
        keys->alertTyping();
    }

protected:
    // After the base opening, the cities are read for the unit highlighted first.
    void windowOpened() override {
        BrowseView::windowOpened();
        follow();
    }

private:
    ugl::UnitCities& cities() { return state_; }
    void follow() {
        BrowseLogic& b = logic();
        // The highlighted unit's code, or a blank code when the list has no highlight.
        const std::string code =
            b.current() > 0 ? b.rows().at(b.current() - 1).record.getString(rec::UGL().CODIGO) : std::string();
        // citiesOf may throw rt::EndWindow after its warning, so the read runs inside guarded; the
        // table is redrawn only when follow reports that it reloaded.
        guarded([&] {
            if (state_.follow(code)) showCities(cities_, state_.rows(), state_.current());
        });
    }

    ugl::UnitCities state_;
    QTableWidget* cities_ = nullptr;
};

// The unit form with its city list.
class UnitView : public FormView {
public:
    // The table and a column of the three buttons sit side by side in one box, which takes the
    // grid row just after the last field.
    explicit UnitView(std::unique_ptr<FormLogic> form) : FormView(std::move(form)) {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        cities_ = cityTable(this);
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        left->addWidget(new QLabel("Ciudades que abarca la UGL", box));
        left->addWidget(cities_);
        row->addLayout(left, 1);
        auto* buttons = new QVBoxLayout;
        add_ = new QPushButton("Agregar", box);
        auto* change = new QPushButton("Cambiar", box);
        auto* erase = new QPushButton("Borrar", box);
        for (auto* b : {add_, change, erase}) buttons->addWidget(b);
        buttons->addStretch(1);
        row->addLayout(buttons);
        if (grid) {
            // Below the entries, above "Aceptar" and "Cancelar".
            const int at = int(logic().decl().fields.size());
            const int columns = grid->columnCount();
            // The item already in that row moves down one row: with 4 fields, the box takes row 4
            // and that item moves to row 5.
            if (QLayoutItem* item = grid->itemAtPosition(at, 0)) {
                grid->takeAt(grid->indexOf(item));
                grid->addItem(item, at + 1, 0, 1, columns);
            }
            grid->addWidget(box, at, 0, 1, columns);
        }

        auto& list = ugl::unitCityList();
        // Each button goes through act, so a closed window ignores it and the list is redrawn
        // afterwards.
        connect(add_, &QPushButton::clicked, this, [this, &list] { act([&] { list.add(logic()); }); });
        connect(change, &QPushButton::clicked, this, [this, &list] { act([&] { list.change(); }); });
        connect(erase, &QPushButton::clicked, this, [this, &list] { act([&] { list.erase(); }); });
        connect(cities_, &QTableWidget::cellClicked, this, [&list](int r, int) { list.choose(r + 1); });
        // A double click highlights the city and then opens it to be changed.
        connect(cities_, &QTableWidget::cellDoubleClicked, this, [this, &list](int r, int) {
            list.choose(r + 1);
            act([&] { list.change(); });
        });
        // Only three keys are alerted, so a key that is neither Insert nor Delete can only be
        // Ctrl+Return.
        auto* keys = new rt::KeyAlerts(cities_, [this, &list](QKeyCombination k, const QString&) {
            if (k.key() == Qt::Key_Insert) act([&] { list.add(logic()); });
            else if (k.key() == Qt::Key_Delete) act([&] { list.erase(); });
            else act([&] { list.change(); });  // Ctrl+Enter
        });
        keys->alert(QKeyCombination(Qt::Key_Insert));
        keys->alert(QKeyCombination(Qt::Key_Delete));
        keys->alert(QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
        // The form stores the code first (its own connection), then the list follows it.
        connect(entry(0), &QLineEdit::editingFinished, this, [this, &list] { act([&] { list.codeAccepted(logic()); }); });
        // A code put back from the history copy or by another station: the list follows too.
        connect(entry(0), &QLineEdit::textChanged, this, [this, &list] {
            // opened_ holds back refreshes while the form fills its entries before windowOpened.
            if (opened_) act([&] { list.refresh(logic()); });
        });
        // Stays hidden until the first showList asks the list whether adding is allowed.
        add_->setVisible(false);
    }

protected:
    void windowOpened() override {
        FormView::windowOpened();
        opened_ = true;
        showList();
    }

private:
    // Every list action passes through here: it is skipped once the window has closed, otherwise
    // it runs inside guarded, and the table and the visibility of "Agregar" are then redrawn.
    void act(const std::function<void()>& step) {
        if (hasClosed()) return;
        guarded(step);
        showList();
    }
    void showList() {
        const auto& list = ugl::unitCityList();
        add_->setVisible(list.addVisible());
        showCities(cities_, list.rows(), list.current());
    }

    QTableWidget* cities_ = nullptr;
    QPushButton* add_ = nullptr;
    bool opened_ = false;
};

}  // namespace

void UGLS() {
    auto logic = std::make_unique<BrowseLogic>(ugl::unitsBrowse());
    logic->open();
    // A browse that closes while opening leaves no window.
    if (logic->closing()) return;
    runWindow(new UnitsView(std::move(logic)));
}

void UPDATEUGL() {
    auto logic = std::make_unique<FormLogic>(ugl::unitForm());
    // A form that fails to open leaves no window.
    if (!logic->open()) return;
    runWindow(new UnitView(std::move(logic)));
}

}  // namespace matriz
