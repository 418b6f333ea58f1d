#pragma once
// A field map of the older edition's migration: a text file in the program
// folder's Import folder that pairs old field names with new column names,
// one pair a line ("OLD - new"). A line beginning with ";" is a comment; the
// old name is the text before the first " - ", the new name the text after it
// (at most 999 characters); nothing is trimmed, and a line without the
// separator (an empty one too) is a pair that cannot be copied.
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka {

class FieldMap {
public:
    struct Pair {
        int line = 0;          // 1-based line number in the file
        QString oldName;
        QString newName;
        bool separated = false;   // the line holds " - "
    };

    // The map's file name as the step names it ("dolgozo_alap.imp").
    const QString &name() const { return name_; }
    // Every line that is not a comment, in file order.
    const std::vector<Pair> &pairs() const { return pairs_; }

    // Builds a map from its lines.
    static FieldMap fromLines(const QString &name, const QStringList &lines);
    // Reads ProgramDir + "Import/" + name (folder and file in any letter case;
    // UTF-8, or 1250 when the bytes are not UTF-8). Throws CopyStopped naming
    // the file when it cannot be read.
    static FieldMap load(const QString &name);
    // The file load() reads.
    static QString path(const QString &name);

private:
    QString name_;
    std::vector<Pair> pairs_;
};

} // namespace zenka
