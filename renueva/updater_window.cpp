/*
 * Lays out the update window over an Updater and the restart notice the updater shows. Pressing
 * "Actualizar" first copies the entry's number into the updater, then runs its press, so the
 * updater acts on what the entry shows. The notice blocks until it closes.
 */
#include "renueva/updater_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "runtime/window/notice_window.h"

namespace rn {

UpdaterWindow::UpdaterWindow(Updater& updater) : updater_(updater) {
    setWindowTitle(QStringLiteral("ACTUALIZAR SISTEMA"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Número de Actualización que desea efectuar:"), this));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("numero"));
    // The validator accepts an empty entry, and with the max length no more than four digits can
    // be typed.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), number_));
    number_->setMaxLength(4);
    number_->setFixedWidth(80);
    row->addWidget(number_);
    layout->addLayout(row);
    auto* button = new QPushButton(QStringLiteral("Actualizar"), this);
    button->setObjectName(QStringLiteral("actualizar"));
    layout->addWidget(button, 0, Qt::AlignRight);
    connect(button, &QPushButton::clicked, this, [this] { press(); });
    // A handed-over 0 is shown as a blank entry rather than "0".
    setNumberText(updater_.number() == 0 ? QString() : QString::number(updater_.number()));
    number_->setFocus();
}

QString UpdaterWindow::numberText() const { return number_->text(); }

void UpdaterWindow::setNumberText(const QString& text) { number_->setText(text); }

Updater::Press UpdaterWindow::press() {
    // A blank entry converts to 0, which makes actualizar ask for a number instead of fetching.
    updater_.setNumber(number_->text().toLong());
    return updater_.actualizar();
}

void RestartNoticeWindow::show() {
    rt::NoticeWindow notice("REINICIANDO SISTEMA", 300);
    notice.setFont(QFont(QStringLiteral("Arial Black"), 14));
    // exec returns only once the notice has closed, as RestartNotice::show promises its caller.
    notice.exec();
}

}  // namespace rn
