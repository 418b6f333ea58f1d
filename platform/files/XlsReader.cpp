#include "platform/files/XlsReader.h"

#include "platform/files/BiffStreamCheck.h"
#include "platform/files/CompoundFileCheck.h"
#include "platform/files/ExcelCellText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace zenka::files {

namespace {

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

namespace {

WorkbookError brokenBook(const QString &shown) { return damagedWorkbook(shown); }

} // namespace

XlsReader::XlsReader(const QString &path) : shown_(QFileInfo(path).fileName())
{
    {
        // freexl follows the container's and the records' claims as they
        // are: both are checked first, so that it only reads sound files.
        QFile file(path);
        std::vector<QByteArray> streams;
        if (!file.open(QIODevice::ReadOnly) || !plausibleCompoundFile(file.readAll(), streams))
            throw brokenBook(shown_);
        for (const QByteArray &stream : streams)
            if (!plausibleBiffStream(stream))
                throw brokenBook(shown_);
    }
    if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK) {
        if (handle_)
            freexl_close(handle_);
        handle_ = nullptr;
        throw brokenBook(shown_);
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw brokenBook(shown_);
    }
    // A book holds at most 65,535 sheets (their index is 16 bits wide).
    if (sheets > 65535) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw brokenBook(shown_);
    }
    for (unsigned int i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        names_ << (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name ? QString::fromUtf8(name)
                                                                                     : QString());
    }
}

XlsReader::~XlsReader()
{
    if (handle_)
        freexl_close(handle_);
}

WorkbookSheet XlsReader::sheet(int index) const
{
    if (index < 0 || index >= names_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
        throw brokenBook(shown_);
    WorkbookSheet sheet;
    sheet.name = names_.at(index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK || rows > unsigned(kWorkbookRows)
        || columns > kWorkbookColumns)
        throw brokenBook(shown_);
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle_, r, c, &cell) != FREEXL_OK)
                throw brokenBook(shown_);
            QString text = cellText(cell);
            if (!text.isEmpty())
                sheet.setText(int(r), int(c), std::move(text));
        }
    return sheet;
}

} // namespace zenka::files
