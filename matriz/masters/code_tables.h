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

const sh::browse::BrowseDecl& tiposDocumentos();
const sh::browse::BrowseDecl& estadoCivil();
const sh::browse::BrowseDecl& capacitacionLaboral();
const sh::browse::BrowseDecl& dependencias();
const sh::browse::BrowseDecl& conductores();
const sh::browse::BrowseDecl& motivosAlta();
const sh::browse::BrowseDecl& motivosReIngreso();
const sh::browse::BrowseDecl& motivosEgresos();
const sh::browse::BrowseDecl& etiologias();
const sh::browse::BrowseDecl& tipoProfesion();

const sh::browse::FormDecl& updateTiposDoc();
const sh::browse::FormDecl& updateEstadoCivil();
const sh::browse::FormDecl& updateCapacitacion();
const sh::browse::FormDecl& updateDependencias();
const sh::browse::FormDecl& updateConductores();
const sh::browse::FormDecl& updateMotivo();

}  // namespace code_tables

}  // namespace matriz
