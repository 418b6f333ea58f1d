/*
 * Turns an .xls workbook into WorkbookSheets, letting freexl at the file only after its container
 * and record streams have passed their own checks. The constructor does the checking, writes a
 * corrected temporary copy when a sheet's dimensions need it, opens the book and collects the
 * sheet names. After that, sheet() walks one sheet's cells and turns each into the text Excel
 * shows. Both share the one freexl handle, which stays open until the reader is destroyed.
 * Failures surface as a WorkbookError naming the file.
 */
#include "platform/files/XlsReader.h"

#include "platform/files/BiffStreamCheck.h"
#include "platform/files/CompoundFileCheck.h"
#include "platform/files/ExcelCellText.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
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
        // A date without a time counts as midnight.
        return excelDateText(QDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate),
                                       QTime(0, 0), Qt::UTC));
    case FREEXL_CELL_DATETIME:
        return excelDateText(
            QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case FREEXL_CELL_TIME: return QString::fromLatin1(cell.value.text_value);
    // A cell of any other type gives an empty text, which sheet() leaves out.
    default: return {};
    }
}

} // namespace

namespace {

WorkbookError brokenBook(const QString &shown) { return damagedWorkbook(shown); }

WorkbookError refusal(BiffVerdict verdict, const QString &shown)
{
    switch (verdict) {
    case BiffVerdict::Encrypted:
        return WorkbookError(QStringLiteral("A(z) %1 munkafüzet jelszóval védett, így nem olvasható! Mentse el jelszó "
                                            "nélkül, és azt válassza!")
                                 .arg(shown)
                                 .toStdString());
    case BiffVerdict::TooLarge:
        return WorkbookError(
            QStringLiteral("A(z) %1 munkafüzet sérült vagy túl nagy, nem olvasható!").arg(shown).toStdString());
    case BiffVerdict::Unsupported:
        return WorkbookError(QStringLiteral("A(z) %1 munkafüzet Excel 95 formátumát ez a program nem tudja olvasni! "
                                            "Mentse el Excel 97-2003 (.xls) vagy Excel (.xlsx) formátumban, és azt "
                                            "válassza!")
                                 .arg(shown)
                                 .toStdString());
    // Damaged has no message of its own and ends here.
    default: return brokenBook(shown);
    }
}

// Which refusal weighs most when the book's streams give several.
int weight(BiffVerdict verdict)
{
    // With one stream Unsupported (1) and another Encrypted (3), the user is told about the
    // password. A verdict without a case here weighs the same as Sound, so it would not stop the
    // book from being opened.
    switch (verdict) {
    case BiffVerdict::Damaged: return 4;
    case BiffVerdict::Encrypted: return 3;
    case BiffVerdict::TooLarge: return 2;
    case BiffVerdict::Unsupported: return 1;
    default: return 0;
    }
}

} // namespace

XlsReader::XlsReader(const QString &path) : shown_(QFileInfo(path).fileName())
{
    QString readPath = path;
    {
        // freexl follows the container's and the records' claims as they
        // are: both are checked first, so that it only reads sound files.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw brokenBook(shown_);
        QByteArray bytes = file.readAll();
        std::vector<WorkbookStream> streams;
        if (!plausibleCompoundFile(bytes, streams))
            throw brokenBook(shown_);
        BiffVerdict worst = BiffVerdict::Sound;
        std::vector<std::pair<qint64, char>> patches;   // file offset, byte
        for (const WorkbookStream &stream : streams) {
            const BiffCheck check = checkBiffStream(stream.bytes);
            if (weight(check.verdict) > weight(worst))
                worst = check.verdict;
            // Each byte's place is looked up separately, because neighbouring bytes of a stream
            // can lie in sectors far apart in the file.
            for (const auto &[at, data] : check.dimensionPatches)
                for (qsizetype i = 0; i < data.size(); ++i)
                    patches.emplace_back(stream.fileOffset(at + i), data[i]);
        }
        if (worst != BiffVerdict::Sound)
            throw refusal(worst, shown_);
        if (!patches.empty()) {
            // A sheet whose dimensions leave out some of its cells: freexl
            // reads a copy whose dimensions hold them.
            streams.clear();
            // Bytes are replaced one for one, so the offsets gathered above stay right.
            for (const auto &[at, byte] : patches)
                bytes[at] = byte;
            // Held by a member because the file is deleted with its QTemporaryFile, and freexl
            // works from it after this block ends.
            patched_ = std::make_unique<QTemporaryFile>();
            // The flush matters: freexl opens the copy by name and would miss bytes still in Qt's
            // buffer.
            if (!patched_->open() || patched_->write(bytes) != bytes.size() || !patched_->flush())
                throw brokenBook(shown_);
            readPath = patched_->fileName();
        }
    }
    if (freexl_open(QFile::encodeName(readPath).constData(), &handle_) != FREEXL_OK || !handle_) {
        // A failed open may still leave a handle. The destructor does not run when the constructor
        // throws, so each failure from here on closes it by hand.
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
    // An unreadable name is kept as an empty one, so that positions in names_ stay equal to
    // freexl's sheet indexes.
    for (unsigned int i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        names_ << (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name ? QString::fromUtf8(name)
                                                                                     : QString());
    }
}

XlsReader::~XlsReader()
{
    // This runs before the members are destroyed, so freexl lets go of the temporary copy before
    // it is deleted.
    if (handle_)
        freexl_close(handle_);
}

// Although const, this switches the handle's active worksheet, so two calls on one reader must not
// overlap.
WorkbookSheet XlsReader::sheet(int index) const
{
    if (index < 0 || index >= names_.size() ||
        freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
        throw brokenBook(shown_);
    WorkbookSheet sheet;
    sheet.name = names_.at(index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // These are counts, so a sheet of exactly 1048576 rows passes.
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK || rows > unsigned(kWorkbookRows)
        || columns > kWorkbookColumns)
        throw brokenBook(shown_);
    // Going row by row, left to right, lets setText add each cell at the end.
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // One unreadable cell refuses the whole sheet, rather than leaving a silent gap.
            if (freexl_get_cell_value(handle_, r, c, &cell) != FREEXL_OK)
                throw brokenBook(shown_);
            QString text = cellText(cell);
            // The sheet's size follows its texts, not the declared dimensions: 100 declared rows
            // with the last text at r = 9 give a rowCount() of 10.
            if (!text.isEmpty())
                sheet.setText(int(r), int(c), std::move(text));
        }
    return sheet;
}

} // namespace zenka::files
