#pragma once
// The one seam through which every message box and question of the program goes.
// The program installs the Qt implementation; tests install a ScriptedDialogs that
// records each text and title and answers the questions from a script.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QColor;
class QDialog;
class QMessageBox;
class QPrinter;
class QWidget;

namespace zenka::ui {

enum class Answer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain box without icon and without title of its own (the program's name
    // stands in the title bar), one OK button.
    virtual void message(const QString &text) = 0;
    // A titled box without icon, one OK button.
    virtual void warning(const QString &text, const QString &title) = 0;
    // A titled Yes/No question; `defaultNo` makes No the default button.
    virtual Answer question(const QString &text, const QString &title, bool defaultNo = false) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted/Rejected).
    virtual int exec(QDialog &dialog) = 0;
    // The file-save dialog; an empty text when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    // The file-open dialog; an empty text when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    // The printer setup dialog for a print job; false when cancelled.
    virtual bool printSetup(QPrinter &printer, QWidget *parent) = 0;
    // The colour dialog starting at `initial`; false when cancelled (the
    // default, for implementations without one).
    virtual bool chooseColor(QColor &color, QWidget *parent);

    // The installed implementation (never null: a silent default shows nothing
    // and answers No, so that nothing is done unasked).
    static Dialogs &current();
    // Installs `d` (the caller keeps ownership); nullptr restores the default.
    static void install(Dialogs *d);
};

// Widens a message box so that its title shows whole in the title bar (a
// message box sizes itself by its text alone).
void FitTitle(QMessageBox &box);

// The program's implementation: real Qt message boxes and dialogs.
class QtDialogs : public Dialogs {
public:
    void message(const QString &text) override;
    void warning(const QString &text, const QString &title) override;
    Answer question(const QString &text, const QString &title, bool defaultNo) override;
    int exec(QDialog &dialog) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    bool printSetup(QPrinter &printer, QWidget *parent) override;
    bool chooseColor(QColor &color, QWidget *parent) override;
};

// Shorthands used throughout the program.
inline void showMessage(const QString &text) { Dialogs::current().message(text); }
inline void showWarning(const QString &text, const QString &title) { Dialogs::current().warning(text, title); }
inline bool askYes(const QString &text, const QString &title, bool defaultNo = false)
{
    return Dialogs::current().question(text, title, defaultNo) == Answer::Yes;
}

// Records every box shown and answers questions from a queue (Yes when empty).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "message", "warning" or "question"
        QString text;
        QString title;
        bool defaultNo = false;
        QString dir;   // the folder a file dialog opened in
    };

    ScriptedDialogs() { install(this); }
    ~ScriptedDialogs() override { install(nullptr); }

    void message(const QString &text) override { shown.push_back({"message", text, {}, false, {}}); }
    void warning(const QString &text, const QString &title) override { shown.push_back({"warning", text, title, false, {}}); }
    Answer question(const QString &text, const QString &title, bool defaultNo) override
    {
        shown.push_back({"question", text, title, defaultNo, {}});
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    // Modal windows: each call takes the next handler (it may drive the window
    // and returns its result); without one the window is rejected unseen.
    int exec(QDialog &dialog) override;
    std::deque<std::function<int(QDialog &)>> modalHandlers;
    int modalCount = 0;

    // File and printer dialogs answer from these.
    QString saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &) override
    {
        shown.push_back({"save", caption, {}, false, dir});
        return nextSaveName;
    }
    QString openFileName(QWidget *, const QString &caption, const QString &dir, const QString &) override
    {
        shown.push_back({"open", caption, {}, false, dir});
        return nextOpenName;
    }
    bool printSetup(QPrinter &, QWidget *) override
    {
        ++printSetups;
        return printSetupAccepted;
    }
    // The colour dialog gives nextColor (none: cancelled).
    bool chooseColor(QColor &color, QWidget *) override;
    QString nextColor;
    QString nextSaveName;
    QString nextOpenName;
    bool printSetupAccepted = true;
    int printSetups = 0;

    QStringList texts() const
    {
        QStringList l;
        for (const auto &s : shown)
            l << s.text;
        return l;
    }
    bool sawText(const QString &t) const { return texts().contains(t); }
    // The texts of the plain boxes only, in order.
    QStringList messages() const
    {
        QStringList l;
        for (const auto &s : shown)
            if (s.kind == QLatin1String("message"))
                l << s.text;
        return l;
    }

    std::vector<Shown> shown;
    std::deque<Answer> answers;
};

} // namespace zenka::ui
