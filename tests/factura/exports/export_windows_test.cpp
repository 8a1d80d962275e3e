// The disk export window: it shows where the archive goes, generates it on its button and
// stays open for another export; the mail client is never started blank or from the data
// folder.
#include "factura/exports/export_windows.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "export_folder.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "runtime/messages/buttons.h"
#include "runtime/window/procedure_window.h"
#include "shared/files/checkopen.h"
#include "support/qt_environment.h"
#include "support/station.h"

namespace {

namespace fs = std::filesystem;
namespace ex = factura::exports;
using export_testing::ExportFolder;

// Returns the first push button whose text matches the caption exactly, leading spaces included
// (the exit button is "   Salir"), or nullptr when none does.
QPushButton* button(QWidget& w, const QString& caption) {
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// True only when a label with exactly this text is also visible, so a hidden label carrying the
// same path does not count as shown.
bool shows(QWidget& w, const QString& text) {
    for (auto* l : w.findChildren<QLabel*>())
        if (l->text() == text && l->isVisible()) return true;
    return false;
}

// Each case pairs a window procedure with the presentation and coverage the folder is built with,
// and with the archive name it must leave in Mails. For example, the acute window on coverage 7304
// of centre 105 in May 2023 gives "7304105A.53".
TEST(ExportWindows, EachDiskWindowShowsThePathGeneratesAndStaysOpen) {
    const struct {
        void (*procedure)();
        int presentation, coverage;
        const char* archive;
    } cases[] = {
        {ex::WINEXPORTAR, 1, 43, "43105.53"},
        {ex::WINEXPORTARAGUDOS, 90, 7304, "7304105A.53"},
        {ex::WINEXPORTARCONSULTAS, 91, 7304, "7304105C.53"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        // A fresh folder per case, so the invoice's mark of 2 left by one case never meets the
        // next case's check that the mark moves from 1 to 2.
        ExportFolder f(c.presentation, c.coverage);
        const auto& H = rec::FactCab();
        {
            // The invoice header is loaded on kInvoice before the procedure runs; get answers 0
            // when the key is found.
            sh::OpenFiles open{&rt::fileOf(H)};
            rt::DataFile& header = rt::fileOf(H);
            header.rec().clear();
            header.rec().set(H.CODIGO, export_testing::kInvoice);
            ASSERT_EQ(header.get(H.KeyCodigoRelation), 0);
        }
        // The bar as the clerk sees it when "PROCESO FINALIZADO" shows.
        QProgressBar* bar = nullptr;
        // Stays -1 if finished() never runs, so the check for 100 also catches a missing end
        // notice.
        int barAtTheEnd = -1;
        // Swallows the step notices and samples the bar through the captured lambda when the end
        // is told. bar is set only inside the window callback, so an end told before the window
        // opens reads -1.
        struct Quiet : ex::ExportNotices {
            explicit Quiet(std::function<void()> atEnd) : atEnd(std::move(atEnd)) {}
            void notice(const std::string&) override {}
            void finished() override { atEnd(); }
            std::function<void()> atEnd;
        } quiet([&] { barAtTheEnd = bar ? bar->value() : -1; });
        // Installed for this case only and removed after the procedure returns, since quiet lives
        // in this iteration's scope.
        ex::setBillingNotices(&quiet);
        const QString path = QString::fromStdString((f.folder() / "Mails" / c.archive).string());
        bool checked = false;
        // The callback runs when the procedure opens its window with this title. The checks
        // therefore run while c.procedure() is still inside that window, and checked proves they
        // ran at all.
        testing_support::whenOpen<rt::ProcedureWindow>(
            [&](rt::ProcedureWindow& w) {
                EXPECT_TRUE(shows(w, path));
                QPushButton* generate = button(w, QString::fromUtf8("Generar archivo de Exportación"));
                ASSERT_NE(generate, nullptr);
                // An optional screenshot, saved as the variable's folder + "/" + archive + ".png"
                // when EXPORT_WINDOW_SHOTS is set.
                if (const char* shot = std::getenv("EXPORT_WINDOW_SHOTS"))
                    w.grab().save(QString::fromUtf8(shot) + "/" + c.archive + ".png");
                bar = w.findChild<QProgressBar*>();
                // Generation runs within the click, so the end notice, the archive and the
                // relabelled button can all be checked right after it.
                generate->click();
                EXPECT_EQ(barAtTheEnd, 100) << "the bar is full when the end is told";
                EXPECT_TRUE(fs::exists(f.folder() / "Mails" / c.archive));
                EXPECT_TRUE(w.isVisible()) << "the window stays for another export";
                EXPECT_EQ(generate->text(), "Archivo Generado");
                checked = true;
                // Closing the window lets c.procedure() return to the test.
                button(w, "   Salir")->click();
            },
            QString::fromUtf8("  Exportación de Archivos"));
        c.procedure();
        ex::setBillingNotices(nullptr);
        EXPECT_TRUE(checked);
        EXPECT_EQ(f.enviado(), 2);
    }
}

// The fake client is made executable, so its refusal comes from where it lies and not from being
// unrunnable. A blank (spaces-only) address gets its own prompt instead.
TEST(ExportWindows, TheMailClientIsNeverStartedBlankOrFromTheDataFolder) {
    ExportFolder f;
    testing_support::writeFile(f.folder() / "msimn.exe", "#!/bin/sh\n");
    fs::permissions(f.folder() / "msimn.exe", fs::perms::owner_all);
    EXPECT_FALSE(ex::startMailClient("   "));
    EXPECT_EQ(f.station().messages().last().text,
              "Ingrese la dirección de Outlook..., cuyo ejecutablenormalmente es : msimn.exe");
    EXPECT_FALSE(ex::startMailClient((f.folder() / "msimn.exe").string()));
    EXPECT_NE(f.station().messages().last().text.find("No se inician programas de la carpeta de datos"),
              std::string::npos);
}

}  // namespace

namespace {

// Emptying "Mails": nothing on No; on any other answer its files go, while a sub-folder
// and what a link points at stay.
TEST(ExportWindows, EmptyingTheMailFolderTakesOnlyItsFiles) {
    // No first, then Yes, each on a new folder with the same file, sub-folder and link.
    for (int answer : {int(rt::ButtonNo), int(rt::ButtonYes)}) {
        SCOPED_TRACE(answer);
        ExportFolder f;
        const fs::path mails = f.folder() / "Mails";
        testing_support::writeFile(mails / "27105.53", "archivo");
        testing_support::writeFile(mails / "sub" / "otro.txt", "queda");
        testing_support::writeFile(f.folder() / "fuera.txt", "fuera");
        fs::create_symlink(f.folder() / "fuera.txt", mails / "enlace.txt");
        // Queued as the answer to the emptying confirmation.
        f.station().messages().answer(answer);
        ex::emptyMailsFolder();
        // The plain file survives only when the answer is No.
        EXPECT_EQ(fs::exists(mails / "27105.53"), answer == rt::ButtonNo);
        EXPECT_TRUE(fs::exists(mails / "sub" / "otro.txt"));
        EXPECT_TRUE(fs::exists(f.folder() / "fuera.txt"));
        if (answer != rt::ButtonNo) {
            EXPECT_EQ(f.station().messages().last().text, "Proceso Finalizado");
        }
    }
}

// "Formateo": drive A chosen as it opens, "Continuar" asks for the chosen drive and says the
// format failed (this system has no format program), the window stays for another drive,
// and "Salir" closes it answering 2.
TEST(ExportWindows, TheDisketteWindowFormatsTheChosenDriveAndStays) {
    testing_support::Station st;
    // Named application context for the diskette window.
    testing_support::application("tarvio");
    bool checked = false;
    testing_support::whenOpen<rt::ProcedureWindow>(
        [&](rt::ProcedureWindow& w) {
            const auto radios = w.findChildren<QRadioButton*>();
            ASSERT_EQ(radios.size(), 2);
            EXPECT_EQ(radios[0]->text(), "A");
            EXPECT_TRUE(radios[0]->isChecked());
            EXPECT_TRUE(shows(w, "Unidad que desea formatear:"));
            QPushButton* go = button(w, "Continuar");
            ASSERT_NE(go, nullptr);
            const struct {
                QRadioButton* drive;
                int answer;
                std::vector<std::string> said;
            } presses[] = {
                {radios[1],
                 rt::ButtonYes,
                 {"Introduzca un disquete en la Unidad: B",
                  "A continuación se dará formato a la Unidad B|DESEA CONTINUAR", "Error al Formatear el Disquete..."}},
                {radios[0],
                 rt::ButtonNo,
                 {"Introduzca un disquete en la Unidad: A",
                  "A continuación se dará formato a la Unidad A|DESEA CONTINUAR"}},
            };
            for (const auto& p : presses) {
                // Only the messages shown by this press are compared, counted from the size before
                // it.
                const std::size_t before = st.messages().shown().size();
                p.drive->click();
                // Two answers are queued per press: Ok for the insert-diskette message, then the
                // press's answer for the format confirmation.
                st.messages().answer(rt::ButtonOk);
                st.messages().answer(p.answer);
                go->click();
                std::vector<std::string> said;
                for (std::size_t i = before; i < st.messages().shown().size(); ++i)
                    said.push_back(st.messages().shown()[i].text);
                EXPECT_EQ(said, p.said);
                EXPECT_TRUE(w.isVisible()) << "the window stays for another diskette";
            }
            checked = true;
            button(w, "Salir")->click();
        },
        "Formateo");
    // Reset so the 2 checked afterwards can only come from the Salir button.
    GlobalResponse = 0;
    ex::WINDISKETE();
    EXPECT_TRUE(checked);
    EXPECT_EQ(GlobalResponse, 2);
}

}  // namespace
