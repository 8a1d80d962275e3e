/*
 * Computes the packed byte layout of a declaration: each field's element width times its array
 * count, summed in declared order, gives offsets and the record size, and fieldAt walks the same
 * sum to find the slot at an offset.
 */
#include "records/record_layout.h"

namespace rec {

int byteWidth(const rt::FieldDecl& f) {
    using T = rt::FieldType;
    switch (f.type) {
    case T::Byte: return 1;
    case T::Short:
    case T::UShort: return 2;
    case T::Long:
    case T::ULong:
    case T::SReal:
    case T::Date:
    case T::Time: return 4;
    case T::Real: return 8;
    // Example: DECIMAL(15,0) takes 15/2+1 = 8 bytes, DECIMAL(7,2) takes 4.
    case T::Decimal: return f.size / 2 + 1;
    case T::String:
    case T::CString: return f.size;
    case T::Memo:
    case T::Blob: return 0;
    }
    return 0;
}

int byteOffset(const rt::FileDecl& file, const std::string& name) {
    int index = file.findField(name);
    if (index < 0) return -1;
    int offset = 0;
    for (int i = 0; i < index; ++i) offset += byteWidth(file.fields[i]) * file.fields[i].dims;
    return offset;
}

int recordSize(const rt::FileDecl& file) {
    int size = 0;
    for (const auto& f : file.fields) size += byteWidth(f) * f.dims;
    return size;
}

rt::Fld fieldAt(const rt::FileDecl& file, int offset) {
    int at = 0;
    for (const auto& f : file.fields) {
        const int width = byteWidth(f);
        for (int i = 0; i < f.dims; ++i, at += width)
            if (at == offset && width > 0) return rt::Fld{f.firstSlot + i, 1};
        if (at > offset) break;
    }
    return {};
}

}  // namespace rec
