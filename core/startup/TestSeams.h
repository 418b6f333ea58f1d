#pragma once
// Test seams of the main program. Tests that start ZenkaNet as a process steer
// it through the environment; none of these is set in a real installation.
//
//   ZENKA_SCRIPTED_DIALOGS=<file>  No message boxes: each message, warning and
//                                  question text is appended to the file, one
//                                  per line in UTF-8 (a line break inside a text
//                                  is written as "\n"); questions get their
//                                  default answer; a modal window is written
//                                  as its object name in brackets
//                                  ("[FormConnect]") and rejected unseen; file
//                                  and printer dialogs are cancelled.
//   ZENKA_FAKE_PRINTERS=<a,b,...>  The installed printers are these names
//                                  (comma-separated; empty: no printer), not
//                                  the system's print queues.
//   ZENKA_SPLASH_MS=<n>            The splash stays n milliseconds after the
//                                  version check instead of two seconds.
//   ZENKA_SHOWN_LOG=<file>         Each window, as it is shown, appends its
//                                  object name to the file, one per line (the
//                                  start-up benchmark waits for the login
//                                  window's line; /dev/stdout works too).
#include "platform/ui/Dialogs.h"

#include <QObject>
#include <QString>
#include <memory>

namespace zenka::system {
class FakePrinters;
}

namespace zenka {

// Appends every message text to a file and answers questions with their default.
class FileDialogs : public ui::Dialogs {
public:
    explicit FileDialogs(QString path);
    ~FileDialogs() override;

    void message(const QString &text) override;
    void warning(const QString &text, const QString &title) override;
    ui::Answer question(const QString &text, const QString &title, bool defaultNo) override;
    int exec(QDialog &dialog) override;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    bool printSetup(QPrinter &, QWidget *) override { return false; }

private:
    void append(const QString &text);
    QString path_;
};

// Appends the object name of every window shown in the application to a file.
class ShownLog : public QObject {
public:
    explicit ShownLog(QString path);
    ~ShownLog() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString path_;
};

// Installs the seams the environment asks for and removes them when it goes.
class TestSeams {
public:
    TestSeams();
    ~TestSeams();
    TestSeams(const TestSeams &) = delete;
    TestSeams &operator=(const TestSeams &) = delete;

    // The splash wait of ZENKA_SPLASH_MS, or `defaultMs` when unset or not a
    // non-negative number.
    static int splashWaitMs(int defaultMs);

private:
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<system::FakePrinters> printers_;
    std::unique_ptr<ShownLog> shownLog_;
};

} // namespace zenka
