#pragma once
// The cells an import or a migration cut to their column's width, told to
// the user where the import reports its refused rows: one line per cell
// ("3. sor, cim: 97 karakterből 80 karakterre vágva"), listed under
// "Levágott értékek:" (the first twenty, then how many more).
#include <QString>
#include <QStringList>

namespace zenka {

namespace db {
class ValueCutWatch;
}

class ImportCuts {
public:
    // The line of one cut cell of the source's `row` (counted from 1).
    static QString line(int row, const QString &column, int length, int width);

    void add(int row, const QString &column, int length, int width);
    // Every cut the watch saw, for the source's `row`.
    void add(int row, const db::ValueCutWatch &watch);

    bool empty() const { return lines_.isEmpty(); }
    int size() const { return int(lines_.size()); }
    const QStringList &lines() const { return lines_; }
    // "\n\nLevágott értékek:\n" and the lines, to follow a report's text
    // (empty when nothing was cut).
    QString listing() const;
    // The count of cuts written to the program log under `where`.
    void log(const QString &where, const QString &table) const;

private:
    QStringList lines_;
};

} // namespace zenka
