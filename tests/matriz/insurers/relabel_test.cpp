// The relabelling of the Facturación tab for coverages of different billing types, checked
// against the tables it comes from, and the rule texts that go with some of them.
#include <gtest/gtest.h>

#include "matriz/insurers/relabel.h"
#include "records/mutuales.h"

namespace {

using namespace matriz::insurers;

// Field handles of the coverage record; each names one entry of the Facturación tab whose line the
// layout relabels.
const auto& MUT = rec::Mutuales();

// Each call starts from an empty Layout, so a result holds only what this one relabel produced.
// `transport` defaults to false.
Layout layoutOf(int type, int code, bool transport = false) {
    Layout l;
    l.apply(relabel(type, code, transport));
    return l;
}

// "<initial>" stands for a line that relabel never gave a text to. This keeps "left alone" apart
// from "set to an empty string". In the same way, `shown` returns nullopt for a line whose
// visibility was never set.
std::string text(const Layout& l, rt::Fld f) { return l.text(line(f)).value_or("<initial>"); }
std::optional<bool> shown(const Layout& l, rt::Fld f) { return l.visible(line(f)); }
std::string lower(const Layout& l) { return l.text({Target::LowerLabel, 0}).value_or("<initial>"); }
std::string upper(const Layout& l) { return l.text({Target::UpperLabel, 0}).value_or("<initial>"); }

// Under type 2, code 7331 has no row of its own and gets only the type's general row. That row
// sets the session and km labels, shows KMVALOR, hides KMSDISTANTES and leaves ADICIONALPROFE
// untouched.
TEST(Relabel, TypeTwoRowsByCoverage) {
    const Layout other = layoutOf(2, 7331);  // no row of its own
    EXPECT_EQ(text(other, MUT.VALORSESIONHT), "Valor Sesion Hemodiálisis con tranporte:");
    EXPECT_EQ(shown(other, MUT.ADICIONALPROFE), std::nullopt);
    EXPECT_EQ(lower(other), "Valor del Km. por sesión:");
    EXPECT_EQ(shown(other, MUT.KMVALOR), true);
    EXPECT_EQ(shown(other, MUT.KMSDISTANTES), false);

    // 7340 falls in the "7335 and above" row. It leaves VALORSESIONHT at its initial text, so the
    // general row that set it for 7331 is not applied here.
    const Layout pediatric = layoutOf(2, 7340);  // "7335 and above"
    EXPECT_EQ(text(pediatric, MUT.ADICIONALPROFE), "% Paciente Pediátrico:");
    EXPECT_EQ(shown(pediatric, MUT.ADICIONALPROFE), true);
    EXPECT_EQ(text(pediatric, MUT.HDFVVC), "Hemodiafiltración:");
    EXPECT_EQ(text(pediatric, MUT.VALORSESIONHT), "<initial>");

    const Layout sanJuan = layoutOf(2, 5320);
    EXPECT_EQ(sanJuan.visible({Target::DepartmentsButton, 0}), true);
    EXPECT_EQ(text(sanJuan, MUT.HDVVCE), "Sesión Dialisis Peritoneal Aguda Internado:");

    // Coverage 5001's own labels overwrite the type's rows. This is why VALORSESIONHT and the
    // lower label end with 5001's texts.
    const Layout lanus = layoutOf(2, 5001);  // step 3 runs after the type's rows
    EXPECT_EQ(text(lanus, MUT.VALORSESIONHT), "Valor del Km. INTER-URBANO:");
    EXPECT_EQ(text(lanus, MUT.AFILIADOLETRAS), "La Mutual posee más de 14 dígitos como nro. de afiliado");
    EXPECT_EQ(shown(lanus, MUT.AFILIADOLETRAS), true);
    EXPECT_EQ(lower(lanus), "Valor del Km. por sesión(URBANO):");
}

// Type 4 with coverage 5702 relabels both km labels, shows the range block and OTROREAL2, and
// hides MAXSESIONESHD.
TEST(Relabel, Type4SplitsCoverage5702AroundTheTypeRow) {
    const Layout salta = layoutOf(4, 5702);
    EXPECT_EQ(text(salta, MUT.ADICIONALPROFE), "Importe Km. Pacientes Urbanos");
    EXPECT_EQ(text(salta, MUT.HDAGUDA), "Hemodiálisis Aguda/HIV/HbsAg:");
    EXPECT_EQ(text(salta, MUT.VALORSESIONHT), "Valor KM. fondo de Ambulancia:");
    EXPECT_EQ(text(salta, MUT.OTROREAL2), "Hemodiafiltración:");
    EXPECT_EQ(shown(salta, MUT.OTROREAL2), true);
    EXPECT_EQ(upper(salta), "Kilometraje a partir del cual la mutual abona monto extra (por km.):");
    EXPECT_EQ(lower(salta), "Monto del km:");
    EXPECT_EQ(salta.visible({Target::RangeBlock, 0}), true);
    EXPECT_EQ(shown(salta, MUT.MAXSESIONESHD), false);
}

TEST(Relabel, RuleTextsBelongToTheirTypeOnly) {
    const Layout pami = layoutOf(7, 27);
    EXPECT_EQ(pami.visible({Target::ConceptsTab, 0}), true);
    EXPECT_EQ(pami.visible({Target::ConceptsContTab, 0}), true);
    EXPECT_EQ(pami.text({Target::RuleLine, 1}), "PACIENTE CRÓNICO INTERNADO:");
    EXPECT_EQ(pami.text({Target::RuleLineCont, 8}), "  - o bien la fecha de la OP más reciente para PACIENTES NUEVOS");
    EXPECT_EQ(text(pami, MUT.OTROREAL3), "Sesión HDF Continua Pte.Internado en Área Crítica:");
    EXPECT_EQ(text(pami, MUT.MODULOEXPROFE), "Importe Módulo Paciente Vulnerable:");

    // The same coverage 27 under type 4 leaves the concepts tab untouched. So the rule texts come
    // with type 7, not with the coverage code alone.
    const Layout pamiAsType4 = layoutOf(4, 27);
    EXPECT_EQ(pamiAsType4.visible({Target::ConceptsTab, 0}), std::nullopt);

    const Layout apross = layoutOf(10, 52);
    EXPECT_EQ(apross.text({Target::RuleLine, 9}), "EL OPERADOR ES EL RESPONSABLE FINAL DE LA FACTURACIÓN.");
    EXPECT_EQ(apross.visible({Target::RuleLine, 8}), std::nullopt);  // a blank line between
    EXPECT_EQ(text(apross, MUT.VALORSESIONHT), "Valor Sesión HD Aguda (1ras.5 sesiones):");
    EXPECT_EQ(shown(apross, MUT.IMPORTE3), false);

    const Layout iapos = layoutOf(10, 7301);  // after the row for any other code
    EXPECT_EQ(text(iapos, MUT.VALORSESIONHT), "Valor sesión HD - Ambulancia +20%:");
    EXPECT_EQ(text(iapos, MUT.COLOCACIONCATETER), "Colocación Cateter y entrenamiento mensual:");
    EXPECT_EQ(iapos.text({Target::RuleLine, 1}), "TRASLADOS:");

    const Layout osecac = layoutOf(4, 26);
    EXPECT_EQ(text(osecac, MUT.ADICIONALMAYOR), "% Adicional Zona Desfavorable:");
    EXPECT_EQ(osecac.text({Target::RuleLine, 6}), "PACIENTES AGUDOS: Se Factura por separado (Sin Auditoria)");
}

// Applying type 7 and then type 1 to one layout shows that type 1 does not restore MODULOEXPROFE.
// The entry keeps type 7's text and stays shown, while VALORSESIONH ends hidden.
TEST(Relabel, NothingIsRestoredBetweenTypes) {
    Layout l;
    l.apply(relabel(7, 100, false));
    l.apply(relabel(1, 100, false));
    EXPECT_EQ(shown(l, MUT.MODULOEXPROFE), true);
    EXPECT_EQ(text(l, MUT.MODULOEXPROFE), "Importe Módulo Paciente Vulnerable:");
    EXPECT_EQ(shown(l, MUT.VALORSESIONH), false);
}

// With transport and type 1, both km labels are set to empty strings, not left at "<initial>".
// Type 0 instead writes the maximum-sessions caption to the upper label and shows MAXSESIONESDPCA.
TEST(Relabel, TransportThenTypeOneEmptiesTheKmLabels) {
    const Layout l = layoutOf(1, 100, true);
    EXPECT_EQ(upper(l), "");
    EXPECT_EQ(lower(l), "");
    EXPECT_EQ(shown(l, MUT.KMSDISTANTES), false);
    const Layout none = layoutOf(0, 100);
    EXPECT_EQ(upper(none), "Máximo número de Sesiones mensuales admitidas (Hemodiálisis):");
    EXPECT_EQ(shown(none, MUT.MAXSESIONESDPCA), true);
}

}  // namespace
