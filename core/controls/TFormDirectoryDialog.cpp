/*
 * Builds the folder window and keeps its drive list, folder list and path field on one open
 * folder, current_. The constructor, drive picks, opened rows, typed paths and the up and root
 * buttons end in setDirectory, which normalizes the path, updates current_ and redraws the three
 * controls from it. RunDirectoryDialog ties the window to a component and shows it modally. The
 * component's Directory is written only by the handler of the OK button, and Chosen tells the
 * caller whether that happened.
 */
#include "core/controls/TFormDirectoryDialog.h"

#include "core/controls/DirectoryPaths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

constexpr int kPathRole = Qt::UserRole;

QString nativeDir(const QString &path)
{
    return normalizedDirectory(QDir::toNativeSeparators(path), nativePathStyle());
}

} // namespace

TFormDirectoryDialog::TFormDirectoryDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDirectoryDialog"));
    setWindowTitle(QStringLiteral("Könyvtár választás"));

    placeCaption = new QLabel(QStringLiteral("Hely:"), this);
    driveCombo = new QComboBox(this);
    driveCombo->setObjectName(QStringLiteral("DriveComboBox1"));
    SpeedButtonUp = new QToolButton(this);
    SpeedButtonUp->setObjectName(QStringLiteral("SpeedButtonUp"));
    SpeedButtonUp->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    SpeedButtonUp->setAccessibleName(QStringLiteral("Egy szintel fentebb"));
    SpeedButtonUp->setAutoRaise(true);
    SpeedButtonRoot = new QToolButton(this);
    SpeedButtonRoot->setObjectName(QStringLiteral("SpeedButtonRoot"));
    SpeedButtonRoot->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    SpeedButtonRoot->setAccessibleName(QStringLiteral("Gyökér könyvtárba ugrás"));
    SpeedButtonRoot->setAutoRaise(true);

    folderList = new QListWidget(this);
    folderList->setObjectName(QStringLiteral("DirectoryListBox1"));
    pathLabel = new QLineEdit(this);
    pathLabel->setObjectName(QStringLiteral("Label2"));

    SpeedButtonOk = new QPushButton(QStringLiteral("Kiválasztás"), this);
    SpeedButtonOk->setObjectName(QStringLiteral("SpeedButtonOk"));
    QFont bold = SpeedButtonOk->font();
    bold.setBold(true);
    SpeedButtonOk->setFont(bold);
    // With auto-default on, Enter in the path field would also press this button and close the
    // dialog instead of only opening the typed folder.
    SpeedButtonOk->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(placeCaption);
    top->addWidget(driveCombo, 1);
    top->addWidget(SpeedButtonUp);
    top->addWidget(SpeedButtonRoot);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(SpeedButtonOk);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(folderList, 1);
    layout->addWidget(pathLabel);
    layout->addLayout(bottom);
    setFixedSize(340, 380);

    connect(SpeedButtonOk, &QPushButton::clicked, this, &TFormDirectoryDialog::SpeedButtonOkClick);
    connect(SpeedButtonUp, &QToolButton::clicked, this, &TFormDirectoryDialog::SpeedButtonUpClick);
    connect(SpeedButtonRoot, &QToolButton::clicked, this, &TFormDirectoryDialog::SpeedButtonRootClick);
    connect(folderList, &QListWidget::itemActivated, this, &TFormDirectoryDialog::openItem);
    connect(pathLabel, &QLineEdit::returnPressed, this, [this] { openTyped(); });
    // activated comes only from a user's pick, not from setCurrentIndex, so setDirectory can move
    // the combo without calling itself again.
    connect(driveCombo, &QComboBox::activated, this, [this](int index) {
        setDirectory(driveCombo->itemData(index).toString());
    });

    // The drives must be in the combo before the first setDirectory: otherwise the root would be
    // added as an extra entry, and the clear in fillDrives would then throw away the selection.
    fillDrives();
    setDirectory(QDir::currentPath());
}

bool TFormDirectoryDialog::RunDirectoryDialog(TDirectoryDialog &component)
{
    component_ = &component;
    // A stored folder that is empty or gone is passed over and the list stays where it is, after
    // construction on the process's current folder.
    if (!component.Directory.isEmpty() && QDir(QDir::fromNativeSeparators(component.Directory)).exists())
        setDirectory(component.Directory);
    ui::setPanelColor(this, component.Color);
    ui::setEditColor(folderList, component.DirColor);
    ui::setEditColor(driveCombo, component.DirColor);
    SpeedButtonUp->setToolTip(component.ShowHint ? QStringLiteral("Egy szintel fentebb") : QString());
    SpeedButtonRoot->setToolTip(component.ShowHint ? QStringLiteral("Gyökér könyvtárba ugrás") : QString());
    Chosen = false;
    ui::Dialogs::current().exec(*this);
    return Chosen;
}

void TFormDirectoryDialog::fillDrives()
{
    driveCombo->clear();
    for (const QFileInfo &drive : QDir::drives()) {
        const QString root = nativeDir(drive.absoluteFilePath());
        driveCombo->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root, root);
    }
}

void TFormDirectoryDialog::setDirectory(const QString &path)
{
    const QString dir = nativeDir(path);
    if (dir.isEmpty())
        return;
    current_ = dir;
    const QString root = rootDirectory(current_, nativePathStyle());
    int drive = driveCombo->findData(root);
    // A root that fillDrives did not list, such as a network share, gets its own entry at the end;
    // later visits find it through findData.
    if (drive < 0) {
        driveCombo->addItem(style()->standardIcon(QStyle::SP_DriveNetIcon), root, root);
        drive = driveCombo->count() - 1;
    }
    driveCombo->setCurrentIndex(drive);
    pathLabel->setText(current_);
    fillList();
}

void TFormDirectoryDialog::fillList()
{
    const PathStyle style = nativePathStyle();
    // The open folder's chain from the root down, then its subfolders.
    QStringList chain{current_};
    // Climbs to the root, putting each parent in front. An empty or unchanged parent ends the
    // climb, so a path whose root is not recognised cannot loop forever.
    while (!isRootDirectory(chain.front(), style)) {
        const QString up = parentDirectory(chain.front(), style);
        if (up.isEmpty() || up == chain.front())
            break;
        chain.prepend(up);
    }

    folderList->clear();
    const QIcon open = this->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = this->style()->standardIcon(QStyle::SP_DirIcon);
    const QString indentUnit = QStringLiteral("   ");
    // For C:\Work\Plan the chain gives the rows C:\, Work and Plan, indented by 0, 3 and 6 spaces,
    // and the subfolders of Plan follow at 9. The root shows its whole path because it has no last
    // name part.
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString &path = chain[depth];
        const QString name = depth == 0 ? path : QDir(QDir::fromNativeSeparators(path)).dirName();
        auto *item = new QListWidgetItem(open, indentUnit.repeated(depth) + name, folderList);
        item->setData(kPathRole, path);
    }
    folderList->setCurrentRow(int(chain.size()) - 1);

    const QDir dir(QDir::fromNativeSeparators(current_));
    const QString separator = isRootDirectory(current_, style) ? QString() : QString(QDir::separator());
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &sub : subfolders) {
        auto *item = new QListWidgetItem(closed, indentUnit.repeated(chain.size()) + sub, folderList);
        item->setData(kPathRole, current_ + separator + sub);
    }
}

void TFormDirectoryDialog::openItem(QListWidgetItem *item)
{
    // toString makes a copy that outlives the item: setDirectory refills the list, and its clear
    // deletes the item passed in here.
    if (item)
        setDirectory(item->data(kPathRole).toString());
}

bool TFormDirectoryDialog::openTyped()
{
    const QString typed = pathLabel->text().trimmed();
    if (typed.isEmpty() || !QDir(QDir::fromNativeSeparators(typed)).exists()) {
        ui::showMessage(QStringLiteral("A megadott könyvtár nem létezik!"));
        pathLabel->setText(current_);
        return false;
    }
    // absolutePath resolves a relative entry against the process's current folder, not the folder
    // open in the list: with C:\Work current, Plan opens C:\Work\Plan.
    setDirectory(QDir(QDir::fromNativeSeparators(typed)).absolutePath());
    return true;
}

void TFormDirectoryDialog::SpeedButtonOkClick()
{
    // A path typed and not yet opened is the choice.
    if (pathLabel->text().trimmed() != current_ && !openTyped())
        return;
    // By now current_ is the typed folder if there was one. component_ is null when the window was
    // shown without RunDirectoryDialog.
    if (component_)
        component_->Directory = current_;
    Chosen = true;
    accept();
}

void TFormDirectoryDialog::SpeedButtonUpClick() { setDirectory(parentDirectory(current_, nativePathStyle())); }

void TFormDirectoryDialog::SpeedButtonRootClick() { setDirectory(rootDirectory(current_, nativePathStyle())); }

} // namespace zenka
