#include "core/startup/TestSeams.h"

#include "platform/system/Printers.h"

#include <QDialog>
#include <QFile>

namespace zenka {

FileDialogs::FileDialogs(QString path) : path_(std::move(path)) { install(this); }

FileDialogs::~FileDialogs()
{
    if (&current() == this)
        install(nullptr);
}

void FileDialogs::append(const QString &text)
{
    // Opened for each text, so the file is complete even when the process is
    // killed afterwards.
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    f.write(line.toUtf8() + '\n');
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

TestSeams::TestSeams()
{
    const QString dialogsFile = qEnvironmentVariable("ZENKA_SCRIPTED_DIALOGS");
    if (!dialogsFile.isEmpty())
        dialogs_ = std::make_unique<FileDialogs>(dialogsFile);
    if (qEnvironmentVariableIsSet("ZENKA_FAKE_PRINTERS")) {
        QStringList names;
        for (const QString &n : qEnvironmentVariable("ZENKA_FAKE_PRINTERS").split(QLatin1Char(',')))
            if (!n.trimmed().isEmpty())
                names << n.trimmed();
        const QString first = names.isEmpty() ? QString() : names.first();
        printers_ = std::make_unique<system::FakePrinters>(names, first);
    }
}

TestSeams::~TestSeams() = default;

int TestSeams::splashWaitMs(int defaultMs)
{
    bool ok = false;
    const int ms = qEnvironmentVariable("ZENKA_SPLASH_MS").toInt(&ok);
    return ok && ms >= 0 ? ms : defaultMs;
}

} // namespace zenka
