#pragma once
// The print panel "Nyomtatási vezérlő" of a window with a choice of
// printouts: a hidden panel floating over the window, with a title bar and
// its close button ("Ablak bezárása"), one radio button per printout (its
// function key in the caption), optional check boxes that decide what a
// printout prints, and "Nyomtatás indítása", which hides the panel and runs
// the chosen printout. A key the window names (F12) shows the
// panel in front; a window may also let its print button show it (F5 keeps
// printing at once).
//
//     PanelPrinterCenter = new PrintPanel(*this);
//     PanelPrinterCenter->addPrintout("RadioButton1", "Ellátás adatainak nyomtatása", [this] { DoPrint(); });
//     CheckBoxAll = PanelPrinterCenter->addOption("CheckBoxMind", "Mindegyik nyomtatása");
//     PanelPrinterCenter->setPlacement(785, 500, 300, 80);
//     PanelPrinterCenter->takeOverPrintButton(routines());
//     PanelPrinterCenter->showOnKey(Qt::Key_F12);
#include <QFrame>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace zenka {

class RecordRoutines;
class TemplateWindow;

class PrintPanel : public QFrame {
public:
    explicit PrintPanel(TemplateWindow &window, const QString &name = QStringLiteral("PanelPrinterCenter"));

    // A printout the panel offers; the first one added is chosen at first.
    QRadioButton *addPrintout(const QString &name, const QString &caption, std::function<void()> print);
    // The panel's only printout: no radio button, the start runs it.
    void setOnlyPrintout(std::function<void()> print);
    // A small button beside a printout's radio button (a note on that printout).
    QToolButton *addButtonBeside(QRadioButton *printout, const QString &name, const QString &caption, const QString &hint);
    // A check box under the printouts.
    QCheckBox *addOption(const QString &name, const QString &caption, bool checked = false);
    // A control of the panel's own, indented under what was added before it
    // (a choice or a list that a printout reads); the panel becomes its parent.
    QWidget *addControl(QWidget *control);

    // A row of two buttons under the check boxes: the first ticks every check
    // box of the panel, the second unticks them all.
    void addTickButtons(const QString &tickName, const QString &tickCaption, const QString &untickName,
                        const QString &untickCaption);
    QToolButton *TickAllButton = nullptr;
    QToolButton *UntickAllButton = nullptr;

    QLabel *Title;              // "Nyomtatási vezérlő"
    QToolButton *CloseButton;   // hint "Ablak bezárása": hides the panel
    QToolButton *StartButton;   // "Nyomtatás indítása"

    // Shows the panel in its place, in front of the window's controls.
    void ShowPanel();
    // The window key that shows the panel (none unless asked for).
    void showOnKey(int key);
    // Hides the panel and runs the chosen printout.
    void StartPrint();
    // The place on the window: left = (window width - designWidth) / 2 + dx,
    // top = (window height - designHeight) / 2 + dy, kept when the window is
    // resized. Without one the panel stands in the window's centre.
    void setPlacement(int designWidth, int designHeight, int dx, int dy);
    // The window's print button shows the panel instead of printing.
    void takeOverPrintButton(RecordRoutines &routines);
    // The print button and F5 both run `open` (ShowPanel without one); the
    // window's print handler then only makes the command available.
    void takeOverPrintCommand(RecordRoutines &routines, std::function<void()> open = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    TemplateWindow &window_;
    QVBoxLayout *choices_;
    std::vector<std::pair<QRadioButton *, std::function<void()>>> printouts_;
    std::vector<QCheckBox *> options_;
    bool placed_ = false;
    int designWidth_ = 0, designHeight_ = 0, dx_ = 0, dy_ = 0;
};

} // namespace zenka
