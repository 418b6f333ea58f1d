/*
 * Declares the TEÁOR code tree for the shared picker and writes the chosen code to the caller's
 * Target.
 */
#include "employers/codes/TFormTeaor.h"

namespace zenka {


namespace {
CodeTreeDecl teaorDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormTeaor");
    d.caption = QStringLiteral("TEÁOR adatai");
    // The "C" collation compares bytes, independent of the database's language, so a code sorts
    // directly before the longer codes that begin with it.
    d.sql = {QStringLiteral("select teaor, megnevezes"), QStringLiteral("from fixdata_teaor"),
             QStringLiteral("order by teaor collate \"C\"")};
    d.rowNodes = codetree::byCodeLength(QStringLiteral("teaor"), QStringLiteral("megnevezes"));
    d.pickable = codetree::fourCharacterCode;
    d.searchOnLeavingEdit = true;
    return d;
}
} // namespace

TFormTeaor::TFormTeaor(QWidget *parent) : CodeTreePicker(teaorDecl(), parent) {}

TFormTeaor::~TFormTeaor() = default;

bool TFormTeaor::pickNode(const QString &text, const QTreeWidgetItem &)
{
    // The node's text begins with its code, so the first four characters are enough.
    return Target.write({{QStringLiteral("teaor"), text.left(4)}});
}

} // namespace zenka
