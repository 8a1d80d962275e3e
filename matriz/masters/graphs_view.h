#pragma once
// The window "Pacientes" in Qt: the two dates, "Graficar" and "Salir".
#include <memory>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "matriz/masters/graphs.h"
#include "runtime/window/procedure_window.h"

class QLineEdit;
class QPushButton;

namespace matriz::graphs {

class PatientGraphView : public rt::ProcedureWindow {
    Q_OBJECT
public:
    explicit PatientGraphView(QWidget* parent = nullptr);
    ~PatientGraphView() override;

    PatientGraph& logic() { return *logic_; }
    QLineEdit* desde() const { return desde_; }
    QLineEdit* hasta() const { return hasta_; }
    QPushButton* graficar() const { return graficar_; }
    QPushButton* salir() const { return salir_; }

protected:
    void windowClosed() override;

private:
    void commit();
    void display(long day, QLineEdit* entry);

    std::unique_ptr<PatientGraph> logic_;
    QLineEdit* desde_ = nullptr;
    QLineEdit* hasta_ = nullptr;
    QPushButton* graficar_ = nullptr;
    QPushButton* salir_ = nullptr;
};

}  // namespace matriz::graphs
