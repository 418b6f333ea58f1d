#pragma once
// The notification window's two statutory forms, each of two pages: the
// notification of an occupational disease or increased exposure (NotificationFirstPage,
// NotificationSecondPage in Notification) and the investigation sheet (InvestigationFirstPage,
// InvestigationSecondPage in Investigation). Codes, identifiers, numbers and dates
// are written one character per box (NotificationBoxes); every box and text
// is filled afresh at each print from the current notification, its
// parameters, the register's current employee, the logged-in user and the
// user's working partner and site.
#include "employees/PrintedForm.h"
#include "employees/notifications/NotificationBoxes.h"
#include "platform/report/Report.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zenka {

namespace db {
class Dataset;
}

class NotificationPrintouts {
public:
    enum class Document { Notification, InvestigationSheet };

    // `parameters` holds the notification's parameter rows in key order;
    // `partner` and `site` stand on the user's working partner and site.
    NotificationPrintouts(db::Dataset &notification, db::Dataset &parameters, db::Dataset &partner, db::Dataset &site);
    ~NotificationPrintouts();

    report::Report NotificationFirstPage, NotificationSecondPage, InvestigationFirstPage, InvestigationSecondPage;
    report::CompositeReport Notification, Investigation;
    report::CompositeReport &composite(Document which);

    // Fills every box and shows the document in the shared preview.
    void preview(Document which, QWidget *parent);
    // Fills every box of both documents (each print does it first).
    void fill();

    // The parameter rows of one kind (false: blood, true: urine), in key order.
    bejelentes::ParameterColumn parameterColumn(bool urine) const;

private:
    using TextFn = std::function<QString()>;
    void boxes(PrintedForm &f, double x, double y, int count, TextFn text);
    double identifier(PrintedForm &f, double x, double y);
    double taj(PrintedForm &f, double x, double y);
    void buildNotification();
    void buildNotificationPage2();
    void buildSheet();
    void buildSheetPage2();
    QString exp(const char *column) const;

    db::Dataset &notification_, &parameters_, &partner_, &site_;
    std::vector<std::unique_ptr<PrintedForm>> forms_;
    struct Filled {
        report::CharBoxes *item;
        TextFn text;
    };
    std::vector<Filled> boxes_;
};

} // namespace zenka
