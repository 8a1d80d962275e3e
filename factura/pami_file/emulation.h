#pragma once
// The emulation run and its block writers: one object holds the run's state (failure flag,
// the values computed for the current invoice line, the attention date and practice code
// of the line being written, the count of emulated OPs) and the current records.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "factura/pami_file/emulauno.h"
#include "factura/pami_file/exchange_file.h"
#include "factura/pami_file/practice_codes.h"
#include "factura/types/type7/orders.h"
#include "runtime/values/decimal.h"

namespace factura::pami_file {

struct CentreRow {
    std::string name, cuit, nombrePami, installationKey, email, street, number, ugl, director;
    rt::Decimal pncKey;
    long licensed = 0;
};

struct InvoiceLine {
    int centre = 0, coverage = 0;
    rt::Decimal affiliate;
    std::string letter, name, clave;
    long period = 0;
    int kind = 0;               // FAC1:FACTURA
    int sessions = 0;           // FAC1:SESIONES
    int emulationSessions = 0;  // FAC1:SESIONESEMULACION
    long lastDialysis = 0;      // FAC1:FECHAULTIMADIALISIS
    rt::Decimal ambulanceSessions;
    rt::Decimal opSituation;
};

struct PatientRow {
    std::string letter, name, document, address;
    long documentType = 0, sex = 0, nationality = 0, civilState = 0, kind = 0, dialysisType = 0;
    long birth = 0, admission = 0;
};

class Emulation {
public:
    Emulation(long invoiceCode, long period, int coverage, const Network& network, ExchangeFile& file);
    void run();
    // A check failed, or a value was refused: the invoice's data do not make a sound file.
    bool dataFailed() const { return dataFailed_; }
    // Anything failed, a line that could not be written included.
    bool failed() const { return failed_; }
    double emulatedOps() const { return ops_; }

private:
    // Messages and lines.
    void fail(const std::string& text);
    void writeFailure(const std::string& text);
    void markFailed() { failed_ = dataFailed_ = true; }
    void add(const std::vector<std::string>& fields, const std::string& failure, const std::string& lineName,
             const std::string& who = {});
    void title(const char* name, const std::string& failure);

    // Header sections.
    void centre();
    void professionals();
    void provider();
    void professionalsOfProvider();
    void attentionPoint();
    void beneficiaryPass();
    void affiliatePass();
    void servicesPass();

    // Per invoice line.
    std::vector<InvoiceLine> invoiceLines() const;
    bool findPatient(const InvoiceLine& line, const std::string& notFound);
    void splitAffiliate(const InvoiceLine& line);
    void documentAndSex(const InvoiceLine& line);

    // Outpatient blocks.
    void AMBULATORIOPORLINEA(const InvoiceLine& line);
    void AMBULATORIOPOROP(const InvoiceLine& line) { byOrder(line, false); }
    void AMBULATORIOPOROPINGRESO(const InvoiceLine& line) { byOrder(line, true); }
    void byOrder(const InvoiceLine& line, bool admissionWriter);
    void AMBULATORIOTRANSITO(const InvoiceLine& line, const type7::Order& o);
    // The admission practice of the billed month on another of the patient's orders: the
    // last such order sets the code and the OP number.
    void BUSCAINGRESOOTRAOP(const InvoiceLine& line, const std::vector<type7::Order>& orders, double moduleOp,
                            long& code, double& op) const;
    void PRACTICASPORFECHA(const InvoiceLine& line, const type7::Order& o, int category);
    bool writeOrder(const InvoiceLine& line, const type7::Order& o, const std::vector<type7::Order>* others,
                    bool byModule, bool withTransit);
    void moduleOrder(const InvoiceLine& line, const type7::Order& o, const std::vector<type7::Order>* others,
                     bool byModule);
    void categoryOrder(const InvoiceLine& line, const type7::Order& o, bool withTransit);
    void CIERRAAMBULATORIO(const InvoiceLine& line, const type7::Order& o) { closeModuleBlock(line, o, false); }
    void CIERRAAMBULATORIOPORMODULO(const InvoiceLine& line, const type7::Order& o) { closeModuleBlock(line, o, true); }
    void closeModuleBlock(const InvoiceLine& line, const type7::Order& o, bool byModule);
    void directorCheck();
    long blockDate(const InvoiceLine& line) const;
    void noOrderNumber(const InvoiceLine& line);
    std::vector<type7::Order> orders(const InvoiceLine& line) const;
    void startLine(const InvoiceLine& line);
    void endLine();
    void splitAffiliateQuietly(const InvoiceLine& line);
    struct LabReport {
        LabResults results;
        long access = 0;
    };
    std::optional<LabReport> labReport(const InvoiceLine& line) const;
    std::optional<LabReport> readLabReport(const InvoiceLine& line) const;
    // The last report read, by the values it was read for: a module's block asks twice.
    struct LabRead {
        int centre = 0, coverage = 0;
        rt::Decimal affiliate;
        long period = 0;
        std::optional<LabReport> report;
    };
    mutable std::optional<LabRead> lastLab_;
    std::string missingReport(const InvoiceLine& line) const;

    // One outpatient block: its head is written when its first practice line is, so that
    // no block stands without practice lines and no practice line without its block.
    void headAt(long date);
    void practice(long code, long date, const std::string& quantity, double op, const std::string& failure);
    void writeHead(long date);
    void closeBlock(const std::string& failure);
    std::vector<std::string> outpatientLine(long date) const;

    long code_, period_;
    int coverage_;
    Network network_;
    ExchangeFile& file_;

    bool failed_ = false;  // the run's failure flag: some lines are written only while it is clear
    bool dataFailed_ = false;
    double ops_ = 0;
    CentreRow centre_;
    struct Professional {
        std::string name, matricula, provincial, docType, doc, street, number, floor, flat, phone;
        double speciality;
    };
    std::vector<Professional> professionals_;
    PatientRow patient_;
    std::string beneficiary_, relationship_, documentText_, sexLetter_, street_, number_;
    double practiceCode_ = 0;
    long attentionDate_ = 0;
    rt::Decimal currentAffiliate_;
    std::string currentLetter_;
    std::string currentName_;
    std::vector<InvoiceLine> lines_;  // every line of the invoice, for the transport lines
    std::set<std::pair<std::string, std::string>> transportsWritten_;

    bool headPending_ = false, blockOpen_ = false;
    long headDate_ = 0;
};

}  // namespace factura::pami_file
