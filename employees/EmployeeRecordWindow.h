#pragma once
// The frame of the per-employee record windows: a record window whose list
// holds the current employee's rows of one table (`<table>_dkod` = :dkod,
// ordered by datum_kelt). On top of the template it gives every member:
// - the parameter dkod := CurrentEmployeeKod() at every showing;
// - the name line above the editors (LabelNev, a framed label on the
//   register's `nev`), with the row's journal number beside it for members
//   that have one (LabelNaploszam);
// - the insert stamping: the employee, the user's working partner and site,
//   every boolean column false, datum_kelt today, the member's defaults
//   (newRowDefaults), the user's place of issue (kelthely) while the user's
//   kelthely_van is set, the baseline pick when declared, the signing doctor
//   when declared, and the first editor focused;
// - the short or the long delete question; no search column;
// - the certificate windows' parts: the signing doctor (copied at insert,
//   refreshed by its button), the job copy and clear into declared slot
//   columns from a read-only grid on the employee's jobs, the "munkahely"
//   box hidden in patient mode, and the partner list on the user's working
//   partner for the workplace line;
// - the printout's title band and the employee band (sheetReport()), filled
//   from the register's current employee; the member adds its detail band,
//   bound to printRows(): every row of the employee, not only the page shown,
//   or only the selected row when printsEveryRow() says so.
//
//     EmployeeRecordDecl s = EmployeeRecordDecl::For("dolgozo_allergia", "ZQueryDolgozo_Allergia");
//     s.name = "FormDolgozo_Allergia"; s.caption = "Ismert allergiák";
//     s.editors = {edit("nev", "Allergia:"), ...};
//     s.printTitle = "Ismert allergiák";
//     class TFormDolgozo_Allergia : public EmployeeRecordWindow { ... detailBand() ... };
#include "core/templates/PageLists.h"
#include "core/templates/RecordWindow.h"
#include "employees/BaselinePick.h"
#include "platform/report/Report.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QToolButton;

namespace zenka {

class PlaceOfIssueEdit;

namespace ui {
class DBGrid;
class DBInfoLabel;
}

// One job slot of a certificate: the columns that receive the job's code
// (`feor`) and title (`beosztas`), and the caption of its copy button.
struct JobSlotDecl {
    QString codeField;
    QString textField;
    QString copyCaption;
};

struct EmployeeRecordDecl : RecordWindowDecl {
    // A declaration over `table` (its list, key and link prefix), paged,
    // with the full routine set.
    static EmployeeRecordDecl For(const QString &table, const QString &datasetName);
    // The list's statement: the employee's rows of `table`, by date.
    static QStringList RowSql(const QString &table);

    QString linkPrefix;               // the table name that `_dkod`, `_pkod`, `_tkod`, `_akod` follow
    bool longDeleteQuestion = false;  // "... Minden a dolgozóhoz kapcsolodó adat törlésre kerül!"
    bool showsJournalNumber = false;  // the row's naploszam beside the name line
    bool signingDoctorDefault = false;   // a new row's alairas_nev := the user's
    bool placeOfIssueDefault = true;     // a new row's kelthely := the user's while kelthely_van
    BaselinePickDecl baselinePick;
    std::vector<JobSlotDecl> jobSlots;   // the job copy's slots (addJobSlots)
    bool jobCopySavesAtOnce = true;      // a browsing row is saved at once after a job copy or clear
    bool jobCopyNeedsJobs = false;       // true: an empty job list copies nothing (else empty texts)
    bool partnerList = false;            // ZQueryPartner, positioned on the user's working partner
    bool refreshStartsRow = false;       // the signing-doctor refresh on an empty list starts a new row
    QString printTitle;               // empty: the window does not print
    std::vector<PageListDecl> pageLists; // child lists on the editor pages (pageList(i))
};

class EmployeeRecordWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit EmployeeRecordWindow(EmployeeRecordDecl decl, QWidget *parent = nullptr);
    ~EmployeeRecordWindow() override;

    static const QString LongDeleteQuestion;

    const EmployeeRecordDecl &employeeDecl() const { return employeeDecl_; }

    ui::DBInfoLabel *LabelNev;              // the employee's name
    ui::DBInfoLabel *LabelNaploszam = nullptr;   // the row's journal number (members that have one)

    // A declared child list on an editor page.
    DetailList &pageList(std::size_t index) const { return pageLists_->at(index); }
    // Stamps a new row of a child list: `prefix`_dkod, _pkod and _tkod (the
    // employee, the user's working partner and site), `parentLink` := the
    // current row's key, `prefix`_akod := its baseline (where the child has
    // one), every boolean false, datum_kelt today and kelthely the user's
    // while kelthely_van is set (where the child has them).
    void StampChildRow(db::Dataset &row, const QString &prefix, const QString &parentLink);

    // The baseline pick (nullptr when the member has none).
    BaselinePick *baselinePick() const { return pick_.get(); }

    // An edit with the town list on the row's kelthely, laid out with its
    // caption on `panel` (PanelAlap or a page) under its editors or, given
    // `beside`, in the free caption/editor pair right of that editor (with
    // `before`, left of it, and first in the tab order before it): the typed
    // text is trimmed and capitalised before the list is searched.
    PlaceOfIssueEdit *addPlaceOfIssue(QWidget *panel, const QString &caption, QWidget *beside = nullptr,
                                      bool before = false);

    // Writes the values into the current row (ChangeCurrentRow: the window's
    // guard asked first). A row being edited or inserted stays so; a browsing
    // row is put in edit and, with `postAtOnce`, posted at once in a
    // transaction (PostNow, stamped as any post). Does nothing (false) while
    // the list or the register is empty; a refused save keeps the row in
    // editing and tells the user.
    bool WriteRow(const std::vector<std::pair<QString, QVariant>> &values, bool postAtOnce);
    // The same for values the program works out itself (a default validity):
    // they do not make a row being typed count as typed (FillCurrentRow).
    bool FillRow(const std::vector<std::pair<QString, QVariant>> &values);
    // On an empty list a button that writes into the row starts a new one
    // first, with the window's whole insert (stamping, baseline pick); false
    // when none was started. Otherwise (rows, no employee) gives true at once.
    bool StartRowOnEmptyList();

    // A small button of the editor panel (the validity and regulation buttons).
    QToolButton *makeButton(const QString &name, const QString &caption, const QString &hint = {});

    // --- signing doctor: "Aláíró orvos:" with the row's alairas_nev and the
    // button "Aláíró orvos nevének frissítése" (a browsing row saved at once).
    void addSigningDoctor(QWidget *panel);
    void RefreshSigningDoctor();
    ui::DBInfoLabel *LabelAlairas = nullptr;
    QToolButton *SpeedButtonAlairas = nullptr;

    // --- jobs: each declared slot's code and title with its clear button
    // ("Törlés"), the copy buttons, and the read-only grid on the employee's
    // jobs (Enter there copies into the first slot).
    void addJobSlots(QWidget *panel, const QString &caption);
    void CopyJob(int slot);
    void ClearJob(int slot);
    ui::DBGrid *DBGridFeor = nullptr;
    std::vector<QToolButton *> jobCopyButtons, jobClearButtons;

    // --- the partner list: every partner by name, on the user's working partner
    db::Query ZQueryPartner;
    // The working partner's name and address joined by ", " (the workplace line).
    QString WorkplaceText();

    // --- the printout
    report::Report RecordPage;
    report::CompositeReport RecordPrintout;
    // The rows the detail band prints: the employee's rows, unpaged.
    db::Query &printRows() { return ZQueryPrint; }
    // The band the member fills with one row's items.
    report::Band &detailBand() { return *detail_; }
    // Lines of the detail band at `y` (mm), bound to printRows(); each gives
    // the y under it. A caption with the row's field (dates in the short
    // form) beside it, or under it as wrapped text that grows.
    double printField(const QString &caption, const QString &field, double y, double captionWidth = 35);
    double printMemo(const QString &caption, const QString &field, double y);
    // The printed text of a field of the printed row.
    QString printedText(const QString &field);
    // Whether the printout lists every row of the employee (true) or only the
    // row selected in the list.
    virtual bool printsEveryRow() const { return true; }
    // Prepares the printout's rows and shows its preview (the print handler).
    void PrintSheet();
    // A window with several printouts: the print handler runs `defaultPrint`
    // (F5, the print button), and PrintThroughRoutines runs another one under
    // the same print rules (nothing while editing or on an empty list, one
    // retry, then the failure box).
    void setPrintouts(std::function<void()> defaultPrint);
    void PrintThroughRoutines(const std::function<void()> &print);

    void FormShow() override;
    void FormClose() override;

protected:
    void prepareQueries() override;
    // The member's defaults of a new row, before the baseline pick.
    virtual void newRowDefaults(db::Dataset &) {}
    // The member's last step of a new row (after the pick, the place of issue
    // and the signing doctor), before the first editor takes the focus.
    virtual void newRowFinished(db::Dataset &) {}

private:
    void stampNewRow(db::Dataset &row);
    bool writeValues(const std::vector<std::pair<QString, QVariant>> &values, bool postAtOnce, bool typed);
    void buildReport();

    EmployeeRecordDecl employeeDecl_;
    std::unique_ptr<BaselinePick> pick_;
    std::unique_ptr<PageLists> pageLists_;
    db::Query ZQueryPrint;
    report::Band *detail_ = nullptr;
    std::vector<PlaceOfIssueEdit *> places_;
    std::function<void()> defaultPrint_, chosenPrint_;
};

} // namespace zenka
