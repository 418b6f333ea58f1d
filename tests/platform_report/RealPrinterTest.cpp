// Printing on a real print queue: a one-page report goes through QPrinter and
// the report renderer to the CUPS queue "PDF" (cups-pdf), which writes each
// job as a PDF file into the printing user's output folder. tools/printer
// creates the queue; without it the test fails, it never skips.
#include "platform/report/PrintTarget.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace zenka::report;

namespace {

const QString kQueue = QStringLiteral("PDF");

// Job options for Qt's CUPS print engine: name/value pairs under this key.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// cups-pdf's output folder for this user: the "Out" key of its configuration
// with ${HOME} and ${USER} filled in (its default is ${HOME}/PDF).
QString cupsPdfFolder()
{
    const passwd *pw = getpwuid(getuid());
    const QString home = pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath();
    const QString user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!conf.atEnd()) {
            const QString line = QString::fromUtf8(conf.readLine()).trimmed();
            if (line.startsWith(QLatin1String("Out ")) || line.startsWith(QLatin1String("Out\t"))) {
                out = line.mid(4).trimmed();
                break;
            }
        }
    }
    out.replace(QLatin1String("${HOME}"), home).replace(QLatin1String("${USER}"), user);
    return QDir::cleanPath(out);
}

QStringList pdfFiles(const QString &folder)
{
    QStringList files;
    for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files << f.absoluteFilePath();
    return files;
}

QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(RealPrinter, OnePageReportReachesTheCupsPdfQueueAsPdfWithItsText)
{
    if (QPrinterInfo::printerInfo(kQueue).isNull()) {
        FAIL() << "CUPS has no print queue \"PDF\" (installed queues: "
               << QPrinterInfo::availablePrinterNames().join(", ").toStdString()
               << "); run tools/printer, which starts CUPS and adds the cups-pdf queue";
    }
    const QString folder = cupsPdfFolder();
    const QStringList earlier = pdfFiles(folder);
    const QSet<QString> before(earlier.begin(), earlier.end());

    const QString token = QStringLiteral("ZenkaProba%1").arg(QDateTime::currentMSecsSinceEpoch());
    Report r;
    r.title = QStringLiteral("Nyomtatási próba");
    Band &b = r.addBand(BandKind::Detail, 30);
    b.addLabel(0, 0, QStringLiteral("Árvíztűrő tükörfúrógép"), Font("Arial", 14, true));
    b.addLabel(0, 10, token, Font("Tahoma", 10));
    b.addHLine(0, 18, r.bandWidth());
    const Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 1);

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(kQueue);
    ASSERT_EQ(printer.printerName(), kQueue);
    ASSERT_TRUE(printer.isValid());
    // The queue's default PostScript step turns the embedded fonts into glyph
    // procedures that keep their looks but lose their text; this renderer
    // keeps the text readable for pdftotext.
    printer.printEngine()->setProperty(kCupsOptions, QStringList{QStringLiteral("pdftops-renderer"),
                                                                 QStringLiteral("pdftocairo")});
    PrinterTarget target(printer);
    ASSERT_NO_THROW(printJob(doc, target, token, 1, 1));

    // cups-pdf writes the file when the job has gone through the filters.
    QString found;
    QString text;
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + 20000;
    while (found.isEmpty() && QDateTime::currentMSecsSinceEpoch() < deadline) {
        QCoreApplication::processEvents();
        for (const QString &f : pdfFiles(folder)) {
            if (before.contains(f))
                continue;
            const QString t = pdfText(f);
            if (t.contains(token)) {
                found = f;
                text = t;
            }
        }
        if (found.isEmpty())
            QThread::msleep(250);
    }
    ASSERT_FALSE(found.isEmpty()) << "no PDF with the printed text appeared in " << folder.toStdString()
                                  << " within 20 s";
    // Accented letters come through; ő and ű print, but the PostScript step
    // writes their font in a single-byte encoding that has no text for them.
    EXPECT_TRUE(text.contains(QStringLiteral("tükörfúrógép"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << "one page";
    QFile::remove(found);
}
