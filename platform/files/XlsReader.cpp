#include "platform/files/XlsReader.h"

#include "platform/files/ExcelCellText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace zenka::files {

namespace {

struct Handle {
    const void *h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: return excelNumberText(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return excelNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        return excelDateText(QDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate),
                                       QTime(0, 0), Qt::UTC));
    case FREEXL_CELL_DATETIME:
        return excelDateText(
            QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case FREEXL_CELL_TIME: return QString::fromLatin1(cell.value.text_value);
    default: return {};
    }
}

} // namespace

WorkbookSheet XlsReader::readFirstSheet(const QString &path)
{
    const QString shown = QFileInfo(path).fileName();
    const auto broken = [&] {
        return WorkbookError(
            QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!").arg(shown).toStdString());
    };
    Handle book;
    if (freexl_open(QFile::encodeName(path).constData(), &book.h) != FREEXL_OK)
        throw broken();
    unsigned int sheets = 0;
    if (freexl_get_info(book.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw broken();
    if (freexl_select_active_worksheet(book.h, 0) != FREEXL_OK)
        throw broken();
    WorkbookSheet sheet;
    const char *name = nullptr;
    if (freexl_get_worksheet_name(book.h, 0, &name) == FREEXL_OK && name)
        sheet.name = QString::fromUtf8(name);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.h, &rows, &columns) != FREEXL_OK)
        throw broken();
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.h, r, c, &cell) != FREEXL_OK)
                throw broken();
            QString text = cellText(cell);
            if (!text.isEmpty())
                sheet.setText(int(r), int(c), std::move(text));
        }
    return sheet;
}

} // namespace zenka::files
