// Each field sits at the byte offset the system's record layouts give it, the records
// have their sizes, and the names other parts use are the same fields.
#include <gtest/gtest.h>

#include "records/accounting.h"
#include "records/centros.h"
#include "records/departamentos.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/record_layout.h"

namespace {

struct Place {
    const rt::FileDef* file;
    const char* field;
    int offset;
};

TEST(RecordLayouts, FieldsSitAtTheirOffsets) {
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
        {&rec::Centros(), "CEN:CODIGOCENTRO", 0},
        {&rec::Centros(), "CEN:NOMBREEST", 3083},
        {&rec::Centros(), "CEN:CONDUCTOR", 3143},
        {&rec::Centros(), "CEN:DEPENDENCIA", 3147},
        {&rec::Centros(), "CEN:ORDEN", 3258},
        {&rec::Centros(), "CEN:CODPOSTAL", 3259},
        {&rec::Centros(), "CEN:CODIGOUGL", 3735},
        {&rec::Centros(), "CEN:ZONADESFAVORABLE", 5263},
        {&rec::Centros(), "CEN:VTOAUTORIZACION", 5466},
    };
    for (const Place& p : places) EXPECT_EQ(rec::byteOffset(p.file->decl(), p.field), p.offset) << p.field;
}

TEST(RecordLayouts, RecordsHaveTheirSizes) {
    EXPECT_EQ(rec::recordSize(rec::Mutuales().decl()), 1853);
    EXPECT_EQ(rec::recordSize(rec::MutCtble().decl()), 136);
    EXPECT_EQ(rec::recordSize(rec::Departamentos().decl()), 586);
    EXPECT_EQ(rec::recordSize(rec::MutualesDatos().decl()), 2);
}

TEST(RecordLayouts, TheAliasFileIsTheCoverageFileUnderItsOwnPrefix) {
    const auto& MUT = rec::Mutuales().decl();
    const auto& ALI1 = rec::AliasMutuales().decl();
    EXPECT_EQ(MUT.table, "Mutual");
    EXPECT_EQ(ALI1.table, MUT.table);
    EXPECT_EQ(ALI1.layoutSignature(), MUT.layoutSignature());
    EXPECT_EQ(ALI1.findField("ALI1:Codigo"), MUT.findField("MUT:CODIGO"));
    EXPECT_EQ(ALI1.findField("ALI1:Memo"), MUT.findField("MUT:Memo"));
}

}  // namespace
