// Builds the help table help/HelpData.DB from its text form (help/HelpData.txt:
// a comment line, the header line, then one topic a line, fields separated by
// tabs). Run at build time: make_help_data <text file> <table file>.
#include "platform/files/ParadoxWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

using namespace zenka::files;

// Turns the text into table rows one line at a time and returns 0 on success, 2 for a wrong
// argument count and 1 for the other failures it checks for. The table is created before the first
// line is parsed, so a bad line stops the run after the table was begun.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_help_data <HelpData.txt> <HelpData.DB>\n");
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    // Cells are matched to these fields by position alone. The header line is skipped without
    // being compared, so a change of column order has to be made here and in the text together.
    const std::vector<ParadoxField> fields = {
        {QStringLiteral("KOD"), ParadoxType::Long, 4},
        {QStringLiteral("SZULO"), ParadoxType::Alpha, 20},
        {QStringLiteral("ERTEK"), ParadoxType::Alpha, 20},
        {QStringLiteral("SORSZAM"), ParadoxType::Long, 4},
        {QStringLiteral("SORSZAMSZOV"), ParadoxType::Alpha, 40},
        {QStringLiteral("TEMPPONT"), ParadoxType::Alpha, 1},
        {QStringLiteral("MELYSEG"), ParadoxType::Long, 4},
        {QStringLiteral("VEGPONT"), ParadoxType::Logical, 1},
        {QStringLiteral("HELPCONTEXT"), ParadoxType::Long, 4},
        {QStringLiteral("TEMAKOR"), ParadoxType::Alpha, 50},
        {QStringLiteral("WORDS"), ParadoxType::Alpha, 250},
        {QStringLiteral("HELPHTML"), ParadoxType::Alpha, 80},
    };
    ParadoxWriter out;
    if (!out.create(args[2], fields, CodePage::Cp1250)) {
        std::fprintf(stderr, "%s\n", qPrintable(out.error()));
        return 1;
    }
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    bool header = true;
    int lineNo = 0;
    for (QString line : lines) {
        // Counted before lines are skipped, so the number in the message is the line's place in
        // the text file.
        ++lineNo;
        line.remove(QLatin1Char('\r'));
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (header) {   // the field names, in the order above
            header = false;
            continue;
        }
        // The split keeps empty cells: 12 fields need 11 tabs, also when the last cells are blank.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != int(fields.size())) {
            std::fprintf(stderr, "%s:%d: %d fields instead of %d\n", qPrintable(args[1]), lineNo, int(cells.size()),
                         int(fields.size()));
            return 1;
        }
        std::vector<QVariant> row;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString &c = cells[int(i)];
            // An empty cell becomes a null value, not 0 or an empty string. In a Logical field T
            // gives true and other text false.
            if (c.isEmpty())
                row.emplace_back();
            else if (fields[i].type == ParadoxType::Long)
                row.emplace_back(c.toInt());
            else if (fields[i].type == ParadoxType::Logical)
                row.emplace_back(c == QLatin1String("T"));
            else
                row.emplace_back(c);
        }
        if (!out.addRow(row)) {
            std::fprintf(stderr, "%s\n", qPrintable(out.error()));
            return 1;
        }
    }
    // Closing can still fail, so its result decides the exit code.
    return out.close() ? 0 : 1;
}
