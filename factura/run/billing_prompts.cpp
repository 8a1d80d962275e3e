/*
 * Holds the billing notices' texts and the small rules behind the billing windows. noticeText
 * keeps one fixed NoticeText per Notice, and noticeMessage joins one into a single notice string.
 * newDateRefusal checks a date against the billing period, billingOptions gives the invoice
 * choices with their button order, and billingPatientText words the progress line for the patient
 * being billed.
 */
#include "factura/run/billing_prompts.h"

#include <map>

#include "runtime/values/date.h"
#include "runtime/values/fixed_string.h"
#include "runtime/values/number_text.h"

namespace factura {

const NoticeText& noticeText(Notice n) {
    // Built once, on first call. Each entry holds the caption, the headline, the lines and the
    // display time in hundredths, so 300 shows for three seconds. The three entries with a caption
    // and 0 hundredths (AvisoBaja, RecordarRepBajas and MensajeDireccion) are shown in
    // PromptDialog windows titled by their caption, not as timed notices.
    static const std::map<Notice, NoticeText> texts = {
        {Notice::CompGenerado, {"", "PROCESO FINALIZADO", {}, 300}},
        {Notice::Aviso5254,
         {"",
          "ATENCIÓN  !!",
          {"Conforme con el convenio establecido con APROSS, el cual establece que si el paciente NO ",
           "se realiza la totalidad de las sesiones del periodo se debe facturar por SESIÓN, solicitamos ",
           "tenga a bien considerar:", "SI EL PACIENTE CUMPLE CON EL CRONOGRAMA COMPLETO DEL MES (12/13/14 sesiones):",
           "FACTURAR POR MÓDULO", "caso contrario:", "FACTURAR POR SESIÓN",
           "Especificar las sesiones prescriptas (las que REALMENTE se realizó el paciente)",
           "RECORDAMOS:  El paciente AGUDO y/o TRÁNSITO factura por SESIÓN.",
           "ESPECIFICAR CORRECTAMENTE LOS PARÁMETROS DETALLADOS ", "REDUNDA EN UNA CORRECTA FACTURACIÓN"},
          10000}},
        {Notice::AvisoBaja,
         {"NOTIFICACIÓN",
          "MUY IMPORTANTE",
          {"Recuerde que previo a la emisión de la factura del periodo, si posee algún Paciente de baja,",
           "debe generar el DEM correspondiente y enviarlo a la mayor brevedad a su Asociación.",
           "RECUERDE: ", "LA BAJA NO IMPLICA QUE EN ESTE MES NO SE FACTURE", "ESO SUCEDERÁ EN EL MES SIGUIENTE",
           "EVITE SANCIONES, EMITA LA BAJA DE INMEDATO Y COMUNIQUELA", "MUCHAS GRACIAS"},
          0}},
        {Notice::RecordarRepBajas,
         {"",
          "ATENCIÓN !",
          {"SE RECUERDA QUE JUNTO CON LA DOCUMENTACIÓN DEBE PRESENTAR",
           "(A MODO DE DECLARACIÓN JURADA) EL REPORTE DE BAJAS DE PACIENTES",
           "SUFRIDAS DURANTE EL PERIODO, debidamente firmada por el profesional médico ",
           "responsable de la Institución.",
           "Si no posee baja alguna el sistema emitirá un reporte con la leyenda:", "'SIN BAJAS DURANTE EL PERIODO'",
           "Para emitir el reporte dirijase al Menú: Pacientes/Declaración Jurada de Bajas de Pacientes "},
          0}},
        {Notice::MensajeDireccion,
         {"  IMPORTANTE !!",
          "EVITE DÉBITOS",
          {"CONFORME CON LAS MODIFICACIONES ESTABLECIDAS POR PROFE (PROGRAMA FEDERAL INCLUIR SALUD), ",
           "EN LO QUE RESPECTA AL PAGO DE LOS TRASLADOS, Y A LOS EFECTOS DE EVITAR POSIBLES DÉBITOS",
           "POR PARTE DE LA OBRA SOCIAL, RECOMENDAMOS VERIFICAR:",
           "1. KMS DECLARADOS ENTRE EL DOMICILIO DEL PACIENTE Y EL DOMICILIO DEL CENTRO (SOLO DE IDA)",
           "SOLO DECLARE LOS KMS AUTORIZADOS POR AUDITORIA PROFE - PLANILLA ANEXO I",
           "2. QUE LA DIRECCIÓN DEL PACIENTE INDICADA EN TARVIO COINCIDA CON LA DECLARADA EN EL SINTRA.",
           "3. SI ALGUNO DE LOS ITEMS ANTERIORES NO ES RESPETADO PROFE PROCEDERÁ A DEBITAR LA FACTURACIÓN ",
           " CON LAS INDESEABLES CONSECUENCIAS.", "MUCHAS GRACIAS. "},
          0}},
        {Notice::TrasladosProfe,
         {"",
          "",
          {"AL MOMENTO DE FACTURAR SE RECOMIENDA VERIFICAR LOS KMS. DECLARADOS....",
           "SOLO DECLARE KMS. ENTRE EL DOMICILIO DEL PACIENTE Y EL CENTRO (SOLO DE IDA)  !!!! ",
           "VERIFIQUE LOS KMS AUTORIZADOS POR AUDITORIA PROFE SEGUN PLANILLA ANEXO I", "MUCHAS GRACIAS "},
          1000}},
        {Notice::PacientesBaja,
         {"",
          "ATENCIÓN!",
          {"Previo a la generación de la facturación", "debe realizar las bajas correspondientes al periodo!",
           "EVITE DÉBITOS!"},
          500}},
        {Notice::InfoBaja,
         {"",
          "MUY IMPORTANTE  !!!   EVITE DÉBITOS",
          {"Si se produce la BAJA de un paciente durante el periodo a facturar,  emita la misma",
           "PREVIO A FACTURAR .... Indique en el registro de baja la fecha de la última diálisis realizada ...",
           "EVITE DÉBITOS !!!!"},
          1000}},
        {Notice::NoOlvidar,
         {"",
          "NO OLVIDE !!",
          {"Antes de facturar controle la vigencia de las OPs vinculadas a sus pacientes",
           "(botón CONTROLAR VIGENCIA OPS INSSJP).", "EVITE DÉBITOS !!"},
          500}},
    };
    // Throws std::out_of_range for a Notice missing from the map.
    return texts.at(n);
}

std::string noticeMessage(const NoticeText& n) {
    // The headline comes first. "||" separates it from the first line and "|" separates the later
    // lines: headline "A" with lines "b" and "c" gives "A||b|c". An empty headline gives "b|c",
    // and no lines give the headline alone.
    std::string text = n.headline;
    for (std::size_t i = 0; i < n.lines.size(); ++i)
        text += (i == 0 && !text.empty() ? "||" : i == 0 ? "" : "|") + n.lines[i];
    return text;
}

std::string newDateRefusal(long period, long date) {
    // Zero means no date was entered. Otherwise month and year must both match the period's: the
    // 31st of March passes for a March period and the 1st of April does not. An empty answer means
    // accepted.
    if (date == 0) return kEnterDate;
    if (rt::monthOf(date) != rt::monthOf(period) || rt::yearOf(date) != rt::yearOf(period)) return kDateOutsidePeriod;
    return {};
}

BillingOptions billingOptions(bool pamiVariant) {
    // Both variants offer four choices, numbered 1 to 4 in this order by the radio group. They
    // differ in wording and in putting Continuar first for the PAMI variant.
    if (pamiVariant)
        return {{" Módulos + Traslados", " Solo Módulos ", " Solo Traslados", "Solo traslados excedentes 80 kms."},
                true};
    return {{" Módulos + Traslados", " Solo Módulos", " Solo Traslados", "Sólo Traslados excedentes de 80 kms."},
            false};
}

std::string billingPatientText(double affiliate, std::string_view name, double kind) {
    const std::string who = rt::numberText(affiliate) + " - " + std::string(rt::clip(name));
    std::string text;
    // Kinds 1 and 2 are module lines, 2 for a patient "de Baja", and kind 3 is transport. Any
    // other kind leaves the text empty. The text is cut to 100 characters.
    if (kind == 1) text = "Facturando Paciente: " + who + " - MÓDULO - ";
    if (kind == 2) text = "Facturando Paciente (de Baja): " + who + " - MÓDULO - ";
    if (kind == 3) text = "Facturando Paciente: " + who + " - TRASLADOS - ";
    return std::string(rt::cut(text, 100));
}

}  // namespace factura
