/*
 * Puts up the billing runs' windows with Qt. PromptDialog builds each choice window from labels,
 * an optional entry or radio group and a row of buttons, and reports the pressed button through
 * exec(). BillingDialogs maps each RunWindows call onto a timed notice from noticeText, an
 * emulation notice or a PromptDialog, and writes the answers into RunVariables. billingDialogs
 * hands out one instance, built on first use.
 */
#include "factura/run/billing_dialogs.h"

#include "factura/procedures/apross/svi_browse.h"

#include "factura/run/billing_prompts.h"
#include "factura/run/emulation_notices.h"
#include "runtime/messages/message_service.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/notice_window.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace factura {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Shows the text joined by noticeMessage for the notice's hundredths of a second.
void notice(Notice n) {
    const NoticeText& t = noticeText(n);
    rt::showNotice(noticeMessage(t), t.hundredths);
}

std::vector<std::string> headedLines(const NoticeText& t) {
    std::vector<std::string> lines{t.headline};
    lines.insert(lines.end(), t.lines.begin(), t.lines.end());
    return lines;
}

// The first radio starts checked. The PAMI variant swaps the buttons, so Continuar is button 1
// there and button 2 otherwise. For example, Continuar with the third radio sets opcionFacturar to
// 3; Cancelar or closing the window sets 0.
void decide(RunVariables& vars, bool pamiVariant) {
    const BillingOptions options = billingOptions(pamiVariant);
    PromptDialog d("FACTURAR", {});
    d.addRadios("Ud. desea facturar:", options.radios, 1);
    d.addButtons(options.continueFirst ? std::vector<std::string>{"Continuar", "Cancelar"}
                                       : std::vector<std::string>{"Cancelar", "Continuar"});
    const int continueButton = options.continueFirst ? 1 : 2;
    vars.opcionFacturar = d.exec() == continueButton ? d.radio() : 0;
}

}  // namespace

PromptDialog::PromptDialog(const std::string& title, const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(q(title));
    setModal(true);
    layout_ = new QVBoxLayout(this);
    for (const auto& l : lines) {
        // The labels are kept so blink and line can reach them by index; lines_.at throws
        // std::out_of_range past the last one.
        lines_.push_back(new QLabel(q(l), this));
        layout_->addWidget(lines_.back());
    }
}

void PromptDialog::blink(int line, int milliseconds) {
    QLabel* label = lines_.at(line);
    // The timer is parented to the dialog and destroyed with it, so the blinking stops when the
    // window goes.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, label, [label] {
        QPalette p = label->palette();
        const bool white = p.color(QPalette::WindowText) == Qt::white;
        p.setColor(QPalette::WindowText, white ? Qt::red : Qt::white);
        label->setPalette(p);
    });
    timer->start(milliseconds);
}

QLineEdit* PromptDialog::addEntry(const std::string& prompt, const std::string& text, const std::string& after) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(q(prompt), this));
    // Each call replaces entry_, so entry() gives the last entry added.
    entry_ = new QLineEdit(q(text), this);
    row->addWidget(entry_);
    if (!after.empty()) row->addWidget(new QLabel(q(after), this));
    layout_->addLayout(row);
    return entry_;
}

void PromptDialog::addRadios(const std::string& prompt, const std::vector<std::string>& radios, int checked) {
    layout_->addWidget(new QLabel(q(prompt), this));
    radios_ = new QButtonGroup(this);
    for (int i = 0; i < int(radios.size()); ++i) {
        auto* r = new QRadioButton(q(radios[i]), this);
        // Ids start at 1 to match radio(); a checked value of 0 leaves no radio checked.
        r->setChecked(i + 1 == checked);
        radios_->addButton(r, i + 1);
        layout_->addWidget(r);
    }
}

void PromptDialog::addButtons(const std::vector<std::string>& buttons) {
    auto* row = new QHBoxLayout;
    for (int i = 0; i < int(buttons.size()); ++i) {
        auto* b = new QPushButton(q(buttons[i]), this);
        // Not auto-default, so Enter in an entry does not press a button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // done(i + 1) makes exec() answer the button's number; a refusal leaves the window
            // open.
            if (!accepted || accepted(i + 1)) done(i + 1);
        });
        row->addWidget(b);
    }
    layout_->addLayout(row);
}

// Gives 0 without radios; with a group and none checked, QButtonGroup answers -1.
int PromptDialog::radio() const { return radios_ ? radios_->checkedId() : 0; }

void BillingDialogs::WINCOMPGENERADO() { notice(Notice::CompGenerado); }
// The exchange file's notices: the first two close by themselves after 3 seconds, the
// totals stay until a click.
void BillingDialogs::WINFACTURAGENERADO() {
    showEmulationNotice("FACTURA GENERADA - INICIANDO ARMADO ARCHIVO BASE DE EMULACIÓN", true);
}
void BillingDialogs::WINEMUGENERADO() { showEmulationNotice("PROCESO FINALIZADO ...ARCHIVO DE EMULACIÓN GENERADO", false); }
void BillingDialogs::TOTALPACEMULADOS(double total, const std::string& copyPath) {
    showEmulationTotals(total, copyPath);
}
void BillingDialogs::WINTOTALPTESFACTURADOS(double total) { factura::WINTOTALPTESFACTURADOS(total); }
void BillingDialogs::WINFACTURANDO(const std::string& text) { factura::WINFACTURANDO(text); }
void BillingDialogs::WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) {
    factura::WINFACTURANDOPACIENTE(affiliate, name, kind);
}
void BillingDialogs::WINPACIENTESBAJA() { notice(Notice::PacientesBaja); }
void BillingDialogs::INFOBAJA() { notice(Notice::InfoBaja); }
void BillingDialogs::MUESTRAMENSAJEDIRECCION() {
    const NoticeText& t = noticeText(Notice::MensajeDireccion);
    PromptDialog d(t.caption, headedLines(t));
    d.blink(0);
    d.addButtons({"Continuar"});
    d.exec();
}
void BillingDialogs::WINAVISO5254() { notice(Notice::Aviso5254); }
void BillingDialogs::WINTRASLADOSPROFE() { notice(Notice::TrasladosProfe); }
void BillingDialogs::WINNOOLVIDAR() { notice(Notice::NoOlvidar); }
void BillingDialogs::INFORMESSVI() { apross::INFORMESSVI(); }
void BillingDialogs::WINSINOBSERVACIONES() { apross::WINSINOBSERVACIONES(); }

void BillingDialogs::WINFAMB(RunVariables& vars) {
    // Cleared first, so anything but an accepted Continuar leaves gloCobertura at 0.
    vars.gloCobertura = 0;
    PromptDialog d("ATENCIÓN! ", {"Se calculará el Fondo de Ambulancia sobre:"});
    QLineEdit* count = d.addEntry("", rt::format(long(vars.pacientesMarcados), "@n7b"), "pacientes");
    d.addButtons({"Continuar", "Abortar"});
    // Abortar always closes. Continuar stores the entered count, and on 0 it shows kNoFundCount's
    // message and keeps the window open.
    d.accepted = [&](int button) {
        if (button != 1) return true;
        vars.pacientesMarcados = int(rt::textToReal(count->text().toStdString()));
        if (vars.pacientesMarcados != 0) return true;
        rt::message(kNoFundCount);
        return false;
    };
    if (d.exec() == 1) vars.gloCobertura = 1;
}

void BillingDialogs::WINDECIDEFACTURAR(RunVariables& vars) { decide(vars, false); }
void BillingDialogs::WINDECIDEFACTURARP(RunVariables& vars) { decide(vars, true); }

void BillingDialogs::CAMBIAFECHAS(RunVariables& vars, long period, long date, const std::string& caption) {
    PromptDialog d("CAMBIO DE FECHA",
                   {"Paciente: " + caption.substr(0, 30), "Fecha Ingresada: " + rt::format(date, "@d6b")});
    // The entry opens on the last date entered.
    QLineEdit* entry = d.addEntry("Nueva Fecha:", rt::format(vars.nuevaFecha, "@d6b"));
    d.addButtons({"Aceptar "});
    // Every press of the one button parses the entry. The window closes only when newDateRefusal
    // finds the date inside the period's month; otherwise it stays open with the focus back on the
    // entry.
    d.accepted = [&](int) {
        vars.nuevaFecha = rt::deformatDate(entry->text().toStdString(), "@d6b");
        const std::string refusal = newDateRefusal(period, vars.nuevaFecha);
        if (refusal.empty()) return true;
        rt::message(refusal);
        entry->setFocus();
        return false;
    };
    d.exec();
    // Closed from its frame: the entry's date as it stands.
    if (d.result() == 0) vars.nuevaFecha = rt::deformatDate(entry->text().toStdString(), "@d6b");
}

// Cuts the text to 100 characters and shows it for 100 hundredths, one second.
void WINFACTURANDO(const std::string& text) { rt::showNotice(rt::cut(text, 100), 100); }

void WINFACTURANDOPACIENTE(double affiliate, const std::string& name, double kind) {
    rt::showNotice(billingPatientText(affiliate, name, kind), 100);
}

void WINTOTALPTESFACTURADOS(double total) {
    PromptDialog d("", {"TOTAL PACIENTES FACTURADOS: " + rt::format(total, "@n_5")});
    d.addButtons({"Salir"});
    d.exec();
}

void WINRECORDARREPBAJAS() {
    const NoticeText& t = noticeText(Notice::RecordarRepBajas);
    PromptDialog d(t.caption, headedLines(t));
    d.addButtons({"Acepto y me doy por enterado de las nuevas directivas ZELTA"});
    d.exec();
}

bool WINAVISOBAJA() {
    const NoticeText& t = noticeText(Notice::AvisoBaja);
    PromptDialog d(t.caption, headedLines(t));
    d.blink(0);
    d.addButtons({"Abortar", "Continuar"});
    // Abortar is button 1. A window closed from its frame answers 0, which is not 1.
    return d.exec() == 1;
}

bool WINAVISONOVULNERABLES() {
    PromptDialog d("VULNERABILIDAD", {"Ud. ha especificado que NO POSEE Paciente alguno enmarcado como VULNERABLE !!"});
    d.addButtons({"ESTOY DE ACUERDO", "ABORTAR FACTURACIÓN"});
    return d.exec() == 2;
}

RunWindows& billingDialogs() {
    static BillingDialogs dialogs;
    return dialogs;
}

}  // namespace factura
