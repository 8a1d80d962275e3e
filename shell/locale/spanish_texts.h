#pragma once
// The program speaks Spanish whatever the machine's locale: Qt's own dialogs (the printer
// dialog, the file dialogs, the standard buttons) take Qt's Spanish translations, and
// numbers and dates Argentina's locale. Lives as long as the application.
#include <QTranslator>

namespace sh {

// The few texts of Qt's printer dialogs that its Spanish translations leave in English.
class PrinterDialogSpanish : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

class SpanishTexts {
public:
    SpanishTexts();
    ~SpanishTexts();
    SpanishTexts(const SpanishTexts&) = delete;
    SpanishTexts& operator=(const SpanishTexts&) = delete;

    // False when Qt's Spanish translations are not installed (its dialogs then stay English).
    bool loaded() const { return loaded_; }

private:
    QTranslator qt_;
    PrinterDialogSpanish printer_;
    bool loaded_ = false;
};

}  // namespace sh
