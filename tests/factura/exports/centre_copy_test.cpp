// The exporting centre's copy: each field at the copy's own offset, the floor and
// apartment as numbers, the local unit cut to 6 characters, the street number left home,
// and a missing centre copied as nothing.
#include "factura/exports/centre_copy.h"

#include <gtest/gtest.h>

#include "records/centros.h"
#include "records/record_layout.h"
#include "records/temp_centros.h"
#include "runtime/storage/storage.h"
#include "runtime/values/date.h"
#include "shared/files/checkopen.h"
#include "support/station.h"

namespace {

// Shared by every test here: C describes the live centres file and T the copy that goes into
// exports.
const rec::CentrosFile& C = rec::Centros();
const rec::TEMPCentrosFile& T = rec::TEMPCentros();

// Worked widths: PISO at 234, DEPTO at 235 and ORDEN at 236 are one byte each. The record ends 4
// bytes after NUMERO15 at 2371, which gives the size 2375. NUMEROCALLE and NOMBREPAMI are set on
// the live centre in the last test, but findField gives -1 for both on the copy.
TEST(CentreCopy, FieldsStandAtTheCopysOffsets) {
    const struct {
        const char* field;
        int offset;
    } places[] = {
        {"CODIGOCENTRO", 0},   {"TEXTO2", 12},          {"NOMBREEST", 72},     {"CONDUCTOR", 132},
        {"DEPENDENCIA", 134},  {"NROINCUCAI", 139},     {"CUIT", 143},         {"NUMERO2", 163},
        {"NROSSS", 165},       {"VTOSSS", 180},         {"DOMICILIO", 184},    {"PISO", 234},
        {"DEPTO", 235},        {"ORDEN", 236},          {"CODPOSTAL", 237},    {"TEXTO3", 239},
        {"TELEFONO", 289},     {"FAX", 389},            {"MAIL", 489},         {"TEXTO4", 589},
        {"TEXTO5", 689},       {"FECHAHABILITACION", 709}, {"UGL", 713},       {"BYTES2", 719},
        {"TEXTO6", 726},       {"TEXTO7", 776},         {"TEXTO8", 826},       {"TEXTO9", 846},
        {"NUMERO3", 866},      {"TEXTO10", 868},        {"TEXTO11", 918},      {"FECHA1", 1018},
        {"NUMEROS4", 1614},    {"BYTES5", 1626},        {"NUMEROS6", 1628},    {"BYTES7", 1634},
        {"TEXTO12", 1637},     {"BYTE8", 2137},         {"NUMERO9", 2138},     {"CLAVEMANTPNC", 2142},
        {"VALOR10", 2148},     {"VALOR11", 2154},       {"PRECIOALTERNATIVO", 2160}, {"BYTE12", 2161},
        {"ADICIONALZONA", 2162}, {"TEXTO13", 2163},     {"CLAVEINSTALACION", 2263}, {"VTOAUTORIZACION", 2363},
        {"NUMERO14", 2367},    {"NUMERO15", 2371},
    };
    // Streaming p.field names the field whose offset moved.
    for (const auto& p : places) EXPECT_EQ(rec::byteOffset(T.decl(), p.field), p.offset) << p.field;
    EXPECT_EQ(rec::recordSize(T.decl()), 2375);
    EXPECT_EQ(T.decl().findField("NUMEROCALLE"), -1);
    EXPECT_EQ(T.decl().findField("NOMBREPAMI"), -1);
}

// Empty text copies as 0. " 7" with its leading space copies as 7, while "B" is no number and
// copies as 0. The 7-character unit "0601234" arrives as its first 6 characters, "060123", and
// units of 6 or fewer pass unchanged.
TEST(CentreCopy, FloorAndApartmentTravelAsNumbersAndTheUnitInSixCharacters) {
    const struct {
        const char* floor;
        const char* apartment;
        const char* unit;
        long floorCopied, apartmentCopied;
        const char* unitCopied;
    } cases[] = {
        {"", "", "0601", 0, 0, "0601"},
        {"12", "3", "060123", 12, 3, "060123"},
        {" 7", "B", "0601234", 7, 0, "060123"},
    };
    testing_support::Station st;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        // A cleared record of the live layout, so only floor, apartment and unit carry test values
        // into copyCentre.
        rt::Record centre(C.decl());
        centre.clear();
        centre.set(C.PISO, c.floor);
        centre.set(C.DEPTO, c.apartment);
        centre.set(C.UGL, c.unit);
        rt::Record copy(T.decl());
        factura::exports::copyCentre(centre, copy);
        EXPECT_EQ(copy.getLong(T.PISO), c.floorCopied);
        EXPECT_EQ(copy.getLong(T.DEPTO), c.apartmentCopied);
        EXPECT_EQ(copy.getString(T.UGL), c.unitCopied);
    }
}

// One live centre, with values spread across the layout (array elements and dates included), is
// copied and then read back field by field.
TEST(CentreCopy, TheCentreTravelsWholeButItsStreetNumberAndAMissingOneAddsNothing) {
    testing_support::Station st;
    rt::DataFile& centres = st.file(C);
    rt::DataFile& copies = st.file(T);
    // Both files are created empty, so the record counts below start from 0.
    for (rt::DataFile* f : {&centres, &copies}) ASSERT_EQ(f->create(), 0);
    sh::OpenFiles open{&centres, &copies};
    centres.rec().clear();
    centres.rec().set(C.CODIGOCENTRO, 27);
    centres.rec().set(C.NOMBREEST, "CENTRO DE DIALISIS DEL SUR");
    centres.rec().set(C.CUIT, "30712345678");
    centres.rec().set(C.DOMICILIO, "AV. COLON");
    centres.rec().set(C.NUMEROCALLE, "1250");
    centres.rec().set(C.VTOSSS, rt::date(2026, 6, 30));
    // Single elements of array fields, one of them negative, check that an element keeps its index
    // in the copy.
    centres.rec().set(C.BYTES2.at(7), 9);
    centres.rec().set(C.NUMEROS6.at(2), -4);
    centres.rec().set(C.CLAVEMANTPNC, 778899);
    centres.rec().set(C.PRECIOALTERNATIVO, 1);
    centres.rec().set(C.TEXTO12, "NOTAS DEL FORMULARIO");
    centres.rec().set(C.VTOAUTORIZACION, rt::date(2027, 12, 31));
    centres.rec().set(C.NUMERO15, 123456);
    centres.rec().set(C.NOMBREPAMI, "CENTRO SUR SRL");
    ASSERT_EQ(centres.add(), 0);

    // No centre 99 exists, yet the call still returns 0 and the copy file gains no row.
    EXPECT_EQ(factura::exports::addCentreCopy(centres, copies, 99), 0);
    EXPECT_EQ(copies.records(), 0);
    ASSERT_EQ(factura::exports::addCentreCopy(centres, copies, 27), 0);
    ASSERT_EQ(copies.records(), 1);
    // setOrder followed by next reads the one copied row.
    copies.setOrder();
    ASSERT_EQ(copies.next(), 0);
    const rt::Record& r = copies.rec();
    EXPECT_EQ(r.getLong(T.CODIGOCENTRO), 27);
    EXPECT_EQ(r.getString(T.NOMBREEST), "CENTRO DE DIALISIS DEL SUR");
    EXPECT_EQ(r.getString(T.CUIT), "30712345678");
    EXPECT_EQ(r.getString(T.DOMICILIO), "AV. COLON");
    EXPECT_EQ(r.getLong(T.VTOSSS), rt::date(2026, 6, 30));
    EXPECT_EQ(r.getLong(T.BYTES2.at(7)), 9);
    EXPECT_EQ(r.getLong(T.NUMEROS6.at(2)), -4);
    // The key set as 778899 reads back as text with two decimals.
    EXPECT_EQ(r.getString(T.CLAVEMANTPNC), "778899.00");
    EXPECT_EQ(r.getLong(T.PRECIOALTERNATIVO), 1);
    EXPECT_EQ(r.getString(T.TEXTO12), "NOTAS DEL FORMULARIO");
    EXPECT_EQ(r.getLong(T.VTOAUTORIZACION), rt::date(2027, 12, 31));
    EXPECT_EQ(r.getLong(T.NUMERO15), 123456);
    // CAMPO1022, which this test never sets, reads back empty.
    EXPECT_EQ(r.getString(T.CAMPO1022), "");
}

}  // namespace
