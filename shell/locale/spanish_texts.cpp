#include "shell/locale/spanish_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace sh {

SpanishTexts::SpanishTexts() {
    const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
    QLocale::setDefault(spanish);
    loaded_ = qt_.load(spanish, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&qt_);
}

SpanishTexts::~SpanishTexts() {
    if (loaded_) QCoreApplication::removeTranslator(&qt_);
}

}  // namespace sh
