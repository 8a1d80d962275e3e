/*
 * Tests sh::STANDARDWARNING, which shows one numbered message box through the message service and
 * then either returns a value or halts the program, together with sh::STOREFILEERROR, which keeps
 * the current error for a later warning to show. The fixture turns a halt into a thrown
 * rt::HaltCalled so a halting warning can be caught and checked. It also installs an
 * open-transaction rollback that counts its calls and overwrites the current error, as the storage
 * layer's does. A table checks every warning's title, text, icon, buttons and result. The other
 * tests cover how long a kept error lasts, the 255- and 150-character limits, caption switching,
 * ids outside the table and errors kept on another thread.
 */
#include "shared/warnings/standard_warning.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "runtime/errors.h"
#include "runtime/messages/scripted_messages.h"
#include "runtime/open_transaction.h"
#include "runtime/process/halt.h"
#include "shared/warnings/kept_error.h"

namespace {

using rt::Icon;
// Short names for the runtime's button values. The tables add them, as in YES + NO, to describe
// the set of buttons a box offers.
constexpr int OK = rt::ButtonOk, YES = rt::ButtonYes, NO = rt::ButtonNo, RETRY = rt::ButtonRetry,
              CANCEL = rt::ButtonCancel;
// The eight captions every warning box is expected to carry, whatever list was installed before
// the call.
constexpr const char* kSpanish = "&Aceptar,&Si,&No,A&bortar,&Reintentar,&Ignorar,&Cancelar,A&yuda";
// Installed before each table case; the englishAfter column says whether this list, rather than
// the Spanish one, must be current once the warning returns.
constexpr const char* kEnglish = "OK,&Yes,&No,&Abort,&Retry,&Ignore,Cancel,&Help";

class StandardWarning : public ::testing::Test {
protected:
    // reset runs here and again in TearDown, so captions, the current error and the kept error
    // never leak from one test into the next.
    void SetUp() override {
        reset();
        // A warning that ends the program throws back into the test instead, carrying its exit
        // code and text for the halts column to compare.
        rt::setHaltHandler([](int code, std::string_view text) { throw rt::HaltCalled{code, std::string(text)}; });
        // A rollback overwrites the current error, as the storage layer's does.
        rt::setOpenTransactionRollback([this] {
            // Counted so tests can check that STOREFILEERROR triggers exactly one rollback.
            ++rollbacks;
            // Because of this overwrite, a test can tell the kept error from the current one:
            // after STOREFILEERROR the current error is always File Not Open (37).
            rt::setError(rt::FileNotOpen);
        });
    }
    void TearDown() override {
        // Both hooks are cleared because the rollback lambda captures this fixture, which is
        // destroyed after the test.
        rt::setHaltHandler({});
        rt::setOpenTransactionRollback({});
        reset();
    }
    // Static because it touches only runtime and shared state, not fixture members.
    static void reset() {
        rt::setButtonCaptions(rt::kDefaultButtonCaptions);
        rt::clearError();
        sh::clearKeptError();
    }
    // The text of warning 7, which shows E alone between fixed words.
    std::string errorShown() {
        sh::STANDARDWARNING(7);
        std::string text = script.last().text;
        const std::string head = "Inhabilitado para leer registro ordenado.  Error: ", tail = ". Insert Abortado";
        // rfind with position 0 matches only at the start, so this is a prefix check.
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        // Only the tail's length is removed, not its content. For example, head + "Record Not
        // Found (35)" + tail comes back as "Record Not Found (35)".
        return text.substr(head.size(), text.size() - head.size() - tail.size());
    }

    // Receives every box the fixture's own calls show; the per-case tests read it through last()
    // and shown().
    rt::ScriptedMessages script;
    // Declared after script, so it is built after script and destroyed before it.
    rt::ScopedMessageService use{script};
    int rollbacks = 0;
};

// Used to build text whose character count differs from its byte count, such as repeated "ü" or
// "ñ".
std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One row per warning id, or per t1 choice where the id has variants: ids 2, 29 and 31 appear
// twice, picked by the answer or by t1.
struct WarningCase {
    long id;
    const char* t1;
    const char* t2;
    int answer;  // scripted button; 0 leaves the default to answer
    const char* title;
    const char* text;
    Icon icon;
    int buttons;
    int defaultButton;
    // Checked only when halts is null; halting rows put 0 here.
    long returns;
    const char* halts;  // the halt text, when the warning ends the program
    // True only for ids 34 to 36, which put the English captions back before returning; every
    // other row leaves the Spanish ones in place.
    bool englishAfter;
};

// Every case runs with the current error 35, so E is "Record Not Found (35)".
const WarningCase kWarnings[] = {
    {1, "Pacientes   ", "", 0, "Archivo Inválido",
     "Error: (Record Not Found (35)) accediendo Pacientes. Pulse Aceptar para finalizar esta aplicación.",
     Icon::Exclamation, OK, OK, 0, "¡Archivo Inválido!", false},
    {2, "FacCue ", "", YES, "Clave Inválida ", "FacCue clave inválida. ¿Desea reconstruir la clave?", Icon::Question,
     YES + NO, YES, 2, nullptr, false},
    {2, "FacCue", "", NO, "Clave Inválida ", "FacCue clave inválida. ¿Desea reconstruir la clave?", Icon::Question,
     YES + NO, YES, 0, "¡Clave Inválida!", false},
    {3, "FacCue", "", 0, "Error reconstruyendo clave",
     "Error: (Record Not Found (35)) reparando la clave para FacCue. Pulse Aceptar para finalizar esta aplicación.",
     Icon::Exclamation, OK, OK, 0, "¡Error reconstruyendo clave!", false},
    {4, "FacCue", "", 0, "Error de creación de archivo",
     "Error: (Record Not Found (35)) creando FacCue. Pulse Aceptar para finalizar esta aplicación.", Icon::Exclamation,
     OK, OK, 0, "¡Error en creación de archivo!", false},
    {5, "FacCue", "", 0, "Error de creación de archivo",
     "Error: (Record Not Found (35)) abriendo archivo creado:FacCue. Pulse Aceptar para finalizar esta aplicación.",
     Icon::Exclamation, OK, OK, 0, "¡Error en creación de archivo!", false},
    {6, "CALCULAR", "", 0, "Procedimiento no definido", "El procedimiento CALCULAR no ha sido definido.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {7, "", "", 0, "", "Inhabilitado para leer registro ordenado.  Error: Record Not Found (35). Insert Abortado",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {8, "Edad  ", "100 ", 0, "Error de Rango", "El valor para Edad debe  ser menor que 100.", Icon::Exclamation, OK, OK,
     OK, nullptr, false},
    {9, "Edad", "0", 0, "Error de Rango", "El valor para Edad debe ser mayor que 0.", Icon::Exclamation, OK, OK, OK,
     nullptr, false},
    {10, "Edad", "1 y 9", 0, "Error de Rango", "El valor para Edad debe estar entre 1 y 9.", Icon::Exclamation, OK, OK,
     OK, nullptr, false},
    {11, "Ciudad", "Ciudad", 0, "Error de contenido de campo", "El valor para Ciudad debe estar en el archivo Ciudad.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {12, "Pacientes", "", 0, "Referential Integrity Update Error",
     "Este registro está referenciado desde el archivo Pacientes.  Linking field(s) have been restricted from "
     "change and have been reset to original values.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {13, "Pacientes", "", 0, "Error de integridad referencial (Eliminación)",
     "Este registro está referenciado desde el archivo Pacientes. Este registro no puede ser eliminado mientras  "
     "exista la referencia.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {14, "", "", 0, "Error Agregando registro",
     "Un error se ha experimentado durante la actualización  del registro.  Error: Record Not Found (35).",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {15, "Clave duplicada", "", 0, "Error en actualización",
     "Un error (Record Not Found (35)) ha sido experimientado mientras se trataba de actualizar el registro.  "
     "Probable Causa: Clave duplicada.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {16, "", "", NO, "Error Actualizando registro",
     "Un error se ha experimientado mientras se modificaba este registro. ¿Desea intentar guardar el registro?",
     Icon::Exclamation, YES + NO + CANCEL, CANCEL, NO, nullptr, false},
    {17, "FacCue", "", 0, "Error borrando registro",
     "Un error (Record Not Found (35)) ha sido experimientado mientras se intentaba borrar el registro para el "
     "archivo FacCue.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {18, "", "", YES, "Error Actualizando registro",
     "Un error se ha experimientado mientras se borraba este registro. ¿Desea intentar guardar el registro?",
     Icon::Exclamation, YES + NO + CANCEL, CANCEL, YES, nullptr, false},
    {19, "", "", 0, "Requerimiento inválido",
     "Este procedimiento es llamado para agregar un registro, sin embargo, este procedimiento no tiene permitido "
     "hacerlo.  Presione Aceptar para volver al procedimiento que lo llamó.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {20, "", "", 0, "Requerimiento inválido",
     "Este procedimiento es llamado para cambiar un registro, sin embargo, este procedimiento no tiene permitido "
     "hacerlo.  Presione Aceptar para volver al procedimiento que lo llamó.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {21, "", "", 0, "Requerimiento inválido",
     "Este procedimiento es llamado para borrar un registro, sin embargo, este procedimiento no tiene permitido "
     "hacerlo.  Presione Aceptar para volver al procedimiento que lo llamó.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {22, "Ciudad", "", 0, "Creación de archivo no permitida",
     "El acrhivo Ciudadno ha sido encontrado, y la creación del mismo no está permitida.  Presione Aceptar para "
     "finalizar esta aplicación.",
     Icon::Exclamation, OK, OK, 0, "¡Error en creación de archivo!", false},
    {23, "", "", 0, "Cancelando actualización", "¿Está seguro que desea cancelar?", Icon::Question, YES + NO, NO, NO,
     nullptr, false},
    {24, "FAC:KeyCodigo", "", 0, "Error de duplicación de clave",
     "Agregando este registro se produce una duplicación para la clave: FAC:KeyCodigo", Icon::Exclamation, OK, OK, OK,
     nullptr, false},
    {25, "", "", RETRY, "Error de Auto Incremento",
     "El intento de numeración automática de este registro ha fallado.  Error: Record Not Found (35).",
     Icon::Exclamation, RETRY + CANCEL, CANCEL, RETRY, nullptr, false},
    {26, "Ciudad", "", 0, "Error en carga de archivo",
     "Ciudad Error en carga de archivo.  Error: Record Not Found (35).", Icon::Exclamation, OK, OK, OK, nullptr, false},
    {27, "Ciudad", "", 0, "Requerimiento de cancelación", "¿Está usted seguro que desea detener la carga Ciudad?",
     Icon::Question, OK + CANCEL, CANCEL, CANCEL, nullptr, false},
    {28, "Ciudad", "", 0, "Error en carga de archivo.", "Ciudad Error en carga de archivo.  El archivo está vacío.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {29, "Down  ", "", NO, "Error: Se encontró el final de archivo",
     "El final del archivo ha sido encontrado.  ¿Desea usted continuar desde el inicio del archivo?", Icon::Question,
     YES + NO, YES, NO, nullptr, false},
    {29, "Up", "", 0, "Error: Se encontró el inicio de archivo",
     "El inicio del archivo ha sido encontrado.  ¿Desea usted continuar desde el final del archivo?", Icon::Question,
     YES + NO, YES, YES, nullptr, false},
    {30, "Pacientes", "", 0, "Error de acceso al archivo",
     "Archivo (Pacientes) no puede ser abierto.  Error: Record Not Found (35).", Icon::Exclamation, OK, OK, OK, nullptr,
     false},
    {31, "Put", "Ciudad", 0, "Error en proceso PUT.",
     "Un error se ha experimientado mientras se intentaba hacer  cambios en el archivo Ciudad. Error: Record Not "
     "Found (35)",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {31, "Delete", "Ciudad", 0, "Error en proceso DELETE",
     "Un error se ha experimientado mientras se intentaba borrar  un registro en el archivo Ciudad. Error: Record "
     "Not Found (35)",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
    {32, "", "", OK, "Confirmar borrado", "¿Está seguro que desea eliminar el registro seleccionado?", Icon::Question,
     OK + CANCEL, CANCEL, OK, nullptr, false},
    {33, "", "", CANCEL, "Actualización cancelada", "¿Desea guardar los cambios en este registro?", Icon::Question,
     YES + NO + CANCEL, NO, CANCEL, nullptr, false},
    {34, "Delete", "Ciudad", 0, "Error en planeo de transación",
     "Error: (Record Not Found (35)) mientras se iniciaba la transacción en delete.  Delete transación cancelada.",
     Icon::Exclamation, OK, OK, 0, nullptr, true},
    {35, "Ciudad", "", 0, "Error en recuperación de registro",
     "Error: (Record Not Found (35)) mientras se intentaba acceder al registro del archivo Ciudad.  Volviendo a la "
     "ventana previa.",
     Icon::Exclamation, OK, OK, 0, nullptr, true},
    {36, "", "", 0, "Error abriendo vista",
     "Error: (Record Not Found (35)) mientras se intentaba abrir la vista actual. Filtros y Limite de Rangos "
     "ignorados.",
     Icon::Exclamation, OK, OK, 0, nullptr, true},
    {37, "", "", NO, "Regitro agregado",
     "Este registro ha sido agregado al archivo. |¿Desea usted agregar otro registro?", Icon::Question, YES + NO, YES,
     NO, nullptr, false},
    {38, "", "", 0, "Registro no actualizado",
     "Este registro ha sido cambiado por otra estación. Esos cambios ahora son mostrados. Utilice Ctrl+' para "
     "recuperar sus cambios.",
     Icon::Exclamation, OK, OK, OK, nullptr, false},
};

// Each row runs with English captions and error 35 set, so the box it shows must swap in the
// Spanish captions and fill E with "Record Not Found (35)".
TEST_F(StandardWarning, EveryWarningShowsItsTextButtonsAndOutcome) {
    for (const auto& c : kWarnings) {
        SCOPED_TRACE("warning " + std::to_string(c.id) + " " + c.t1);
        // A fresh service per row, so shown() holds only this row's box.
        rt::ScriptedMessages one;
        rt::ScopedMessageService useOne(one);
        rt::setButtonCaptions(kEnglish);
        rt::setError(rt::RecordNotFound);
        // With no answer scripted, the default button answers. Row 23, for example, defaults to NO
        // and returns NO.
        if (c.answer) one.answer(c.answer);

        std::optional<long> returned;
        std::optional<rt::HaltCalled> halted;
        try {
            // Trailing blanks in t1 do not reach the text: row 1 passes "Pacientes   " and shows
            // "accediendo Pacientes.".
            returned = sh::STANDARDWARNING(c.id, c.t1, c.t2);
        } catch (const rt::HaltCalled& h) {
            halted = h;
        }

        // Exactly one box is shown, whether the warning returns or halts.
        ASSERT_EQ(one.shown().size(), 1u);
        const auto& m = one.last();
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.icon, c.icon);
        EXPECT_EQ(m.buttons, c.buttons);
        EXPECT_EQ(m.defaultButton, c.defaultButton);
        EXPECT_EQ(m.captions, kSpanish);
        EXPECT_TRUE(m.beeped);
        // The scripted service must have recorded at least one yield while the warning ran.
        EXPECT_GE(one.yields(), 1);
        if (c.halts) {
            ASSERT_TRUE(halted.has_value()) << "should halt";
            // Every halting row ends with exit code 0.
            EXPECT_EQ(halted->exitCode, 0);
            EXPECT_EQ(halted->text, c.halts);
        } else {
            // The try block either sets returned or sets halted, so halted can be read in this
            // failure message.
            ASSERT_TRUE(returned.has_value()) << "halted with " << halted->text;
            EXPECT_EQ(*returned, c.returns);
            // Row 1 never gets here, because it halts; rows 34 to 36 expect kEnglish.
            EXPECT_EQ(rt::buttonCaptions(), c.englishAfter ? kEnglish : kSpanish);
        }
    }
}

// A driver error (code 5) is kept, and the rollback then replaces the current error with File Not
// Open. Warning 30 still shows the kept driver text, trimmed, with its own code. Afterwards the
// kept fields are back to 0 and empty, so a kept error is shown only once.
TEST_F(StandardWarning, KeptDriverErrorIsShownEvenAfterTheRollbackSetAnother) {
    rt::setFileError(5, "Acceso denegado   ");
    sh::STOREFILEERROR();
    EXPECT_EQ(rollbacks, 1);
    EXPECT_EQ(rt::errorCode(), rt::FileNotOpen);

    sh::STANDARDWARNING(30, "Pacientes");
    EXPECT_EQ(script.last().text, "Archivo (Pacientes) no puede ser abierto.  Error: Acceso denegado (5).");
    EXPECT_EQ(sh::keptError().SAVEERRORCODE, 0);
    EXPECT_EQ(sh::keptError().SAVEFILEERROR, "");
}

// The first warning uses the kept Duplicate Key (40) and uses it up. The second falls back to the
// current error, which the rollback inside STOREFILEERROR set to File Not Open (37).
TEST_F(StandardWarning, SecondWarningShowsTheCurrentErrorNotTheEarlierKeptOne) {
    rt::setError(rt::DuplicateKey);
    sh::STOREFILEERROR();
    sh::STANDARDWARNING(14);
    EXPECT_EQ(
        script.last().text,
        "Un error se ha experimentado durante la actualización  del registro.  Error: Creates Duplicate Key (40).");
    sh::STANDARDWARNING(14);
    EXPECT_EQ(script.last().text,
              "Un error se ha experimentado durante la actualización  del registro.  Error: File Not Open (37).");
}

TEST_F(StandardWarning, KeptCodeZeroCountsAsNothingKept) {
    // No error is current here, so the kept code is 0.
    sh::STOREFILEERROR();  // a delete rule that found a dependent record
    EXPECT_EQ(rollbacks, 1);
    // A kept code of 0 is treated as nothing kept, so warning 7 shows the current error that the
    // rollback left.
    EXPECT_EQ(errorShown(), "File Not Open (37)");
}

TEST_F(StandardWarning, KeptTextsHoldAtMost255Characters) {
    const std::string longText(300, 'e');
    // The runtime error's text is kept cut to its first 255 characters.
    rt::setError(rt::RecordNotFound, longText);
    sh::STOREFILEERROR();
    EXPECT_EQ(sh::keptError().SAVEERROR, longText.substr(0, 255));
    // 100 "ü" and 200 "f" make 300 characters; the kept text is cut to 255 characters, giving 100
    // "ü" and 155 "f". The cut counts characters, not bytes.
    rt::setFileError(7, repeat("ü", 100) + std::string(200, 'f'));
    sh::STOREFILEERROR();
    // For a driver error, the runtime code kept is FileSystemError, and the driver's own number
    // goes to SAVEFILEERRORCODE.
    EXPECT_EQ(sh::keptError().SAVEERRORCODE, rt::FileSystemError);
    EXPECT_EQ(sh::keptError().SAVEFILEERRORCODE, 7);
    EXPECT_EQ(sh::keptError().SAVEFILEERROR, repeat("ü", 100) + std::string(155, 'f'));
}

// Warning 15 shows only the "changed by another station" sentence when error 89 is current or
// kept, or when there is no error at all. A kept 35 wins over a current 89, and then the normal
// text appears with t1 as the probable cause.
TEST_F(StandardWarning, ChangedByAnotherStationHidesTheCause) {
    const std::string changed = "Este registro ha sido cambiado por otra estación.";
    struct Case {
        const char* what;
        void (*arrange)();
        std::string expected;
    };
    const Case cases[] = {
        {"current 89", [] { rt::setError(rt::RecordChangedByAnotherStation); }, changed},
        {"no error", [] { rt::clearError(); }, changed},
        {"kept 89, current another",
         [] {
             rt::setError(rt::RecordChangedByAnotherStation);
             sh::STOREFILEERROR();
             rt::setError(rt::RecordNotFound);
         },
         changed},
        {"kept 35, current 89",
         [] {
             rt::setError(rt::RecordNotFound);
             sh::STOREFILEERROR();
             rt::setError(rt::RecordChangedByAnotherStation);
         },
         "Un error (Record Not Found (35)) ha sido experimientado mientras se trataba de actualizar el registro.  "
         "Probable Causa: Pacientes."},
    };
    // The cases run in order with no reset between them. Each arrange sets the whole state it
    // needs, and each warning uses up whatever was kept before.
    for (const auto& c : cases) {
        c.arrange();
        sh::STANDARDWARNING(15, "Pacientes");
        EXPECT_EQ(script.last().text, c.expected) << c.what;
    }
}

// E is the error text with trailing blanks trimmed, then " (code)" appended, and the whole cut to
// 150 characters. For example, 145 "x" plus " (35)" is exactly 150 and fits, while 147 "x" plus "
// (35)" is 152 characters and loses its last two, leaving " (3". A 200-character driver text keeps
// only its first 150 characters, with no code.
TEST_F(StandardWarning, ErrorTextIsTrimmedBracketedAndCutAt150Characters) {
    struct Case {
        const char* what;
        int code;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"runtime text", 35, "Record Not Found   ", "Record Not Found (35)"},
        {"driver", 90, "Disco lleno  ", "Disco lleno (112)"},
        {"no error", 0, "", " (0)"},
        {"just fits", 35, std::string(145, 'x'), std::string(145, 'x') + " (35)"},
        {"cut inside the code", 35, std::string(147, 'x'), std::string(147, 'x') + " (3"},
        {"long driver text", 90, std::string(200, 'd'), std::string(150, 'd')},
        {"characters, not bytes", 35, repeat("ñ", 200), repeat("ñ", 150)},
    };
    for (const auto& c : cases) {
        // Here 90 is a row marker, not an error code: those rows set a driver error numbered 112,
        // which is the code that shows.
        if (c.code == 90)
            rt::setFileError(112, c.text);
        else if (c.code == 0)
            rt::clearError();
        else
            rt::setError(c.code, c.text);
        EXPECT_EQ(errorShown(), c.expected) << c.what;
    }
}

// After warning 13 returns, the Spanish captions replace the custom list and stay for the next
// plain message. After warning 35 the English list comes back, not the custom one that was
// installed before.
TEST_F(StandardWarning, SpanishCaptionsStayAfterWarning13AndEnglishReturnAfter35) {
    rt::setButtonCaptions(",SI,NO,,,,,");
    sh::STANDARDWARNING(13, "Pacientes");
    rt::message("después del 13");
    EXPECT_EQ(script.last().captions, kSpanish);

    sh::STANDARDWARNING(35, "Pacientes");
    rt::message("después del 35");
    EXPECT_EQ(script.last().captions, kEnglish);
}

// For ids outside 1 to 38 the warning returns 0, shows no box, still clears the kept error and
// installs the English captions over whatever list was current.
TEST_F(StandardWarning, IdOutsideTheTableShowsNothingButClearsAndResets) {
    for (long id : {0L, 39L, -1L}) {
        rt::setError(rt::DuplicateKey);
        sh::STOREFILEERROR();
        rt::setButtonCaptions(",Si,,,,,,");
        EXPECT_EQ(sh::STANDARDWARNING(id, "Pacientes"), 0) << id;
        EXPECT_EQ(sh::keptError().SAVEERRORCODE, 0) << id;
        EXPECT_EQ(rt::buttonCaptions(), kEnglish) << id;
    }
    EXPECT_TRUE(script.shown().empty());
}

// The other thread keeps Duplicate Key, but this thread's warning shows its own current error, so
// a kept error is not visible from another thread.
TEST_F(StandardWarning, AnErrorKeptOnAnotherThreadIsNotShownHere) {
    std::thread other([] {
        rt::setError(rt::DuplicateKey);
        sh::STOREFILEERROR();
    });
    // join ensures the other thread has finished keeping its error before this thread sets and
    // shows its own.
    other.join();
    rt::setError(rt::RecordNotFound);
    EXPECT_EQ(errorShown(), "Record Not Found (35)");
}

}  // namespace
