// The export set's built tables and the history files stand at the byte places the
// association's programs read: each field where the layout puts it and each record ending
// where the layout ends; the patient history's long stretch is the patient's own fields.
#include <gtest/gtest.h>

#include "records/control_pos55.h"
#include "records/datos_dialisis.h"
#include "records/lab_mov_centros.h"
#include "records/pac_mov.h"
#include "records/pac_no_aut.h"
#include "records/pacientes.h"
#include "records/record_layout.h"
#include "records/releva_mov_centros.h"
#include "records/svi_traditum.h"
#include "records/temp_copies.h"
#include "records/temp_dd.h"
#include "records/temp_exp_datos.h"
#include "records/temp_rlab.h"
#include "records/temp_smov.h"
#include "records/temp_svi.h"

namespace {

// Each row names a declaration, a bare column name and the byte at which that column must start;
// rec::byteOffset is expected to take the name without any prefix. TempSvi and SviTraditum share
// 37, 437 and 837, so the stretches between them are 400, 400 and, up to the 897-byte end checked
// below, 60 bytes in both. The TempRLab rows are not in offset order (FECHA2 at 69 follows REAL1
// at 262), which is fine because each row is checked alone.
TEST(ExportLayouts, FieldsStandWhereTheLayoutPutsThem) {
    const struct {
        const rt::FileDef* file;
        const char* field;
        int offset;
    } places[] = {
        {&rec::TempExpDatos(), "MODULO", 15},       {&rec::TempExpDatos(), "NRODOC", 17},
        {&rec::TempExpDatos(), "PERIODO", 26},      {&rec::TempExpDatos(), "CONSTANTE", 101},
        {&rec::TempExpDatos(), "CODIGOS", 108},     {&rec::TempExpDatos(), "MARCAS", 208},
        {&rec::TempExpDatos(), "FECHAS", 218},      {&rec::TempExpDatos(), "HORAS", 258},
        {&rec::TempExpDatos(), "IMPORTES", 298},    {&rec::TempSvi(), "PRESENTACION", 19},
        {&rec::TempSvi(), "NRODOC", 27},            {&rec::TempSvi(), "TEXTOA", 37},
        {&rec::TempSvi(), "TEXTOB", 437},           {&rec::TempSvi(), "FECHAS", 837},
        {&rec::SviTraditum(), "DIALISIS", 37},        {&rec::SviTraditum(), "TRASLADOS", 437},
        {&rec::SviTraditum(), "FECHAS", 837},       {&rec::PacNoAut(), "NOMBRE", 15},
        {&rec::PacNoAut(), "NRODOC", 67},           {&rec::PacNoAut(), "FECHA", 88},
        {&rec::TempDD(), "NOMBRE", 19},             {&rec::TempDD(), "ETIOLOGIA", 85},
        {&rec::TempDD(), "VALORES", 119},           {&rec::TempDD(), "INFORME", 140},
        {&rec::DatosDialisis(), "VALORES", 21},     {&rec::DatosDialisis(), "VALOR5", 37},
        {&rec::DatosDialisis(), "INFORME", 42},     {&rec::TempSMov(), "NOMBRE", 27},
        {&rec::TempSMov(), "VALORES", 80},          {&rec::TempSMov(), "OBSERVACIONES", 105},
        {&rec::TempRLab(), "PERIODO", 65},          {&rec::TempRLab(), "MARCA", 220},
        {&rec::TempRLab(), "VALOR", 250},           {&rec::TempRLab(), "REAL1", 262},
        {&rec::TempRLab(), "FECHA2", 69},           {&rec::TempRLab(), "HEMOGLOBINA", 77},
        {&rec::TempRLab(), "HBSAG", 197},           {&rec::TempRLab(), "FECHA216", 216},
        {&rec::TempRLab(), "NUMERO", 221},          {&rec::TempRLab(), "ACCESOVASCULAR", 225},
        {&rec::TempRLab(), "FECHAACCESOVASCULAR", 226}, {&rec::TempRLab(), "RESERVADO1", 230},
        {&rec::RelevaMovCentros(), "FECHA", 19},    {&rec::RelevaMovCentros(), "CAPACITACION", 26},
        {&rec::RelevaMovCentros(), "NUMEROS", 37},  {&rec::LabMovCentros(), "NOMBREPRESTADOR", 27},
        {&rec::LabMovCentros(), "EPO", 159},        {&rec::LabMovCentros(), "TEXTO4", 376},
        {&rec::PacMov(), "NOMBRE", 58},             {&rec::PacMov(), "LOCALIDAD", 173},
        {&rec::PacMov(), "PROVINCIANOMBRE", 233},   {&rec::PacMov(), "TRANSPLANTABLE", 265},
        {&rec::PacMov(), "MEDICODECLARA", 1609},    {&rec::PacMov(), "MOV_VALOR", 1653},
        {&rec::TCtrolPos55(), "VALORES", 8},
    };
    // EXPECT rather than ASSERT lets every misplaced field show in one run, each failure naming
    // the file and the field.
    for (const auto& p : places)
        EXPECT_EQ(rec::byteOffset(p.file->decl(), p.field), p.offset) << p.file->name() << "." << p.field;
}

// Each record's total length in bytes. For example, PacMov's last listed field, MOV_VALOR, starts
// at 1653, so it and anything after it take the last 4 of the 1657 bytes.
TEST(ExportLayouts, RecordsEndWhereTheLayoutEnds) {
    const std::pair<const rt::FileDef*, int> sizes[] = {
        {&rec::TempExpDatos(), 348}, {&rec::TempSvi(), 897},          {&rec::SviTraditum(), 897},
        {&rec::PacNoAut(), 92},      {&rec::TempDD(), 5140},          {&rec::DatosDialisis(), 5042},
        {&rec::TempSMov(), 205},     {&rec::TCtrolPos55(), 32},       {&rec::TempRLab(), 270},
        {&rec::PacMov(), 1657},      {&rec::RelevaMovCentros(), 43},  {&rec::LabMovCentros(), 426},
    };
    // rec::recordSize is compared with the declared end, so a field added or resized anywhere in a
    // declaration shows up here even if no listed offset moves.
    for (const auto& [file, size] : sizes) EXPECT_EQ(rec::recordSize(file->decl()), size) << file->name();
}

// PacMov copies a run of columns from Pacientes: copiedSlots columns starting at its own
// firstCopied, matched to Pacientes columns starting at firstSource.
TEST(ExportLayouts, ThePatientHistoryCarriesThePatientsStretchFieldForField) {
    const auto& M = rec::PacMov();
    const auto& P = rec::Pacientes();
    // Without at least one copied column, the loop below would check nothing and the test would
    // pass empty.
    ASSERT_GT(M.copiedSlots, 0);
    // The copied run must begin at the Pacientes column whose bytes start at offset 354;
    // rec::fieldAt finds that column and .slot is its index in the columns list.
    EXPECT_EQ(M.firstSource, rec::fieldAt(P.decl(), 354).slot);
    // Only type and size are compared, column against column, so the two files may use different
    // column names for the same stretch.
    for (int i = 0; i < M.copiedSlots; ++i) {
        const auto& to = M.decl().columns[M.firstCopied + i];
        const auto& from = P.decl().columns[M.firstSource + i];
        EXPECT_EQ(to.type, from.type) << to.column;
        EXPECT_EQ(to.size, from.size) << to.column;
    }
    // The copies of live files keep their source's layout under their own prefix.
    EXPECT_EQ(rec::TEMPacientes().decl().layoutSignature(), P.decl().layoutSignature());
    EXPECT_EQ(rec::TEMPacientes().decl().prefix, "TPC");
}

}  // namespace
