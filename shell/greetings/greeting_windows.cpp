/*
 * Builds the modal greeting dialogs with Qt widgets: BirthdayWindow lays out one group's headline
 * and names, and TipsWindow shows a Tips topic and pages it with Próximo. The free functions
 * create each dialog on the stack and run it with exec. For tips, the check box is applied to the
 * Tips object once the dialog has closed.
 */
#include "shell/greetings/greeting_windows.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/greetings/tips.h"

namespace sh {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Makes a centred label of the given point size and weight, owned by parent so Qt deletes it with
// the window.
QLabel* label(const QString& text, int points, bool bold, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// "F" + "eliz": a large initial followed by the rest of the word.
QString initial(const QString& letter, const QString& rest) {
    // The letter goes in %1 at 40pt bold and the rest in %2 at 22pt, so the label renders them as
    // rich text.
    return QStringLiteral(
               "<span style='font-size:40pt; font-weight:bold'>%1</span>"
               "<span style='font-size:22pt'>%2</span>")
        .arg(letter, rest);
}

}  // namespace

BirthdayWindow::BirthdayWindow(Greeting group, const BirthdayGroup& people, QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    QString rose = QStringLiteral("background-color: #fde4ec;");
    setStyleSheet(QStringLiteral("QDialog { %1 }").arg(rose));
    // Adds a read-only field for each of the three name slots, blank ones included, wide enough
    // for thirty 'M' characters, the same limit the field accepts.
    auto addNames = [&] {
        for (const std::string& name : people.names) {
            auto* field = new QLineEdit(qs(name), this);
            field->setReadOnly(true);
            field->setMaxLength(30);
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
            layout->addWidget(field);
        }
    };
    // Each group sets its own title; the names come after the headline for today, and after both
    // texts for tomorrow and yesterday.
    switch (group) {
    case Greeting::Today:
        setWindowTitle(QStringLiteral("FELIZ CUMPLE"));
        layout->addWidget(new QLabel(initial("F", "eliz ") + initial("C", "umpleaños"), this));
        addNames();
        layout->addWidget(label(QStringLiteral("Hoy es tu GRAN DÍA, por eso te deseamos lo mejor"), 12, true, this));
        break;
    case Greeting::Tomorrow:
        setWindowTitle(QStringLiteral("PRE- FELIZ CUMPLE"));
        layout->addWidget(label(QStringLiteral("NO SE OLVIDEN !!"), 20, true, this));
        layout->addWidget(label(QStringLiteral("Mañana es el Feliz Cumple de:"), 14, false, this));
        addNames();
        break;
    case Greeting::Yesterday:
        setWindowTitle(QStringLiteral("FELIZ CUMPLE (ATRASADO)"));
        layout->addWidget(new QLabel(
            QStringLiteral("<span style='font-size:22pt'>Ayer fue tu </span>") + initial("C", "umpleaños"), this));
        layout->addWidget(label(QStringLiteral("espero lo hayas pasado muy bien   !!!!"), 12, true, this));
        addNames();
        break;
    }
}

TipsWindow::TipsWindow(Tips& tips, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("   Sabía Ud ?"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tema:"), this));
    heading_ = new QLineEdit(this);
    heading_->setReadOnly(true);
    layout->addWidget(heading_);
    layout->addWidget(new QLabel(QStringLiteral("Descripción:"), this));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    layout->addWidget(text_);

    auto* row = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("Próximo "), this);
    next->setToolTip(QStringLiteral("Próximo Tip"));
    never_ = new QCheckBox(QStringLiteral(" No Volver a mostrar esta ventana"), this);
    auto* leave = new QPushButton(QStringLiteral("Salir"), this);
    row->addWidget(next);
    row->addWidget(never_);
    row->addStretch();
    row->addWidget(leave);
    layout->addLayout(row);
    resize(520, 360);

    // The lambda keeps a reference to tips, so the Tips object must outlive the window; WINTIPS
    // keeps both on its stack.
    connect(next, &QPushButton::clicked, this, [this, &tips] {
        tips.next();
        display(tips);
    });
    connect(leave, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the fields with the topic the Tips constructor already read.
    display(tips);
}

void TipsWindow::display(const Tips& tips) {
    heading_->setText(qs(tips.heading()));
    text_->setPlainText(qs(tips.text()));
}

bool TipsWindow::doNotShowAgain() const { return never_->isChecked(); }

void showBirthdayWindow(Greeting group, const BirthdayGroup& people, QWidget* parent) {
    BirthdayWindow window(group, people, parent);
    window.exec();
}

void WINTIPS(QWidget* parent) {
    Tips tips(Tips::randomTopic);
    TipsWindow window(tips, parent);
    window.exec();
    // The window is still alive after exec returns, so the check box can be read before leave
    // writes Parametros and releases the files.
    tips.leave(window.doNotShowAgain());
}

}  // namespace sh
