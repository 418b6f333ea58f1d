#pragma once
// The partner register "Partner adatai": the practice's client employers
// (the paged list on top), and on five pages under it the partner's data, its
// notes, its sites with their notes, and its contact persons. Three record
// lists (partners, sites, contacts), each with its routine set; the keys F2,
// Esc and F5 go to the list of the page shown. The first site of a partner is
// its head office: it is written with the partner, in the partner's save, and
// refused on the site page. Also the headcount panel, the site closure, the
// partner delete with its sites and contacts, the print panel and the import
// from a workbook.
#include "core/templates/RecordList.h"
#include "core/templates/TemplateWindow.h"
#include "employers/partners/PartnerData.h"
#include "platform/db/MemTable.h"

#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
class DBDateEdit;
class DBCheckBox;
class NavigatorBar;
class PageControl;
} // namespace ui

class PartnerExaminationReports;
class PartnerReports;
class TFormPartner_Excel;

class TFormPartner : public TemplateWindow {
    Q_OBJECT
public:
    explicit TFormPartner(QWidget *parent = nullptr);
    ~TFormPartner() override;

    // --- the three lists
    RecordList &partners() const { return *partners_; }
    RecordList &sites() const { return *sites_; }
    RecordList &contacts() const { return *contacts_; }
    db::Query &ZQueryPartner() const { return partners_->dataset(); }
    db::Query &ZQueryTelephely() const { return sites_->dataset(); }
    db::Query &ZQueryPartner_Kapcsolat() const { return contacts_->dataset(); }

    // --- controls
    ui::DBGrid *DBGrid;
    QFrame *PanelAlap;
    ui::PageControl *PageControl;
    QWidget *partnerPage, *partnerMorePage, *sitesPage, *contactsPage, *printPage;
    ui::NavigatorBar *DBNavPanel;
    ui::NavigatorBar *PanelDBNavTelep;
    ui::NavigatorBar *PaneDBNavKap;
    ui::DBGrid *siteGrid;           // sites
    ui::DBGrid *DBGridKapcsolat;   // contacts
    QFrame *PanelTelep;
    QFrame *PanelKapcsolat;
    QToolButton *SpeedButtonInsert, *SpeedButtonPost, *SpeedButtonDelete, *SpeedButtonCancel, *SpeedButtonPrint;
    QToolButton *SpeedButton_Refresh, *SpeedButton_Check, *SpeedButtonHelp;
    QToolButton *SpeedButtonTelephely_Insert, *SpeedButtonTelephely_Post, *SpeedButtonTelephely_Cancel,
        *SpeedButtonTelephely_Delete, *SpeedButtonTelephely_Refresh;
    QToolButton *SpeedButtonKapcsolat_Insert, *SpeedButtonKapcsolat_Post, *SpeedButtonKapcsolat_Cancel,
        *SpeedButtonKapcsolat_Delete, *SpeedButtonKapcsolat_Refresh;
    QToolButton *SpeedButtonTEAORSelect, *partnerStreetButton, *contactStreetButton, *emailButton,
        *healthClassTableButton, *templateWorkbookButton;
    QPushButton *headcountButton;    // "Létszámadatok megtekintése"
    QPushButton *importButton;       // "Partnerek importálása Excelből"
    QComboBox *ComboBoxLetszamKat;
    ui::DBCheckBox *siteClosedCheck;     // "Megszünt telephely"
    ui::DBDateEdit *siteClosedDate;     // its closing date

    // The headcount panel.
    QFrame *PanelLetszam;
    QToolButton *headcountCloseButton;
    QLabel *siteHeadcount, *PanelA, *PanelB, *PanelC, *PanelD, *PanelO, *PanelK;        // the site
    QLabel *partnerHeadcount, *PanelAO, *PanelBO, *PanelCO, *PanelDO, *PanelOO, *PanelKO;  // the partner

    // The print panel.
    QFrame *PanelPrinterCenter;
    QToolButton *printPanelCloseButton;   // "Ablak bezárása"
    QToolButton *printStartButton;        // "Nyomtatás indítása"
    QRadioButton *partnerDataChoice, *partnerListChoice, *expiryChoice, *performedChoice, *healthClassChoice, *comingChoice;
    QCheckBox *CheckBoxSzerzodes;
    QProgressBar *printBar;
    // The examination reports' options.
    QFrame *expiryOptions;
    QRadioButton *expiryInMonth, *expiryThisYear, *expiryInYear;
    QComboBox *expiryMonth, *expiryYear, *performedYear, *performedMonth, *performedKind, *comingKind, *comingYear, *comingMonth;
    QCheckBox *performedAllPartners, *comingAllPartners;

    // --- routines
    // Any of the three lists being edited: says so and answers true.
    bool IsEditing();
    void SpeedButton_RefreshClick();
    void DoCancel();
    // The partner with its sites and contacts, all or nothing.
    void DeletePartnerCascade();
    // The routines of the list on the page shown.
    RecordRoutines &currentRoutines() const;

    // Headcounts.
    void ShowHeadcountPanel();
    void CountSiteHeadcount();
    void CountPartnerHeadcount();
    void ShowHeadcountCategory();
    // Site closure: the closing box was clicked.
    void SiteClosureClicked();

    // Prints.
    void ShowPrintPanel();
    void SpeedButton23Click();
    void PrintDataSheet();
    void PrintPartnerList();
    void PrintHealthClassCounts();
    void PrintExpiringInMonth();
    void PrintExpiringInYear();
    void PrintIssuedInYear();
    void PrintPerformedExaminations();
    void PrintComingExaminations();
    PartnerReports &reports() const { return *reports_; }
    PartnerExaminationReports &examinationReports();

    // Import from a workbook: asks for the file, reads it, shows the selection.
    void ImportWorkbook();
    // Reads `path` into the buffer; false (and a message) for a broken workbook.
    bool ReadWorkbook(const QString &path);
    // Copies the buffer rows (0-based) that can be copied, with their head
    // offices, in one transaction; says how many were copied and refused.
    void CopyImportRows(const QList<int> &rows);
    void OpenTemplateWorkbook();
    db::MemTable ExcelMemoryTable;
    TFormPartner_Excel &selectionWindow();

    // Pickers of other windows.
    void OpenTeaorPicker();
    void OpenStreetPicker(RecordList &list);
    void OpenEmail();
    void OpenHealthClassTable();

    void FormShow() override;
    void FormClose() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPartnerPage();
    void buildSitePages();
    void buildContactPage();
    void buildHeadcountPanel();
    void buildPrintPanel();
    QWidget *buildExpiryOptions();
    QWidget *buildPerformedOptions();
    QWidget *buildComingOptions();
    void fillExaminationYears();
    void printExaminationList(bool coming);
    void addRules();
    void followPartner();
    void reloadDetails();
    void refreshShared();
    void cancelDetail(RecordList &list);
    void postPartnerCategory(int index);
    void placePanels();
    void updateSiteClosureDate();
    void lookupTown(RecordList &list);
    void lookupPostcode(RecordList &list);
    void runReport(const std::function<void()> &print);
    // The write-backs of the pickers that other windows provide.

    std::unique_ptr<RecordList> partners_;
    std::unique_ptr<RecordList> sites_;
    std::unique_ptr<RecordList> contacts_;
    // The window's links to its lists' datasets, cut before the lists close.
    std::vector<QMetaObject::Connection> datasetLinks_;
    std::unique_ptr<PartnerReports> reports_;
    std::unique_ptr<PartnerExaminationReports> examinations_;
    std::unique_ptr<TFormPartner_Excel> selection_;
    QVariant loadedPartner_;
    bool partnerInserting_ = false;   // the last partner post was an insert
    bool deleteCascade_ = false;      // the partner delete is running: the head office may go
    bool sharedStale_ = false;        // the data module's partner and site want reading again
    bool importing_ = false;
    bool siteWasEditing_ = false;     // when the closing box was pressed
    QVariant closingSite_;            // the site whose employees leave when it is saved
    QStringList importProblems_;
};

// The one partner register of the run (while it exists).

} // namespace zenka
