/*
 * Collects the old data folder and four copy flags in its widgets and writes them to the shared
 * ImportOptions only when the user goes on. The path may be typed or picked in the folder dialog;
 * either way the edit box holds the value that counts. SpeedButtonCopyClick then closes the page
 * and shows the full migration window, which takes folder and flags from ImportOptions.
 */
#include "journals/migration/TFormAdmin_Convert_2.h"

#include "core/startup/ProgramWindow.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/TFormAdmin_Convert_All.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

QString TFormAdmin_Convert_2::defaultFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\ZENKA\\Adatok");
#else
    return {};
#endif
}

TFormAdmin_Convert_2::TFormAdmin_Convert_2(QWidget *parent)
    : WizardPage(QStringLiteral("FormAdmin_Convert_2"), QSize(523, 218), QStringLiteral("Importálás elkezdése"), parent)
{
    LabelInfo = new QLabel(QStringLiteral("Adja meg az ZENKA alkönyvtárának helyét, és az egyéb másolandó táblákat!!"), this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    content()->addWidget(LabelInfo);
    auto *folder = new QHBoxLayout;
    EditDir = new QLineEdit(defaultFolder(), this);
    EditDir->setObjectName(QStringLiteral("EditDir"));
    folder->addWidget(EditDir, 1);
    folderButton = new QToolButton(this);
    folderButton->setObjectName(QStringLiteral("SpeedButton2"));
    folderButton->setIcon(ui::standardIcon(QStyle::SP_DirOpenIcon));
    folderButton->setToolTip(QStringLiteral("Könyvtár kiválasztása"));
    folder->addWidget(folderButton);
    content()->addLayout(folder);
    OldDataFolderDialog.setObjectName(QStringLiteral("DirectoryDialog1"));

    // Each call also appends its box to the page, so the order of the calls is the order on
    // screen. The boxes start unticked, so a reference table is replaced only when the user asks
    // for it.
    const auto box = [this](const char *name, const char *caption) {
        auto *b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        content()->addWidget(b);
        return b;
    };
    copyStreetsCheck = box("CheckBox1", "Utcanevek másolása (A beépített törlésre kerül)");
    copyChemicalsCheck = box("CheckBox2", "Vegyianyagok másolása (A beépített törlésre kerül)");
    copySurgeriesCheck = box("CheckBox3", "Rendelők, Szakrendelők másolása (A beépített törlésre kerül)");
    copyPsychoTemplatesCheck = box("CheckBox4", "Pszichoszociális minták másolása (A beépített törlésre kerül)");
    content()->addStretch();
    connect(folderButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
}

void TFormAdmin_Convert_2::SpeedButton2Click()
{
    // A cancelled dialog leaves the path in the edit box as it was.
    if (OldDataFolderDialog.Execute())
        EditDir->setText(QDir::toNativeSeparators(OldDataFolderDialog.Directory));
}

void TFormAdmin_Convert_2::SpeedButtonCopyClick()
{
    ImportDBType &options = ImportOptions();
    // The path as typed: the full migration window reports a wrong one.
    options.OldDataFolder = EditDir->text();
    options.CopyStreets = copyStreetsCheck->isChecked();
    options.CopyChemicals = copyChemicalsCheck->isChecked();
    options.CopySurgeries = copySurgeriesCheck->isChecked();
    options.CopyPsychoTemplates = copyPsychoTemplatesCheck->isChecked();
    // The options have to be stored before this point, because the next window connects to
    // OldDataFolder as soon as it is shown.
    accept();
    execProgramWindow<TFormAdmin_Convert_All>();
}

} // namespace zenka
