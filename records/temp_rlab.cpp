/*
 * Builds the TEMPRLAB result fields out of PROVLAB's own declaration, and keeps one TEMPRLAB
 * definition, built on first call, whose accessor is handed to Registered when the program loads.
 */
#include "records/temp_rlab.h"

#include "records/provlab.h"
#include "records/record_layout.h"
#include "records/registry.h"

namespace rec {

namespace {
constexpr int kFirstResult = 73;
constexpr int kMark = 220;
}  // namespace

rt::Fld TempRLabFile::resultFields() {
    const rt::FileDecl& source = ProvLab().decl();
    rt::Fld all;
    int offset = 0;
    for (const rt::FieldDecl& f : source.fields) {
        const int at = offset;
        offset += byteWidth(f) * f.dims;
        // The byte offset adds up each PROVLAB field's width times its dims, and only fields that
        // start from 73 up to, but not including, 220 are declared here again.
        if (at < kFirstResult || at >= kMark) continue;
        const rt::Fld one = field(f.name, f.type, f.size, f.scale, f.dims);
        // The first field taken sets the handle's slot with count 0, and each field adds its
        // count; with none taken, the handle stays default-constructed.
        if (!all.valid()) all = rt::Fld{one.slot, 0};
        all.count += one.count;
    }
    return all;
}

const TempRLabFile& TempRLab() {
    static const TempRLabFile file;
    return file;
}

namespace {
const Registered registered[] = {Registered(TempRLab)};
}  // namespace

}  // namespace rec
