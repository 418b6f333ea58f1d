/*
 * Shows the occupation codes as a tree and leaves the picked node's text in the program state, not
 * in a target row. FormShow resets the result after the base class has shown the tree, and
 * pickNode fills it. A caller has to test Cancelled before it uses the text.
 */
#include "employers/codes/TFormFeor.h"

#include "core/AppSettings.h"

namespace zenka {


namespace {
CodeTreeDecl feorDecl()
{
    CodeTreeDecl d;
    d.name = QStringLiteral("FormFeor");
    d.caption = QStringLiteral("FEOR számok");
    // The "C" collation compares by byte value, whatever the database locale, and puts a shorter
    // code ahead of the longer codes that begin with it.
    d.sql = {QStringLiteral("select szam, szoveg"), QStringLiteral("from fixdata_feor"), QStringLiteral("order by szam collate \"C\"")};
    d.rowNodes = codetree::byCodeLength(QStringLiteral("szam"), QStringLiteral("szoveg"));
    d.pickable = codetree::fourCharacterCode;
    d.continuingSearch = true;
    d.foundToTop = false;
    d.enterKeepsFocus = true;
    d.helpButton = false;
    return d;
}
} // namespace

TFormFeor::TFormFeor(QWidget *parent) : CodeTreePicker(feorDecl(), parent) {}

TFormFeor::~TFormFeor() = default;

void TFormFeor::FormShow()
{
    CodeTreePicker::FormShow();
    Cancelled = true;
    programState().SelectedFeorText.clear();
}

bool TFormFeor::pickNode(const QString &text, const QTreeWidgetItem &)
{
    programState().SelectedFeorText = text;
    Cancelled = false;
    return true;
}

} // namespace zenka
