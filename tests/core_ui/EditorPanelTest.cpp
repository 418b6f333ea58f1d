// The two-column editor panel shares its width between its editor columns: a
// date in one column never narrows the lists under it, and a list is as wide
// as its longest item where the panel has room for it.
#include "core/templates/EditorPanel.h"
#include "platform/db/MemTable.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka;

TEST(EditorPanelTest, BothEditorColumnsShareTheWidthAndAListShowsItsLongestItemWhole)
{
    db::MemTable t;
    t.addField("kelt", db::FieldType::Date);
    t.addField("ervenyes", db::FieldType::Date);
    for (const char *f : {"fajta", "alkalmas", "eng1", "eng2", "eng3", "szam"})
        t.addField(QString::fromLatin1(f), db::FieldType::String, 60);
    t.open();
    const QStringList licences{QStringLiteral("Emelőgép-kezelő (targonca, daru, földmunkagép)"), QStringLiteral("Egyéb")};
    using namespace editors;
    // The machine-operator window's shape: a date atop each column, lists
    // under them, a plain edit in the right column only.
    const std::vector<EditorDecl> decls{dateEdit("kelt", "Kelt:"),
                                        dateEdit("ervenyes", "Érvényesség:"),
                                        suggestCombo("fajta", "Fajta:", {QStringLiteral("időszakos munkaköri alkalmassági")}),
                                        suggestCombo("alkalmas", "Alkalmasság:", {QStringLiteral("alkalmas")}),
                                        suggestCombo("eng1", "Engedély típusa:", licences),
                                        suggestCombo("eng2", "", licences),
                                        suggestCombo("eng3", "", licences),
                                        edit("szam", "Engedély száma:")};

    for (const int width : {1300, 1000, 800}) {
        SCOPED_TRACE(width);
        QWidget panel;
        const EditorPanel p = LayoutEditors(&panel, decls, t, 2);
        panel.resize(width, panel.sizeHint().height());
        panel.show();
        QApplication::processEvents();

        auto *left = qobject_cast<QComboBox *>(p.editor("eng1"));
        auto *right = qobject_cast<QComboBox *>(p.editor("eng2"));
        ASSERT_TRUE(left && right);
        // Where the panel has room for every editor at its wanted width, no item is cut.
        const bool room = width >= panel.sizeHint().width();
        EXPECT_TRUE(room || width < 1000) << panel.sizeHint().width();
        if (room)
            for (const char *f : {"fajta", "eng1", "eng2", "eng3"}) {
                QWidget *list = p.editor(QString::fromLatin1(f));
                EXPECT_GE(list->width(), list->sizeHint().width()) << f << ": the longest item is cut";
            }
        // Wide or narrow, the editor columns share the width alike: neither is a
        // narrow strip beside a wide one.
        EXPECT_LE(std::abs(left->width() - right->width()), width / 10) << left->width() << " " << right->width();
        // The dates keep their own width at the left of their cells.
        QWidget *kelt = p.editor("kelt");
        EXPECT_EQ(kelt->width(), kelt->maximumWidth());
        EXPECT_EQ(kelt->x(), left->x());
    }
}

TEST(EditorPanelTest, AColumnOfDatesOnlyLeavesTheWidthToTheEditorBeside)
{
    db::MemTable t;
    t.addField("nev", db::FieldType::String, 60);
    t.addField("datum", db::FieldType::Date);
    t.open();
    using namespace editors;
    QWidget panel;
    const EditorPanel p = LayoutEditors(&panel, {edit("nev", "Allergia:"), dateEdit("datum", "Dátum:")}, t, 2);
    panel.resize(800, panel.sizeHint().height());
    panel.show();
    QApplication::processEvents();
    QWidget *name = p.editor("nev");
    QWidget *date = p.editor("datum");
    EXPECT_EQ(date->width(), date->maximumWidth());
    // The date ends at the panel's right margin; the edit takes the rest.
    EXPECT_GE(date->geometry().right(), panel.width() - 12);
    EXPECT_GT(name->width(), panel.width() / 2);
}
