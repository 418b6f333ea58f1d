#pragma once
// One result page of the laboratory request window ("Vér <F9>" or
// "Vizelet"): the current request's lines of its table (read again whenever
// the request changes and after the request's save), its test catalogue with
// the find field that moves the line list, the button that adds the
// catalogue's test, the delete button, and the result bar ("Labor
// eredmény:", "Mégsem", "Rögzítés") that saves the measured value of the
// current line and writes its deviation.
#include "core/templates/DetailList.h"
#include "platform/db/Query.h"

#include <QObject>
#include <memory>
#include <optional>

class QFrame;
class QLineEdit;
class QToolButton;

namespace zenka {

class EmployeeRecordWindow;

namespace ui {
class DBEdit;
class DBGrid;
}

struct LabResultPageDecl {
    QString table;           // the line table ("dolgozo_labor_ver")
    QString catalogue;       // its catalogue ("fixdata_ver")
    QString suffix;          // the controls' name part ("Ver")
    QString deleteCaption;   // "Vér referencia érték törlése"
};

class LabResultPage : public QObject {
    Q_OBJECT
public:
    LabResultPage(EmployeeRecordWindow &window, LabResultPageDecl decl, QWidget *page);
    ~LabResultPage() override;

    static const QString NoRequestText;
    static const QString NotANumberText;

    db::Query &Lines() const { return lines_->dataset(); }
    db::Query Catalogue;
    ui::DBGrid *DBGridLines, *DBGridCatalogue;
    ui::DBEdit *DBEditMert;
    QToolButton *SpeedButtonAdd, *SpeedButtonDelete, *SpeedButtonPost, *SpeedButtonCancel;
    QFrame *PanelFind;
    QLineEdit *EditFind;

    // Opens the catalogue, and the current request's lines unless they are
    // open on it already (the window's show).
    void Open();
    // Reads the current request's lines again.
    void Reread();
    // Adds the catalogue's current test to the current request.
    void AddTest();
    // Deletes the current line at once, without a question.
    void DeleteLine();
    // Drops a pending line edit.
    void CancelLine();
    // Whether the line list's current line is being edited.
    bool lineEditing() const;

private:
    void setDeviation(db::Dataset &line);
    void showFind(const QString &typed);
    void findChanged();
    void hideFind();

    EmployeeRecordWindow &window_;
    LabResultPageDecl decl_;
    std::unique_ptr<DetailList> lines_;
    bool deviationUnknown_ = false;   // the last saved result was no number
};

} // namespace zenka
