/*
 * Declares the audiometry record window and lays out its printed page. audioDecl supplies the
 * table, list columns and editors to the base class constructor; the constructor body then adds
 * the print fields, a threshold table and the note. Screen and print take their frequencies from
 * the same array, whose order fixes which column belongs to which frequency.
 */
#include "employees/TFormDolgozo_Audio.h"

namespace zenka {

namespace {
// Position i stands for columns b(i+1) and j(i+1): 1000 Hz is at index 3 and so is stored in b4
// and j4. Reordering would relabel stored values, and both loops count to eight.
const char *const kFrequencies[] = {"125 Hz", "250 Hz", "500 Hz", "1000 Hz", "2000 Hz", "4000 Hz", "6000 Hz", "8000 Hz"};

EmployeeRecordDecl audioDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_audio"), QStringLiteral("ZQueryDolgozo_Audio"));
    s.name = QStringLiteral("FormDolgozo_Audio");
    s.caption = QStringLiteral("Audiometriai vizsgálatok");
    s.fields = {{QStringLiteral("beszed"), QStringLiteral("Suttogott beszéd")}, {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {edit("beszed", "Suttogott beszéd:").minWidth(200), dateEdit("datum_kelt", "Dátum:"),
                 memo("megjegyzes", "Megjegyzés:", 3).span(2)};
    EditorGroupDecl left{QStringLiteral("GroupBoxBal"), QStringLiteral("Bal [dB]"), {}, 4};
    EditorGroupDecl right{QStringLiteral("GroupBoxJobb"), QStringLiteral("Jobb [dB]"), {}, 4};
    for (int i = 0; i < 8; ++i) {
        const QString caption = QString::fromLatin1(kFrequencies[i]) + QLatin1Char(':');
        left.editors.push_back(edit(QStringLiteral("b%1").arg(i + 1), caption).minWidth(50));
        right.editors.push_back(edit(QStringLiteral("j%1").arg(i + 1), caption).minWidth(50));
    }
    s.editorGroups = {left, right};
    s.firstEditor = QStringLiteral("beszed");
    s.printTitle = QStringLiteral("Audiometria");
    return s;
}
} // namespace

TFormDolgozo_Audio::TFormDolgozo_Audio(QWidget *parent) : EmployeeRecordWindow(audioDecl(), parent)
{
    double y = printField(QStringLiteral("Suttogó beszéd:"), QStringLiteral("beszed"), 1);
    y = printField(QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y);
    // The thresholds by frequency, left and right ear.
    report::Table &t = detailBand().addTable(0, y + 1, {22, 18, 18, 18, 18, 18, 18, 18, 18},
                                             report::Font(QStringLiteral("Tahoma"), 8));
    // The rows must exist before their cells are filled below.
    const int head = t.addRow(5), leftRow = t.addRow(5), rightRow = t.addRow(5);
    t.cell(leftRow, 0).text = QStringLiteral("Bal [dB]");
    t.cell(rightRow, 0).text = QStringLiteral("Jobb [dB]");
    for (int i = 0; i < 8; ++i) {
        t.cell(head, i + 1).text = QString::fromLatin1(kFrequencies[i]);
        t.cell(leftRow, i + 1).bind(printRows(), QStringLiteral("b%1").arg(i + 1));
        t.cell(rightRow, i + 1).bind(printRows(), QStringLiteral("j%1").arg(i + 1));
    }
    // Leaves 1 above the table, 15 for its three rows of 5, and 2 below; another row would need 5
    // more.
    printMemo(QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y + 1 + 15 + 2);
}

} // namespace zenka
