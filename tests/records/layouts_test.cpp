// The billing and patient records keep the byte layout the other files copy field by
// field: each field (and each other name of it) at its offset, and the record's length.
// A second declaration reads what the first wrote.
#include <gtest/gtest.h>

#include <functional>

#include "records/centros.h"
#include "records/complementos.h"
#include "records/egresos.h"
#include "records/fac_cue.h"
#include "records/fact_cab.h"
#include "records/firmantes_planillas.h"
#include "records/modulos.h"
#include "records/mutuales_pre.h"
#include "records/numerador.h"
#include "records/pac_lab.h"
#include "records/pac_complementos.h"
#include "records/pac_modul.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pac_unicos.h"
#include "records/pacientes.h"
#include "records/record_layout.h"
#include "runtime/errors.h"
#include "support/station.h"

namespace {

// One expected position: the declaration, the field name with its prefix, and its starting byte.
struct Place {
    const rt::FileDef* file;
    const char* field;
    int offset;
};

// Shared offsets mark other names for the same bytes. FORMAFACTURACION and ESTADOSINTRA are both
// at 965, ADICIONALAMB and SESIONESEMULACION at 966, and PAC3's FECHAPRIMERADIALISIS and
// FECHAAUTORIZACION at 43. FAC:BY3 at 732 is the last byte of FactCab's 733-byte record.
TEST(Layouts, FieldsAndTheirOtherNamesStandAtTheirOffsets) {
    const auto& FAC = rec::FactCab();
    const auto& FAC1 = rec::FacCue();
    const auto& PAC3 = rec::PacModul();
    const auto& PAC = rec::Pacientes();
    const Place places[] = {
        {&FAC, "FAC:CODIGO", 2},
        {&FAC, "FAC:NROCOMPROBANTE", 10},
        {&FAC, "FAC:NROCOMPROBANTE2", 30},
        {&FAC, "FAC:NROCOMPAMBULANCIA", 90},
        {&FAC, "FAC:FECHA", 170},
        {&FAC, "FAC:TIPOFACTURA", 180},
        {&FAC, "FAC:MARCAGENERACION", 181},
        {&FAC, "FAC:IMPORTEMODULO", 185},
        {&FAC, "FAC:TOTALCAPITAS", 196},
        {&FAC, "FAC:TOTAL", 200},
        {&FAC, "FAC:NROACTUALIZACION", 358},
        {&FAC, "FAC:OPCION", 366},
        {&FAC, "FAC:TIPOFACTURACION", 498},
        {&FAC, "FAC:REAL1", 506},
        {&FAC, "FAC:TEXTO2", 630},
        {&FAC, "FAC:BY1", 730},
        {&FAC, "FAC:BY3", 732},
        {&FAC1, "FAC1:CENTRO", 4},
        {&FAC1, "FAC1:TIPODOCUMENTO", 19},
        {&FAC1, "FAC1:CUIL", 41},
        {&FAC1, "FAC1:NOMBRE", 61},
        {&FAC1, "FAC1:ESTADO", 117},
        {&FAC1, "FAC1:IMPORTE", 124},
        {&FAC1, "FAC1:CLAVE", 133},
        {&FAC1, "FAC1:FECHAAUTORIZACION", 143},
        {&FAC1, "FAC1:IMPORTEENTERO", 155},
        {&FAC1, "FAC1:POSEEIVA", 359},
        {&FAC1, "FAC1:OTROTEXTOLARGO", 460},
        {&FAC1, "FAC1:VALORFACTURACION", 960},
        {&FAC1, "FAC1:FORMAFACTURACION", 965},
        {&FAC1, "FAC1:ESTADOSINTRA", 965},
        {&FAC1, "FAC1:ADICIONALAMB", 966},
        {&FAC1, "FAC1:SESIONESEMULACION", 966},
        {&FAC1, "FAC1:VULNERABLE", 970},
        {&FAC1, "FAC1:FECHADESDE", 971},
        {&FAC1, "FAC1:FECHAULTIMADIALISIS", 979},
        {&FAC1, "FAC1:AUX9", 983},
        {&FAC1, "FAC1:SITUACIONOP", 995},
        {&PAC3, "PAC3:CODIGOCENTRO", 10},
        {&PAC3, "PAC3:CONIVA", 25},
        {&PAC3, "PAC3:SESIONESCI", 37},
        {&PAC3, "PAC3:FECHAPRIMERADIALISIS", 43},
        {&PAC3, "PAC3:FECHAAUTORIZACION", 43},
        {&PAC3, "PAC3:SOLOKMS", 239},
        {&PAC3, "PAC3:PEDIATRICO", 250},
        {&PAC3, "PAC3:MARCAAVT", 260},
        {&PAC3, "PAC3:CANTIDADICODEXTRINA", 261},
        {&PAC3, "PAC3:SESIONESCOVIDTEXTO", 263},
        {&PAC3, "PAC3:CODIGOHABILITACION", 315},
        {&PAC3, "PAC3:TIPOALTA", 416},
        {&PAC3, "PAC3:PROFESIONAL", 924},
        {&PAC3, "PAC3:NROBONOAGUDOS", 1014},
        {&PAC3, "PAC3:SESIONESBONO10", 1083},
        {&PAC3, "PAC3:HORABONO1", 1124},
        {&PAC3, "PAC3:IMPORTEBONO6", 1219},
        {&PAC3, "PAC3:AUSENCIAS", 1274},
        {&PAC3, "PAC3:CODIGOFACTURACION", 2516},
        {&PAC3, "PAC3:NOFACTURAMODULO", 2916},
        {&PAC3, "PAC3:SINTRASLADO", 2918},
        {&PAC3, "PAC3:ALTAHASTA", 2926},
        {&PAC3, "PAC3:IMPORTESESION", 2946},
        {&PAC, "PAC:CODIGOCENTRO", 43},
        {&PAC, "PAC:CODIGOALTA", 46},
        {&PAC, "PAC:TIPOPACIENTE", 68},
        {&PAC, "PAC:FACTURAR", 71},
        {&PAC, "PAC:NOMBRE", 72},
        {&PAC, "PAC:NRODOCUMENTO", 125},
        {&PAC, "PAC:DEPARTAMENTO", 234},
        {&PAC, "PAC:CODPOSTAL", 236},
        {&PAC, "PAC:LOCALIDAD", 289},
        {&PAC, "PAC:FECHAINGRESO", 343},
        {&PAC, "PAC:SESIONES", 351},
        {&PAC, "PAC:HBSAGPOSITIVO", 1467},
        {&PAC, "PAC:HIVPOSITIVO", 1471},
        {&PAC, "PAC:MEDICODECLARA", 1698},
        {&rec::Egresos(), "EGR:CODIGOEGRESO", 20},
        {&rec::Egresos(), "EGR:FACTURAMES", 421},
        {&rec::Egresos(), "EGR:FECHAULTIMADIALISIS", 533},
        {&rec::Numerador(), "NUM:NUMERADOR", 34},
        {&rec::PacUnicos(), "PAC7:CODIGOCENTRO", 14},
        {&rec::Modulos(), "MOD:IMPORTE", 314},
        {&rec::Modulos(), "MOD:VALORTRASLADO", 344},
        {&rec::Modulos(), "MOD:KMSDESCUENTO", 379},
        {&rec::Complementos(), "COM1:SIGLA", 62},
        {&rec::PacComplementos(), "PAC4:LETRA", 10},
        {&rec::PacComplementos(), "PAC4:CODIGOCENTRO", 13},
        {&rec::PacComplementos(), "PAC4:TILDE", 70},
        {&rec::MutualesPre(), "MUT2:AUDITORIA", 352},
        {&rec::MutualesPre(), "MUT2:OTROS", 534},
        {&rec::MutualesPre(), "MUT2:PERENTRERA", 857},
        {&rec::MutualesPre(), "MUT2:KMVALOR", 1450},
        {&rec::MutualesPre(), "MUT2:IMPORTE4", 1682},
        {&rec::PacSesiones(), "PAC5:NROAFILIADO", 6},
        {&rec::PacSesiones(), "PAC5:CODIGOCENTRO", 17},
        {&rec::PacSesiones(), "PAC5:DOMINGO", 69},
        {&rec::PacSesiones(), "PAC5:SABADO", 75},
        {&rec::PacSesiones(), "PAC5:PATHFIRMA", 77},
        {&rec::AliasPacSes2(), "ALI19:NOMBRE", 19},
        {&rec::PacSesionesMov(), "PAC51:NROAFILIADO", 12},
        {&rec::PacSesionesMov(), "PAC51:ITEM", 70},
        {&rec::PacSesionesMov(), "PAC51:PESOINICIO", 73},
        {&rec::PacSesionesMov(), "PAC51:TENSIONMINFINAL", 93},
        {&rec::PacSesionesMov(), "PAC51:PESOSECO", 100},
        {&rec::PacSesionesMov(), "PAC51:OBSERVACIONES", 104},
        {&rec::PacSesionesMov(), "PAC51:TRASLADO", 204},
        {&rec::FirmantesPlanillas(), "FIR:MP", 57},
        {&rec::FirmantesPlanillas(), "FIR:UBICACIONFIRMA", 77},
    };
    // Every row is checked, even after a failure, and the message is the prefixed name, which
    // identifies both file and field.
    for (const auto& p : places) EXPECT_EQ(rec::byteOffset(p.file->decl(), p.field), p.offset) << p.field;
}

// PacSesMovHis must have the same 537 bytes as PacSesionesMov, so a movement record keeps its
// length when moved to the history.
TEST(Layouts, RecordsHaveTheirLength) {
    const std::pair<const rt::FileDef*, int> sizes[] = {
        {&rec::FactCab(), 733}, {&rec::FacCue(), 1001},     {&rec::Numerador(), 38}, {&rec::PacUnicos(), 16},
        {&rec::Modulos(), 383}, {&rec::Complementos(), 82}, {&rec::PacModul(), 3111},
        {&rec::PacSesiones(), 704}, {&rec::PacSesionesMov(), 537}, {&rec::PacSesMovHis(), 537},
        {&rec::FirmantesPlanillas(), 277}};
    for (auto [def, size] : sizes) EXPECT_EQ(rec::recordSize(def->decl()), size) << def->name();
    // For these three declarations the field count is checked instead of the byte length;
    // Pacientes must have 163 fields, written as 149 plus 14.
    EXPECT_EQ(rec::Pacientes().decl().fields.size(), 149u + 14u);
    EXPECT_EQ(rec::PacLab().decl().fields.size(), 30u);
    EXPECT_EQ(rec::Egresos().decl().fields.size(), 26u);
}

// Two declarations over one table, each with its own record buffer: a row added through one must
// be found and read through the other.
TEST(Layouts, ASecondDeclarationReadsWhatTheFirstWrote) {
    testing_support::Station st;
    const auto& FAC = rec::FactCab();
    const auto& ACF = rec::AliasFactCab();
    rt::DataFile& first = st.file(FAC);
    rt::DataFile& second = st.file(ACF);
    ASSERT_EQ(first.create(), 0);
    ASSERT_EQ(first.open(), 0);
    // The second declaration opens without create because the first has already made the table it
    // shares.
    ASSERT_EQ(second.open(), 0) << "the table is the first's";
    first.rec().clear();
    first.rec().set(FAC.CODIGO, 123456);
    first.rec().set(FAC.TOTAL, 10.5);
    ASSERT_EQ(first.add(), 0);
    second.rec().clear();
    second.rec().set(ACF.CODIGO, 123456);
    // The second finds the row by its own key object, filling its own buffer from the stored row.
    ASSERT_EQ(second.get(ACF.KeyCodigoRelation), 0);
    // Comparing doubles with == is exact here because 10.5 is representable in binary.
    EXPECT_EQ(second.rec().getReal(ACF.TOTAL), 10.5);
    // Reading through the second must not touch the first's buffer; each FileDef has a separate
    // record.
    EXPECT_EQ(first.rec().getLong(FAC.CODIGO), 123456) << "the first keeps its own record";
    // ACF:IMPORTECAPITA and the bare VALORCAPITA are two names that must find the same field.
    EXPECT_EQ(ACF.decl().findField("ACF:IMPORTECAPITA"), ACF.decl().findField("VALORCAPITA"));
}

}  // namespace

namespace {

// The patient billing module as a folder written before the whole record was declared.
struct FirstPacModul : rt::FileDef {
    // Same name and prefix as rec::PacModul, so both declarations use the same table, but with
    // only four fields and the primary key.
    FirstPacModul() : FileDef("PacModul", "PAC3") {}
    rt::Fld CODIGOMUTUAL = shortField("CODIGOMUTUAL");
    rt::Fld NROAFILIADO = decimalField("NROAFILIADO", 15, 0);
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld LETRA = stringField("LETRA", 3);
    rt::Key KeyMutualAfiCentro =
        key("KeyMutualAfiCentro", {CODIGOMUTUAL, NROAFILIADO, LETRA, CODIGOCENTRO}, rt::Primary);
};

TEST(Layouts, AFolderWithTheFirstLayoutIsUpgradedInPlace) {
    testing_support::Station st;
    const FirstPacModul first;
    rt::DataFile& old = st.file(first);
    ASSERT_EQ(old.create(), 0);
    ASSERT_EQ(old.open(), 0);
    // Only two of the four fields are set; the rest keep whatever the buffer holds, which the test
    // does not read back.
    old.rec().set(first.CODIGOMUTUAL, 27);
    old.rec().set(first.LETRA, "A");
    ASSERT_EQ(old.add(), 0);
    // The old declaration is closed before the full one opens the same table, so the upgrade on
    // open does not meet a handle that is still open.
    ASSERT_EQ(old.close(), 0);

    const auto& PAC3 = rec::PacModul();
    rt::DataFile& now = st.file(PAC3);
    // Opening with the full layout must succeed on a folder written with the first layout; the
    // runtime error text is printed if it fails.
    ASSERT_EQ(now.open(), 0) << rt::currentError().text;
    // setOrder with no argument followed by next reads the first stored row, which is the only
    // one.
    now.setOrder();
    ASSERT_EQ(now.next(), 0);
    EXPECT_EQ(now.rec().getLong(PAC3.CODIGOMUTUAL), 27);
    // MODULO is not in the first layout, so after the upgrade it must read back empty rather than
    // take bytes from nearby fields.
    EXPECT_EQ(now.rec().getString(PAC3.MODULO), "");
    EXPECT_EQ(now.close(), 0);
}

}  // namespace

namespace {

// The centres as layout 2 stored them: the fields the system read, the rest as fillers.
struct SecondCentros : rt::FileDef {
    // The fourth argument, 2, marks this as layout 2. Each filler is named after the byte where it
    // starts, and the widths add up to the current offsets: 2 + 3081 puts NOMBREEST at 3083,
    // CAMPO3149's 109 bytes end at ORDEN's 3258, and UGL at 3735 plus 7 starts CAMPO3742.
    SecondCentros() : FileDef("Centros", "CEN", {}, 2) {}
    rt::Fld CODIGOCENTRO = shortField("CODIGOCENTRO");
    rt::Fld CAMPO2 = stringField("CAMPO2", 3081);
    rt::Fld NOMBREEST = stringField("NOMBREEST", 60);
    rt::Fld CONDUCTOR = shortField("CONDUCTOR");
    rt::Fld CAMPO3145 = shortField("CAMPO3145");
    rt::Fld DEPENDENCIA = shortField("DEPENDENCIA");
    rt::Fld CAMPO3149 = stringField("CAMPO3149", 109);
    rt::Fld ORDEN = byteField("ORDEN");
    rt::Fld CODPOSTAL = shortField("CODPOSTAL");
    rt::Fld CAMPO3261 = stringField("CAMPO3261", 474);
    rt::Fld UGL = stringField("UGL", 7);
    // 3742 + 1521 = 5263, so ZONADESFAVORABLE is the byte the current layout names
    // PRECIOALTERNATIVO.
    rt::Fld CAMPO3742 = stringField("CAMPO3742", 1521);
    rt::Fld ZONADESFAVORABLE = byteField("ZONADESFAVORABLE");
    rt::Fld CAMPO5264 = stringField("CAMPO5264", 202);
    // CAMPO5264's 202 bytes end at 5466, where the date starts; the date ends at 5470, where the
    // current record places NUMERO14, short of its 5498 total.
    rt::Fld VTOAUTORIZACION = dateField("VTOAUTORIZACION");
    // These keys have the same names and fields as the current Centros keys that the upgrade reads
    // through, such as KeyCodigo.
    rt::Key KeyCodigo = key("KeyCodigo", {CODIGOCENTRO}, rt::Primary);
    rt::Key KeyConductor = key("KeyConductor", {CONDUCTOR}, rt::Dup);
    rt::Key KeyDependencia = key("KeyDependencia", {DEPENDENCIA}, rt::Dup);
    rt::Key KeyCodPostal = key("KeyCodPostal", {ORDEN, CODPOSTAL}, rt::Dup);
    rt::Key KeyUGL = key("KeyUGL", {UGL}, rt::Dup);
};

// A folder as layout 2 left it: centre 27, with what `fill` sets.
void storeSecondLayout(testing_support::Station& st, const SecondCentros& second,
                       const std::function<void(rt::Record&)>& fill) {
    // A fatal assertion in this helper returns only from the helper, not from the calling test,
    // which then goes on to open the folder.
    rt::DataFile& old = st.file(second);
    ASSERT_EQ(old.create(), 0);
    ASSERT_EQ(old.open(), 0);
    old.rec().set(second.CODIGOCENTRO, 27);
    // fill runs after the centre code is set, so it can add fields but is expected to leave
    // CODIGOCENTRO at 27.
    fill(old.rec());
    ASSERT_EQ(old.add(), 0);
    ASSERT_EQ(old.close(), 0);
}

// A layout-2 folder must open under the current declaration with each stored field read back at
// its current name and place.
TEST(Layouts, ACentreFolderOfTheSecondLayoutKeepsItsCentresAndTheirZoneFlag) {
    testing_support::Station st;
    const SecondCentros second;
    storeSecondLayout(st, second, [&](rt::Record& r) {
        r.set(second.NOMBREEST, "CENTRO NORTE");
        r.set(second.UGL, "0601");
        // ZONADESFAVORABLE is stored here, and below it is read back as PRECIOALTERNATIVO, another
        // name for byte 5263.
        r.set(second.ZONADESFAVORABLE, 1);
        r.set(second.VTOAUTORIZACION, 80000);
    });

    const auto& CEN = rec::Centros();
    rt::DataFile& now = st.file(CEN);
    ASSERT_EQ(now.open(), 0) << rt::currentError().text;
    now.rec().set(CEN.CODIGOCENTRO, 27);
    ASSERT_EQ(now.get(CEN.KeyCodigo), 0);
    EXPECT_EQ(now.rec().getString(CEN.NOMBREEST), "CENTRO NORTE");
    EXPECT_EQ(now.rec().getString(CEN.UGL), "0601");
    // The flag set as ZONADESFAVORABLE in layout 2 comes back as 1 through this name, showing the
    // byte moved unchanged.
    EXPECT_EQ(now.rec().getLong(CEN.PRECIOALTERNATIVO), 1);
    EXPECT_EQ(now.rec().getLong(CEN.VTOAUTORIZACION), 80000);
    // CUIT lies inside the CAMPO3149 filler (3149 to 3258); that filler held nothing, so CUIT
    // reads empty.
    EXPECT_EQ(now.rec().getString(CEN.CUIT), "");
    now.rec().set(CEN.CUIT, "30712345678");
    // Writing a field that was a filler must be accepted once the folder has the current layout.
    EXPECT_EQ(now.put(), 0);
    EXPECT_EQ(now.close(), 0);
}

// A filler that holds something is never thrown away: the folder stays as it was.
TEST(Layouts, ACentreFillerHoldingAValueStopsTheUpgrade) {
    // CAMPO3149 holds "DATO" here, the one case where layout 2 stored bytes the current
    // declaration would read as CUIT and its neighbours.
    testing_support::Station st;
    const SecondCentros second;
    storeSecondLayout(st, second, [&](rt::Record& r) { r.set(second.CAMPO3149, "DATO"); });

    // Opening with the current declaration must fail with InvalidRecordDeclaration instead of
    // upgrading.
    EXPECT_EQ(st.file(rec::Centros()).open(), rt::InvalidRecordDeclaration);
    rt::DataFile& old = st.file(second);
    // Because the refused upgrade changed nothing, the layout-2 declaration must still open the
    // folder.
    ASSERT_EQ(old.open(), 0) << "the second layout is still whole";
    old.rec().set(second.CODIGOCENTRO, 27);
    ASSERT_EQ(old.get(second.KeyCodigo), 0);
    // The filler's value is still there, so the refused open did not clear it.
    EXPECT_EQ(old.rec().getString(second.CAMPO3149), "DATO");
    EXPECT_EQ(old.close(), 0);
}

}  // namespace
