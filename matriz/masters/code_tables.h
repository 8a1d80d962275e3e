#pragma once
// The code tables: document types, civil states, job training, dependencies and the
// associations that group the centres (numbered codes, edited through their forms), and
// the admission, re-admission and discharge reasons, etiologies and professions, which
// come with the data folder and are only listed and picked.
//
// Each procedure opens its window as the browse machinery does (inside the frame, or
// modal over its caller) and answers through GlobalRequest/GlobalResponse and the file's
// record buffer. The declarations behind them are here for the tests.
#include "shared/browse/declaration.h"
#include "shared/browse/form_declaration.h"

namespace matriz {

// List windows.
void TIPOSDOCUMENTOS();
void ESTADOCIVIL();
void CAPACITACIONLABORAL();
void DEPENDENCIAS();
void CONDUCTORES();
void MOTIVOSALTA();
void MOTIVOSREINGRESO();
void MOTIVOSEGRESOS();
void ETIOLOGIAS();
void TIPOPROFESION();

// Forms.
void UPDATETIPOSDOC();
void UPDATEESTADOCIVIL();
void UPDATECAPACITACION();
void UPDATEDEPENDENCIAS();
void UPDATECONDUCTORES();
void UPDATEMOTIVO();  // shows an admission reason; writes nothing

namespace code_tables {

const sh::browse::BrowseDecl& tiposDocumentosList();
const sh::browse::BrowseDecl& estadoCivilList();
const sh::browse::BrowseDecl& capacitacionLaboralList();
const sh::browse::BrowseDecl& dependenciasList();
const sh::browse::BrowseDecl& conductoresList();
const sh::browse::BrowseDecl& motivosAltaList();
const sh::browse::BrowseDecl& motivosReIngresoList();
const sh::browse::BrowseDecl& motivosEgresosList();
const sh::browse::BrowseDecl& etiologiasList();
const sh::browse::BrowseDecl& tipoProfesionList();

const sh::browse::FormDecl& tiposDocumentosForm();
const sh::browse::FormDecl& estadoCivilForm();
const sh::browse::FormDecl& capacitacionLaboralForm();
const sh::browse::FormDecl& dependenciasForm();
const sh::browse::FormDecl& conductoresForm();
const sh::browse::FormDecl& motivoForm();

}  // namespace code_tables

}  // namespace matriz
