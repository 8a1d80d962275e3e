/*
 * Selects the current centre's patients and turns them into the lines of the semicolon-separated
 * list. forEachListedPatient walks Pacientes by name and skips patients of other centres, patients
 * that fail listedPatient, and those PacModul marks as outside the centre. Each kept record is
 * handed on with its coverage name from Mutuales. patientListLines puts five heading lines before
 * the patients and counts them. writePatientsFile converts each line to single-byte text with CRLF
 * endings and renames a temporary file into place.
 */
#include "factura/admin/patient_list.h"

#include <fstream>

#include "records/centros.h"
#include "records/globals.h"
#include "records/mutuales.h"
#include "records/pac_modul.h"
#include "records/pacientes.h"
#include "runtime/storage/storage.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"
#include "shared/files/checkopen.h"

namespace factura::admin {

namespace {

namespace fs = std::filesystem;

const rec::PacientesFile& P() { return rec::Pacientes(); }

std::string from(std::initializer_list<const char*> texts, long code) {
    // Codes are 1-based. For sex, 2 gives "Femenino", while 0 or 3 give an empty text, as do the
    // null entries of the dialysis list (codes 3 and 4).
    if (code < 1 || code > long(texts.size())) return {};
    const char* t = *(texts.begin() + (code - 1));
    return t ? t : "";
}

std::string clipped(const rt::Record& r, rt::Fld f) { return std::string(rt::clip(r.getString(f))); }

// UTF-8 to Windows-1252 for the letters Spanish texts use; others become "?".
std::string ansi(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            out += cp < 0x100 ? char(cp) : '?';
            i += 2;
        } else {
            // A longer sequence or a stray byte becomes one "?", and the continuation bytes after
            // it are skipped, so one letter yields one mark.
            out += '?';
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

bool notBelonging(const rt::Record& patient) {
    const auto& M = rec::PacModul();
    rt::FileCursor m(rt::fileOf(M));
    m.rec().clear();
    m.rec().setFrom(M.CODIGOMUTUAL, patient, P().CODIGOMUTUAL);
    m.rec().setFrom(M.NROAFILIADO, patient, P().NROAFILIADO);
    m.rec().setFrom(M.LETRA, patient, P().LETRA);
    m.rec().setFrom(M.CODIGOCENTRO, patient, P().CODIGOCENTRO);
    // Without a PacModul row the patient counts as belonging and stays listed. PacModul must
    // already be open, which forEachListedPatient arranges.
    if (m.get(M.KeyMutualAfiCentro) != 0) return false;
    // The 100-character centre mark: not 0 when the patient does not belong to the centre.
    return !rt::textToDecimal(m.rec().getString(M.CODIGOFACTURACION2)).isZero();
}

}  // namespace

bool listedPatient(int code, short coverage, const rt::Record& p) {
    // Coverage is compared with the patient's mutual code before the state tests; 0 skips this
    // test.
    if (coverage != 0 && p.getLong(P().CODIGOMUTUAL) != coverage) return false;
    // A blank CODIGOALTA means not authorised. Codes 5 and 9 apply the same test, and 8 adds
    // TIPOPACIENTE 1; 4, 7 and any other code list everyone. Example: code 5 with ESTADO 1 but
    // MARCAFACTURAR 0 is left out.
    const bool admitted = !rt::clip(p.getString(P().CODIGOALTA)).empty();
    const long state = long(p.getLong(P().ESTADO));
    const bool marked = p.getLong(P().MARCAFACTURAR) == 1;
    switch (code) {
    case 1: return admitted && state == 1;
    case 2: return state == 2;
    case 3: return admitted;
    case 5: return admitted && state == 1 && marked;
    case 6: return admitted && state == 2;
    case 8: return p.getLong(P().TIPOPACIENTE) == 1 && admitted && state == 1 && marked;
    case 9: return admitted && state == 1 && marked;
    default: return true;
    }
}

std::string patientLine(const rt::Record& p, const std::string& coverageName) {
    // Any ESTADO other than 1 prints as "DE BAJA".
    const std::string state = p.getLong(P().ESTADO) == 1 ? "DE ALTA" : "DE BAJA";
    const std::string sex = from({"Masculino", "Femenino"}, long(p.getLong(P().SEXO)));
    const std::string doc = from({"LE", "LC", "CI", "DNI", "PAS", "LM", "DNIF", "DNIM"}, long(p.getLong(P().TIPODOC)));
    const std::string type = from({"PERMANENTE", "TRÁNSITO", "AGUDO", "AGUDO INTERNADO"}, long(p.getLong(P().TIPOPACIENTE)));
    const std::string dialysis = std::string(rt::cut(
        from({"DPCA", "HEMODIALISIS", nullptr, nullptr, "DPA", "HEMODIAFILTRACIÓN", "DP con Líquidos Biocompatibles",
              "DP PEDIÁTRICO"},
             long(p.getLong(P().TIPODIALISIS))),
        20));
    std::string affiliate = p.getDecimal(P().NROAFILIADO).toString();
    // Columns follow kPatientsHeading. PatientReport reads sex, dialysis and state back by
    // position (4, 8 and 10), so their order must stay.
    return affiliate + ";" + rt::fit(p.getString(P().CUIL), 20) + ";" + clipped(p, P().NOMBRE) + ";" +
           clipped(p, P().DOMICILIO) + ";" + sex + ";" + std::to_string(p.getLong(P().EDAD)) + ";" + doc + "/" +
           rt::fit(p.getString(P().NRODOC), 20) + ";" + type + ";" + dialysis + ";" +
           std::string(rt::clip(rt::cut(coverageName, 20))) + ";" + state;
}

void forEachListedPatient(int code, short coverage,
                          const std::function<void(const rt::Record&, const std::string&)>& take) {
    const auto& MUT = rec::Mutuales();
    sh::OpenFiles open{&rt::fileOf(P()), &rt::fileOf(MUT), &rt::fileOf(rec::PacModul())};
    rt::FileCursor p(rt::fileOf(P()));
    // Name order comes from the KeyNombre key, and the three files stay open for the whole walk.
    p.set(P().KeyNombre);
    while (p.next() == 0) {
        const rt::Record& r = p.rec();
        if (r.getLong(P().CODIGOCENTRO) != GLO::Cuenta || !listedPatient(code, coverage, r) || notBelonging(r)) continue;
        rt::FileCursor m(rt::fileOf(MUT));
        m.rec().clear();
        m.rec().setFrom(MUT.CODIGO, r, P().CODIGOMUTUAL);
        // A coverage missing from Mutuales gives an empty name, but the patient is still passed
        // on.
        take(r, m.get(MUT.KeyCodigoMutual) == 0 ? clipped(m.rec(), MUT.NOMBRE) : std::string());
    }
}

std::string centreName() {
    const auto& CEN = rec::Centros();
    sh::OpenFiles open{&rt::fileOf(CEN)};
    rt::FileCursor c(rt::fileOf(CEN));
    c.rec().clear();
    c.rec().set(CEN.CODIGOCENTRO, GLO::Cuenta);
    return c.get(CEN.KeyCodigo) == 0 ? clipped(c.rec(), CEN.NOMBREEST) : std::string();
}

std::vector<std::string> patientListLines(int code, short coverage, long* patients) {
    // Five lines precede the patients, the same five that PatientReport::open builds.
    std::vector<std::string> lines{centreName(), "", "REPORTE PACIENTES", "", kPatientsHeading};
    long count = 0;
    forEachListedPatient(code, coverage, [&](const rt::Record& r, const std::string& name) {
        lines.push_back(patientLine(r, name));
        ++count;
    });
    if (patients) *patients = count;
    return lines;
}

bool writePatientsFile(const fs::path& folder, const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path target = folder / "Pacientes.txt";
    const fs::path temp = folder / "Pacientes.txt.tmp";
    {
        // Binary mode keeps the written "\r\n" as is.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) out << ansi(l) << "\r\n";
        out.flush();
        // A failed open or write leaves any old Pacientes.txt untouched and removes the partial
        // temporary file.
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // The existing Pacientes.txt is replaced only after the whole new file has been written.
    fs::rename(temp, target, ec);
    if (ec) fs::remove(temp, ec);
    return !ec && fs::exists(target);
}

}  // namespace factura::admin
