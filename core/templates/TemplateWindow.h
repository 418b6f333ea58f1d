#pragma once
// What the four record-window templates share: the window (a dialog shown
// modally or not), the client panel kept centred by the resize rule, the
// row-limit bar with its two switch handlers, the find panel, the key rules
// (key preview), the page number kept in Label_Of_No, and TotalRows and
// TotalPages, which the routines of the window write.
//
// Sizes follow the form definitions, which give the window's outer size:
// the outer size is taken as the client size plus FrameWidth x FrameHeight.
#include "platform/ui/Colors.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/RowLimitBar.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QFrame;
class QToolButton;
class QVBoxLayout;

namespace zenka::ui {
class DBGrid;
class NavigatorBar;
class PageControl;
} // namespace zenka::ui

namespace zenka {

namespace db {
class Dataset;
class Query;
}

class RecordRoutines;
struct RecordControls;

class TemplateWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 8;
    static constexpr int FrameHeight = 34;
    static constexpr int ClientPanelWidth = 778;

    // clientSize: the form's client area; minimumSize: its outer minimum size.
    TemplateWindow(QSize clientSize, QSize minimumSize, QWidget *parent = nullptr);

    QWidget *PanelClient;
    ui::RowLimitBar *Panel_SzuresSav;
    ui::FindPanel *PanelFind = nullptr;
    ui::KeyRules *keys;

    // Written by the window's routines after every open of the main dataset.
    int TotalRows = 0;
    int TotalPages = 0;

    // The page number: the integer value of Label_Of_No's text.
    int currentPage() const;
    void setCurrentPage(int page);

    // The window's outer width and height (as the resize rule reads them).
    int windowWidth() const { return width() + FrameWidth; }
    int windowHeight() const { return height() + FrameHeight; }

    // --- handlers of the templates
    void FormCreate();
    // Window colour, page 1, page size and the row-limit state. Templates
    // extend it with their panels' colours; windows with opening their data.
    virtual void FormShow();
    // Places the client panel centred, as wide as the form drew it, or
    // wider where its lists need it and the window has room.
    void FormResize();
    // Paging on: no question.
    void SpeedButtonLimitOnClick();
    // Asks; on Yes paging goes off. Returns whether it did.
    bool SpeedButtonLimitOffClick();
    void EditFindExit();
    void SpeedButtonPanelSearchCloseClick();
    // Does nothing; windows with a help topic open the help window after it.
    void SpeedButtonHelpClick() {}
    // The grid's key rule: a letter (character code of "A" or higher) or a
    // digit opens the find panel with that character. True when it opened.
    bool openFindPanel(const QString &typed);
    static bool opensFindPanel(const QString &typed);

    // The colours of the settings record.
    static ui::WindowColors settingsColors();

    // --- the window's datasets
    // A dataset of the window: closed when the window is hidden or closed,
    // and found by its object name by the lookup combos.
    void addDataset(db::Dataset *dataset);
    // A query of the window's own: named, on the data module's connection,
    // with its statement, and kept among the window's datasets.
    void addQuery(db::Query &query, const QString &name, QStringList sql);
    // The window's dataset of that name, else the data module's; nullptr when none.
    db::Dataset *findDataset(const QString &name) const;
    // Closes the window's datasets (when the window is hidden or closed).
    virtual void FormClose();
    // Whether a list or dataset of the window holds a row with typed values.
    bool holdsTypedRow() const;

    // A help button: asks for `topic` (nothing for topic 0).
    void bindHelpButton(QToolButton *button, int topic);

    // The record routine sets bound to this window's controls, in the order
    // they were made (each registers itself).
    QList<RecordRoutines *> routineSets() const;
    void addRoutineSet(RecordRoutines *routines);

    // A click on a navigator bar's button moves the focus to the bar; this
    // gives it back to the control that had it, so that a cancel button acts
    // as Esc from there ("close when the list has the focus").
    void restoreFocusBeforeBarClick();

signals:
    // After either row-limit button's handler ran (the window then reloads).
    void limitClicked();
    // A help button, with the window's topic.
    void helpRequested(int topic);

protected:
    // The one extension point of every template before its lists open at
    // show: set parameters, rebuild the SQL (the main list, the master list).
    virtual void prepareQueries() {}

    // Builders of the parts every template lays out, in the template colours.
    ui::DBGrid *makeGrid(QWidget *parent, const QString &name);
    // Sets PanelFind; `closeHint` is its close button's hint.
    ui::FindPanel *makeFindPanel(QWidget *parent, const QString &closeHint);
    QFrame *makeEditorPanel(QWidget *parent, const QString &name);
    ui::NavigatorBar *makeNavigator(QWidget *parent, const QString &name);
    // The thin strip "PanelRow" above the pages of a tabbed template.
    QFrame *makeRowPanel();
    // The pages "PageControl" of a tabbed template; F9 moves between them.
    ui::PageControl *makePageControl();
    // The help button, the gap and the refresh button that close every
    // navigator bar; the save button starts disabled. Button names carry
    // `suffix` (a window with two bars tells them apart by it).
    void finishNavigator(ui::NavigatorBar *bar, const QString &suffix = {});
    // The controls a RecordRoutines controller works with: the grid, the
    // find panel (or none) and the bar's standard buttons by their names.
    RecordControls navigatorControls(ui::DBGrid *grid, ui::NavigatorBar *bar, const QString &suffix,
                                     ui::FindPanel *find, bool paging);
    // The settings record's colours on the editor panels, the navigator
    // bars and the grids.
    static void applyColors(std::initializer_list<QWidget *> panels, std::initializer_list<QWidget *> navigators,
                            std::initializer_list<ui::DBGrid *> grids);
    // A vertical layout of `parent` without margins or spacing.
    static QVBoxLayout *tightColumn(QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Every way of closing the window (the close box, Esc, close(), accept,
    // reject) asks "A beírt adatok nincsenek rögzítve! Elvetjük azokat?"
    // while a row with typed values is open; Nem keeps the window and the row.
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    // Esc does nothing unless the window binds it (the dialog would close).
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Widens the client panel (and the window, as far as the screen allows)
    // until every shown drop-down list shows its longest item whole.
    void fitClientToLists();

    int clientWidth_ = ClientPanelWidth;
    bool followsPages_ = false;
    QList<QPointer<db::Dataset>> datasets_;
    QList<QPointer<RecordRoutines>> routineSets_;
    QPointer<QWidget> focusBeforeBar_;
};

} // namespace zenka
