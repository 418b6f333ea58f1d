#pragma once
// The one seam through which every message box and question of the program goes.
// The program installs the Qt implementation; tests install a ScriptedDialogs that
// records each text and title and answers the questions from a script.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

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

    // The installed implementation (never null: a silent default answers Yes).
    static Dialogs &current();
    // Installs `d` (the caller keeps ownership); nullptr restores the default.
    static void install(Dialogs *d);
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
    };

    ScriptedDialogs() { install(this); }
    ~ScriptedDialogs() override { install(nullptr); }

    void message(const QString &text) override { shown.push_back({"message", text, {}, false}); }
    void warning(const QString &text, const QString &title) override { shown.push_back({"warning", text, title, false}); }
    Answer question(const QString &text, const QString &title, bool defaultNo) override
    {
        shown.push_back({"question", text, title, defaultNo});
        if (answers.empty())
            return Answer::Yes;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    QStringList texts() const
    {
        QStringList l;
        for (const auto &s : shown)
            l << s.text;
        return l;
    }
    bool sawText(const QString &t) const { return texts().contains(t); }

    std::vector<Shown> shown;
    std::deque<Answer> answers;
};

} // namespace zenka::ui
