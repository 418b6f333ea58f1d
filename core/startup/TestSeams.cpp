/*
 * Swaps the dialogs and the printers for substitutes chosen by environment variables, and logs the
 * windows shown. TestSeams reads the variables once, in its constructor, and owns what it makes.
 * FileDialogs and ShownLog hook themselves in when constructed and unhook when destroyed, so the
 * lifetime of the TestSeams object is the time they are in force.
 */
#include "core/startup/TestSeams.h"

#include "platform/system/Printers.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <cstdio>

namespace zenka {

FileDialogs::FileDialogs(QString path) : path_(std::move(path)) { install(this); }

FileDialogs::~FileDialogs()
{
    // Another Dialogs object installed since then stays in place.
    if (&current() == this)
        install(nullptr);
}

namespace {

// Opened for each line, so the file is complete even when the process is
// killed afterwards. Through stdio: the file may be a pipe (/dev/stdout).
void appendLine(const QString &path, const QString &line)
{
    // When the file cannot be opened the line is dropped and the program goes on.
    if (std::FILE *f = std::fopen(QFile::encodeName(path).constData(), "ab")) {
        const QByteArray bytes = line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f);
        std::fclose(f);
    }
}

} // namespace

void FileDialogs::append(const QString &text)
{
    QString line = text;
    // The pair is replaced first; otherwise "a\r\nb" would keep its carriage return in front of
    // the written "\n".
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    appendLine(path_, line);
}

void FileDialogs::message(const QString &text) { append(text); }

void FileDialogs::warning(const QString &text, const QString &) { append(text); }

ui::Answer FileDialogs::question(const QString &text, const QString &, bool defaultNo)
{
    append(text);
    return defaultNo ? ui::Answer::No : ui::Answer::Yes;
}

int FileDialogs::exec(QDialog &dialog)
{
    append(QLatin1Char('[') + dialog.objectName() + QLatin1Char(']'));
    return QDialog::Rejected;
}

// Needs an existing application object, which TestSeams checks before making one.
ShownLog::ShownLog(QString path) : path_(std::move(path)) { QCoreApplication::instance()->installEventFilter(this); }

ShownLog::~ShownLog()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ShownLog::eventFilter(QObject *watched, QEvent *event)
{
    // A filter on the application sees the events of all kinds of objects: isWidgetType makes the
    // cast valid, and isWindow leaves out child widgets.
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        appendLine(path_, watched->objectName());
    return false;
}

TestSeams::TestSeams()
{
    const QString dialogsFile = qEnvironmentVariable("ZENKA_SCRIPTED_DIALOGS");
    if (!dialogsFile.isEmpty())
        dialogs_ = std::make_unique<FileDialogs>(dialogsFile);
    // Tests for being set rather than for text, because an empty value means no printers while an
    // unset one leaves the real ones.
    if (qEnvironmentVariableIsSet("ZENKA_FAKE_PRINTERS")) {
        QStringList names;
        // "A, ,B" gives the two names A and B.
        for (const QString &n : qEnvironmentVariable("ZENKA_FAKE_PRINTERS").split(QLatin1Char(',')))
            if (!n.trimmed().isEmpty())
                names << n.trimmed();
        const QString first = names.isEmpty() ? QString() : names.first();
        printers_ = std::make_unique<system::FakePrinters>(names, first);
    }
    const QString shownFile = qEnvironmentVariable("ZENKA_SHOWN_LOG");
    if (!shownFile.isEmpty() && QCoreApplication::instance())
        shownLog_ = std::make_unique<ShownLog>(shownFile);
}

// Defined here, where FakePrinters is a complete type, as the unique_ptr needs to delete it.
TestSeams::~TestSeams() = default;

int TestSeams::splashWaitMs(int defaultMs)
{
    bool ok = false;
    const int ms = qEnvironmentVariable("ZENKA_SPLASH_MS").toInt(&ok);
    // "0" is accepted; "-5", "2s" and an unset variable give the default.
    return ok && ms >= 0 ? ms : defaultMs;
}

} // namespace zenka
