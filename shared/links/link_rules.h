#pragma once
// The link rules of the master-data files, by the names the forms call them:
//   LINKSAVEKEY<FILE>()    keeps the key of the record in the file's buffer; a form calls
//                          it when it opens, whatever the request;
//   LINKDELETE<FILE>()     deletes the record in the buffer under the file's relations:
//                          0 deleted, 1 refused or failed;
//   LINKUPDATE<FILE>(flag) writes the buffer back and carries a changed key into the
//                          dependents: 0 written, 1 failed, 2 changed by another station
//                          (flag 1 warns with 38, flag 0 with 15; the buffer then holds
//                          the other station's version).
// The form opens the parent file and reads the record (with change detection armed)
// before it calls them. The saved key is kept per thread: each form compares against the
// key it kept itself, also when another form of the same file runs on another thread.
// The dependents' save-keys are here under their names too; the key cascades keep those
// keys through the same rule set.

namespace sh {

void LINKSAVEKEYUGL();
int LINKDELETEUGL();
int LINKUPDATEUGL(int flag);

void LINKSAVEKEYUGLCIUDADES();
int LINKDELETEUGLCIUDADES();
int LINKUPDATEUGLCIUDADES(int flag);

void LINKSAVEKEYTIPODOC();
int LINKDELETETIPODOC();
int LINKUPDATETIPODOC(int flag);

void LINKSAVEKEYPROFESIONALES();
int LINKDELETEPROFESIONALES();
int LINKUPDATEPROFESIONALES(int flag);

void LINKSAVEKEYPACSESIONES();
int LINKDELETEPACSESIONES();
int LINKUPDATEPACSESIONES(int flag);

void LINKSAVEKEYPACSESIONESMOV();
int LINKDELETEPACSESIONESMOV();
int LINKUPDATEPACSESIONESMOV(int flag);

void LINKSAVEKEYMUTUALES();
int LINKDELETEMUTUALES();
int LINKUPDATEMUTUALES(int flag);

void LINKSAVEKEYMUTUALESDATOS();
int LINKDELETEMUTUALESDATOS();
int LINKUPDATEMUTUALESDATOS(int flag);

void LINKSAVEKEYMUTCTBLE();
int LINKDELETEMUTCTBLE();
int LINKUPDATEMUTCTBLE(int flag);

void LINKSAVEKEYFIRMANTESPLANILLAS();
int LINKDELETEFIRMANTESPLANILLAS();
int LINKUPDATEFIRMANTESPLANILLAS(int flag);

void LINKSAVEKEYESTADOCIVIL();
int LINKDELETEESTADOCIVIL();
int LINKUPDATEESTADOCIVIL(int flag);

void LINKSAVEKEYDEPENDENCIAS();
int LINKDELETEDEPENDENCIAS();
int LINKUPDATEDEPENDENCIAS(int flag);

void LINKSAVEKEYCUMPLES();
int LINKDELETECUMPLES();
int LINKUPDATECUMPLES(int flag);

void LINKSAVEKEYCONDUCTORES();
int LINKDELETECONDUCTORES();
int LINKUPDATECONDUCTORES(int flag);

void LINKSAVEKEYCIUDAD();
int LINKDELETECIUDAD();
int LINKUPDATECIUDAD(int flag);

void LINKSAVEKEYCAPACITACION();
int LINKDELETECAPACITACION();
int LINKUPDATECAPACITACION(int flag);

void LINKSAVEKEYAYUDA();
int LINKDELETEAYUDA();
int LINKUPDATEAYUDA(int flag);

void LINKSAVEKEYRANGOSLABORATORIO();
int LINKUPDATERANGOSLABORATORIO(int flag);

void LINKSAVEKEYAYUDACUERPO();
int LINKUPDATEAYUDACUERPO(int flag);

void LINKSAVEKEYPROVINCIAS();

void LINKSAVEKEYMOTIVOSALTA();

void LINKSAVEKEYESPECPAMI();

// Save-keys of the dependents, called by the key cascades.
void LINKSAVEKEYPACIENTES();
void LINKSAVEKEYHCLINICAS();
void LINKSAVEKEYCENTROS();
void LINKSAVEKEYFACTCONF();
void LINKSAVEKEYFACTCAB();
void LINKSAVEKEYFACTASOC();
void LINKSAVEKEYEXPFACTCONF();
void LINKSAVEKEYOTROSPACIENTES();
void LINKSAVEKEYPACLAB();
void LINKSAVEKEYPACRELEVAMIENTOS();
void LINKSAVEKEYINFSICO();
void LINKSAVEKEYINFAMB();
void LINKSAVEKEYECOGRAFIA();
void LINKSAVEKEYEGRESOS();
void LINKSAVEKEYFACCUE();

}  // namespace sh
