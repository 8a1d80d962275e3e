#include "sheets_fixture.h"

#include <ostream>

#include "runtime/storage/data_file.h"
#include "shared/files/checkopen.h"

namespace sessions_test {

void PrintTo(const DayRow& d, std::ostream* os) {
    const auto ymd = rt::ymd(d.fecha);
    *os << "{sheet " << d.sheet << ", " << ymd.day << "/" << ymd.month << "/" << ymd.year << ", item " << d.item
        << ", kind " << d.kind << "}";
}

Sheets::Sheets() : savedCuenta_(GLO::Cuenta) {
    GLO::Cuenta = 1;
    for (const rt::FileDef* f :
         {static_cast<const rt::FileDef*>(&rec::PacSesiones()), static_cast<const rt::FileDef*>(&rec::PacSesionesMov()),
          static_cast<const rt::FileDef*>(&rec::Pacientes())}) {
        auto& file = st.file(*f);
        EXPECT_EQ(file.create(), 0);
    }
}

Sheets::~Sheets() { GLO::Cuenta = savedCuenta_; }

void Sheets::addSheet(long codigo, const std::string& name, short centre, short coverage, std::vector<int> days,
                      int traslado) {
    const auto& PAC5 = rec::PacSesiones();
    auto& f = st.file(PAC5);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    c.rec().set(PAC5.CODIGO, codigo);
    c.rec().set(PAC5.NOMBRE, name);
    c.rec().set(PAC5.CODIGOCENTRO, centre);
    c.rec().set(PAC5.CODIGOMUTUAL, coverage);
    c.rec().set(PAC5.NROAFILIADO, codigo * 1000);
    c.rec().set(PAC5.TRASLADO, traslado);
    for (int w : days) c.rec().set(PAC5.dia(w), 1);
    ASSERT_EQ(c.add(), 0);
}

void Sheets::addDay(long sheet, long fecha, int item, int kind) {
    const auto& PAC51 = rec::PacSesionesMov();
    auto& f = st.file(PAC51);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    c.rec().set(PAC51.CODIGO, sheet);
    const auto ymd = rt::ymd(fecha);
    c.rec().set(PAC51.PERIODO, rt::date(ymd.year, ymd.month, 1));
    c.rec().set(PAC51.FECHA, fecha);
    c.rec().set(PAC51.ITEM, item);
    c.rec().set(PAC51.TIPO, kind);
    ASSERT_EQ(c.add(), 0);
}

void Sheets::addPatient(short coverage, long affiliate, const std::string& letter, short centre, int state,
                        const std::string& authorisation, const std::string& name) {
    const auto& PAC = rec::Pacientes();
    auto& f = st.file(PAC);
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.rec().clear();
    c.rec().set(PAC.CODIGOMUTUAL, coverage);
    c.rec().set(PAC.NROAFILIADO, affiliate);
    c.rec().set(PAC.LETRA, letter);
    c.rec().set(PAC.CODIGOCENTRO, centre);
    c.rec().set(PAC.ESTADO, state);
    c.rec().set(PAC.CODIGOAUTORIZACION, authorisation);
    c.rec().set(PAC.NOMBRE, name);
    ASSERT_EQ(c.add(), 0);
}

std::vector<DayRow> Sheets::days() {
    const auto& PAC51 = rec::PacSesionesMov();
    auto& f = st.file(PAC51);
    std::vector<DayRow> out;
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.set(PAC51.KeyUnica);
    while (c.next() == 0)
        out.push_back({long(c.rec().getLong(PAC51.CODIGO)), long(c.rec().getLong(PAC51.FECHA)),
                       int(c.rec().getLong(PAC51.ITEM)), int(c.rec().getLong(PAC51.TIPO))});
    return out;
}

std::vector<long> Sheets::sheetNumbers() {
    const auto& PAC5 = rec::PacSesiones();
    auto& f = st.file(PAC5);
    std::vector<long> out;
    sh::OpenFiles held{&f};
    rt::FileCursor c(f);
    c.set(PAC5.KeyCodigo);
    while (c.next() == 0) out.push_back(long(c.rec().getLong(PAC5.CODIGO)));
    return out;
}

}  // namespace sessions_test
