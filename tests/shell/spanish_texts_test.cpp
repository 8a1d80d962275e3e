// Qt's own dialogs speak Spanish whatever the machine's locale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include "shell/locale/spanish_texts.h"

namespace {

TEST(SpanishTexts, QtDialogsAndTheLocaleAreSpanishUnderAnEnglishMachine) {
    // The default locale is saved so that the end of the test can restore it for other tests.
    const QLocale before;
    // Makes the machine's locale English (United States), so that any Spanish must come from
    // SpanishTexts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        // Kept in an inner scope: the check after the scope relies on its destructor taking the
        // translations back out.
        sh::SpanishTexts spanish;
        ASSERT_TRUE(spanish.loaded()) << "Qt's Spanish translations are installed with the program";
        EXPECT_EQ(QLocale().language(), QLocale::Spanish);
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
        QPrinter printer;
        QPrintDialog dialog(&printer);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Imprimir"));
        // The texts Qt's own Spanish leaves in English.
        const struct {
            const char* context;
            const char* source;
            const char* spanish;
        } missing[] = {{"QPrintSettingsOutput", "Pages", "Páginas"},
                       {"QPrintSettingsOutput", "Double Sided Printing", "Impresión a doble cara"},
                       {"QPrintPropertiesWidget", "Advanced", "Avanzado"},
                       {"QPrintDialog", "Print", "Imprimir"},
                       {"QMessageBox", "Off", "Off"}};
        for (const auto& m : missing)
            EXPECT_EQ(QCoreApplication::translate(m.context, m.source), QString::fromUtf8(m.spanish)) << m.source;
    }
    // Once spanish is gone, Print is English again.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"))
        << "the translation leaves with its owner";
    QLocale::setDefault(before);
}

}  // namespace
