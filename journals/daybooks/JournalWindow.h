#pragma once
// What the traffic-journal and the vaccination-journal windows share: a
// record window that only lists the user's journal, the day or period
// choice with its date boxes, the progress panel with the row count, the
// build button, the print panel with the journal and its cover (F5 shows
// it, F6 and F7 print at once), the colours of the total rows, the cover
// page, and the rule that prints a total row's label in place of the row's
// number, partner code, name and birth date.
#include "core/templates/RecordWindow.h"
#include "journals/daybooks/JournalStore.h"
#include "platform/report/Report.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zenka {

namespace ui {
class DBDateEdit;
}
class PrintPanel;

// The texts and rules by which the two windows differ.
struct JournalWindowDecl {
    RecordWindowDecl window;
    JournalTable table;
    QString buildCaption;        // ButtonNaplo
    QString periodFromLabel;     // the period box's two labels
    QString periodToLabel;
    QString journalPrintout;     // RadioButton3, RadioButton4
    QString coverPrintout;
    QString coverTitle;          // "Forgalmi napló" in large type
    bool coverOwnerBlock = false;   // the owner block while the owner's `forgalminaplo` is set
    bool periodFromNewYear = true;  // period mode starts on 1 January (else today)
    // The build: replaces the user's journal, returns its row count.
    std::function<int(db::Connection &, int userKod, const JournalPeriod &, const AuditStamp &, const JournalProgress &)>
        build;
};

class JournalWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit JournalWindow(JournalWindowDecl decl, QWidget *parent = nullptr);
    ~JournalWindow() override;

    QGroupBox *modeGroup;            // " Dátumok beállítása "
    QRadioButton *dayModeButton;      // day mode
    QRadioButton *periodModeButton;      // period mode
    QGroupBox *dayGroup;            // the day
    ui::DBDateEdit *DateEditNap;
    QGroupBox *periodGroup;            // the period
    ui::DBDateEdit *DateEditKezd;
    ui::DBDateEdit *DateEditVeg;
    QFrame *progressPanel;                  // progress
    QProgressBar *buildBar;      // not shown
    QProgressBar *rowBar;
    QProgressBar *ProgressBarDelete;
    QLabel *printRowsLabel;                  // rows to print
    QPushButton *ButtonNaplo;
    PrintPanel *PanelPrinterCenter;
    QRadioButton *journalChoice;      // the journal
    QRadioButton *coverChoice;      // its cover

    report::Report Journal;        // the journal (the window lays it out)
    report::Report Cover;        // the cover
    report::CompositeReport JournalPrintout;
    report::CompositeReport CoverPrintout;

    void ButtonNaploClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void ReopenJournal(bool ResetPage);
    void PrintJournal();
    void PrintJournalCover();

    // The period the controls choose now (an invalid date when one is not filled).
    JournalPeriod chosenPeriod() const;
    // The cover's date text: the day, or the two ends joined by " - ".
    QString dateText() const;
    int userKod() const;

    void FormShow() override;

protected:
    void prepareQueries() override;
    // Prepares and previews the journal (the window's own layout).
    virtual void showJournal();

    // The journal's first columns on a detail band: number, partner code,
    // name over birth date, their two rules and the total label; the
    // returned rule is called from the band's before-print handler.
    std::function<void()> addRowHeading(report::Band &detail, db::Dataset &rows, double height);
    // Their titles on the column header band: "Sorszám" and "Partnerkód"
    // upright, "Dolgozó neve," over "születési ideje", and the rules after them.
    static void addHeadingTitles(report::Band &header, double height);
    // A column title that reads upwards in its column.
    static report::Text &addVerticalTitle(report::Band &band, double x, double y, double width, double height,
                                          const QString &text);
    static constexpr double kNumberWidth = 9, kCodeWidth = 17, kNameWidth = 38;
    static constexpr double headingWidth() { return kNumberWidth + kCodeWidth + kNameWidth; }

private:
    void buildControls();
    void buildCover();
    int afterBuildRowCount();

    JournalWindowDecl jdecl_;
    std::function<void()> printing_;   // the cover while it is being printed, else the journal
};

} // namespace zenka
