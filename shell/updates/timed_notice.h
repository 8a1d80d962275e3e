#pragma once
// The caption-less notice windows of the shell (WINVERIFICANDOACT, WINDESCARGA, the
// backup reminder and the online-backup notice): large text that closes by itself on
// its timer's first tick or on a left, double or right click. The caller waits.
#include <QDialog>
#include <QStringList>
#include <QTimer>

namespace sh {

class TimedNotice : public QDialog {
    Q_OBJECT
public:
    TimedNotice(const QStringList& lines, int seconds, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QTimer timer_;
};

// Shows the notice modally and returns when it has closed.
void showTimedNotice(const QStringList& lines, int seconds);

// WINVERIFICANDOACT.
void WINVERIFICANDOACT();
// WINDESCARGA: mode 2 "Archivo hallado... descargando", any other the first text.
QString downloadNoticeText(int mode);
void WINDESCARGA(int mode);

}  // namespace sh
