#pragma once
// The help window: the contents tree and a keyword search over the help table
// (help/HelpData.DB), and the topic's page (Help/HTML) beside them. Callers set
// HelpContextNo and show it without waiting (ShowHelpTopic); it stays open
// beside them. Both folders are found under HelpDir whatever their case.
#include "platform/db/MemTable.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace zenka {

class TFormHelpWin : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int HelpContextNo MEMBER HelpContextNo)
public:
    explicit TFormHelpWin(QWidget *parent = nullptr);

    // The topic to show; set by the caller before every showing.
    int HelpContextNo = 0;
    // The folder holding help/ and Help/HTML/: the program folder, fixed at creation.
    QString HelpDir;
    // The window the help was asked from; it gets the focus back when the
    // help window is closed.
    QPointer<QWidget> Caller;
    QPointer<QWidget> CallerFocus;   // the caller's control that had the focus

    QToolButton *backButton;
    QTabWidget *sidePages;
    QWidget *TabSheetContents;   // "Tartalomjegyzék"
    QWidget *TabSheetSearch;     // "Keresés"
    QTreeWidget *contentsTree;
    QLineEdit *searchEdit;
    QPushButton *ButtonSearch;   // "Témakör keresés"
    QListWidget *hitList;        // the hits, one title each
    QLabel *PanelCount;          // "N témakör összesen"
    QTextBrowser *pageView;

    // Shows HelpContextNo: opens the table, rebuilds the tree, shows the
    // topic's page and selects its node (Blank.htm when it has no page).
    void ShowTopic();
    // The tree anew from the table, in table order, every branch closed.
    void RebuildTree();
    // Keyword search over the topics' keywords.
    void Search();
    // The page of the first row titled `title` (ignoring case), or Blank.htm.
    void ShowTitle(const QString &title);
    // The page shown last (a file path; empty when none).
    QString currentPage() const { return currentPage_; }
    // Whether the help table is open (it is while the window is shown).
    bool tableOpen() const { return table_.active(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool openTable();
    void showPage(const QString &fileName);
    void showPageOfRow(int row);
    int findRow(const QString &field, const QVariant &value, bool ignoreCase) const;
    QString text(int row, const char *field) const;
    void followLink(const QUrl &url);
    QString tablePath() const;
    QString pagesDir() const;

    mutable db::MemTable table_;   // read by value lookups that do not move it
    QString currentPage_;
    bool skipActivation_ = false;   // the activation that follows a topic request
};

} // namespace zenka
