// The authorisation-order files keep the byte layout the order control writes: every
// field at its offset, the thirty dialysis dates one every eight bytes.
#include <gtest/gtest.h>

#include <string>

#include "records/pract_indicadas_op.h"
#include "records/provlab.h"
#include "records/record_layout.h"

namespace {

// One expected placement: a field named with its file prefix and the byte offset where it must
// start.
struct Place {
    const rt::FileDef* file;
    std::string field;
    int offset;
};

TEST(OrderFiles, FieldsStandAtTheirOffsets) {
    const auto& PRA = rec::PractIndicadasOP();
    const auto& PAM5 = rec::ProvLab();
    const auto& ALI38 = rec::AliasPracIndic();
    // Several names share bytes: VENCIMIENTOTRANSITO and FECHAVENCIMIENTO both start at 27,
    // FECHAATENCION1 and FECHADIALISIS1 at 31, AGUDO and AGUDOAMBULATORIO at 275, MODULOTIPO11 and
    // MODULODPPEDIATRICO at 285, and the ALI38 names match PRA's at 263 and 278. Each entry is
    // checked on its own, so their order does not matter.
    const Place places[] = {
        {&PRA, "PRA:NROAFILIADO", 2},
        {&PRA, "PRA:LETRA", 10},
        {&PRA, "PRA:CODIGOCENTRO", 13},
        {&PRA, "PRA:NROOP", 15},
        {&PRA, "PRA:FECHAOP", 23},
        {&PRA, "PRA:VENCIMIENTOTRANSITO", 27},
        {&PRA, "PRA:FECHADIALISIS1", 31},
        {&PRA, "PRA:FECHADIALISIS2", 39},
        {&PRA, "PRA:FECHADIALISIS30", 263},
        {&PRA, "PRA:MODULOCOMUN", 271},
        {&PRA, "PRA:AGUDOAMBULATORIO", 275},
        {&PRA, "PRA:PRACTICA270212", 278},
        {&PRA, "PRA:TRANSITO", 279},
        {&PRA, "PRA:CRONICOINTERNADO", 281},
        {&PRA, "PRA:MODULODPPEDIATRICO", 285},
        {&PRA, "PRA:INTERNADOAREACRITICA", 287},
        {&PAM5, "PAM5:CODIGOMUTUAL", 2},
        {&PAM5, "PAM5:NROAFILIADO", 4},
        {&PAM5, "PAM5:LETRA", 12},
        {&PAM5, "PAM5:PERIODO", 65},
        {&PAM5, "PAM5:NOMBRE", 15},
        {&PAM5, "PAM5:HEMOGLOBINA", 77},
        {&PAM5, "PAM5:FOSFATEMIA", 101},
        {&PAM5, "PAM5:ALBUMINA", 113},
        {&PAM5, "PAM5:VALOR133", 133},
        {&PAM5, "PAM5:HBSAG", 197},
        {&PAM5, "PAM5:HCV", 210},
        {&PAM5, "PAM5:HIV", 215},
        {&PAM5, "PAM5:ACCESOVASCULAR", 225},
        {&PAM5, "PAM5:FECHAACCESOVASCULAR", 226},
        {&PAM5, "PAM5:KTV", 270},
        {&PAM5, "PAM5:LISTAESPERA", 278},
        {&PRA, "PRA:FECHAVENCIMIENTO", 27},
        {&PRA, "PRA:FECHAATENCION1", 31},
        {&PRA, "PRA:MODULOTIPO5", 274},
        {&PRA, "PRA:AGUDO", 275},
        {&PRA, "PRA:PRACTICAINGRESO1", 276},
        {&PRA, "PRA:MODULOTIPO8", 282},
        {&PRA, "PRA:MODULOTIPO11", 285},
        {&PRA, "PRA:SESIONES", 286},
        {&ALI38, "ALI38:FECHAATENCION30", 263},
        {&ALI38, "ALI38:PRACTICAINGRESO3", 278},
    };
    for (const auto& p : places) EXPECT_EQ(rec::byteOffset(p.file->decl(), p.field), p.offset) << p.field;
    // Names without the file prefix are accepted too; n = 30 gives 31 + 8 × 29 = 263, and
    // MODULOCOMUN follows eight bytes later at 271.
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(rec::byteOffset(PRA.decl(), "FECHADIALISIS" + std::to_string(n)), 31 + 8 * (n - 1)) << n;
    // The thirtieth dialysis date is also the last element of the array, which ties the array's
    // length to thirty.
    EXPECT_EQ(PRA.FECHADIALISIS[29], PRA.FECHADIALISIS.back());
    EXPECT_EQ(rec::byteOffset(PRA.decl(), "FECHADIALISIS30"), 263);
    // FECHAATENCION names the same fields as FECHADIALISIS, as the shared offsets in the table
    // also show.
    EXPECT_EQ(PRA.FECHAATENCION[29], PRA.FECHADIALISIS[29]);
    // Beyond the field starts, the whole PAM5 record is checked at 286 bytes.
    EXPECT_EQ(rec::recordSize(PAM5.decl()), 286);
}

}  // namespace
