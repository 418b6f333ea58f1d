/*
 * Fills a tree with exposure groups and their codes and appends each picked code to a text column
 * of the target row. exposureDecl hands the base class the query, the rule that turns rows into
 * nodes and the test for pickable nodes. The node text "[code] title" ties the parts together: the
 * row rule builds it, the pickable test looks for its bracket, and pickNode cuts the code out of
 * it with CodeText.
 */
#include "employers/codes/TFormExpozicioKodok.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Dialogs.h"

#include <QTreeWidgetItem>

namespace zenka {


namespace {
const QString kDiagnosis = QStringLiteral("diagnozis");

CodeTreeDecl exposureDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormExpozicioKodok");
    d.caption = QStringLiteral("FormExpozicioKodok");
    d.sql = {QStringLiteral("select eukod, szoveg, masol"), QStringLiteral("from fixdata_expozicio"),
             QStringLiteral("order by fixdata_expozicio_kod")};
    // Group rows ("1") are roots, code rows ("0") go under the last group.
    d.rowNodes = [](const db::Dataset &query) -> CodeTreeRowRule {
        const db::Field &masol = query.fieldByName(QStringLiteral("masol"));
        const db::Field &szoveg = query.fieldByName(QStringLiteral("szoveg"));
        const db::Field &eukod = query.fieldByName(QStringLiteral("eukod"));
        // The rule keeps references to the fields of the query, so it may run only while that
        // dataset lives, and it reads whatever row is current at the call. A row whose kind is
        // neither "1" nor "0" adds no node.
        return [&](CodeTreeRows &nodes) {
            const QString kind = masol.asString();
            if (kind == QLatin1String("1"))
                nodes.add(0, szoveg.asString());
            else if (kind == QLatin1String("0"))
                nodes.add(1, QLatin1Char('[') + eukod.asString() + QStringLiteral("] ") + szoveg.asString());
        };
    };
    d.pickable = [](const QTreeWidgetItem &node) { return node.text(0).startsWith(QLatin1Char('[')); };
    d.treePicks = false;
    return d;
}
} // namespace

TFormExpozicioKodok::TFormExpozicioKodok(QWidget *parent) : CodeTreePicker(exposureDecl(), parent)
{
}

TFormExpozicioKodok::~TFormExpozicioKodok() = default;

QString TFormExpozicioKodok::CodeText(const QString &nodeText)
{
    const qsizetype blank = nodeText.indexOf(QLatin1Char(' '));
    // The blank is kept: "[A12] Title" has it at index 5, so left(6) gives "[A12] ". A text
    // without a blank is returned whole.
    return blank < 0 ? nodeText : nodeText.left(blank + 1);
}

bool TFormExpozicioKodok::pickNode(const QString &text, const QTreeWidgetItem &)
{
    if (!Target.dataset())
        return false;
    const QString code = CodeText(text);
    const QString current = Target.text(kDiagnosis);
    const QString diagnosis = current.isEmpty() ? code : current + QLatin1Char(' ') + code;
    const int width = Target.width(kDiagnosis);
    // The length counts the old text, the separator and the new code: 20 + 1 + 6 = 27 characters
    // are refused at a width of 25, before anything is written. A width of 0 or less skips the
    // check.
    if (width > 0 && diagnosis.size() > width) {
        ui::showMessage(QStringLiteral("A kód nem fér el a diagnózis mezőben (legfeljebb %1 karakter)!").arg(width));
        return false;
    }
    return Target.write({{kDiagnosis, diagnosis}});
}

} // namespace zenka
