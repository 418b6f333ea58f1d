#include "employees/licences/TFormJogsikod.h"

#include "platform/db/Dataset.h"

#include <QTreeWidgetItem>

namespace zenka {

namespace {
CodeTreeDecl codesDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormJogsikod");
    d.caption = QStringLiteral("Jogosítvány kódok");
    d.sql = {QStringLiteral("select szoveg, szulo"), QStringLiteral("from fixdata_jogsikod"),
             QStringLiteral("order by fixdata_jogsikod_kod")};
    // Headings are roots; a code hangs under the last heading (a code read
    // before any heading stands as a root of its own, still a code).
    d.rowNodes = [](const db::Dataset &query) -> CodeTreeRowRule {
        const db::Field &szoveg = query.fieldByName(QStringLiteral("szoveg"));
        const db::Field &szulo = query.fieldByName(QStringLiteral("szulo"));
        return [&](CodeTreeRows &nodes) {
            const bool heading = szulo.asBoolean();
            nodes.add(heading ? 0 : 1, szoveg.asString(), heading);
        };
    };
    d.pickable = [](const QTreeWidgetItem &node) { return !node.data(0, Qt::UserRole).toBool(); };
    return d;
}
} // namespace

TFormJogsikod::TFormJogsikod(QWidget *parent) : CodeTreePicker(codesDecl(), parent) {}

void TFormJogsikod::FormShow()
{
    SelectedText.clear();
    CodeTreePicker::FormShow();
}

bool TFormJogsikod::pickNode(const QString &text, const QTreeWidgetItem &)
{
    SelectedText = text;
    return true;
}

} // namespace zenka
