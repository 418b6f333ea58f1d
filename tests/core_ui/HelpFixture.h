#pragma once
// A small help folder written by the tests: help/HelpData.DB (through the
// Paradox writer) and the pages in help/html, and the help window over it.
#include "core/help/TFormHelpWin.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "platform/files/ParadoxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zenka::test {

struct HelpRow {
    const char *sortKey;
    int depth;
    int topic;            // 0: none
    const char *title;
    const char *words;    // nullptr: none
    const char *page;     // "": none
};

// Rows in the file out of outline order: the window reads them by SORSZAMSZOV.
inline const std::vector<HelpRow> &helpFixtureRows()
{
    static const std::vector<HelpRow> rows = {
        {"02.", 1, 20, "Dolgozók", "dolgozó munkavállaló", ""},
        {"01.", 1, 10, "Partnerek listája", "partner lista", "lista.htm"},
        {"01.01.", 2, 11, "Partner", "partner cím", "partner.htm"},
        {"02.01.", 2, 21, "Őrzés", "őrzés védelem", "orzes.htm"},
        {"02.01.01.", 3, 22, "Részletek", "részlet", "reszlet.htm"},
        {"03.", 1, 30, "Partner", "másik partner", "partner2.htm"},
        {"04.", 1, 40, "Kulcsszó nélkül", nullptr, "hianyzik.htm"},
    };
    return rows;
}

// The help window made by a window table of its own, as in the program, so
// that help buttons find it; it goes with the handle.
class HelpWindowHandle {
public:
    HelpWindowHandle() = default;
    explicit HelpWindowHandle(const QString &helpDir)
        : table_{{"TFormFomenu", nullptr},
                 {"TFormHelpWin",
                  [helpDir]() -> QWidget * {
                      auto *w = new TFormHelpWin;
                      w->HelpDir = helpDir;
                      return w;
                  }}},
          windows_(std::make_unique<StartupWindows>())
    {
        windows_->create(table_);
        window_ = programWindow<TFormHelpWin>();
    }
    TFormHelpWin *get() const { return window_; }
    TFormHelpWin *operator->() const { return window_; }
    TFormHelpWin &operator*() const { return *window_; }
    void reset()
    {
        window_ = nullptr;
        windows_.reset();
    }

private:
    std::vector<WindowFactoryEntry> table_;
    std::unique_ptr<StartupWindows> windows_;
    TFormHelpWin *window_ = nullptr;
};

class HelpFixture {
public:
    HelpFixture()
    {
        writeTable(dir.filePath(QStringLiteral("help")));
        QDir(dir.path()).mkpath(QStringLiteral("help/html"));
        for (const char *page : {"Blank.htm", "lista.htm", "partner.htm", "orzes.htm", "reszlet.htm", "partner2.htm"})
            writePage(QString::fromLatin1(page));
    }

    QString helpDir() const { return dir.path(); }
    QString pagesDir() const { return dir.filePath(QStringLiteral("help/html")); }
    QString tablePath() const { return dir.filePath(QStringLiteral("help/HelpData.DB")); }

    // The help window over the fixture's folder, from a window table.
    HelpWindowHandle makeWindow() const { return HelpWindowHandle(helpDir()); }

    // The file name of the page the window shows last.
    static QString shownPage(const TFormHelpWin &w) { return QFileInfo(w.currentPage()).fileName(); }

    QTemporaryDir dir;

private:
    void writeTable(const QString &folder) const
    {
        using namespace zenka::files;
        QDir().mkpath(folder);
        ParadoxWriter w;
        ASSERT_TRUE(w.create(folder + QStringLiteral("/HelpData.DB"),
                             {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                              {QStringLiteral("SORSZAMSZOV"), ParadoxType::Alpha, 40},
                              {QStringLiteral("MELYSEG"), ParadoxType::Long, 4},
                              {QStringLiteral("HELPCONTEXT"), ParadoxType::Long, 4},
                              {QStringLiteral("TEMAKOR"), ParadoxType::Alpha, 50},
                              {QStringLiteral("WORDS"), ParadoxType::Alpha, 250},
                              {QStringLiteral("HELPHTML"), ParadoxType::Alpha, 80}},
                             CodePage::Cp852))
            << w.error().toStdString();
        int key = 0;
        for (const HelpRow &r : helpFixtureRows())
            ASSERT_TRUE(w.addRow({++key, QString::fromUtf8(r.sortKey), r.depth, r.topic ? QVariant(r.topic) : QVariant(),
                                  QString::fromUtf8(r.title), r.words ? QString::fromUtf8(r.words) : QVariant(),
                                  QString::fromUtf8(r.page)}));
        w.close();
    }

    void writePage(const QString &name) const
    {
        QFile f(pagesDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><p>" + name.toUtf8() + "</p></body></html>");
    }
};

} // namespace zenka::test
