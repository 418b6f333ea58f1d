#pragma once
// Test data of the older edition: its Paradox tables written with
// ParadoxWriter (every old table the migration, the employee records' copy
// and the selective import read, empty ones too) and the field maps of the
// Import folder (the shipped maps, each completed with pairs for the data
// fields these tables have). Used by the tests of the copy steps and the
// migration, and by the copy benchmark.
#include "platform/files/ParadoxTable.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace zenka::test {

struct OldTableDef {
    QString file;                          // "Partner.db", "dolgozoOltas.DB", ...
    QString name;                          // the old table's name as the steps read it
    std::vector<files::ParadoxField> fields;
    QString map;                           // the field map of its copy step
    QStringList completion;                // the pairs added to the shipped map
};

// Every old table.
const std::vector<OldTableDef> &oldTableDefs();

class OldEditionFolder {
public:
    // Adds a row; fields are named in any letter case, the others stay null.
    // An unknown table or field is a programming error (abort).
    void add(const QString &table, const QVariantMap &values);
    int rowCount(const QString &table) const;

    // Writes every table into `folder` (made when missing). False with the
    // writer's message in `error`.
    bool write(const QString &folder, QString *error = nullptr) const;

    // A partner with one site, with their old keys.
    void addPartnerWithSite(int partner, int site, const QString &name);
    // An employee of that site.
    void addEmployee(int partner, int site, int employee, const QString &name, const QString &taj);
    // One record in every record table for the employee: `baselines` baseline
    // examinations, each with one opinion of every kind and a statement under
    // the vaccination and the boat-crew sheet; one row in each other
    // first-level table; a biological parameter under the notification, a
    // blood and a urine line under the laboratory request, two points under
    // the psychosocial assessment. Old record keys come from `nextKey`.
    void addEmployeeRecords(int partner, int site, int employee, int &nextKey, int baselines = 2);

private:
    QMap<QString, std::vector<std::vector<QVariant>>> rows_;   // by lower-cased table name
};

// Writes programDir + "Import/": each shipped map of the source tree with the
// fixture's pairs appended. False with a message when a file cannot be written.
bool writeImportMaps(const QString &programDir, QString *error = nullptr);

} // namespace zenka::test
