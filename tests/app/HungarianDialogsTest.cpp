// The standard dialogs' Hungarian translation: found in the program folder
// first (a workstation ships it there), else in Qt's own folder.
#include "platform/ui/HungarianDialogs.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

QStringList buttonTexts()
{
    // The box is built anew for each call and is not shown. Its texts come from the translators
    // installed at that moment, so call this after the change to be checked.
    QMessageBox box(QMessageBox::NoIcon, "cím", "szöveg", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Cancel)->text()};
}

} // namespace

TEST(HungarianDialogs, MessageBoxButtonsReadHungarianWhileInstalled)
{
    QTemporaryDir program;
    {
        // The block bounds the translator's life: the English texts expected right after it show
        // that the translation goes when the returned object does. The program folder is still
        // empty here, so the file must come from Qt's folder.
        const auto translator = installHungarianDialogs(program.path());
        ASSERT_NE(translator, nullptr) << "qtbase_hu.qm is missing (Debian package qt6-translations-l10n)";
        EXPECT_TRUE(translator->filePath().startsWith(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        EXPECT_EQ(buttonTexts(), (QStringList{"&Igen", "&Nem", "Mégse"}));
    }
    EXPECT_EQ(buttonTexts(), (QStringList{"&Yes", "&No", "Cancel"}));

    // A copy in the program folder's "translations" folder comes first.
    const QString shipped = program.filePath("translations/qtbase_hu.qm");
    // QFile::copy makes no folders, so the target folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(program.filePath("translations")));
    ASSERT_TRUE(QFile::copy(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm", shipped));
    const auto translator = installHungarianDialogs(program.path());
    ASSERT_NE(translator, nullptr);
    // Both sides are made absolute, so only the place of the file counts and not how its path is
    // written.
    EXPECT_EQ(QFileInfo(translator->filePath()).absoluteFilePath(), QFileInfo(shipped).absoluteFilePath());
    EXPECT_EQ(buttonTexts().value(0), "&Igen");
}
