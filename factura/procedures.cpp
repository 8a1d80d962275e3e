/*
 * Maps procedure names to the library's functions. registerProcedures fills a registry it is
 * given, and invoke runs a name against a registry of its own. Several entries wrap their function
 * in a lambda that reads the invoice held in FactCab's record buffer at the moment the procedure
 * runs. They therefore act on whichever invoice the billing window holds at that time.
 */
#include "factura/procedures.h"

#include "factura/admin/centre_procedures.h"
#include "factura/admin/counters.h"
#include "factura/admin/lab_history.h"
#include "factura/admin/parameters.h"
#include "factura/admin/patient_procedures.h"
#include "factura/admin/update_log.h"
#include "factura/exports/data_recovery.h"
#include "factura/exports/export_windows.h"
#include "factura/exports/patient_transfer.h"
#include "factura/invoices/factura_view.h"
#include "factura/invoices/header_form.h"
#include "factura/invoices/line_form.h"
#include "factura/pami_file/linked_ops.h"
#include "factura/pami_file/network_settings.h"
#include "factura/pami_file/op_control.h"
#include "factura/pami_file/op_inconsistencies.h"
#include "factura/pami_file/op_verification.h"
#include "factura/pami_file/pre_emulation.h"
#include "factura/run/billing_dialogs.h"
#include "records/fact_cab.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "factura/procedures/apross/svi_browse.h"
#include "factura/procedures/apross/svi_import.h"
#include "factura/invoices/orphan_lines.h"
#include "factura/reports/procedures.h"

namespace factura {

namespace {
// The billing window's pre-emulation of the header it holds in FactCab's buffer.
void preEmulateHeldInvoice() {
    // The four fields are read from the buffer as it stands, with no lookup, so the buffer must
    // already hold the header. The presentation decides whether the kept copy is named as an
    // original or a complement.
    const auto& FAC = rec::FactCab();
    const rt::Record& h = rt::fileOf(FAC).rec();
    pami_file::SOLOPREEMULACION({long(h.getLong(FAC.CODIGO)), long(h.getLong(FAC.PERIODO)), int(h.getLong(FAC.COBERTURA)),
                                 int(h.getLong(FAC.PRESENTACION))},
                                billingDialogs(), pami_file::installedNetwork());
}

// The OP procedures on the invoice the billing window holds: its coverage and billed month.
long heldLong(rt::Fld field) { return long(rt::fileOf(rec::FactCab()).rec().getLong(field)); }
// A period of 0 stays 0. Any other period becomes the first day of its month, so every period in
// one month maps to the same date.
long heldMonth() {
    const long period = heldLong(rec::FactCab().PERIODO);
    return period ? rt::date(rt::yearOf(period), rt::monthOf(period), 1) : 0;
}
}  // namespace

// The billing windows add themselves here as they are built.
void registerProcedures(sh::ProcedureRegistry& registry) {
    registry.add("FACTURA", invoices::FACTURA);
    // The reports library registers through a callback, so it needs no registry type of its own;
    // each name it gives goes into this same registry.
    reports::registerProcedures(
        [&registry](std::string name, std::function<void()> procedure) { registry.add(std::move(name), std::move(procedure)); });
    registry.add("UPDATEFACTURA", invoices::UPDATEFACTURA);
    registry.add("UDDATEFACCUE", invoices::UDDATEFACCUE);
    registry.add("BROWSEPARAMETROS", admin::BROWSEPARAMETROS);
    registry.add("UPDATEPARAMETRO", admin::UPDATEPARAMETRO);
    registry.add("BROWSENUMERADORES", admin::BROWSENUMERADORES);
    registry.add("UPDATENUMERADOR", admin::UPDATENUMERADOR);
    registry.add("ACTUALIZACIONES", admin::ACTUALIZACIONES);
    registry.add("REMOVERFACCENTRO", admin::REMOVERFACCENTRO);
    registry.add("CAMBIACODIGO", admin::CAMBIACODIGO);
    registry.add("WINTRANSFACTURA", admin::WINTRANSFACTURA);
    registry.add("WINREPPACIENTES", admin::WINREPPACIENTES);
    registry.add("WINHISTORICOLABORATORIO", admin::WINHISTORICOLABORATORIO);
    registry.add("HISTORICODELABORATORIO", admin::HISTORICODELABORATORIO);
    registry.add("SELECTALIASPACIENTES", admin::SELECTALIASPACIENTES);
    // The menu passes no invoice, so SOLOPREEMULACION goes through the wrapper that builds one
    // from the held header.
    registry.add("SOLOPREEMULACION", preEmulateHeldInvoice);
    registry.add("REDPAMI", pami_file::REDPAMI);
    // Coverage and month are read when the procedure runs, not when it is registered.
    registry.add("CONTROLOKOP", [] { pami_file::CONTROLOKOP(int(heldLong(rec::FactCab().COBERTURA)), heldMonth()); });
    registry.add("VERIFICAOPSVINCULADAS", pami_file::runLinkedOpsCheck);
    // VERIFICAOPS receives the held invoice code as a double.
    registry.add("VERIFICAOPS", [] { pami_file::VERIFICAOPS(double(heldLong(rec::FactCab().CODIGO))); });
    registry.add("REPORTEINCOSOP",
                 [] { pami_file::REPORTEINCOSOP(heldMonth(), int(heldLong(rec::FactCab().COBERTURA))); });
    registry.add("REPORTEINCOSOP_SINDETALLE",
                 [] { pami_file::REPORTEINCOSOP_SINDETALLE(heldMonth(), int(heldLong(rec::FactCab().COBERTURA))); });
    registry.add("WINEXPORTAR", exports::WINEXPORTAR);
    registry.add("WINEXPORTARWEB", exports::WINEXPORTARWEB);
    registry.add("WINEXPORTARAGUDOS", exports::WINEXPORTARAGUDOS);
    registry.add("WINEXPORTARCONSULTAS", exports::WINEXPORTARCONSULTAS);
    registry.add("WINEXPAGUDOSWEB", exports::WINEXPAGUDOSWEB);
    registry.add("WINEXPCONSULTASWEB", exports::WINEXPCONSULTASWEB);
    registry.add("WINDISKETE", exports::WINDISKETE);
    registry.add("IMPORTASVI", apross::IMPORTASVI);
    registry.add("INFORMESSVI", apross::INFORMESSVI);
    registry.add("WINSINOBSERVACIONES", apross::WINSINOBSERVACIONES);
    registry.add("RECUPERAINFO", exports::RECUPERAINFO);
    registry.add("TRANSPACNUEVOCTRO", exports::TRANSPACNUEVOCTRO);
    registry.add("IMPPACNUEVO", exports::IMPPACNUEVO);
    registry.add("BUSCAHUERFANOS", invoices::BUSCAHUERFANOS);
}

void invoke(std::string_view name) {
    // Built once, on the first call, by the same registerProcedures, and reused by every later
    // call. Names added to any other registry are not in this one.
    static const sh::ProcedureRegistry own = [] {
        sh::ProcedureRegistry r;
        registerProcedures(r);
        return r;
    }();
    own.invoke(name);
}

}  // namespace factura
