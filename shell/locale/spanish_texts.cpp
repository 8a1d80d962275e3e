/*
 * Switches the default locale to Argentine Spanish and installs two translators: Qt's qtbase
 * Spanish catalogue and a small lookup table for printer-dialog texts that catalogue leaves in
 * English.
 */
#include "shell/locale/spanish_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>
#include <map>
#include <string_view>

namespace sh {

QString PrinterDialogSpanish::translate(const char* context, const char* sourceText, const char*, int) const {
    static const std::map<std::string_view, const char*> kTexts = {
        {"Double Sided Printing", "Impresión a doble cara"},
        {"Off", "Desactivada"},
        {"Long side binding", "Encuadernación por el lado largo"},
        {"Short side binding", "Encuadernación por el lado corto"},
        {"Pages", "Páginas"},
        {"Advanced", "Avanzado"},
        {"There are conflicts in some options. Please fix them.", "Hay opciones en conflicto. Corríjalas, por favor."},
    };
    // Only contexts containing Print or Page are answered; an empty QString means no translation
    // here, so Qt keeps looking.
    if (!context || !sourceText || (!std::strstr(context, "Print") && !std::strstr(context, "Page"))) return {};
    const auto it = kTexts.find(sourceText);
    return it == kTexts.end() ? QString() : QString::fromUtf8(it->second);
}

SpanishTexts::SpanishTexts() {
    const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(spanish);
    // loaded_ holds only when the catalogue both loads and installs; otherwise the printer table
    // is never installed either.
    loaded_ = qt_.load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&qt_);
    // Asked before Qt's own, it answers only what that one leaves in English.
    if (loaded_) QCoreApplication::installTranslator(&printer_);
}

SpanishTexts::~SpanishTexts() {
    // Nothing was installed when loading failed, so there is nothing to remove.
    if (!loaded_) return;
    QCoreApplication::removeTranslator(&printer_);
    QCoreApplication::removeTranslator(&qt_);
}

}  // namespace sh
