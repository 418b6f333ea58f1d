/*
 * Describes a window for dated hearing tests: a whispered speech field, a date, a remark and two
 * groups of eight edits, one for each ear. The declaration is built first and passed to the base
 * class; the constructor then lays out the printed lines on the detail band.
 */
#include "employees/sheets/TFormDolgozo_Audio.h"

#include "employees/RecordLayouts.h"

namespace zenka {

namespace {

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
        // Columns are numbered from 1 and the frequencies from 0: i = 0 makes b1 and j1 with the
        // first frequency, so AudiometryFrequencies() needs eight entries in column order.
        const QString caption = AudiometryFrequencies()[i] + QLatin1Char(':');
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
    PrintAudiometryLines(detailBand(), printRows(), RecordPage.bandWidth());
}

} // namespace zenka
