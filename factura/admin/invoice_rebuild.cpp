#include "factura/admin/invoice_rebuild.h"

#include <string>

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/temp_copies.h"
#include "runtime/messages/message_service.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/picture.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDone = "PROCESO FINALIZADO";
constexpr const char* kNotLogged = "Error al loguear tablas para efectivizar el proceso....";
// The order of the steps, guarded: the holding files are never the only copy lost, the
// live files are never emptied for a copy that differs, and nothing is added twice.
constexpr const char* kOnlyCopy =
    "Los archivos de facturación están vacíos y los temporales guardan su copia ... |Recupere la información con "
    "el botón RECUPERAR antes de transferir nuevamente";
constexpr const char* kCopyDiffers =
    "Los temporales no contienen la facturación tal como está ... NO se eliminó nada|Transfiera nuevamente con el "
    "botón TRANSFERIR A TEMPORAL";
constexpr const char* kLiveNotEmpty =
    "Los archivos de facturación contienen registros ... NO se agregó nada|Elimínelos con el botón Eliminar antes "
    "de RECUPERAR";

bool isEmpty(rt::DataFile& f) {
    rt::FileCursor c(f);
    c.setOrder();
    return c.next() != 0;
}

// The two files hold the same records, in the same order, field by field.
bool sameRows(rt::DataFile& a, rt::DataFile& b) {
    rt::FileCursor x(a), y(b);
    x.setOrder();
    y.setOrder();
    while (true) {
        const bool more = x.next() == 0;
        if (more != (y.next() == 0)) return false;
        if (!more) return true;
        if (!(x.rec() == y.rec())) return false;
    }
}

// Every record of `from` added to `to` in record order, `read` counting on from where it
// stands; `failed` is told each refused record and says whether the pass stops there.
bool copyRows(rt::DataFile& from, rt::DataFile& to, long& read, const InvoiceRebuild::Counter& counter,
              const std::function<bool(const rt::Record&)>& failed) {
    rt::FileCursor in(from);
    in.setOrder();
    rt::FileCursor out(to);
    while (in.next() == 0) {
        out.rec().copyValues(in.rec());
        if (out.add() != 0 && failed(in.rec())) return false;
        counter(++read);
    }
    return true;
}

std::string headerNotCopied(const rt::Record& h) {
    const auto& F = rec::FactCab();
    std::string voucher = h.getString(F.NROCOMPROBANTE);
    voucher.resize(20, ' ');  // as stored
    return "Error al agregar registro en Temporal CABEZAL DE FACTURACION: |FECHA: " +
           rt::format(h.getLong(F.FECHA), "@d17") + "|NRO COMPROBANTE: " + voucher +
           "|COBERTURA: " + std::to_string(h.getLong(F.COBERTURA)) +
           "|TFCB:Periodo: " + rt::format(h.getLong(F.PERIODO), "@d14");
}

// The abort of steps 1 and 3: rolled back, the beep, and the window closes.
StepEnd abortStep(rt::UnitOfWork& unit) {
    unit.rollback();
    rt::beep();
    return StepEnd::Aborted;
}

}  // namespace

struct InvoiceRebuild::Files {
    explicit Files(const fs::path& folder)
        : heldHeaderPath(folder / "TFacCab.tps"),
          heldLinePath(folder / "TempFCue.tps"),
          heldHeaders(rt::Storage::current(), rec::TEMPFactCab().decl()),
          heldLines(rt::Storage::current(), rec::TEMPFacCue().decl()) {
        heldHeaders.setStandalone(heldHeaderPath);
        heldLines.setStandalone(heldLinePath);
        openHeld(false);
    }
    ~Files() { closeHeld(); }

    // The holding files, made empty when missing (or when `fresh`).
    void openHeld(bool fresh) {
        for (rt::DataFile* f : {&heldLines, &heldHeaders}) {
            if (fresh || !fs::exists(f == &heldLines ? heldLinePath : heldHeaderPath)) (void)f->create();
            if (!f->isOpen()) (void)f->open();
        }
    }
    void closeHeld() {
        for (rt::DataFile* f : {&heldLines, &heldHeaders})
            if (f->isOpen()) (void)f->close();
    }
    [[nodiscard]] int start(rt::UnitOfWork& unit) {
        return unit.start(1, {&headers, &lines, &heldHeaders, &heldLines});
    }

    sh::OpenFiles live;
    rt::DataFile& lines = live.take(rt::fileOf(rec::FacCue()));
    rt::DataFile& headers = live.take(rt::fileOf(rec::FactCab()));
    fs::path heldHeaderPath, heldLinePath;
    rt::DataFile heldHeaders, heldLines;
};

InvoiceRebuild::InvoiceRebuild(const fs::path& dataFolder) : files_(std::make_unique<Files>(dataFolder)) {}

InvoiceRebuild::~InvoiceRebuild() = default;

StepEnd InvoiceRebuild::transfer(const Counter& counter) {
    Files& f = *files_;
    if (isEmpty(f.headers) && isEmpty(f.lines) && !(isEmpty(f.heldHeaders) && isEmpty(f.heldLines))) {
        rt::message(kOnlyCopy);
        return StepEnd::Stopped;
    }
    f.closeHeld();
    std::error_code ec;
    fs::remove(f.heldHeaderPath, ec);
    fs::remove(f.heldLinePath, ec);
    const char* left = fs::exists(f.heldHeaderPath)
                           ? "Error al eliminar Temporal Cabezal de Facturación ...  ABORTANDO "
                       : fs::exists(f.heldLinePath) ? "Error al eliminar Temporal Cuerpo de Facturación ...  ABORTANDO "
                                                    : nullptr;
    f.openHeld(left == nullptr);
    if (left) {
        rt::message(left);
        return StepEnd::Stopped;
    }
    rt::UnitOfWork unit;
    if (f.start(unit) != 0) {
        rt::message(kNotLogged);
        return abortStep(unit);
    }
    // A record the copy refuses is told and the copy goes on: the removal compares the
    // holding files with the live ones before it empties anything.
    long read = 0;
    counter(read);
    (void)copyRows(f.headers, f.heldHeaders, read, counter, [](const rt::Record& h) {
        rt::message(headerNotCopied(h));
        return false;
    });
    read = 0;  // the lines count anew
    counter(read);
    (void)copyRows(f.lines, f.heldLines, read, counter, [](const rt::Record&) {
        rt::message("Error al agregar registro en Temporal CUERPO DE FACTURACION ... aABORTANDO");
        return false;
    });
    if (unit.commit() != 0) {
        rt::message(kNotLogged);
        return abortStep(unit);
    }
    rt::message(kDone);
    return StepEnd::Done;
}

StepEnd InvoiceRebuild::removeLive() {
    Files& f = *files_;
    rt::UnitOfWork unit;
    if (f.start(unit) != 0) {
        rt::message(kNotLogged);
        return StepEnd::Stopped;
    }
    if (!(isEmpty(f.headers) && isEmpty(f.lines))) {
        if (!sameRows(f.headers, f.heldHeaders) || !sameRows(f.lines, f.heldLines)) {
            rt::message(kCopyDiffers);
            return StepEnd::Stopped;
        }
        // Lines first, as the window lists them; a failure leaves both files whole.
        if (f.lines.empty() != 0) {
            rt::message("Error al eliminar CUERPO DE FACTURACIÓN ...");
            return StepEnd::Stopped;
        }
        if (f.headers.empty() != 0) {
            rt::message("Error al eliminar CABEZAL DE FACTURACIÓN ...");
            return StepEnd::Stopped;
        }
    }
    if (unit.commit() != 0) {
        rt::message(kNotLogged);
        return StepEnd::Stopped;
    }
    rt::message(kDone);
    return StepEnd::Done;
}

StepEnd InvoiceRebuild::recover(const Counter& counter) {
    Files& f = *files_;
    rt::UnitOfWork unit;
    if (f.start(unit) != 0) {
        rt::message(kNotLogged);
        return abortStep(unit);
    }
    if (!(isEmpty(f.headers) && isEmpty(f.lines))) {
        rt::message(kLiveNotEmpty);
        return StepEnd::Stopped;
    }
    // The count goes on from the headers through the lines.
    long read = 0;
    counter(read);
    const bool whole = copyRows(f.heldHeaders, f.headers, read, counter,
                                [](const rt::Record&) {
                                    rt::message("Error al agregar Registro en Cabezal de Facturación ....  ABORTANDO");
                                    return true;
                                }) &&
                       copyRows(f.heldLines, f.lines, read, counter, [](const rt::Record&) {
                           rt::message("Error al agregar Rgistro en CUERPO de Facturación .... ABORTANDO");
                           return true;
                       });
    if (!whole) return abortStep(unit);
    if (unit.commit() != 0) {
        rt::message(kNotLogged);
        return abortStep(unit);
    }
    rt::message(kDone);
    return StepEnd::Done;
}

}  // namespace factura::admin
