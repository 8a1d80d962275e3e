/*
 * Checks each billed line of APROSS coverages 52 and 54 against the patient's validation codes for
 * the month in SVITRADITUM. What is missing goes into CTSVI as notes of one row per period,
 * coverage, affiliate, letter, centre and presentation. CONTROLSVIDIALISIS and CONTROLSVITRASLADOS
 * read the line from FacCue's buffer and fetch its validation row. On a finding they call record,
 * which reloads an existing row so its other notes survive, and adds the row otherwise. NOTA1 says
 * the validation row is missing, NOTA2 holds the dialysis note and NOTA3 the transport note.
 */
#include "factura/procedures/apross/svi_control.h"

#include <algorithm>

#include "factura/run/run_frame.h"
#include "records/ctsvi.h"
#include "records/fac_cue.h"
#include "records/svi_traditum.h"
#include "runtime/errors.h"
#include "runtime/storage/storage.h"
#include "runtime/values/number_text.h"
#include "shared/files/checkopen.h"

namespace factura::apross {

namespace {

const rec::CtsviFile& CTS = rec::Ctsvi();
const rec::SviTraditumFile& SVI = rec::SviTraditum();
const rec::FacCueFile& FAC1 = rec::FacCue();

constexpr long kByModule = 270103;
constexpr long kMostCodes = 14;  // a line of more sessions is checked on its first 14 codes

rt::Decimal codeValue(const std::string& code) { return rt::textToDecimal(code); }

// The codes 1 to k the line's count asks for, all above 0.
bool allPresent(const SviCodes& codes, long sessions) {
    // Only the first k codes are looked at: 3 sessions checks codes 0 to 2, and 18 sessions checks
    // only the first 14. With 0 or fewer sessions none are checked, so the line passes.
    const long k = std::min(sessions, kMostCodes);
    for (long i = 0; i < k; ++i)
        if (!(codeValue(codes[size_t(i)]) > rt::Decimal())) return false;
    return true;
}

bool controlled(RunFrame& frame) { return frame.vars().coverage == 52 || frame.vars().coverage == 54; }

// The month's validation row of the line's patient, or none.
std::optional<SviCodes> readValidations(RunFrame& frame, rt::Fld list) {
    auto& rows = rt::fileOf(SVI);
    const rt::Record& line = frame.lines().rec();
    rows.rec().clear();
    rows.rec().setFrom(SVI.MUTUAL, line, FAC1.CODIGOMUTUAL);
    rows.rec().setFrom(SVI.AFILIADO, line, FAC1.CODIGOAFILIADO);
    rows.rec().setFrom(SVI.LETRA, line, FAC1.LETRA);
    rows.rec().setFrom(SVI.CENTRO, line, FAC1.CENTRO);
    rows.rec().set(SVI.PERIODO, frame.vars().period);
    // A non-zero status means the patient has no row for the month. The error is cleared because
    // that miss is an expected outcome, returned as nullopt.
    if (rows.get(SVI.KeyMutualAfiCentro) != 0) {
        rt::clearError();
        return std::nullopt;
    }
    SviCodes codes;
    for (int i = 0; i < rec::kSviCodes; ++i) codes[size_t(i)] = rows.rec().getString(list.at(i + 1));
    return codes;
}

// Fills a CTSVI buffer with the patient's identity: period and centre come from the run's
// variables, while coverage, affiliate, letter and presentation are copied from the line.
void identity(RunFrame& frame, rt::Record& row) {
    const rt::Record& line = frame.lines().rec();
    row.set(CTS.PERIODO, frame.vars().period);
    row.setFrom(CTS.MUTUAL, line, FAC1.CODIGOMUTUAL);
    row.setFrom(CTS.NROAFILIADO, line, FAC1.CODIGOAFILIADO);
    row.setFrom(CTS.LETRA, line, FAC1.LETRA);
    row.set(CTS.CENTRO, rt::Decimal(frame.vars().centre));
    row.setFrom(CTS.PRESENTACION, line, FAC1.PRESENTACION);
}

struct WriteTexts {
    const char* add;
    const char* put;
};
constexpr WriteTexts kPeriodTexts{"Error al agregar registro en Archivo de Control SVI",
                                  "Error al ACTUALIZAR -1- registro en Archivo de Control SVI"};
constexpr WriteTexts kNoteTexts{"Error al agregar registro en tabla de Control SVI",
                                "Error al Actualizar registro en tabla de Control SVI"};

// Sets one note of the patient's row, adding the row when it is the first finding.
void record(RunFrame& frame, rt::Fld note, const std::string& text, const WriteTexts& failure) {
    auto& rows = rt::fileOf(CTS);
    rows.rec().clear();
    identity(frame, rows.rec());
    // A successful get loads the stored row into the buffer, so the notes an earlier finding set
    // are written back unchanged along with the new one.
    const bool found = rows.get(CTS.KeyUnica) == 0;
    rt::clearError();
    if (!found) {
        // After a miss the buffer is rebuilt, so the new row carries only the identity and the
        // fields set below.
        rows.rec().clear();
        identity(frame, rows.rec());
    }
    rows.rec().setFrom(CTS.NOMBRE, frame.lines().rec(), FAC1.NOMBRE);
    rows.rec().set(CTS.FACTURA, frame.invoiceCode());
    rows.rec().set(note, text);
    // An existing row is updated and a new one added; the failure text passed to fail is the one
    // for the operation that failed.
    if ((found ? rows.put() : rows.add()) != 0) frame.fail(found ? failure.put : failure.add);
    rt::clearError();
}

}  // namespace

// Example: for practice 270103, a first code of spaces or "0" earns kModuleOmitted and any other
// first code earns nothing, whatever the rest hold. For other practices, 4 sessions with codes
// "7001", "7002", "0", "7004" earn kSessionsOmitted, because the third is not above zero.
std::optional<std::string> dialysisFinding(const SviCodes& codes, long sessions, long practice) {
    if (sessions <= 0) return std::nullopt;
    if (practice == kByModule) {
        const std::string& first = codes[0];
        const bool blank = first.find_first_not_of(' ') == std::string::npos;
        if (blank || codeValue(first) == rt::Decimal()) return std::string(kModuleOmitted);
        return std::nullopt;
    }
    if (!allPresent(codes, sessions)) return std::string(kSessionsOmitted);
    return std::nullopt;
}

std::optional<std::string> transportFinding(const SviCodes& codes, long sessions) {
    if (sessions <= 0 || allPresent(codes, sessions)) return std::nullopt;
    return std::string(kTransportsOmitted);
}

void purgeFindings(RunFrame& frame) {
    auto& rows = rt::fileOf(CTS);
    rows.rec().clear();
    rows.rec().set(CTS.CENTRO, rt::Decimal(frame.vars().centre));
    // The range limits next() to the centre's rows along KeyUnica, and each row is erased as it is
    // reached.
    rows.setRange({CTS.CENTRO}, rows.rec());
    rows.setFromRecord(CTS.KeyUnica);
    while (rows.next() == 0)
        if (rows.erase() != 0) frame.fail("Error al eliminar registro de archivo de control ... ABORTANDO");
    rows.setRange({}, rows.rec());
    rt::clearError();
}

long countFindings(int centre) {
    // CTSVI is opened through its own OpenFiles and cursor, so the count needs no RunFrame.
    sh::OpenFiles open;
    rt::FileCursor rows(open.take(rt::fileOf(CTS)));
    rows.rec().clear();
    rows.rec().set(CTS.CENTRO, rt::Decimal(centre));
    rows.setRange({CTS.CENTRO}, rows.rec());
    rows.setFromRecord(CTS.KeyUnica);
    long n = 0;
    while (rows.next() == 0) ++n;
    rt::clearError();
    return n;
}

void CONTROLSVIDIALISIS(RunFrame& frame) {
    if (!controlled(frame)) return;
    const auto codes = readValidations(frame, SVI.DIALISIS);
    if (!codes) {
        // Without a validation row nothing else is checked, and the line only earns NOTA1.
        record(frame, CTS.NOTA1, kNoValidations, kPeriodTexts);
        return;
    }
    const rt::Record& line = frame.lines().rec();
    // The practice code is stored as text; for example "270103" becomes 270103 and selects the
    // module check.
    const long practice = long(rt::textToDecimal(line.getString(FAC1.CLAVE)).toLong());
    if (const auto note = dialysisFinding(*codes, long(line.getLong(FAC1.SESIONES)), practice))
        record(frame, CTS.NOTA2, *note, kNoteTexts);
}

void CONTROLSVITRASLADOS(RunFrame& frame) {
    if (!controlled(frame)) return;
    const auto codes = readValidations(frame, SVI.TRASLADOS);
    if (!codes) {
        record(frame, CTS.NOTA1, kNoValidations, kPeriodTexts);
        return;
    }
    if (const auto note = transportFinding(*codes, long(frame.lines().rec().getLong(FAC1.SESIONES))))
        record(frame, CTS.NOTA3, *note, kNoteTexts);
}

}  // namespace factura::apross
