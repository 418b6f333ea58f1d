#include "employers/codes/TFormFixdata_BNO.h"

namespace zenka {


namespace {
CodeTreeDecl bnoDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormFixdata_BNO");
    d.caption = QStringLiteral("BNO adatai");
    d.sql = {QStringLiteral("select bno, megnevezes"), QStringLiteral("from fixdata_bno"), QStringLiteral("order by bno collate \"C\"")};
    // The published list has no 3-character rows: its 4-character codes get
    // their group nodes.
    d.rowNodes = codetree::byCodeLength(QStringLiteral("bno"), QStringLiteral("megnevezes"), true);
    d.pickable = codetree::fourCharacterCode;
    d.selectMode = true;
    d.treePicksOnlyInSelectMode = true;
    d.continuingSearch = true;
    d.helpTopic = 45;
    return d;
}
} // namespace

TFormFixdata_BNO::TFormFixdata_BNO(QWidget *parent) : CodeTreePicker(bnoDecl(), parent) {}

TFormFixdata_BNO::~TFormFixdata_BNO() = default;

bool TFormFixdata_BNO::pickNode(const QString &text, const QTreeWidgetItem &)
{
    // Browsing picks nothing.
    if (!SelectMode)
        return false;
    // The name keeps the blank after the code; the field cuts it to its width.
    return Target.write({{QStringLiteral("who"), text.left(4)}, {QStringLiteral("nev"), text.mid(4)}});
}

} // namespace zenka
