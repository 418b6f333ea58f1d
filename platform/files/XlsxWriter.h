#pragma once
// Writes an .xlsx workbook through libxlsxwriter: sheets of texts, numbers
// and dates. The workbook is written to a temporary name and takes its own
// name only when it is whole, so a failed write leaves an earlier file alone.
#include <QDate>
#include <QString>
#include <memory>

namespace zenka::files {

class XlsxWriter {
public:
    // Throws WorkbookError when the file cannot be started.
    explicit XlsxWriter(const QString &path);
    ~XlsxWriter();  // without close(): the workbook is discarded
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // A new sheet; later writes go to it. Throws WorkbookError for a name
    // Excel does not allow (longer than 31 characters, [ ] : * ? / \, a repeat).
    void addSheet(const QString &name);
    // Rows and columns count from 0. Writes before the first addSheet make a
    // sheet "Munka1".
    void writeText(int row, int column, const QString &text);
    // A text in the given font size (points).
    void writeText(int row, int column, const QString &text, double fontSize);
    void writeNumber(int row, int column, double value);
    // Shown as the short date "yyyy. mm. dd.".
    void writeDate(int row, int column, const QDate &date);
    // The width of a column of the current sheet, in characters of the
    // default font (Excel's own unit).
    void setColumnWidth(int column, double characters);
    // Makes the current sheet the one Excel shows first.
    void activateSheet();
    // Writes the file; throws WorkbookError naming it when a write failed.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zenka::files
