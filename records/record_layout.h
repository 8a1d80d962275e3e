#pragma once
// The byte layout a declaration stands for: fields packed in record order, as the files
// that carry these records field by field (exports, transfers) expect. Memos and blobs are
// held apart from the fixed record and take no bytes in it.
#include <string>

#include "runtime/storage/decl.h"

namespace rec {

// Bytes of one element of a field: DECIMAL(p,s) packs p digits and a sign into p/2+1.
int byteWidth(const rt::FieldDecl& field);
// Offset of a field (by name or alias) inside the record; -1 when the file has no such field.
int byteOffset(const rt::FileDecl& file, const std::string& name);
int recordSize(const rt::FileDecl& file);
// The field (one element of an array) that starts at `offset`; invalid when none does.
rt::Fld fieldAt(const rt::FileDecl& file, int offset);

}  // namespace rec
