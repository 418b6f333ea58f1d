#pragma once
// TShellExec: starts a program, script or document, waits for the started
// process while the application keeps handling its events, and hands back the
// process's exit code. Used by the backup window and the restore utility.
//
// Programs and scripts are started directly with an argument list (never through
// a shell command line) in the given working folder. A script that lacks its
// executable bit (a ".sh" file or one that starts with "#!") runs through the
// interpreter its first line names, else /bin/sh, with the same argument list,
// and is waited for. A document (an existing file that is not executable) or a
// folder opened with evOpen/evExplore goes to the desktop through the
// `openDocument` hook; nothing waits for it. A start that fails is told to the
// user through the `reportFailure` hook, naming the file and the cause.
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <stdexcept>

class QProcess;

namespace zenka {

// A run refused before anything was started.
class ShellExecError : public std::runtime_error {
public:
    explicit ShellExecError(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

class TShellExec : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ fileName WRITE setFileName)
    Q_PROPERTY(QStringList Parameters READ parameters WRITE setParameters)
    Q_PROPERTY(QString Directory READ directory WRITE setDirectory)
    Q_PROPERTY(TVerb Verb READ verb WRITE setVerb)
    Q_PROPERTY(TShowCmd ShowCmd READ showCmd WRITE setShowCmd)
    Q_PROPERTY(QStringList Environment READ environment WRITE setEnvironment)

public:
    enum TVerb { evEdit, evExplore, evFind, evOpen, evPrint, evProperties };
    Q_ENUM(TVerb)

    // Kept for the owner's settings; a process started here has no window state
    // to set, so the value has no effect on the start.
    enum TShowCmd {
        scHide, scShowNormal, scShowMinimized, scShowMaximized, scShowNoActivate, scShow,
        scMinimize, scShowMinNoActive, scShowNA, scRestore, scShowDefault
    };
    Q_ENUM(TShowCmd)

    explicit TShellExec(QObject *parent = nullptr);
    ~TShellExec() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString &v) { fileName_ = v; }
    QStringList parameters() const { return parameters_; }
    void setParameters(const QStringList &v) { parameters_ = v; }
    QString directory() const { return directory_; }
    void setDirectory(const QString &v) { directory_ = v; }
    TVerb verb() const { return verb_; }
    void setVerb(TVerb v) { verb_ = v; }
    TShowCmd showCmd() const { return showCmd_; }
    void setShowCmd(TShowCmd v) { showCmd_ = v; }
    // Variables ("NAME=value") the started process gets on top of this
    // program's environment: the way a secret such as a database password
    // reaches a script, never on its command line.
    QStringList environment() const { return environment_; }
    void setEnvironment(const QStringList &v) { environment_ = v; }

    // The shell verb text of a verb ("edit", "explore", "find", "open", "print",
    // "properties").
    static QString verbText(TVerb v);

    // Starts FileName and waits for the process: true when it was started.
    // While waiting, the application's pending events are processed every 50 ms.
    // The exit code is stored only when the wait ended because the process
    // finished (not on Cancel, not when the application quits). A document handed
    // to the desktop returns at once, without an exit code.
    // Throws ShellExecError while another run of this object is waiting, or when
    // FileName is empty.
    bool Execute(quint32 *exitCode = nullptr);

    // Asks a waiting Execute to stop waiting. The started process is not stopped:
    // it runs on to its own end.
    void Cancel();

    bool isRunning() const { return running_; }

    // Opens a document or folder with the desktop's default program; true when
    // the desktop accepted it. The default returns false, so without a desktop
    // layer a document cannot be opened. The user-interface layer replaces it
    // (with QDesktopServices::openUrl), which keeps this library free of Qt Gui.
    static std::function<bool(const QString &)> openDocument;

    // Tells the user why a start failed; the Hungarian text names the file and
    // the cause. Each program's window layer installs a message box here; the
    // default writes the text to the error output.
    static std::function<void(const QString &)> reportFailure;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool startProcess(const QString &path, const QString &program, const QStringList &arguments, quint32 *exitCode);
    // Reports a failed start of `path` (see reportFailure); always false.
    static bool failed(const QString &path, const QString &cause);

    QString fileName_;
    QStringList parameters_;
    QString directory_;
    TVerb verb_ = evOpen;
    TShowCmd showCmd_ = scShowNormal;
    QStringList environment_;

    QProcess *process_ = nullptr;       // the running process, none while idle
    std::atomic<bool> cancelled_ = false;
    bool quitRequested_ = false;
    bool running_ = false;
};

} // namespace zenka
