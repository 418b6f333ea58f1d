#pragma once
// "Foglalkozás-egészségügyi szerződés": the service contract between the
// practice and the user's working partner, one row of egyeb_szerzodes per
// partner (made and saved when the window first opens for the partner), with
// its headcounts recounted from the employees of the working site, its emblem
// picture from the Picture folder, and its print from the two text parts in
// the Minta folder with their placeholders filled.
#include "core/templates/RecordWindow.h"
#include "platform/report/Report.h"

#include <QTextDocument>

class QLabel;
class QListWidget;
class QPushButton;

namespace zenka {

namespace ui {
class DBInfoLabel;
}
class PlaceOfIssueEdit;

class TFormEgyeb_Szerzodes : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormEgyeb_Szerzodes(QWidget *parent = nullptr);
    ~TFormEgyeb_Szerzodes() override;

    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;
    db::Query ZQueryFEOsztaly;

    QPushButton *editPartTwoButton;   // edit part II
    QPushButton *editPartOneButton;   // edit part I
    QToolButton *recountButton;
    QToolButton *SpeedButtonPictureInsert;
    QToolButton *SpeedButtonPictureDelete;
    PlaceOfIssueEdit *DBEditKeltHely;   // "Kelt helye:" with its town list
    QLabel *ImageHelyszin;
    QListWidget *FileListBoxPicture;

    // The text part file (1 or 2) under the program folder, letter case ignored.
    static QString partPath(int part);
    static QString missingPartText(int part);

    void Recount();                 // "Újra számol"
    void EditPart(int part);        // Button2 (1), Button1 (2)
    void SetEmblem();
    void ClearEmblem();
    void PrintContract();

    // Fills a text part's placeholders into `doc`; false (after the missing
    // part's message) when the part cannot be read.
    bool FillContractPlaceholders(int part, QTextDocument &doc);
    // Prepares the report as the print shows it; false when a part is missing.
    bool prepareReport();
    report::CompositeReport &composite() { return composite_; }
    // The picture of the fee formula.
    static QImage formulaPicture();

protected:
    void prepareQueries() override;
    void FormShow() override;
    void FormClose() override;

private:
    int workingPartner() const;
    int workingSite() const;
    void newContract();
    void showEmblem();
    QString emblemPath() const;
    // A stored emblem path that reaches no file is told once per show and print.
    void reportMissingEmblem();
    void buildReport();
    void fillPartyGroups(QWidget *panel);
    // Sets the values into the contract and stores it through its save path
    // (its checks, its transaction, its message), as a button stores it; a
    // new contract's headcounts are the program's, not typed.
    void storeContract(const std::function<void()> &set, bool typed = true);

    bool storingOwnChange_ = false;   // the save of a button's change keeps the page shown

    report::Report report_;
    report::CompositeReport composite_;
    report::RichText *part1_ = nullptr;
    report::RichText *part2_ = nullptr;
    report::Band *formula_ = nullptr;
    report::Picture *emblem_ = nullptr;
};


} // namespace zenka
