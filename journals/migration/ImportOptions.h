#pragma once
// The options of the migration from the older edition, filled by its wizard
// and read by the full migration and the selective import. One record for the
// whole run, beside programState(); nothing of it is saved.
#include <QString>

namespace zenka {

struct ImportDBType {
    QString OldDataFolder;              // the older edition's folder of Paradox tables
    bool OldDataConnectFailed = false;  // the last connection to that folder failed
    bool FullImport = false;
    bool CopyStreets = false;
    bool CopyChemicals = false;
    bool CopySurgeries = false;
    bool CopyPsychoTemplates = false;
    bool FreeTableImport = false;

    bool operator==(const ImportDBType &) const = default;
};

// The one options record of the process (tests reset it by assigning {}).
ImportDBType &ImportOptions();

} // namespace zenka
