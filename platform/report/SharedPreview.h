#pragma once
// Where every preview window reads the program's print settings: the
// PrintPerPage flag and the printer to print on. The program installs readers
// of its settings record at start; this library does not know that record.
#include <QString>
#include <functional>

namespace zenka::report {

class SharedPreview {
public:
    // The PrintPerPage setting ("Igen"/"Nem"), read when a preview window
    // opens. Without a source the setting reads "Nem".
    static void setPrintPerPageSource(std::function<QString()> source);
    static QString printPerPageSetting();

    // The printer a preview window prints on, read when it opens; empty (also
    // without a source): the program's current printer.
    static void setPrinterSource(std::function<QString()> source);
    static QString printerSetting();
};

// True unless the setting, upper-cased, is "NEM": one print job per page.
bool printsPerPage(const QString &setting);

} // namespace zenka::report
