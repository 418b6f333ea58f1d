#include "platform/report/SharedPreview.h"

namespace zenka::report {

namespace {

struct Slot {
    CompositeReport *composite = nullptr;
    std::function<QString()> printPerPage;
};

Slot &slot()
{
    static Slot s;
    return s;
}

} // namespace

CompositeReport *SharedPreview::composite() { return slot().composite; }
void SharedPreview::setComposite(CompositeReport *composite) { slot().composite = composite; }
void SharedPreview::setPrintPerPageSource(std::function<QString()> source) { slot().printPerPage = std::move(source); }

QString SharedPreview::printPerPageSetting()
{
    return slot().printPerPage ? slot().printPerPage() : QStringLiteral("Nem");
}

bool printsPerPage(const QString &setting) { return setting.toUpper() != QLatin1String("NEM"); }

} // namespace zenka::report
