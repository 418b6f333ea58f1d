#pragma once
// "Beállítások": the settings-file values of the settings record (row limit
// and page size, background picture, default printer, colours) and the
// owner's traffic-journal switch. The row limit, the picture and the default
// colours apply at once; the rest is taken when saved, and saving writes the
// settings file. A page size that is not a whole number from 1 to 10000 is
// refused before anything is taken.
#include "core/templates/PlainWindow.h"

#include <QColor>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace zenka {

namespace ui {
class DBCheckBox;
class NavigatorBar;
} // namespace ui

class TFormOptions : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormOptions(QWidget *parent = nullptr);

    QTreeWidget *optionTree;
    QStackedWidget *Pages;
    QFrame *PanelAltalanos;
    QFrame *PanelHalozat;
    QFrame *PanelNyomtato;
    QFrame *PanelSzinek;
    QFrame *PanelEgyedi;
    QCheckBox *CheckBoxLimit;
    QLineEdit *EditLimit;
    QCheckBox *CheckBoxPicture;     // "CheckBox9"
    QLineEdit *EditHost;
    QLineEdit *EditPort;
    QLineEdit *EditProtocol;
    QLineEdit *EditUser;
    QLineEdit *EditPassword;
    QComboBox *ComboBoxPrinter;
    QCheckBox *CheckBoxPrintPerPage;   // not shown
    // The five colour samples: form, panels, grid, grid titles, navigator.
    std::array<QFrame *, 5> ColorSamples{};
    QToolButton *SpeedButtonDefaultColors;
    ui::DBCheckBox *DBCheckBoxForgalmi;
    ui::NavigatorBar *PanelBottom;
    QToolButton *SpeedButtonSave;
    QToolButton *SpeedButtonExit;
    QToolButton *SpeedButtonHelp;

    // The default colours ($00BBGGRR): form, panels, grid, grid titles, navigator.
    static const std::array<int, 5> &DefaultColors();

    void FormShow() override;
    // Saves as described above; false when the page size was refused or the
    // file could not be written.
    bool SaveOptions();
    void SetDefaultColors();
    // The colour dialog for a sample.
    void ChooseColor(int sample);
    QColor sampleColor(int sample) const;
    void ShowPage(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Leaving without saving drops the switch's pending edit of the shared
    // owner row, so that no later save of that row stores it.
    void hideEvent(QHideEvent *event) override;

private:
    void setSampleColor(int sample, const QColor &color);
    void changed();
    bool filling_ = false;
};

} // namespace zenka
