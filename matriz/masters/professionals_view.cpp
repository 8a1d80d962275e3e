// The professional windows in Qt: the standard list and form windows, with the form's
// sex radios, document-type drop list and PAMI check standing in for their entries, and
// the legend of the list's icon column.
#include "matriz/masters/professionals_view.h"

#include "matriz/masters/professionals.h"

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "shared/browse/browse_view.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>
#include <memory>

#include "records/profesionales.h"

namespace matriz {

// Puts `w` where the field's entry was; the entry stays, hidden, as the field's value, so
// that the form stores it as it stores every entry.
void replaceEntry(sh::browse::FormView& view, int field, QWidget* w) {
    QLineEdit* entry = view.entry(field);
    entry->hide();
    auto* grid = entry->parentWidget() ? qobject_cast<QGridLayout*>(entry->parentWidget()->layout()) : nullptr;
    if (!grid) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(entry), &row, &column, &rows, &columns);
    grid->addWidget(w, row, column);
}

// The entry takes the control's value and hands it to the form at once.
void setValue(QLineEdit* entry, const QString& value) {
    if (entry->text() == value) return;
    entry->setText(value);
    emit entry->editingFinished();
}

namespace {

using namespace sh::browse;
namespace pro = professionals;

// Moves the rows of fields [from, to) of the form's grid into a titled box at `at`.
void boxRows(FormView& view, int from, int to, const char* title, int at) {
    auto* grid = qobject_cast<QGridLayout*>(view.layout());
    if (!grid) return;
    auto* box = new QGroupBox(title, &view);
    auto* inner = new QGridLayout(box);
    for (int row = from; row < to; ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(row, column);
            QWidget* w = item ? item->widget() : nullptr;
            if (!w) continue;
            grid->removeWidget(w);
            inner->addWidget(w, row - from, column);
        }
    grid->addWidget(box, at, 0, 1, grid->columnCount());
}

class ProfessionalView : public FormView {
public:
    explicit ProfessionalView(std::unique_ptr<FormLogic> form) : FormView(std::move(form)) {
        boxRows(*this, pro::Nombre, pro::Profesion, "Datos Personales", pro::Nombre);
        boxRows(*this, pro::Profesion, pro::IncluirPami + 1, "Datos Profesionales", pro::Profesion);
        auto* sexBox = new QWidget(this);
        auto* sexRow = new QHBoxLayout(sexBox);
        sexRow->setContentsMargins(0, 0, 0, 0);
        auto* sexes = new QButtonGroup(sexBox);
        for (int value : {1, 2}) {
            auto* radio = new QRadioButton(value == 1 ? "Masculino" : "Femenino", sexBox);
            sexes->addButton(radio, value);
            sexRow->addWidget(radio);
        }
        replaceEntry(*this, pro::Sexo, sexBox);
        QLineEdit* sex = entry(pro::Sexo);
        connect(sexes, &QButtonGroup::idClicked, this, [sex](int id) { setValue(sex, QString::number(id)); });
        auto showSex = [sexes, sex] {
            QAbstractButton* b = sexes->button(sex->text().toInt());
            sexes->setExclusive(false);
            for (auto* each : sexes->buttons()) each->setChecked(each == b);
            sexes->setExclusive(true);
        };
        connect(sex, &QLineEdit::textChanged, this, showSex);
        showSex();

        types_ = new QComboBox(this);
        replaceEntry(*this, pro::TipoDoc, types_);
        QLineEdit* type = entry(pro::TipoDoc);
        connect(types_, &QComboBox::activated, this, [this, type](int i) {
            const QString text = types_->itemText(i);
            if (pro::chooseDocumentType(logic(), text.toStdString())) setValue(type, text);
        });
        connect(type, &QLineEdit::textChanged, this, [this] { showType(); });

        auto* pami = new QCheckBox(" Incluir como Profesional en la emulación Pami e Incluir Salud", this);
        pami->setToolTip("Tipo de Matricula");
        replaceEntry(*this, pro::IncluirPami, pami);
        QLineEdit* mark = entry(pro::IncluirPami);
        connect(pami, &QCheckBox::clicked, this, [mark](bool on) { setValue(mark, on ? "1" : "0"); });
        connect(mark, &QLineEdit::textChanged, this, [pami, mark] { pami->setChecked(mark->text() == "1"); });
        pami->setChecked(mark->text() == "1");
    }

protected:
    void windowOpened() override {
        FormView::windowOpened();
        // The list is read as the form opens.
        types_->clear();
        for (const auto& t : pro::documentTypes()) types_->addItem(QString::fromStdString(t));
        showType();
    }

private:
    void showType() { types_->setCurrentIndex(types_->findText(entry(pro::TipoDoc)->text())); }

    QComboBox* types_ = nullptr;
};

template <class W>
void runWindow(W* w) {
    w->run();
    if (!w->testAttribute(Qt::WA_DeleteOnClose)) delete w;
}

}  // namespace

void PROFESIONALES(std::optional<std::uint8_t> profession) {
    // A window inside the frame outlives this call: each profession keeps its declaration.
    static std::map<short, BrowseDecl> decls;
    const short which = profession.value_or(0);
    auto it = decls.find(which);
    if (it == decls.end()) it = decls.emplace(which, pro::browseDecl(which)).first;
    auto logic = std::make_unique<BrowseLogic>(it->second);
    logic->open();
    if (logic->closing()) return;
    auto* view = new BrowseView(std::move(logic));
    // The legend of the icon column; it does nothing.
    if (auto* outer = view->layout(); outer && outer->count() > 0)
        if (auto* left = qobject_cast<QBoxLayout*>(outer->itemAt(0)->layout())) {
            auto* legend = new QPushButton("Profesional presentado en 'Emulación Pami'", view);
            legend->setFlat(true);
            legend->setFocusPolicy(Qt::NoFocus);
            left->addWidget(legend);
        }
    runWindow(view);
}

void UPDATEPROFESIONALES() {
    auto logic = std::make_unique<FormLogic>(pro::formDecl());
    if (!logic->open()) return;
    runWindow(new ProfessionalView(std::move(logic)));
}

}  // namespace matriz
