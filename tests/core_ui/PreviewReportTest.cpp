// The program's one preview call: every printout's preview window prints on
// the settings' printer and, when PrintPerPage asks, one job per page.
#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/report/PrintTarget.h"
#include "platform/report/Report.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::report;

namespace {

// A report of three pages, "Oldal 1." to "Oldal 3.".
struct ThreePages {
    Report report;
    CompositeReport composite;
    ThreePages()
    {
        for (int i = 1; i <= 3; ++i) {
            Band &b = report.addBand(BandKind::Detail, 10);
            b.forceNewPage = true;
            b.addLabel(0, 0, QStringLiteral("Oldal %1.").arg(i));
        }
        composite.add(report);
    }
};

struct Printed {
    QString printer;
    RecordingPrinter jobs;
};

// Previews through `show`, prints all pages on a recording printer and closes.
template <class Show>
Printed printThroughPreview(ui::ScriptedDialogs &dialogs, Show show)
{
    Printed out;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &preview = dynamic_cast<TfrmNetScapePreview &>(d);
        out.printer = preview.printerName();
        preview.setPrintTarget(&out.jobs);
        preview.print();
        preview.closePreview();
        return d.result();
    });
    show();
    return out;
}

} // namespace

TEST(PreviewReport, FollowsThePrintPerPageSettingAndTheSettingsPrinter)
{
    ui::ScriptedDialogs dialogs;
    system::FakePrinters printers({"PDF", "Irodai nyomtató"}, "PDF");
    struct Case {
        const char *perPage;
        const char *printer;
        size_t jobs;
        const char *chosen;   // empty: the program's current printer
    };
    const Case cases[] = {
        {"Igen", "irodai NYOMTATÓ", 3, "Irodai nyomtató"},
        {"igen", "", 3, ""},
        {"Nem", "Irodai nyomtató", 1, "Irodai nyomtató"},
        {"NEM", "Nincs ilyen", 1, ""},
    };
    ThreePages p;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.perPage);
        AppSettings().PrintPerPage = c.perPage;
        AppSettings().Printer = c.printer;
        const Printed out = printThroughPreview(dialogs, [&] { PreviewReport(p.composite); });
        EXPECT_EQ(out.printer, c.chosen);
        ASSERT_EQ(out.jobs.jobs.size(), c.jobs);
        EXPECT_EQ(out.jobs.pageCount(), 3);
        EXPECT_EQ(out.jobs.jobs.back().texts.last(), "Oldal 3.");
    }
    EXPECT_EQ(dialogs.modalCount, 4);

    // Once installed, a preview opened by the report layer itself follows the
    // settings as well.
    AppSettings().PrintPerPage = "Igen";
    AppSettings().Printer = "PDF";
    InstallPreviewSettings();
    const Printed out = printThroughPreview(dialogs, [&] { p.composite.preview(); });
    EXPECT_EQ(out.printer, "PDF");
    EXPECT_EQ(out.jobs.jobs.size(), 3u);
    AppSettings() = {};
}
