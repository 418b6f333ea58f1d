#include "platform/ui/Dialogs.h"

#include "platform/ui/PlacedMessageBox.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zenka::ui {

namespace {

class SilentDialogs : public Dialogs {
public:
    void message(const QString &) override {}
    void warning(const QString &, const QString &) override {}
    Answer question(const QString &, const QString &, bool) override { return Answer::No; }
    int exec(QDialog &) override { return 0; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool printSetup(QPrinter &, QWidget *) override { return false; }
};

SilentDialogs silent;
Dialogs *installed = nullptr;

// The window a box stands over: the active one, else the modal window
// shown, else the program's own shown window (a program of one window whose
// focus went elsewhere): a box without a window would open wherever the
// window manager puts new windows.
QWidget *activeWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::SplashScreen)
            return w;
    return nullptr;
}

// Room of the title bar besides the title: the icon and the close button.
constexpr int kTitleBarExtra = 110;

} // namespace

void FitTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

Dialogs &Dialogs::current() { return installed ? *installed : silent; }
void Dialogs::install(Dialogs *d) { installed = d; }

// Plain boxes carry no icon; the title bar shows the program's name.
void QtDialogs::message(const QString &text)
{
    PlacedMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, activeWindow());
    FitTitle(box);
    box.exec();
}

void QtDialogs::warning(const QString &text, const QString &title)
{
    PlacedMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, activeWindow());
    FitTitle(box);
    box.exec();
}

Answer QtDialogs::question(const QString &text, const QString &title, bool defaultNo)
{
    PlacedMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, activeWindow());
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    FitTitle(box);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

int QtDialogs::exec(QDialog &dialog) { return dialog.exec(); }

QString QtDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString QtDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

bool QtDialogs::printSetup(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
}

bool Dialogs::chooseColor(QColor &, QWidget *) { return false; }

bool QtDialogs::chooseColor(QColor &color, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(color, parent);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool ScriptedDialogs::chooseColor(QColor &color, QWidget *)
{
    shown.push_back({"color", color.name(), {}, false, {}});
    if (nextColor.isEmpty())
        return false;
    color = QColor(nextColor);
    return true;
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    ++modalCount;
    shown.push_back({"modal", dialog.windowTitle(), dialog.objectName(), false, {}});
    if (modalHandlers.empty())
        return QDialog::Rejected;
    // As a real exec, the window starts without the result of its last showing.
    dialog.setResult(0);
    auto h = std::move(modalHandlers.front());
    modalHandlers.pop_front();
    return h(dialog);
}

} // namespace zenka::ui
