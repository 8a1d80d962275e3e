#include "runtime/window/notice_window.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "runtime/messages/message_service.h"

namespace rt {

NoticeWindow::NoticeWindow(std::string_view text, int hundredths, QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(QString::fromStdString(displayText(text)), this);
    label_->setAlignment(Qt::AlignCenter);
    // Clicks on the text reach the window.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label_);
    if (hundredths > 0) {
        timer_ = new QTimer(this);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &QDialog::accept);
        timer_->start(hundredths * 10);
    }
}

QString NoticeWindow::text() const { return label_->text(); }

// Added when shown, below whatever a notice put in its layout: nothing else tells the clerk
// that the window waits for him.
void NoticeWindow::showEvent(QShowEvent* e) {
    if (!timer_ && clicksClose_ && !hint_ && layout()) {
        hint_ = new QLabel(QString::fromUtf8(kClickHint), this);
        hint_->setAlignment(Qt::AlignCenter);
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint_->setStyleSheet("font-size: 8pt; font-weight: normal; font-style: italic;");
        layout()->addWidget(hint_);
        hint_->show();  // the children are shown before this event
    }
    QDialog::showEvent(e);
}

void NoticeWindow::mousePressEvent(QMouseEvent* e) {
    if (clicksClose_ && (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)) {
        accept();
        return;
    }
    QDialog::mousePressEvent(e);
}

void NoticeWindow::mouseDoubleClickEvent(QMouseEvent*) {
    if (clicksClose_) accept();
}

// Escape included: a notice is read, not answered.
void NoticeWindow::keyPressEvent(QKeyEvent* e) { e->accept(); }

void showNotice(std::string_view text, int hundredths, QWidget* parent, NoticeClicks clicks) {
    NoticeWindow w(text, hundredths, parent);
    if (clicks == NoticeClicks::Ignored) w.ignoreClicks();
    w.exec();
}

}  // namespace rt
