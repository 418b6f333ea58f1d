#pragma once
// The report of a psychosocial examination: the cover, the general text from
// minta/psz.rtf with the table of risk levels (unless the examination leaves
// them out), the marked points with their harm ratings indented by depth,
// the findings of each risk level that has any, and the proposals with the
// signatures. Built once; every preparation reads the current examination.
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QTextDocument>

namespace zenka {

class ExaminationReport {
public:
    // `examination` stands on the examination, `site` on its site.
    ExaminationReport(db::Dataset &examination, db::Dataset &site);
    ~ExaminationReport();

    // The general text file under the program folder, letter case ignored.
    static QString generalTextPath();
    static QString missingGeneralText();

    // Reads the marked points and the general text, and puts the sections
    // into the composite. False (after the missing file's message) when the
    // general text is needed and cannot be read.
    bool load();
    report::CompositeReport &composite() { return Examination; }

    db::Query ZQueryPrintPont;
    std::vector<std::unique_ptr<db::Query>> levelPoints;   // ZQueryArtalom per level
    report::Report Cover;    // cover
    report::Report GeneralText;    // general text
    report::Report LevelTable;    // level table
    report::Report MarkedPoints;    // marked points
    report::Report RiskEvaluation;    // "Kockázatértékelés" with the level sections
    report::Report ProposalsAndSignatures;   // proposals and signatures
    report::CompositeReport Examination;

private:
    QVariant examinationKey() const;
    QString value(const char *field) const;
    void buildCover();
    void buildLevelTable();
    void buildPoints();
    void buildLevels();
    void buildProposals();

    db::Dataset &exam_;
    db::Dataset &site_;
    report::RichText *generalText_ = nullptr;
    report::RichText *proposals_ = nullptr;
};

// The rich text of a memo column: RTF as rich text, anything else as plain text.
void SetRichTextValue(report::RichText &item, const QString &value);

} // namespace zenka
