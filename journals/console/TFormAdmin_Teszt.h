#pragma once
// The administrator's console "Teszt labor": runs a typed or canned query
// and shows its result in the template's grid with paging, deletes the
// loaded rows of a result, empties the base tables all or nothing, and runs
// an upgrade script of the program's SQLUpdate folder in one transaction.
// It works on a database connection of its own, opened when the window is
// shown and closed when it is hidden, so that what is typed here (SET,
// DISCARD, DEALLOCATE, BEGIN) never changes the session the other windows
// write through.
#include "core/templates/RecordWindow.h"

#include <memory>

class QComboBox;
class QListWidget;
class QPlainTextEdit;

namespace zenka::ui {
class BusyCursor;
}

namespace zenka {

class TFormAdmin_Teszt : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormAdmin_Teszt(QWidget *parent = nullptr);
    ~TFormAdmin_Teszt() override;

    QListWidget *scriptList;     // the script files
    QPlainTextEdit *queryEdit;         // the query text
    QComboBox *cannedQueries;          // the canned queries
    QToolButton *runButton;        // SpeedButton1
    QToolButton *deleteRowsButton; // SpeedButton2
    QToolButton *truncateButton;   // SpeedButton3

    // Carrier of a script's text.
    db::Query CreateTable;

    // The console's own connection (with the data module's values).
    db::Connection &consoleConnection() { return *console_; }

    void FormShow() override;
    void FormClose() override;
    // Runs the memo's text: a query shows its rows, any other statement
    // reports the rows it changed. An empty memo does nothing.
    void SpeedButton1Click();
    // Deletes the loaded rows of the result after its question; refused for
    // a result whose rows do not come from a table of schema public.
    void SpeedButton2Click();
    // Whether the result's rows come from a table of schema public.
    bool ResultFromPublicTable();
    // Empties the base tables after its question.
    void SpeedButton3Click();
    // Runs the script file after its question, in one transaction.
    void RunScript(const QString &fileName);
    // The scripts of the SQLUpdate folder, found regardless of letter case.
    void LoadScriptList();

    // The memo's text without trailing blanks and semicolons.
    static QString StatementText(const QString &memo);
    // True when the statement returns rows (a query), by its first word.
    static bool ReturnsRows(const QString &statement);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString scriptFolder() const;

    std::unique_ptr<db::Connection> console_;
    std::unique_ptr<ui::BusyCursor> busyCursor_;
};


} // namespace zenka
