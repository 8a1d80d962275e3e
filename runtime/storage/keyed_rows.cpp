#include "runtime/storage/keyed_rows.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/storage/data_file.h"
#include "runtime/storage/storage.h"

namespace rt {

namespace {

// The first `parts` key values of a record as one text that is equal exactly when the
// database finds the values equal: numbers by value, texts byte for byte (the keys this
// serves compare texts exactly), each part prefixed by its length.
std::string keyText(const Record& r, const KeyDecl& k, int parts) {
    std::string text;
    for (int i = 0; i < parts; ++i) {
        const int slot = k.parts[size_t(i)].slot;
        const auto& sd = r.decl().columns[size_t(slot)];
        const auto& v = r.slot(slot);
        std::string part;
        switch (slotKind(sd.type)) {
        case SlotKind::Integer: part = std::to_string(v.i); break;
        case SlotKind::Decimal: part = (v.d.scale() == sd.scale ? v.d : v.d.rescaled(sd.scale)).toString(); break;
        case SlotKind::Text: part = v.s; break;
        case SlotKind::Real: break;  // never served
        }
        text += std::to_string(part.size());
        text += ':';
        text += part;
    }
    return text;
}

bool servable(const FileDecl& d, const KeyDecl& k) {
    if (k.nocase) return false;
    return std::none_of(k.parts.begin(), k.parts.end(),
                        [&](const KeyPart& p) { return slotKind(d.columns[size_t(p.slot)].type) == SlotKind::Real; });
}

}  // namespace

KeyedRows::KeyedRows(DataFile& file, Key key, int parts, const Record& values)
    : file_(&file), table_(file.table()), key_(key.index) {
    const auto& d = file.decl();
    const auto& k = d.keys.at(size_t(key.index));
    parts_ = std::clamp(parts, 0, int(k.parts.size()));
    auto& storage = file.storage();
    storage.keyedRows_.push_back(this);
    rows_ = file.takeSpareRows();
    // Kept only where no other station can change them before the transaction ends.
    if (!file.isOpen() || !storage.inTransaction() || !servable(d, k) ||
        !storage.backend().excludesOtherWriters(table_))
        return;
    if (file.readRange(key, parts_, values, rows_, meta_) != 0) {
        clearError();  // the reads go to the database, which tells of the failure then
        return;
    }
    prefix_ = keyText(values, k, parts_);
    byKey_.reserve(meta_.size());
    for (size_t i = 0; i < meta_.size(); ++i) byKey_.emplace(keyText(rows_[i], k, int(k.parts.size())), i);
    stale_ = false;
}

KeyedRows::~KeyedRows() {
    auto& list = file_->storage().keyedRows_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    file_->keepSpareRows(std::move(rows_));
}

void KeyedRows::wrote(const DataFile* file) {
    if (!file || (file->table().schema == table_.schema && file->decl().table == table_.decl->table)) stale_ = true;
}

bool KeyedRows::answer(const DataFile& file, int key, const Record& values, Record& row, StoredRow& meta,
                       int& rc) const {
    if (stale_ || &file != file_ || key != key_ || !file_->storage().inTransaction()) return false;
    if (file.table().schema != table_.schema) return false;
    const auto& k = file.decl().keys[size_t(key)];
    std::string wanted = keyText(values, k, int(k.parts.size()));
    if (wanted.compare(0, prefix_.size(), prefix_) != 0) return false;  // outside the range read
    auto it = byKey_.find(wanted);
    if (it == byKey_.end()) {
        setError(RecordNotFound);
        rc = RecordNotFound;
        return true;
    }
    row.copyValues(rows_[it->second]);
    meta = meta_[it->second];
    clearError();
    rc = 0;
    return true;
}

}  // namespace rt
