/*
 * Shows the standard warning for a numbered id. The error text comes from the kept error when its
 * code is nonzero, otherwise from the current error, and the kept error is then cleared. After a
 * beep, one yield and a switch to the warning button captions, the id is mapped to a Warning and
 * shown. What follows depends on its Then: halt the program, halt on No, restore the captions and
 * return 0, or return the pressed button. An unknown id shows nothing, restores the default
 * captions and returns 0.
 */
#include "shared/warnings/standard_warning.h"

#include <optional>
#include <string>

#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/process/halt.h"
#include "shared/warnings/kept_error.h"
#include "shared/warnings/texts.h"

namespace sh {

namespace {

// This is what STANDARDWARNING does once the message is closed.
enum class Then { Return, Halt, HaltOnNo, ResetCaptions };

// The defaults give an OK-only exclamation notice that returns the pressed button.
struct Warning {
    std::string title;
    std::string text;
    rt::Icon icon = rt::Icon::Exclamation;
    int buttons = rt::ButtonOk;
    int defaultButton = rt::ButtonOk;
    Then then = Then::Return;
    // This is a view, not a copy. Every value set here is a literal or a constexpr text, which
    // outlives the Warning.
    std::string_view haltText;
};

// The limit applies to the whole error text, including the bracketed code.
constexpr std::size_t kErrorTextChars = 150;
constexpr std::string_view kCreateFailed = "¡Error en creación de archivo!";
constexpr std::string_view kPressToEnd = ". Pulse Aceptar para finalizar esta aplicación.";

Warning notice(std::string title, std::string text) {
    Warning w;
    w.title = std::move(title);
    w.text = std::move(text);
    return w;
}

// The message is shown, then the program halts with haltText whatever was pressed.
Warning halting(std::string title, std::string text, std::string_view haltText) {
    Warning w = notice(std::move(title), std::move(text));
    w.then = Then::Halt;
    w.haltText = haltText;
    return w;
}

// The icon defaults to Question, while some error questions pass Exclamation instead.
Warning question(std::string title, std::string text, int buttons, int defaultButton,
                 rt::Icon icon = rt::Icon::Question) {
    Warning w = notice(std::move(title), std::move(text));
    w.icon = icon;
    w.buttons = buttons;
    w.defaultButton = defaultButton;
    return w;
}

// The pressed button is dropped: the caller gets 0 and the default captions come back.
Warning resetting(std::string title, std::string text) {
    Warning w = notice(std::move(title), std::move(text));
    w.then = Then::ResetCaptions;
    return w;
}

// Ids 19, 20 and 21 differ only in the verb put into the text.
Warning notAllowed(std::string_view verb) {
    return notice("Requerimiento inválido",
                  "Este procedimiento es llamado para " + std::string(verb) +
                      " un registro, sin embargo, este procedimiento no tiene permitido hacerlo.  "
                      "Presione Aceptar para volver al procedimiento que lo llamó.");
}

// T1, T2 and E as the texts use them; `code` is the error code in use.
std::optional<Warning> warningFor(long id, const std::string& t1, const std::string& t2, const std::string& e,
                                  long code) {
    using namespace rt;
    // Ids 1 to 38 are known; any other id yields nullopt.
    switch (id) {
    case 1:
        return halting("Archivo Inválido", "Error: (" + e + ") accediendo " + t1 + std::string(kPressToEnd),
                       "¡Archivo Inválido!");
    // Id 2 asks a question and halts only when No is pressed. Yes goes back to the caller.
    case 2: {
        Warning w = question("Clave Inválida ", t1 + " clave inválida. ¿Desea reconstruir la clave?",
                             ButtonYes + ButtonNo, ButtonYes);
        w.then = Then::HaltOnNo;
        w.haltText = "¡Clave Inválida!";
        return w;
    }
    case 3:
        return halting("Error reconstruyendo clave",
                       "Error: (" + e + ") reparando la clave para " + t1 + std::string(kPressToEnd),
                       "¡Error reconstruyendo clave!");
    case 4:
        return halting("Error de creación de archivo", "Error: (" + e + ") creando " + t1 + std::string(kPressToEnd),
                       kCreateFailed);
    case 5:
        return halting("Error de creación de archivo",
                       "Error: (" + e + ") abriendo archivo creado:" + t1 + std::string(kPressToEnd), kCreateFailed);
    case 6: return notice("Procedimiento no definido", "El procedimiento " + t1 + " no ha sido definido.");
    // This warning has an empty title.
    case 7: return notice("", "Inhabilitado para leer registro ordenado.  Error: " + e + ". Insert Abortado");
    case 8: return notice("Error de Rango", "El valor para " + t1 + " debe  ser menor que " + t2 + ".");
    case 9: return notice("Error de Rango", "El valor para " + t1 + " debe ser mayor que " + t2 + ".");
    case 10: return notice("Error de Rango", "El valor para " + t1 + " debe estar entre " + t2 + ".");
    case 11:
        return notice("Error de contenido de campo", "El valor para " + t1 + " debe estar en el archivo " + t2 + ".");
    case 12:
        return notice("Referential Integrity Update Error",
                      "Este registro está referenciado desde el archivo " + t1 +
                          ".  Linking field(s) have been restricted from change and have been reset to original "
                          "values.");
    case 13:
        return notice("Error de integridad referencial (Eliminación)",
                      "Este registro está referenciado desde el archivo " + t1 +
                          ". Este registro no puede ser eliminado mientras  exista la referencia.");
    case 14:
        return notice("Error Agregando registro",
                      "Un error se ha experimentado durante la actualización  del registro.  Error: " + e + ".");
    case 15:
        // `code` is the code in use, taken from the kept error or the current one. A code of 0 or
        // RecordChangedByAnotherStation gives the other-station text. Any other code gives the
        // error with t1 as the probable cause.
        if (code == 0 || code == RecordChangedByAnotherStation)
            return notice("Error en actualización", "Este registro ha sido cambiado por otra estación.");
        return notice(
            "Error en actualización",
            "Un error (" + e +
                ") ha sido experimientado mientras se trataba de actualizar el registro.  Probable Causa: " + t1 + ".");
    case 16:
        // Ids 16 and 18 are three-button questions that default to Cancel.
        return question("Error Actualizando registro",
                        "Un error se ha experimientado mientras se modificaba este registro. ¿Desea intentar guardar "
                        "el registro?",
                        ButtonYes + ButtonNo + ButtonCancel, ButtonCancel, Icon::Exclamation);
    case 17:
        return notice("Error borrando registro",
                      "Un error (" + e +
                          ") ha sido experimientado mientras se intentaba borrar el registro para el archivo " + t1 +
                          ".");
    case 18:
        return question("Error Actualizando registro",
                        "Un error se ha experimientado mientras se borraba este registro. ¿Desea intentar guardar el "
                        "registro?",
                        ButtonYes + ButtonNo + ButtonCancel, ButtonCancel, Icon::Exclamation);
    case 19: return notAllowed("agregar");
    case 20: return notAllowed("cambiar");
    case 21: return notAllowed("borrar");
    case 22:
        return halting("Creación de archivo no permitida",
                       "El acrhivo " + t1 +
                           "no ha sido encontrado, y la creación del mismo no está permitida.  Presione Aceptar "
                           "para finalizar esta aplicación.",
                       kCreateFailed);
    case 23:
        return question("Cancelando actualización", "¿Está seguro que desea cancelar?", ButtonYes + ButtonNo, ButtonNo);
    case 24:
        return notice("Error de duplicación de clave",
                      "Agregando este registro se produce una duplicación para la clave: " + t1);
    case 25:
        return question("Error de Auto Incremento",
                        "El intento de numeración automática de este registro ha fallado.  Error: " + e + ".",
                        ButtonRetry + ButtonCancel, ButtonCancel, Icon::Exclamation);
    case 26: return notice("Error en carga de archivo", t1 + " Error en carga de archivo.  Error: " + e + ".");
    case 27:
        return question("Requerimiento de cancelación", "¿Está usted seguro que desea detener la carga " + t1 + "?",
                        ButtonOk + ButtonCancel, ButtonCancel);
    case 28: return notice("Error en carga de archivo.", t1 + " Error en carga de archivo.  El archivo está vacío.");
    case 29:
        // t1 arrives clipped on the right, so "Down" followed by spaces still matches. Any other
        // t1 gives the beginning-of-file question.
        if (t1 == "Down")
            return question("Error: Se encontró el final de archivo",
                            "El final del archivo ha sido encontrado.  ¿Desea usted continuar desde el inicio del "
                            "archivo?",
                            ButtonYes + ButtonNo, ButtonYes);
        return question("Error: Se encontró el inicio de archivo",
                        "El inicio del archivo ha sido encontrado.  ¿Desea usted continuar desde el final del "
                        "archivo?",
                        ButtonYes + ButtonNo, ButtonYes);
    case 30:
        return notice("Error de acceso al archivo", "Archivo (" + t1 + ") no puede ser abierto.  Error: " + e + ".");
    case 31:
        // Only "Put" picks the PUT text; any other t1 gives the DELETE text.
        if (t1 == "Put")
            return notice("Error en proceso PUT.",
                          "Un error se ha experimientado mientras se intentaba hacer  cambios en el archivo " + t2 +
                              ". Error: " + e);
        return notice("Error en proceso DELETE",
                      "Un error se ha experimientado mientras se intentaba borrar  un registro en el archivo " + t2 +
                          ". Error: " + e);
    case 32:
        return question("Confirmar borrado", "¿Está seguro que desea eliminar el registro seleccionado?",
                        ButtonOk + ButtonCancel, ButtonCancel);
    case 33:
        return question("Actualización cancelada", "¿Desea guardar los cambios en este registro?",
                        ButtonYes + ButtonNo + ButtonCancel, ButtonNo);
    case 34:
        // t1 appears twice here, lowercased in its first use.
        return resetting("Error en planeo de transación", "Error: (" + e + ") mientras se iniciaba la transacción en " +
                                                              lowerText(t1) + ".  " + t1 + " transación cancelada.");
    case 35:
        // Ids 34, 35 and 36 return 0 and restore the default captions, whatever was pressed.
        return resetting("Error en recuperación de registro",
                         "Error: (" + e + ") mientras se intentaba acceder al registro del archivo " + t1 +
                             ".  Volviendo a la ventana previa.");
    case 36:
        return resetting(
            "Error abriendo vista",
            "Error: (" + e + ") mientras se intentaba abrir la vista actual. Filtros y Limite de Rangos ignorados.");
    case 37:
        return question("Regitro agregado",
                        "Este registro ha sido agregado al archivo. |¿Desea usted agregar otro registro?",
                        ButtonYes + ButtonNo, ButtonYes);
    case 38:
        return notice("Registro no actualizado",
                      "Este registro ha sido cambiado por otra estación. Esos cambios ahora son mostrados. Utilice "
                      "Ctrl+' para recuperar sus cambios.");
    default: return std::nullopt;
    }
}

// The error text and the code shown in brackets, from the kept error when there is one.
std::string errorTextInUse(long& codeInUse) {
    // A nonzero kept code wins over the current error. STOREFILEERROR keeps even code 0, and such
    // a copy falls through to the current error.
    const KeptError& kept = keptError();
    std::string_view text;
    long shownCode;
    if (kept.SAVEERRORCODE != 0) {
        codeInUse = kept.SAVEERRORCODE;
        // FileSystemError means the driver's text and code are shown instead of the general ones.
        const bool driver = codeInUse == rt::FileSystemError;
        text = driver ? kept.SAVEFILEERROR : kept.SAVEERROR;
        shownCode = driver ? kept.SAVEFILEERRORCODE : kept.SAVEERRORCODE;
    } else {
        const rt::ErrorState& current = rt::currentError();
        codeInUse = current.code;
        const bool driver = codeInUse == rt::FileSystemError;
        text = driver ? current.fileText : current.text;
        shownCode = driver ? current.fileCode : current.code;
    }
    // With text "Record not found  " and code 35, the result is "Record not found (35)". The
    // 150-character cut is made after the code is added, so a long text can lose the code.
    return cutChars(std::string(clipRight(text)) + " (" + std::to_string(shownCode) + ")", kErrorTextChars);
}

}  // namespace

long STANDARDWARNING(long WARNINGID, std::string_view WARNINGTEXT1, std::string_view WARNINGTEXT2) {
    long codeInUse = 0;
    // The code in use is read before the kept error is cleared, because clearing resets it to 0.
    const std::string e = errorTextInUse(codeInUse);
    // The kept error is cleared before anything is shown, so it is reported only once.
    clearKeptError();

    rt::beep();
    rt::yieldOnce();
    // The warning captions are set before the id is known. The unknown-id branch below puts the
    // defaults back.
    rt::setButtonCaptions(kWarningButtonCaptions);

    const auto warning =
        warningFor(WARNINGID, std::string(clipRight(WARNINGTEXT1)), std::string(clipRight(WARNINGTEXT2)), e, codeInUse);
    if (!warning) {
        rt::setButtonCaptions(rt::kDefaultButtonCaptions);
        return 0;
    }
    const int pressed =
        rt::message(warning->text, warning->title, warning->icon, warning->buttons, warning->defaultButton);
    switch (warning->then) {
    // Halt ends the program after the message, whatever button was pressed.
    case Then::Halt: rt::halt(0, warning->haltText);
    case Then::HaltOnNo:
        if (pressed == rt::ButtonNo) rt::halt(0, warning->haltText);
        // For HaltOnNo, any answer other than No is returned to the caller.
        return pressed;
    case Then::ResetCaptions: rt::setButtonCaptions(rt::kDefaultButtonCaptions); return 0;
    case Then::Return: break;
    }
    return pressed;
}

}  // namespace sh
