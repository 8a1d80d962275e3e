// Each field sits at the byte offset the system's record layouts give it, the records
// have their sizes, and the names other parts use are the same fields.
#include <gtest/gtest.h>

#include "records/accounting.h"
#include "records/accounting_posting.h"
#include "records/centros.h"
#include "records/departamentos.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/record_layout.h"

namespace {

// One expected position: the declaration, the field name written with its prefix (the form another
// part uses), and the byte where the field must start.
struct Place {
    const rt::FileDef* file;
    const char* field;
    int offset;
};

TEST(RecordLayouts, FieldsSitAtTheirOffsets) {
    // Several rows give a second name for bytes that already have a row. TIENETOPE and
    // TOPESESIONES are both at 793, REPORTESUBINDICE and SUBINDICES at 1730, VALORTRASLADOMAS100
    // and OTROREAL4 at 1797, and in Terceros CNT_CLASE and CNT_SIGLA at 427. Each other name must
    // reach the same bytes as the first, not a copy of its own.
    const Place places[] = {
        {&rec::Mutuales(), "MUT:NOMBRE", 2},
        {&rec::Mutuales(), "MUT:FECHAMONTOS", 352},
        {&rec::Mutuales(), "MUT:TIPOFACTURACION", 503},
        {&rec::Mutuales(), "MUT:DESCRIPCIONFACTURACION", 535},
        {&rec::Mutuales(), "MUT:TOPESESIONES", 793},
        {&rec::Mutuales(), "MUT:FORMATOAFILIADO", 796},
        {&rec::Mutuales(), "MUT:MAXSESIONES", 817},
        {&rec::Mutuales(), "MUT:IMPORTECAPITA", 819},
        {&rec::Mutuales(), "MUT:RANGOHASTA", 861},
        {&rec::Mutuales(), "MUT:OTRAFECHA", 938},
        {&rec::Mutuales(), "MUT:TERCERO", 1442},
        {&rec::Mutuales(), "MUT:CUENTATOTAL", 1470},
        {&rec::Mutuales(), "MUT:KMSDISTANTES", 1474},
        {&rec::Mutuales(), "MUT:INCLUYETRASLADOS", 1486},
        {&rec::Mutuales(), "MUT:VALORDPA", 1690},
        {&rec::Mutuales(), "MUT:SUBINDICES", 1730},
        {&rec::Mutuales(), "MUT:HDAGUDA", 1733},
        {&rec::Mutuales(), "MUT:OTROREAL4", 1797},
        {&rec::Mutuales(), "MUT:VIGENCIADESDE", 1821},
        // other parts' names, at the offsets their layouts give
        {&rec::Mutuales(), "MUT:TIENETOPE", 793},
        {&rec::Mutuales(), "MUT:DPCATRATAMIENTO", 835},
        {&rec::Mutuales(), "MUT:VALORCATETERDL", 851},
        {&rec::Mutuales(), "MUT:IMPORTEECP", 871},
        {&rec::Mutuales(), "MUT:KMVALORVASCULAR", 1478},
        {&rec::Mutuales(), "MUT:ADICIONALHIV", 1706},
        {&rec::Mutuales(), "MUT:IMPORTECHPI", 1722},
        {&rec::Mutuales(), "MUT:REPORTESUBINDICE", 1730},
        {&rec::Mutuales(), "MUT:IMPORTEFAV", 1741},
        {&rec::Mutuales(), "MUT:VALORSESIONESPECIAL", 1757},
        {&rec::Mutuales(), "MUT:VALORSESIONHDF", 1781},
        {&rec::Mutuales(), "MUT:VALORTRASLADOMAS100", 1797},
        {&rec::AliasMutuales(), "ALI1:NOMBRE", 2},
        {&rec::MutCtble(), "MUT4:TERCERO", 104},
        {&rec::MutCtble(), "MUT4:COMPROBANTE", 112},
        {&rec::MutCtble(), "MUT4:CTATOTAL", 132},
        {&rec::Terceros(), "TER1:CNT_CLASE", 427},
        {&rec::Ventas(), "VTA:CLAVE", 211},
        {&rec::Ventas(), "VTA:ESTADO", 296},
        {&rec::Ventas(), "VTA:CNT_CLAVE", 327},
        {&rec::Ventas(), "VTA:PERIODO", 377},
        {&rec::Ventas(), "VTA:CUOTAS", 573},
        {&rec::Ventas(), "VTA:TEXTO1", 653},
        {&rec::Ventas(), "VTA:CUENTA_TOTAL", 3079},
        {&rec::Ventas(), "VTA:USUARIO", 3093},
        {&rec::Ventas(), "VTA:TipoAfip", 3431},
        {&rec::AliasVentas(), "ALI12:CNT_EJERCI", 313},
        {&rec::VenCta(), "VEN:IMPORTE", 28},
        {&rec::MovCab(), "MOV:CLAVE", 64},
        {&rec::MovCab(), "MOV:USUARIO2", 116},
        {&rec::MovCue(), "MCUE:FECHA2", 109},
        {&rec::MovCue(), "MCUE:USUARIO", 151},
        {&rec::Numera(), "Num1:NUMERO", 34},
        {&rec::Departamentos(), "DEP1:CODIGOFAC", 552},
        {&rec::Departamentos(), "DEP1:ADICIONALC19UNO", 578},
        {&rec::Terceros(), "TER1:DEUD_ACRE", 118},
        {&rec::Terceros(), "TER1:CP", 205},
        {&rec::Terceros(), "TER1:CNT_SIGLA", 427},
        {&rec::Terceros(), "TER1:CNT_DISC", 501},
        {&rec::Terceros(), "TER1:OP_NOGENCC", 554},
        {&rec::Terceros(), "TER1:COS_PCT", 668},
        {&rec::Terceros(), "TER1:INACTIVO", 828},
        {&rec::Terceros(), "TER1:RETCATEG", 853},
        {&rec::Terceros(), "TER1:DOCNRO", 980},
        {&rec::Ejercicios(), "EJE1:NroEjercicio", 30},
        {&rec::Ejercicios(), "EJE1:FechaDesde", 138},
        {&rec::Ejercicios(), "EJE1:VigenteHasta", 146},
        {&rec::PlanCta(), "Pla:DESCRIPCION", 8},
        {&rec::Comprobantes(), "Com:DESCRIP", 3},
    };
    // Only the field name goes into the failure message, since the prefix already tells which
    // declaration it came from.
    for (const Place& p : places) EXPECT_EQ(rec::byteOffset(p.file->decl(), p.field), p.offset) << p.field;
}

// Every Centros column is listed, in byte order, so a column that shrinks or grows moves every
// later offset and fails here. TEXTO1 at 2 and TEXTO2 at 3023 leave 3021 bytes for the first text.
TEST(RecordLayouts, EveryCentreFieldSitsAtItsOffset) {
    const struct {
        const char* field;
        int offset;
    } places[] = {
        {"CODIGOCENTRO", 0},
        {"TEXTO1", 2},
        {"TEXTO2", 3023},
        {"NOMBREEST", 3083},
        {"CONDUCTOR", 3143},
        {"DEPENDENCIA", 3147},
        {"BYTE1", 3149},
        {"NUMERO1", 3150},
        {"NROINCUCAI", 3152},
        {"CUIT", 3156},
        {"NUMERO2", 3176},
        {"NROSSS", 3178},
        {"VTOSSS", 3193},
        {"DOMICILIO", 3197},
        {"NUMEROCALLE", 3247},
        {"PISO", 3252},
        {"DEPTO", 3255},
        {"ORDEN", 3258},
        {"CODPOSTAL", 3259},
        {"TEXTO3", 3261},
        {"TELEFONO", 3311},
        {"FAX", 3411},
        {"MAIL", 3511},
        {"TEXTO4", 3611},
        {"TEXTO5", 3711},
        {"FECHAHABILITACION", 3731},
        {"UGL", 3735},
        {"BYTES2", 3742},
        {"TEXTO6", 3749},
        {"TEXTO7", 3799},
        {"TEXTO8", 3849},
        {"TEXTO9", 3869},
        {"NUMERO3", 3889},
        {"TEXTO10", 3891},
        {"TEXTO11", 3941},
        {"FECHA1", 4041},
        {"NUMEROS4", 4637},
        {"BYTES5", 4649},
        {"NUMEROS6", 4651},
        {"BYTES7", 4657},
        {"TEXTO12", 4660},
        {"BYTE8", 5160},
        {"NUMERO9", 5241},
        {"CLAVEMANTPNC", 5245},
        {"VALOR10", 5251},
        {"VALOR11", 5257},
        {"PRECIOALTERNATIVO", 5263},
        {"BYTE12", 5264},
        {"ADICIONALZONA", 5265},
        {"TEXTO13", 5266},
        {"CLAVEINSTALACION", 5366},
        {"VTOAUTORIZACION", 5466},
        {"NUMERO14", 5470},
        {"NUMERO15", 5474},
        {"NOMBREPAMI", 5478},
        // other parts' names for the same bytes
        {"CEN:CodigoCentro", 0},
        {"CEN:NROSAN", 3176},
        {"CEN:DIRECCION", 3197},
        {"CEN:NroDomicilio", 3247},
        {"CEN:EMail", 3511},
        {"CEN:CodigoUGL", 3735},
        {"CEN:MatriculaDirector", 3849},
        {"CEN:ClaveMantenimientoPNC", 5245},
        {"CEN:ZONADESFAVORABLE", 5263},
        {"CEN:OPCIONANEXO", 5263},
        {"CEN:APLICAADICIONAL", 5263},
        {"CEN:USAIMPORTE2", 5263},
        {"CEN:NombrePami", 5478},
    };
    // The rows mix bare names with CEN: names, so byteOffset must resolve both against the same
    // declaration. Five names sit at 5263 (PRECIOALTERNATIVO and four CEN: names), and BYTE12
    // starts at 5264, so the shared field is a single byte.
    const auto& CEN = rec::Centros().decl();
    for (const auto& p : places) EXPECT_EQ(rec::byteOffset(CEN, p.field), p.offset) << p.field;
    // NOMBREPAMI starts at 5478, so a record of 5498 bytes gives it the last 20.
    EXPECT_EQ(rec::recordSize(CEN), 5498);
}

// Lengths of the declarations whose offsets are checked above, plus MutualesDatos, whose whole
// record is 2 bytes.
TEST(RecordLayouts, RecordsHaveTheirSizes) {
    EXPECT_EQ(rec::recordSize(rec::Mutuales().decl()), 1853);
    EXPECT_EQ(rec::recordSize(rec::MutCtble().decl()), 136);
    EXPECT_EQ(rec::recordSize(rec::Departamentos().decl()), 586);
    EXPECT_EQ(rec::recordSize(rec::MutualesDatos().decl()), 2);
}

TEST(RecordLayouts, TheAliasFileIsTheCoverageFileUnderItsOwnPrefix) {
    const auto& MUT = rec::Mutuales().decl();
    const auto& ALI1 = rec::AliasMutuales().decl();
    // The table is named Mutual, not after the declaration, and the alias must point at that same
    // table.
    EXPECT_EQ(MUT.table, "Mutual");
    EXPECT_EQ(ALI1.table, MUT.table);
    // The alias is a second view over the same rows, so its layout must match column for column;
    // only the prefix differs.
    EXPECT_EQ(ALI1.layoutSignature(), MUT.layoutSignature());
    // The names are written in different letter case in each declaration, and the alias's lookup
    // must return what the master's lookup returns.
    EXPECT_EQ(ALI1.findField("ALI1:Codigo"), MUT.findField("MUT:CODIGO"));
    EXPECT_EQ(ALI1.findField("ALI1:Memo"), MUT.findField("MUT:Memo"));
}

}  // namespace
