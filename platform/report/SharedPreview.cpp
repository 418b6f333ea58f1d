#include "platform/report/SharedPreview.h"

namespace zenka::report {

namespace {

struct Sources {
    std::function<QString()> printPerPage;
    std::function<QString()> printer;
};

Sources &sources()
{
    static Sources s;
    return s;
}

} // namespace

void SharedPreview::setPrintPerPageSource(std::function<QString()> source) { sources().printPerPage = std::move(source); }

QString SharedPreview::printPerPageSetting()
{
    return sources().printPerPage ? sources().printPerPage() : QStringLiteral("Nem");
}

void SharedPreview::setPrinterSource(std::function<QString()> source) { sources().printer = std::move(source); }

QString SharedPreview::printerSetting() { return sources().printer ? sources().printer() : QString(); }

bool printsPerPage(const QString &setting) { return setting.toUpper() != QLatin1String("NEM"); }

} // namespace zenka::report
