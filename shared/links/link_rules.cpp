/*
 * Gives each master-data file and each dependent its rule procedures under a fixed name, and every
 * one forwards to the master rule set with that file's definition. The set is built on the first
 * call of masterRules, whether that call comes from here or from elsewhere. Which procedures a
 * file gets here follows how the master set registers it: tables that carry no update or delete of
 * their own have only a save-key.
 */
#include "shared/links/link_rules.h"

#include "shared/links/master_rules.h"

#include "records/ayuda.h"
#include "records/ayuda_cuerpo.h"
#include "records/capacitacion.h"
#include "records/centros.h"
#include "records/ciudad.h"
#include "records/conductores.h"
#include "records/cumples.h"
#include "records/dependencias.h"
#include "records/ecografia.h"
#include "records/egresos.h"
#include "records/espec_pami.h"
#include "records/estado_civil.h"
#include "records/exp_fact_conf.h"
#include "records/fac_cue.h"
#include "records/fact_asoc.h"
#include "records/fact_cab.h"
#include "records/fact_conf.h"
#include "records/firmantes_planillas.h"
#include "records/hclinicas.h"
#include "records/inf_amb.h"
#include "records/inf_sico.h"
#include "records/motivos_alta.h"
#include "records/mut_ctble.h"
#include "records/mutuales.h"
#include "records/mutuales_datos.h"
#include "records/otros_pacientes.h"
#include "records/pac_lab.h"
#include "records/pac_relevamientos.h"
#include "records/pac_sesiones.h"
#include "records/pac_sesiones_mov.h"
#include "records/pacientes.h"
#include "records/profesionales.h"
#include "records/provincias.h"
#include "records/rangos_laboratorio.h"
#include "records/tipo_doc.h"
#include "records/ugl.h"
#include "records/ugl_ciudades.h"

namespace sh {

using links::masterRules;

// The master set ties UGL to Centros through CEN.UGL as a restricting child and to UGLciudades as
// a cascade-delete child. Its update set is the centre set plus UGLciudades.
void LINKSAVEKEYUGL() { masterRules().saveKey(rec::UGL()); }
int LINKDELETEUGL() { return masterRules().deleteRecord(rec::UGL()); }
int LINKUPDATEUGL(int flag) { return masterRules().updateRecord(rec::UGL(), flag); }

// UGLciudades is a child of UGL and is also registered by itself through alone on its city key,
// with a record-place update.
void LINKSAVEKEYUGLCIUDADES() { masterRules().saveKey(rec::UGLciudades()); }
int LINKDELETEUGLCIUDADES() { return masterRules().deleteRecord(rec::UGLciudades()); }
int LINKUPDATEUGLCIUDADES(int flag) { return masterRules().updateRecord(rec::UGLciudades(), flag); }

// Only Pacientes refers to a document type, through TIPODOC. Even so, an update takes the whole
// patient set.
void LINKSAVEKEYTIPODOC() { masterRules().saveKey(rec::TipoDoc()); }
int LINKDELETETIPODOC() { return masterRules().deleteRecord(rec::TipoDoc()); }
int LINKUPDATETIPODOC(int flag) { return masterRules().updateRecord(rec::TipoDoc(), flag); }

// Thirteen relations on CODINTERNO restrict this file. Its update set adds the dialysis sheets,
// the histories and many Otros files to the patient set.
void LINKSAVEKEYPROFESIONALES() { masterRules().saveKey(rec::Profesionales()); }
int LINKDELETEPROFESIONALES() { return masterRules().deleteRecord(rec::Profesionales()); }
int LINKUPDATEPROFESIONALES(int flag) { return masterRules().updateRecord(rec::Profesionales(), flag); }

// The movements restrict a session's delete on the shared CODIGO, and the movements file on its
// own forms the update set.
void LINKSAVEKEYPACSESIONES() { masterRules().saveKey(rec::PacSesiones()); }
int LINKDELETEPACSESIONES() { return masterRules().deleteRecord(rec::PacSesiones()); }
int LINKUPDATEPACSESIONES(int flag) { return masterRules().updateRecord(rec::PacSesiones(), flag); }

// Registered through alone by its code key, with a record-place update.
void LINKSAVEKEYPACSESIONESMOV() { masterRules().saveKey(rec::PacSesionesMov()); }
int LINKDELETEPACSESIONESMOV() { return masterRules().deleteRecord(rec::PacSesionesMov()); }
int LINKUPDATEPACSESIONESMOV(int flag) { return masterRules().updateRecord(rec::PacSesionesMov(), flag); }

// Eleven files that carry the coverage code restrict the delete. FactCab holds that code in
// COBERTURA rather than CODIGOMUTUAL.
void LINKSAVEKEYMUTUALES() { masterRules().saveKey(rec::Mutuales()); }
int LINKDELETEMUTUALES() { return masterRules().deleteRecord(rec::Mutuales()); }
int LINKUPDATEMUTUALES(int flag) { return masterRules().updateRecord(rec::Mutuales(), flag); }

// Registered through alone by its coverage key, with a record-place update.
void LINKSAVEKEYMUTUALESDATOS() { masterRules().saveKey(rec::MutualesDatos()); }
int LINKDELETEMUTUALESDATOS() { return masterRules().deleteRecord(rec::MutualesDatos()); }
int LINKUPDATEMUTUALESDATOS(int flag) { return masterRules().updateRecord(rec::MutualesDatos(), flag); }

// Registered through alone by KeyCtroMut, which also positions its update.
void LINKSAVEKEYMUTCTBLE() { masterRules().saveKey(rec::MutCtble()); }
int LINKDELETEMUTCTBLE() { return masterRules().deleteRecord(rec::MutCtble()); }
int LINKUPDATEMUTCTBLE(int flag) { return masterRules().updateRecord(rec::MutCtble(), flag); }

// Registered through alone by its KeyCheck, with a record-place update.
void LINKSAVEKEYFIRMANTESPLANILLAS() { masterRules().saveKey(rec::FirmantesPlanillas()); }
int LINKDELETEFIRMANTESPLANILLAS() { return masterRules().deleteRecord(rec::FirmantesPlanillas()); }
int LINKUPDATEFIRMANTESPLANILLAS(int flag) { return masterRules().updateRecord(rec::FirmantesPlanillas(), flag); }

// Only Pacientes refers to a civil status, through ESTADOCIVIL, yet an update takes the patient
// set.
void LINKSAVEKEYESTADOCIVIL() { masterRules().saveKey(rec::EstadoCivil()); }
int LINKDELETEESTADOCIVIL() { return masterRules().deleteRecord(rec::EstadoCivil()); }
int LINKUPDATEESTADOCIVIL(int flag) { return masterRules().updateRecord(rec::EstadoCivil(), flag); }

// Centres refer to a dependency through DEPENDENCIA, so an update takes the centre set.
void LINKSAVEKEYDEPENDENCIAS() { masterRules().saveKey(rec::Dependencias()); }
int LINKDELETEDEPENDENCIAS() { return masterRules().deleteRecord(rec::Dependencias()); }
int LINKUPDATEDEPENDENCIAS(int flag) { return masterRules().updateRecord(rec::Dependencias(), flag); }

// Registered through alone by its date key, with a record-place update.
void LINKSAVEKEYCUMPLES() { masterRules().saveKey(rec::Cumples()); }
int LINKDELETECUMPLES() { return masterRules().deleteRecord(rec::Cumples()); }
int LINKUPDATECUMPLES(int flag) { return masterRules().updateRecord(rec::Cumples(), flag); }

// A conductor code appears in four children under three names: Asociacion's CODASOC, Centros'
// CONDUCTOR, and ASOCIACION in EXPFactCue and FactConf.
void LINKSAVEKEYCONDUCTORES() { masterRules().saveKey(rec::Conductores()); }
int LINKDELETECONDUCTORES() { return masterRules().deleteRecord(rec::Conductores()); }
int LINKUPDATECONDUCTORES(int flag) { return masterRules().updateRecord(rec::Conductores(), flag); }

// Cities are keyed on ORDEN plus CODPOSTAL, and five of the six children compare both fields. The
// update set adds Asociacion and CateAfi to the centre set.
void LINKSAVEKEYCIUDAD() { masterRules().saveKey(rec::Ciudad()); }
int LINKDELETECIUDAD() { return masterRules().deleteRecord(rec::Ciudad()); }
int LINKUPDATECIUDAD(int flag) { return masterRules().updateRecord(rec::Ciudad(), flag); }

// PacRelevamientos alone refers to a training code, through CAPACITACION, and forms the whole
// update set.
void LINKSAVEKEYCAPACITACION() { masterRules().saveKey(rec::Capacitacion()); }
int LINKDELETECAPACITACION() { return masterRules().deleteRecord(rec::Capacitacion()); }
int LINKUPDATECAPACITACION(int flag) { return masterRules().updateRecord(rec::Capacitacion(), flag); }

// Help body rows restrict a topic's delete on ORDEN, and AyudaCuerpo alone forms the update set.
void LINKSAVEKEYAYUDA() { masterRules().saveKey(rec::Ayuda()); }
int LINKDELETEAYUDA() { return masterRules().deleteRecord(rec::Ayuda()); }
int LINKUPDATEAYUDA(int flag) { return masterRules().updateRecord(rec::Ayuda(), flag); }

// Registered with no first key, with its update positioned by KeyCodigo; no delete procedure is
// given here.
void LINKSAVEKEYRANGOSLABORATORIO() { masterRules().saveKey(rec::RangosLaboratorio()); }
int LINKUPDATERANGOSLABORATORIO(int flag) { return masterRules().updateRecord(rec::RangosLaboratorio(), flag); }

// Registered with no first key and a record-place update; no delete procedure is given here.
void LINKSAVEKEYAYUDACUERPO() { masterRules().saveKey(rec::AyudaCuerpo()); }
int LINKUPDATEAYUDACUERPO(int flag) { return masterRules().updateRecord(rec::AyudaCuerpo(), flag); }

// The set keeps only CODIGOPROVINCIA for provinces and gives them no relation.
void LINKSAVEKEYPROVINCIAS() { masterRules().saveKey(rec::Provincias()); }

// The set keeps only the code for this table.
void LINKSAVEKEYMOTIVOSALTA() { masterRules().saveKey(rec::MotivosAlta()); }

// Only the save-key is given here by name.
void LINKSAVEKEYESPECPAMI() { masterRules().saveKey(rec::EspecPami()); }

// Save-keys of the dependents, called by the key cascades.
void LINKSAVEKEYPACIENTES() { masterRules().saveKey(rec::Pacientes()); }
// A history keeps the four identity fields that the set carries into its HClinicasC rows.
void LINKSAVEKEYHCLINICAS() { masterRules().saveKey(rec::HClinicas()); }
// Centres keep only CODIGOCENTRO.
void LINKSAVEKEYCENTROS() { masterRules().saveKey(rec::Centros()); }
// FactConf, FactCab, FactAsoc and EXPFactConf each keep only their CODIGO.
void LINKSAVEKEYFACTCONF() { masterRules().saveKey(rec::FactConf()); }
void LINKSAVEKEYFACTCAB() { masterRules().saveKey(rec::FactCab()); }
void LINKSAVEKEYFACTASOC() { masterRules().saveKey(rec::FactAsoc()); }
void LINKSAVEKEYEXPFACTCONF() { masterRules().saveKey(rec::EXPFactConf()); }
// OtrosPacientes keeps its four CLAVE fields.
void LINKSAVEKEYOTROSPACIENTES() { masterRules().saveKey(rec::OtrosPacientes()); }
void LINKSAVEKEYPACLAB() { masterRules().saveKey(rec::PacLab()); }
void LINKSAVEKEYPACRELEVAMIENTOS() { masterRules().saveKey(rec::PacRelevamientos()); }
void LINKSAVEKEYINFSICO() { masterRules().saveKey(rec::InfSico()); }
void LINKSAVEKEYINFAMB() { masterRules().saveKey(rec::InfAmb()); }
void LINKSAVEKEYECOGRAFIA() { masterRules().saveKey(rec::Ecografia()); }
void LINKSAVEKEYEGRESOS() { masterRules().saveKey(rec::Egresos()); }
void LINKSAVEKEYFACCUE() { masterRules().saveKey(rec::FacCue()); }

}  // namespace sh
