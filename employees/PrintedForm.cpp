/*
 * Places items on a single page band and fills them in when the page prints. The constructor adds
 * the band and sets its hook; value and memo hand their function to the text item, while box keeps
 * its two functions in `boxes_` for the hook to run. The hook holds `this`, so the form must
 * outlive the printing of its report.
 */
#include "employees/PrintedForm.h"

#include "employees/FormTexts.h"
#include "employees/FormValue.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Dataset.h"

namespace zenka {

namespace {
report::Font font(double size, bool bold) { return report::Font(QStringLiteral("Tahoma"), size, bold); }
} // namespace

PrintedForm::PrintedForm(report::Report &report) : page_(&report.addPageBand())
{
    page_->beforePrint = [this](report::Band &) {
        for (const Box &b : boxes_) {
            // An empty `shown` means visible. A hidden box is also left uncrossed, and its
            // `checked` is then not called.
            b.item->visible = !b.shown || b.shown();
            b.item->checked = b.item->visible && b.checked();
        }
    };
}

report::Text &PrintedForm::label(double x, double y, const QString &text, double size, bool bold)
{
    return page_->addLabel(x, y, text, font(size, bold));
}

report::Text &PrintedForm::value(double x, double y, double width, std::function<QString()> text, double size, bool bold)
{
    report::Text &t = AddFormValue(*page_, x, y, width, font(size, bold));
    t.value = std::move(text);
    return t;
}

report::Text &PrintedForm::memo(double x, double y, double width, double height, std::function<QString()> text, double size)
{
    report::Text &t = page_->addMemo(x, y, width, height, {}, font(size, false));
    t.value = std::move(text);
    // With stretch off the box keeps the height given here.
    t.stretch = false;
    return t;
}

report::CrossBox &PrintedForm::box(double x, double y, std::function<bool()> checked, std::function<bool()> shown)
{
    report::CrossBox &b = page_->addCrossBox(x, y, 3.5);
    boxes_.push_back({&b, std::move(checked), std::move(shown)});
    return b;
}

QString PrintedForm::text(db::Dataset &d, const QString &field)
{
    return RowText(d, field);
}

bool PrintedForm::flag(db::Dataset &d, const QString &field)
{
    if (!d.active() || d.isEmpty())
        return false;
    // A missing column and a null both count as false.
    const db::Field *f = d.findField(field);
    return f && !f->isNull() && f->asBoolean();
}

QString PrintedForm::owner(const char *column)
{
    return hasDM() ? text(DM().ZQueryTulajdonos, QString::fromLatin1(column)) : QString();
}

QString PrintedForm::ownerAddress(bool always)
{
    // The postcode alone decides: without it a known town and street are dropped too, unless
    // `always`.
    if (!always && owner("isz").isEmpty())
        return {};
    return joined({owner("isz"), owner("telepules"), owner("cim")});
}

QString PrintedForm::stampNumber(bool always)
{
    // The condition groups as (always || flag), so `always` passes over the user's flag.
    return always || CurrentUserFlag(QStringLiteral("pecsetszam_van")) ? CurrentUserText(QStringLiteral("alairas_pecsetszam"))
                                                                       : QString();
}

} // namespace zenka
