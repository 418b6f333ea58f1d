/*
 * Keeps the register of protective equipment and suggests the code of a new row. An insert runs
 * through NextEveCode, which reads the codes of the current group, lets HighestEveCode and
 * FollowingEveCode work out the next one, and then starts the insert. The code reaches the new row
 * through the static NewEveCode, which the afterInsert handler writes while numbering_ is set.
 * Since the two codes are static, they are shared by all instances of the window.
 */
#include "employers/codes/TFormFixdata_Eve.h"

#include "core/TDM.h"
#include "platform/ui/Colors.h"
#include "platform/ui/UiErrors.h"

#include <QStringList>
#include <QToolButton>
#include <utility>

namespace zenka {

QString TFormFixdata_Eve::CurrentEveCode;
QString TFormFixdata_Eve::NewEveCode;

namespace {

constexpr int kGroupRowColor = 0x003D97F1;

RecordWindowDecl eveDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormFixdata_Eve");
    s.caption = QStringLiteral("Egyéni védőeszközök felvétele");
    s.datasetName = QStringLiteral("ZQueryEgyenivedelem");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from fixdata_egyenivedelem"), QStringLiteral("order by szuloszov")};
    s.table = QStringLiteral("fixdata_egyenivedelem");
    s.key = QStringLiteral("fixdata_egyenivedelem_kod");
    s.gridColumns = {{QStringLiteral("szuloszov"), QStringLiteral("Sorszám"), 70},
                     {QStringLiteral("nev"), QStringLiteral("Védelem"), 450},
                     {QStringLiteral("szabvany"), QStringLiteral("Vonatkozó szabvány"), 200}};
    s.editors = {
        edit("szuloszov", "Sorszám:"),
        check("szulo", "Szülőpontnak bejelöl"),
        edit("nev", "Egyéni védőeszköz megnevezése:").named("DBEdit5").span(2),
        edit("szabvany", "Szabvány:").span(2),
    };
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    s.routines = RoutineOptions::fixedDataRegister();
    return s;
}

// A text for LIKE that matches itself only.
QString likeLiteral(QString text)
{
    // The backslash has to be doubled first; done last, it would also double the backslashes put
    // before % and _. For example "3_1" becomes "3\_1".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return text;
}

} // namespace

TFormFixdata_Eve::TFormFixdata_Eve(QWidget *parent) : RecordWindow(eveDecl(), parent)
{
    ZQuerySzulo.setObjectName(QStringLiteral("ZQuerySzulo"));
    ZQuerySzulo.setConnection(dataset().connection());
    ZQuerySzulo.readOnly = true;
    ZQuerySzulo.sql = {QStringLiteral("select szuloszov"), QStringLiteral("from fixdata_egyenivedelem"),
                       QStringLiteral("where szuloszov like :szulo")};
    addDataset(&ZQuerySzulo);

    // Insert (button and list key) suggests the next code.
    routines().insertAction.add([this](const auto &) { NextEveCode(); }, this);

    dataset().afterInsert.add(
        [this](db::Dataset &d) {
            // Only an insert begun by NextEveCode gets the suggested code. Without the flag, an
            // insert started another way could take over a code left from an earlier one. The head
            // mark below is set to false for either kind, so it does not start as null.
            if (numbering_ && !NewEveCode.isEmpty())
                d.fieldByName(QStringLiteral("szuloszov")).setValue(NewEveCode);
            d.fieldByName(QStringLiteral("szulo")).setValue(false);
        },
        this);

    // Group heads stand out in the list.
    DBGrid->tableModel().rowColor = [this](int row) -> QColor {
        // A null mark counts as an ordinary row. The invalid QColor stands for no colour of its
        // own.
        const QVariant head = DBGrid->tableModel().value(row, QStringLiteral("szulo"));
        return !head.isNull() && head.toBool() ? ui::colorFromBgr(kGroupRowColor) : QColor();
    };
}

QString TFormFixdata_Eve::FollowingEveCode(const QString &highestCode)
{
    // In "3.99." section 0 is "3" and section 1 is "99", so the result is "3.100.": two digits are
    // the least width, not a limit. A group head has an empty section 1, which toInt turns into 0,
    // so its first item is number 1.
    const QString group = highestCode.section(QLatin1Char('.'), 0, 0);
    const int running = highestCode.section(QLatin1Char('.'), 1, 1).toInt() + 1;
    return group + QLatin1Char('.') + QStringLiteral("%1").arg(running, 2, 10, QLatin1Char('0')) + QLatin1Char('.');
}

namespace {

// A code's group and running number as numbers: "3.100." is (3, 100), a group
// head "30." is (30, 0). A part that is not a number counts as 0.
std::pair<int, int> codeNumbers(const QString &code)
{
    return {code.section(QLatin1Char('.'), 0, 0).toInt(), code.section(QLatin1Char('.'), 1, 1).toInt()};
}

} // namespace

QString TFormFixdata_Eve::HighestEveCode(const QStringList &codes)
{
    QString highest;
    // The pairs compare by group first and by running number second. The comparison is strict, so
    // of two codes with equal numbers the earlier one stays. A list without a usable code gives an
    // empty result.
    for (const QString &code : codes)
        if (!code.isEmpty() && (highest.isEmpty() || codeNumbers(code) > codeNumbers(highest)))
            highest = code;
    return highest;
}

void TFormFixdata_Eve::NextEveCode()
{
    if (IsEditing())
        return;
    db::Query &d = dataset();
    // Both codes are cleared first, so that a failed or empty search leaves no code from the
    // previous insert. The current row's code must be read before DoInsert, which makes the new
    // row the current one.
    CurrentEveCode.clear();
    NewEveCode.clear();
    if (d.active() && !d.isEmpty())
        CurrentEveCode = d.fieldByName(QStringLiteral("szuloszov")).asString();
    // The codes of the current row's group ("3." and "3.xx.", never "30."); a
    // row without a code continues after the highest code of the register.
    const QString group = CurrentEveCode.section(QLatin1Char('.'), 0, 0);
    const QString pattern = group.isEmpty() ? QStringLiteral("%") : likeLiteral(group) + QStringLiteral(".%");
    ui::guarded([&] {
        ZQuerySzulo.close();
        ZQuerySzulo.setConnection(d.connection());
        ZQuerySzulo.setParam(QStringLiteral("szulo"), pattern);
        ZQuerySzulo.open();
        QStringList codes;
        // The highest code is found here and not by the order of the query, because as text
        // "3.100." sorts before "3.99.". If no code is found, NewEveCode stays empty and the new
        // row starts without one.
        for (ZQuerySzulo.first(); !ZQuerySzulo.eof(); ZQuerySzulo.next())
            codes << ZQuerySzulo.fieldByName(QStringLiteral("szuloszov")).asString();
        ZQuerySzulo.close();
        const QString highest = HighestEveCode(codes);
        if (!highest.isEmpty())
            NewEveCode = FollowingEveCode(highest);
    });
    // The flag surrounds DoInsert alone, as the afterInsert handler that looks at it runs during
    // that call.
    numbering_ = true;
    DoInsert();
    numbering_ = false;
}

} // namespace zenka
