#pragma once
// The billing runs' small windows on the screen: the timed notices and the choice windows
// (CAMBIAFECHAS, WINFAMB, WINDECIDEFACTURAR, WINDECIDEFACTURARP), whose answers go into the
// run variables. A choice window closed from its frame is a cancel.
#include <functional>
#include <string>
#include <vector>

// The storage headers come before Qt's, whose "slots" keyword would clash.
#include "factura/run/run_windows.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace factura {

// A small modal window: its lines, an entry or a set of radios, and its buttons. A button
// closes it unless `accepted` refuses (the window then stays); exec() answers the button's
// number from 1, or 0 when the window was closed from its frame.
class PromptDialog : public QDialog {
    Q_OBJECT
public:
    PromptDialog(const std::string& title, const std::vector<std::string>& lines, QWidget* parent = nullptr);
    QLineEdit* addEntry(const std::string& prompt, const std::string& text, const std::string& after = {});
    void addRadios(const std::string& prompt, const std::vector<std::string>& radios, int checked);
    void addButtons(const std::vector<std::string>& buttons);
    // Asked before a button closes the window, with its number from 1.
    std::function<bool(int button)> accepted;
    int radio() const;  // from 1
    QLineEdit* entry() const { return entry_; }
    // The line turns white, then red, then white again ... while the window is open: the
    // headline a clerk must not overlook.
    void blink(int line, int milliseconds = 500);
    QLabel* line(int index) const { return lines_.at(index); }

private:
    std::vector<QLabel*> lines_;
    QVBoxLayout* layout_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QButtonGroup* radios_ = nullptr;
};

class BillingDialogs : public RunWindows {
public:
    void WINCOMPGENERADO() override;
    void WINPACIENTESBAJA() override;
    void INFOBAJA() override;
    void MUESTRAMENSAJEDIRECCION() override;
    void WINAVISO5254() override;
    void WINTRASLADOSPROFE() override;
    void WINNOOLVIDAR() override;
    void WINFACTURAGENERADO() override;
    void WINEMUGENERADO() override;
    void TOTALPACEMULADOS(double total, const std::string& copyPath) override;
    void WINTOTALPTESFACTURADOS(double total) override;
    void WINFACTURANDO(const std::string& text) override;
    void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) override;
    void INFORMESSVI() override;
    void WINSINOBSERVACIONES() override;
    void WINFAMB(RunVariables& vars) override;
    void WINDECIDEFACTURAR(RunVariables& vars) override;
    void WINDECIDEFACTURARP(RunVariables& vars) override;
    void CAMBIAFECHAS(RunVariables& vars, long period, long date, const std::string& caption) override;
};

RunWindows& billingDialogs();

// The small windows other subsystems' billing procedures call, outside the run frame's
// windows. Those with an answer return it (the library value of old).
void WINFACTURANDO(const std::string& text);
void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind);
void WINTOTALPTESFACTURADOS(double total);
void WINRECORDARREPBAJAS();
// ABORTAAVISOBAJA: true when "Abortar" was pressed.
bool WINAVISOBAJA();
// ABORTANOVULNERABLES: true on "ABORTAR FACTURACIÓN"; a closed window agrees.
bool WINAVISONOVULNERABLES();

}  // namespace factura
