/*
 * Copies a centre row into a TEMPCentros row by matching column names. The pairs are worked out
 * once from the two declarations and cached. addCentreCopy looks the centre up by code and adds
 * the copy.
 */
#include "factura/exports/centre_copy.h"

#include <map>
#include <string>

#include "records/centros.h"
#include "records/temp_centros.h"
#include "runtime/storage/storage.h"

namespace factura::exports {

namespace {

// Each column of the copy and the centre's column of the same name.
const std::vector<std::pair<rt::Fld, rt::Fld>>& sameNamed() {
    static const auto pairs = [] {
        std::map<std::string, int> centre;
        const auto& from = rec::Centros().decl().columns;
        // Maps each Centros column name to its slot. The copy's columns are then matched by name,
        // so a column on only one side is left out.
        for (int slot = 0; slot < int(from.size()); ++slot) centre[from[slot].column] = slot;
        std::vector<std::pair<rt::Fld, rt::Fld>> out;
        const auto& to = rec::TEMPCentros().decl().columns;
        for (int slot = 0; slot < int(to.size()); ++slot)
            if (auto it = centre.find(to[slot].column); it != centre.end())
                out.emplace_back(rt::Fld{slot, 1}, rt::Fld{it->second, 1});
        return out;
    }();
    return pairs;
}

}  // namespace

void copyCentre(const rt::Record& centre, rt::Record& copy) {
    copy.clear();
    for (const auto& [to, from] : sameNamed()) copy.setFrom(to, centre, from);
}

int addCentreCopy(rt::DataFile& centres, rt::DataFile& copies, short code) {
    const auto& C = rec::Centros();
    rt::FileCursor centre(centres);
    centre.rec().clear();
    centre.rec().set(C.CODIGOCENTRO, code);
    // A missing centre returns 0 without adding anything.
    if (centre.get(C.KeyCodigo) != 0) return 0;
    copyCentre(centre.rec(), copies.rec());
    return copies.add();
}

}  // namespace factura::exports
