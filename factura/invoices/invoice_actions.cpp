/*
 * Carries out the billing window's buttons on the invoice held in FactCab's record buffer. Most
 * actions begin with RELEECABEZAL, which reads that header again and watches it. Annulling or
 * deleting and the line writes run inside one unit of work over headers and lines, where a failure
 * either ends the window through `failRun` or rolls back with a message. The export, report and
 * check buttons only test the header and then pass a procedure name to `later`. `reportProcedure`
 * picks that name from the presentation and the coverage.
 */
#include "factura/invoices/invoice_actions.h"

#include <initializer_list>
#include <system_error>

#include "companions/global/logon.h"
#include "factura/invoices/invoice_lists.h"
#include "factura/run/run_routines.h"
#include "records/aux1.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/parametros.h"
#include "runtime/errors.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "runtime/values/picture.h"
#include "runtime/window/end_window.h"
#include "shared/files/checkopen.h"

namespace factura::invoices {

namespace {

const auto& FAC() { return rec::FactCab(); }
const auto& FAC1() { return rec::FacCue(); }
rt::DataFile& headers() { return rt::fileOf(rec::FactCab()); }
rt::DataFile& lines() { return rt::fileOf(rec::FacCue()); }

long header(rt::Fld f) { return long(headers().rec().getLong(f)); }
// A voucher number that reads as zero counts as not numbered.
bool numbered() { return rt::textToDecimal(headers().rec().getString(FAC().NROCOMPROBANTE)) != rt::Decimal(); }

bool among(long v, std::initializer_list<long> values) {
    for (long x : values)
        if (x == v) return true;
    return false;
}

void say(const std::string& text) { rt::message(text); }

// Only the Yes button counts as a yes; closing the box is a no.
bool yes(const char* text, int defaultButton) {
    return rt::relabelledMessage(",&Si,,,,,,", text, "ATENCION !!", rt::Icon::Question, rt::ButtonYes + rt::ButtonNo,
                                 defaultButton) == rt::ButtonYes;
}

// ERRORTRANSACCION after a failed step: its message, the rollback (the unit of work
// undoes what it holds as the exception passes) and the end of the window.
[[noreturn]] void failRun(const std::string& text) {
    rt::message(text + " " + std::to_string(rt::errorCode()));
    rt::beep();
    throw rt::EndWindow();
}

// Erases the invoice's lines from the first with this code until the code changes; the first
// failed erase returns its code.
int deleteLinesOf(long code) {
    rt::FileCursor c(lines());
    c.rec().set(FAC1().CODIGO, code);
    c.setFromRecord(FAC1().KeyCodigoRelacion);
    while (c.next() == 0 && c.rec().getLong(FAC1().CODIGO) == code)
        if (int rc = c.erase(); rc != 0) return rc;
    return 0;
}

}  // namespace

Rights userRights() {
    // ChkPass_ answers nonzero when the door is held; the request is narrowed to a byte for it.
    return [](short door, long request) { return ChkPass_(door, static_cast<std::uint8_t>(request)) != 0; };
}

bool RELEECABEZAL() {
    auto& f = headers();
    // The code is saved first, because clearing the buffer wipes it.
    const long code = header(FAC().CODIGO);
    f.rec().clear();
    f.rec().set(FAC().CODIGO, code);
    // `watch` is called before `get`, so the record read is the one watched.
    f.watch();
    if (f.get(FAC().KeyCodigoRelation) == 0) return true;
    f.rec().clear();
    return false;
}

bool ANULARBORRAR(const Rights& rights) {
    if (!RELEECABEZAL()) return false;
    // BY2 equal to 1 marks a posted invoice, which can be neither annulled nor deleted.
    if (header(FAC().BY2) == 1) {
        say(kPostedStays);
        return false;
    }
    bool annul = true;
    rt::beep();
    // For a live invoice Abort stands for ANULAR, Retry for BORRAR and Ignore for CANCELAR, with
    // cancel as the default.
    if (header(FAC().ESTADO) != 2) {
        const int answer =
            rt::relabelledMessage(",,,ANULAR,BORRAR,CANCELAR,,", kAskAnnulOrDelete, "ATENCION !!", rt::Icon::Question,
                                  rt::ButtonAbort + rt::ButtonRetry + rt::ButtonIgnore, rt::ButtonIgnore);
        // A box closed without a button is a cancel.
        if (answer != rt::ButtonAbort && answer != rt::ButtonRetry) return false;
        annul = answer == rt::ButtonAbort;
    } else {
        // An invoice that is already annulled can only be deleted.
        if (rt::relabelledMessage(",Si,No,,,,,", kAskDeleteAnnulled, "ATENCIÓN !!", rt::Icon::Question,
                                  rt::ButtonYes + rt::ButtonNo, rt::ButtonYes) != rt::ButtonYes)
            return false;
        annul = false;
    }
    // An unnumbered invoice is always deleted rather than annulled, after its own question.
    if (!numbered()) {
        if (!yes(kAskDeleteUnnumbered, rt::ButtonYes)) return false;
        annul = false;
    }
    if (annul && !yes(kAskAnnul, rt::ButtonNo)) return false;
    // ENVIADO 2 marks an invoice already exported, which needs one more question.
    if (header(FAC().ENVIADO) == 2 && !yes(annul ? kAskAnnulExported : kAskDeleteExported, rt::ButtonNo)) return false;
    // Annulling needs door 12 with the change request; deleting needs door 13 with the delete
    // request.
    if (!rights(annul ? kAnnulDoor : kDeleteDoor, annul ? glo::ChangeRecord : glo::DeleteRecord)) return false;

    rt::UnitOfWork unit;
    if (unit.start(1, {&headers(), &lines()}) != 0) failRun(kCannotLog);
    // Read again inside the unit, so the header that is written or erased is the one the unit
    // holds.
    if (!RELEECABEZAL()) return false;
    // The lines go in both cases; an annulled invoice keeps only its header.
    if (deleteLinesOf(header(FAC().CODIGO)) != 0)
        failRun(annul ? "Error de actualización en Factura Cuerpo..." : "Error al eliminar Factura Cuerpo...");
    if (annul) {
        // The annulled invoice is still listed with its old total, without lines.
        headers().rec().set(FAC().ESTADO, 2);
        if (headers().put() != 0) failRun("Error de actualización en Factura Cabezal...");
    } else if (headers().erase() != 0) {
        failRun("Error al eliminar en Factura Cabezal...");
    }
    if (unit.commit() != 0) failRun(kCannotLog);
    return true;
}

int writeLine(const std::function<int()>& write) {
    auto& l = lines();
    // The code is read before the write runs, so the header is found by the line's code as it was.
    const long code = long(l.rec().getLong(FAC1().CODIGO));
    rt::UnitOfWork unit;
    if (int rc = unit.start(1, {&headers(), &l}); rc != 0) {
        rt::message(kCannotLog);
        return rc;
    }
    // A failed write returns its own code, and the unit is not committed.
    if (int rc = write(); rc != 0) return rc;
    rt::FileCursor h(headers());
    h.rec().set(FAC().CODIGO, code);
    int rc = h.get(FAC().KeyCodigoRelation);
    if (rc == 0) {
        // TOTAL becomes the sum of the invoice's lines, and BY1 set to 1 marks it as changed by
        // hand.
        h.rec().set(FAC().TOTAL, lineTotal(code));
        h.rec().set(FAC().BY1, 1);
        rc = h.put();
    }
    if (rc == 0) rc = unit.commit();
    // A missing header or a failed put or commit rolls back the line write too.
    if (rc != 0) {
        unit.rollback();
        rt::message(kTotalNotWritten);
    }
    return rc;
}

int writeLine(LineWrite what) {
    auto& l = lines();
    return writeLine([&] { return what == LineWrite::Add ? l.add() : what == LineWrite::Put ? l.put() : l.erase(); });
}

bool emptyExpWeb(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path data = fs::canonical(dataFolder, ec);
    // Both paths are made canonical, so links are resolved before they are compared.
    const fs::path folder = ec ? fs::path() : fs::canonical(dataFolder / "EXPWEB", ec);
    // The folder itself, not one a link leads to.
    if (ec || !fs::is_directory(folder) || folder != data / "EXPWEB") {
        rt::message(kNoExpWeb);
        return false;
    }
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // Only regular files that are not links are removed; subfolders stay.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        // A remove that deletes nothing, or reports an error, stops the emptying.
        if (!fs::remove(entry.path(), ec) || ec) {
            rt::message(kExpWebNotEmptied);
            return false;
        }
    }
    // An error from the directory walk itself is reported as well.
    if (ec) {
        rt::message(kExpWebNotEmptied);
        return false;
    }
    return true;
}

void CAMBIACABEZAL(const LaterProcedure& later) {
    if (RELEECABEZAL()) later("UPDATEFACTURA");
}

void EXPORTAR(const LaterProcedure& later) {
    if (!RELEECABEZAL()) return;
    if (coverageName(header(FAC().COBERTURA)).empty()) {
        say("Error al localizar Cobertura....");
        return;
    }
    if (header(FAC().ESTADO) == 2) {
        say("La factura que intenta exportar está anulada");
        return;
    }
    if (header(FAC().ENVIADO) == 2 &&
        !yes("Desea RE-generar el archivo de exportación sobre |la factura seleccionada ?", rt::ButtonNo))
        return;
    if (!numbered()) {
        say("Por favor numere la factura que desea exportar...");
        return;
    }
    if (header(FAC().TIPOCOMPROBANTE) == 0) {
        say("Por favor especifique el tipo de  factura (A/B/C) que desea exportar...");
        return;
    }
    const long pres = header(FAC().PRESENTACION);
    const std::string question = "UD.ESTÁ INTENTANDO EXPORTAR :||" + std::string(rt::cut(presentationName(pres), 25)) +
                                 "||Correspondiente al periodo: " + rt::format(header(FAC().PERIODO), "@d14") +
                                 "||De la Cobertura: " + coverageName(header(FAC().COBERTURA)) +
                                 "|||ESTÁ UD. DE ACUERDO ?";
    if (!yes(question.c_str(), rt::ButtonYes)) return;
    // The header is read again after the question, because the clerk may have waited on it.
    if (!RELEECABEZAL()) return;
    // The centre's option "Transferir Archivos de Facturación a través de la WEB (NO CORREO)".
    const auto& P = rec::Parametros();
    sh::OpenFiles open{&rt::fileOf(P)};
    rt::FileCursor par(rt::fileOf(P));
    par.rec().set(P.CODIGO, 1);
    par.rec().set(P.CENTRO, GLO::Cuenta);
    // With no parameters row the option counts as 0, which is mail.
    const double web = par.get(P.KeyCodigo) == 0 ? par.rec().getReal(P.TRANSFERENCIAWEB) : 0;
    // 1 means web and 0 means mail; any other value exports nothing.
    if (web == 1) {
        // Presentations 90 and 91 have their own web exports, which do not empty EXPWEB.
        if (pres == 90) return later("WINEXPAGUDOSWEB");
        if (pres == 91) return later("WINEXPCONSULTASWEB");
        // The web export writes into an empty EXPWEB, or not at all.
        if (emptyExpWeb(std::string(rt::clip(GLO::PathArchivos)))) later("WINEXPORTARWEB");
    } else if (web == 0) {
        later(pres == 90 ? "WINEXPORTARAGUDOS" : pres == 91 ? "WINEXPORTARCONSULTAS" : "WINEXPORTAR");
    }
}

// The presentation is tested before the coverage; for example coverage 43 with presentation 90
// gives "ANEXO4AGUDOS", not "IMPFACOBLSF".
std::string reportProcedure(long coverage, long pres, long opcion) {
    if (pres == 90) return "ANEXO4AGUDOS";
    if (pres == 91) return "ANEXO4CONSULTAS";
    if (among(coverage, {43, 60, 5003})) return "IMPFACOBLSF";
    if (among(coverage, {52, 54})) return "IMPFACOBL";
    if (among(coverage, {58, 588})) return "IMPIOSEP";
    // Coverage 5701 with option 3 gives "ANEXOV"; every other option gives "ANEXO4SALTAMSP".
    if (coverage == 5701) return opcion == 3 ? "ANEXOV" : "ANEXO4SALTAMSP";
    if (among(coverage, {7307, 7314})) return "IMPFACTURA7307";
    if (among(coverage, {5001, 5002})) return "IMPFACTURA7305";
    if (among(coverage,
              {24,   5004, 5006, 5302, 5311, 5313, 5324, 5360, 5361, 5362, 5363, 5364, 5365, 5366, 7304, 7306, 7308,
               7310, 7311, 7312, 7315, 7318, 7319, 7320, 7321, 7322, 7323, 7324, 7328, 7329, 7330, 7331, 7332}))
        return "IMPRIMEFACTURA";
    // The rest choose their annexes first.
    return "WINCHOICEREPORT";
}

void REPORTESFACTURACION(const LaterProcedure& later) {
    if (!RELEECABEZAL()) return;
    if (header(FAC().ESTADO) == 2) return say("FACTURA ANULADA...");
    if (!numbered()) return say("Ingrese el Nro. de Comprobante..");
    later(reportProcedure(header(FAC().COBERTURA), header(FAC().PRESENTACION), header(FAC().OPCIONFACTURACION)));
}

void INFORMEDIALISIS(const DialysisPrint& print) {
    if (!RELEECABEZAL()) return;
    // Only coverages 7301, 7302, 7303 and 7313 have this report.
    if (!among(header(FAC().COBERTURA), {7301, 7302, 7303, 7313})) return say("SOLO COBERTURAS IAPOSS - SANTA FE");
    if (header(FAC().ESTADO) == 2) return say("FACTURA ANULADA...");
    const auto& AUX = rec::Aux1();
    sh::OpenFiles open{&rt::fileOf(AUX)};
    std::vector<rt::Record> reported;
    {
        rt::UnitOfWork unit;
        if (const int rc = unit.start(1, {&rt::fileOf(AUX), &lines()}); rc != 0) {
            rt::message(kCannotLogReport);
            factura::endRun(rc);
        }
        rt::FileCursor scratch(rt::fileOf(AUX));
        // Aux1 is emptied completely before the lines are read.
        for (scratch.setOrder(); scratch.next() == 0;)
            if (const int rc = scratch.erase(); rc != 0) {
                rt::message(kScratchNotEmptied);
                factura::endRun(rc);
            }
        const long code = header(FAC().CODIGO);
        rt::FileCursor c(lines());
        c.rec().clear();
        c.rec().set(FAC1().CODIGO, code);
        c.setFromRecord(FAC1().KeyCodigoRelacion);
        while (c.next() == 0 && c.rec().getLong(FAC1().CODIGO) == code)
            if (among(long(c.rec().getLong(FAC1().FACTURA)), {0, 1, 2})) reported.push_back(c.rec());
        rt::clearError();
        if (const int rc = unit.commit(); rc != 0) factura::endRun(rc);
    }
    (void)RELEECABEZAL();
    // Printed once the files are let go: the preview holds no other station back.
    print(reported);
}

void CONTROLAVIGENCIAOPS(const LaterProcedure& later) {
    (void)RELEECABEZAL();  // the check reads every order of the centre, whatever the selection
    later("VERIFICAOPSVINCULADAS");
}

void SOLOPREEMULACION(const LaterProcedure& later) {
    if (!RELEECABEZAL()) return;
    if (!among(header(FAC().COBERTURA), {27, 2728}))
        return say("SOLO SE GENERA ARCHIVO DE PRE-EMULACIÓN sobre las coberturas Pami(27) y PNC (2728)");
    // The file of the header in hand; a failed emulation leaves the invoice as it is.
    later("SOLOPREEMULACION");
}

void ULTIMOINFORMESVI(const LaterProcedure& later) {
    // Any other coverage does nothing and shows no message.
    if (RELEECABEZAL() && among(header(FAC().COBERTURA), {52, 54})) later("INFORMESSVI");
}

}  // namespace factura::invoices
