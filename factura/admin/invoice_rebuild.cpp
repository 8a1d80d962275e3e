#include "factura/admin/invoice_rebuild.h"

#include <map>
#include <vector>

#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/storage/unit_of_work.h"
#include "runtime/values/decimal.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

std::vector<rt::Record> readAll(rt::DataFile& f) {
    std::vector<rt::Record> rows;
    rt::FileCursor c(f);
    c.setOrder();
    while (c.next() == 0) rows.push_back(c.rec());
    return rows;
}

// Per invoice code: how many lines and their sum in cents, and the header's total.
struct Shape {
    std::map<long long, std::pair<long, rt::Decimal>> lines;
    std::map<long long, rt::Decimal> totals;
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(const std::vector<rt::Record>& headers, const std::vector<rt::Record>& lines) {
    const auto& F = rec::FactCab();
    const auto& L = rec::FacCue();
    Shape s;
    for (const auto& h : headers) s.totals[h.getLong(F.CODIGO)] = rt::Decimal::fromDouble(h.getReal(F.TOTAL), 2);
    for (const auto& l : lines) {
        auto& [count, sum] = s.lines[l.getLong(L.CODIGO)];
        ++count;
        sum += rt::Decimal::fromDouble(l.getReal(L.IMPORTE), 2);
    }
    return s;
}

int emptyFile(rt::DataFile& f) {
    rt::FileCursor c(f);
    c.setOrder();
    while (c.next() == 0)
        if (int rc = c.erase(); rc != 0) return rc;
    return 0;
}

int addAll(rt::DataFile& f, const std::vector<rt::Record>& rows) {
    for (const auto& r : rows) {
        rt::FileCursor c(f);
        c.rec() = r;
        if (int rc = c.add(); rc != 0) return rc;
    }
    return 0;
}

}  // namespace

RebuildResult rebuildInvoiceFiles() {
    RebuildResult out;
    rt::DataFile& headers = rt::fileOf(rec::FactCab());
    rt::DataFile& lines = rt::fileOf(rec::FacCue());
    sh::OpenFiles open{&headers, &lines};
    rt::UnitOfWork unit;
    if (unit.start(2, {&headers, &lines}) != 0) {
        out.problem = "Error al loguear tablas de facturación ... no se modificó nada";
        return out;
    }
    const auto oldHeaders = readAll(headers);
    const auto oldLines = readAll(lines);
    const Shape before = shapeOf(oldHeaders, oldLines);
    int rc = emptyFile(lines);
    if (rc == 0) rc = emptyFile(headers);
    if (rc == 0) rc = addAll(headers, oldHeaders);
    if (rc == 0) rc = addAll(lines, oldLines);
    if (rc != 0) {
        out.problem = "Error al reconstruir la facturación (" + std::to_string(rc) + ") ... no se modificó nada";
        return out;  // the unit rolls back
    }
    const auto newHeaders = readAll(headers);
    const auto newLines = readAll(lines);
    if (newHeaders.size() != oldHeaders.size() || newLines.size() != oldLines.size() ||
        shapeOf(newHeaders, newLines) != before) {
        out.problem = "La facturación reconstruida no coincide con la original ... no se modificó nada";
        return out;
    }
    if (unit.commit() != 0) {
        out.problem = "Error al confirmar la reconstrucción ... no se modificó nada";
        return out;
    }
    out.ok = true;
    out.headers = long(newHeaders.size());
    out.lines = long(newLines.size());
    return out;
}

}  // namespace factura::admin
