#pragma once
// Where print jobs go. The preview prints through this seam: the program uses
// the QPrinter target; tests count jobs and pages with a recording target.
#include "platform/report/Document.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace zenka::report {

class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual void beginJob(const QString &jobName) = 0;
    // Prints one page of the job (the first, or a new sheet after it).
    virtual void newPage(const Page &page) = 0;
    virtual void endJob() = 0;
};

// Prints pages `from` to `to` (1-based, inclusive) as one job.
void printJob(const Document &doc, PrintTarget &target, const QString &jobName, int from, int to);

// Prints on a QPrinter (its printer name, copies and so on set by the caller
// or by the printer setup dialog). Throws std::runtime_error when the printer
// cannot start.
class PrinterTarget : public PrintTarget {
public:
    explicit PrinterTarget(QPrinter &printer);
    ~PrinterTarget() override;
    void beginJob(const QString &jobName) override;
    void newPage(const Page &page) override;
    void endJob() override;

private:
    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
};

// Records each job with the page numbers and texts it printed.
class RecordingPrinter : public PrintTarget {
public:
    struct Job {
        QString name;
        std::vector<int> pages;     // page numbers within their report
        QStringList texts;          // each page's text, as Document::pageTexts
        bool ended = false;
    };
    void beginJob(const QString &jobName) override { jobs.push_back({jobName, {}, {}, false}); }
    void newPage(const Page &page) override
    {
        jobs.back().pages.push_back(page.number);
        jobs.back().texts << page.lines().join(QLatin1Char('\n'));
    }
    void endJob() override { jobs.back().ended = true; }

    int pageCount() const
    {
        int n = 0;
        for (const Job &j : jobs)
            n += int(j.pages.size());
        return n;
    }
    std::vector<Job> jobs;
};

} // namespace zenka::report
