/*
 * Builds an .xlsx book under a ".part" name beside the target and puts it in place only in
 * close(). Cell and column writes go through current(), which makes a sheet on demand, and their
 * results through check(), which keeps one flag that close() turns into an exception. A non-null
 * `book` means the workbook is still open: close() clears it, and the destructor discards a book
 * that still has it. Sheets and formats belong to the book, so close() must be the last call that
 * touches them.
 */
#include "platform/files/XlsxWriter.h"

#include "platform/files/WorkbookSheet.h"

#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>
#include <xlsxwriter.h>

namespace zenka::files {

struct XlsxWriter::Impl {
    QString path;
    QString temporary;
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *dateFormat = nullptr;
    std::vector<std::pair<double, lxw_format *>> fontFormats;
    bool failed = false;

    [[noreturn]] void fail() const
    {
        throw WorkbookError(
            QStringLiteral("A(z) %1 munkafüzet nem írható!").arg(QFileInfo(path).fileName()).toStdString());
    }
    lxw_worksheet *current()
    {
        if (!sheet)
            sheet = workbook_add_worksheet(book, "Munka1");
        if (!sheet)
            fail();
        return sheet;
    }
    // One format per size for the whole book: a hundred cells at 14 points share a single entry.
    // Sizes are compared exactly.
    lxw_format *fontFormat(double size)
    {
        for (const auto &[points, format] : fontFormats)
            if (points == size)
                return format;
        lxw_format *format = workbook_add_format(book);
        format_set_font_size(format, size);
        fontFormats.emplace_back(size, format);
        return format;
    }
    void check(lxw_error e)
    {
        // A failed write does not throw here, and later successes do not clear the flag, so the
        // error surfaces in close().
        if (e != LXW_NO_ERROR)
            failed = true;
    }
};

XlsxWriter::XlsxWriter(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->temporary = path + QStringLiteral(".part");
    d->book = workbook_new(QFile::encodeName(d->temporary).constData());
    if (!d->book)
        d->fail();
    d->dateFormat = workbook_add_format(d->book);
    format_set_num_format(d->dateFormat, "yyyy. mm. dd.");
}

XlsxWriter::~XlsxWriter()
{
    if (d->book) {
        // libxlsxwriter frees a workbook only by writing it: write the
        // temporary file and throw it away.
        workbook_close(d->book);
        QFile::remove(d->temporary);
    }
}

void XlsxWriter::addSheet(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    // Checked before adding, so a bad name gets its own message and the current sheet stays as it
    // was.
    if (workbook_validate_sheet_name(d->book, utf8.constData()) != LXW_NO_ERROR)
        throw WorkbookError(QStringLiteral("A(z) „%1” nem lehet munkalap neve!").arg(name).toStdString());
    d->sheet = workbook_add_worksheet(d->book, utf8.constData());
    if (!d->sheet)
        d->fail();
}

void XlsxWriter::writeText(int row, int column, const QString &text)
{
    d->check(worksheet_write_string(d->current(), lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr));
}

void XlsxWriter::writeText(int row, int column, const QString &text, double fontSize)
{
    d->check(worksheet_write_string(d->current(), lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                                    d->fontFormat(fontSize)));
}

void XlsxWriter::setColumnWidth(int column, double characters)
{
    d->check(worksheet_set_column(d->current(), lxw_col_t(column), lxw_col_t(column), characters, nullptr));
}

void XlsxWriter::writeNumber(int row, int column, double value)
{
    d->check(worksheet_write_number(d->current(), lxw_row_t(row), lxw_col_t(column), value, nullptr));
}

void XlsxWriter::writeDate(int row, int column, const QDate &date)
{
    // An invalid date leaves the cell unwritten and does not count as a failure.
    if (!date.isValid())
        return;
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
    d->check(worksheet_write_datetime(d->current(), lxw_row_t(row), lxw_col_t(column), &when, d->dateFormat));
}

void XlsxWriter::activateSheet() { worksheet_activate(d->current()); }

void XlsxWriter::close()
{
    if (!d->book)
        return;
    // A book closed without any sheet gets "Munka1".
    d->current();
    lxw_workbook *book = d->book;
    // Cleared first because workbook_close frees the book even when it fails; the destructor would
    // otherwise close it again.
    d->book = nullptr;
    // workbook_close stands left of the && so that it runs, and frees the book, after a failed
    // write too.
    const bool written = workbook_close(book) == LXW_NO_ERROR && !d->failed;
    if (written) {
        // QFile::rename does not overwrite, so an earlier file has to go first, and does so only
        // once the new one is complete.
        QFile::remove(d->path);
        if (QFile::rename(d->temporary, d->path))
            return;
    }
    QFile::remove(d->temporary);
    d->fail();
}

} // namespace zenka::files
