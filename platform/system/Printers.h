#pragma once
// The seam to the installed printers and the printer the program prints on.
// The program uses the Qt implementation (the system's print queues); tests
// install a FakePrinters with a list of their own.
#include <QString>
#include <QStringList>
#include <future>
#include <memory>

namespace zenka::system {

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The names of the installed printers.
    virtual QStringList printers() = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinter() = 0;
    // Makes `name` the current printer; false when no such printer is installed.
    virtual bool select(const QString &name) = 0;
    // The current printer: the one selected last, else the default printer.
    virtual QString current() = 0;
    // The installed printer whose name equals `name` regardless of letter
    // case; empty when none does.
    QString find(const QString &name);

    // The installed implementation (never null: the Qt one by default).
    static PrinterService &installed();
    // Installs `s` (the caller keeps ownership); nullptr restores the Qt one.
    static void install(PrinterService *s);
};

// Shorthand for the installed service.
inline PrinterService &printerService() { return PrinterService::installed(); }

// Starts asking the print system for the Qt implementation's list and default
// printer on a thread of its own, so that loading the print support overlaps
// the start's other work; the first question waits for the answer. Nothing
// happens when another service is installed. The returned guard waits for
// the answer when it goes (the print system must not be asked after the
// application object is gone, as when the start ends before its printer
// check): keep it declared after the application object.
[[nodiscard]] std::shared_ptr<void> startLoadingPrinters();

// The system's print queues, through QPrinterInfo. The list and the default
// printer are asked of the print system once per run (each question is a
// request to the print server, and the start-up asks several).
class QtPrinters : public PrinterService {
public:
    QStringList printers() override;
    QString defaultPrinter() override;
    bool select(const QString &name) override;
    QString current() override;

    // See startLoadingPrinters(); called before any other question.
    void startLoading();
    // Waits for a loading started and takes its answer.
    void finishLoading() { load(); }

private:
    struct Answer {
        QStringList printers;
        QString defaultPrinter;
    };
    void load();
    bool m_loaded = false;
    std::future<Answer> m_loading;
    QStringList m_printers;
    QString m_default;
    QString m_selected;
};

// A printer list given by the test; records what was selected and can be told
// to refuse every selection.
class FakePrinters : public PrinterService {
public:
    explicit FakePrinters(QStringList names = {}, QString defaultName = {})
        : names(std::move(names)), defaultName(std::move(defaultName))
    {
        install(this);
    }
    ~FakePrinters() override { install(nullptr); }

    QStringList printers() override { return names; }
    QString defaultPrinter() override { return defaultName; }
    bool select(const QString &name) override
    {
        selectCalls << name;
        if (failSelect || !names.contains(name))
            return false;
        selected = name;
        return true;
    }
    QString current() override { return selected.isEmpty() ? defaultName : selected; }

    QStringList names;
    QString defaultName;
    bool failSelect = false;
    QString selected;
    QStringList selectCalls;
};

} // namespace zenka::system
