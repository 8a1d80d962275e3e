#pragma once
// The window "ACTUALIZAR SISTEMA": the update number to install, and "Actualizar".
#include <QWidget>

#include "renueva/updater.h"

class QLineEdit;

namespace rn {

class UpdaterWindow : public QWidget {
    Q_OBJECT
public:
    explicit UpdaterWindow(Updater& updater);

    // The number as the entry shows it: blank for 0.
    QString numberText() const;
    void setNumberText(const QString& text);
    // "Actualizar": takes the entry's number and runs the press.
    Updater::Press press();

private:
    Updater& updater_;
    QLineEdit* number_ = nullptr;
};

// REINICIANDO on screen: "REINICIANDO SISTEMA" for 3 seconds or until a click.
class RestartNoticeWindow : public RestartNotice {
public:
    void show() override;
};

}  // namespace rn
