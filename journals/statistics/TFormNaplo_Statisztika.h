#pragma once
// "Statisztika": the logged-in user's annual occupational-health statistics
// reports. The list shows the user's reports; the cells of the selected one
// are shown on eleven pages brought forward by the column of buttons at the
// left; the settings page chooses the year (the only way to change the
// period) and an employer to count alone, and starts the computation; the
// seven staff cells of 1.1 - 1.7 are set by hand from their pop-up menu;
// "Nyomtatás <F5>" prints the report on four pages.
#include "core/templates/RecordWindow.h"
#include "journals/statistics/StatisticsCells.h"
#include "journals/statistics/StatisticsReport.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QPointer>
#include <memory>

class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace zenka {

namespace ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBInfoLabel;
class DBLookupComboBox;
class PageControl;
} // namespace ui

class TFormNaplo_Statisztika : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormNaplo_Statisztika(QWidget *parent = nullptr);
    ~TFormNaplo_Statisztika() override;

    // The page buttons (SpeedButton1 ... SpeedButton11) and their pages.
    QHash<QString, QToolButton *> PageButtons;
    QStackedWidget *Pages;
    QFrame *Panel1_1;
    QFrame *Panel2_2;
    QFrame *PanelLekerdez;
    ui::PageControl *hazardPages;
    // The cells by column name.
    QHash<QString, ui::DBInfoLabel *> Cells;

    // The settings page.
    ui::DBDateEdit *queryDateEdit;
    QComboBox *yearCombo;
    ui::DBInfoLabel *startLabel;
    ui::DBInfoLabel *endLabel;
    ui::DBCheckBox *partnerFilterCheck;
    ui::DBLookupComboBox *partnerLookup;
    QProgressBar *stepBar;
    QProgressBar *rowBar;
    QPushButton *computeButton;

    // The hand entry of 1.1 - 1.7.
    QMenu *staffNumberMenu;
    QFrame *PanelEgyedi;
    ui::DBEdit *DBEditEgyedi;
    QToolButton *closeHandEntryButton;
    // The staff cell the pop-up menu acts on (the last one under the mouse).
    QPointer<ui::DBInfoLabel> ActiveCell;

    db::Query ZQueryPartner;
    StatisticsReport Report;

    // Brings a page to the front by its button's name.
    void ShowPage(const QString &button);
    QWidget *currentPage() const;
    void ComboBox1Change(int index);
    void MenuClick(QAction *action);
    void Button1Click();

    void FormShow() override;

protected:
    void prepareQueries() override;

private:
    void buildPages();
    QFrame *buildCellPage(const QString &name, const QString &title, StatisticsPage page, int tab,
                          const QStringList &columnTitles, const QStringList &notes, QWidget *aboveNotes = nullptr);
    QFrame *buildHandEntryPanel();
    QFrame *buildSettingsPage();
    void buildHandEntry();
    void newReportDefaults(db::Dataset &d);
    void syncYear();
    void showPartnerChooser();
    bool partnerFilterComplete();
    void setPeriod(int year);
    bool startEditing();
    int userKod() const;
};

} // namespace zenka
