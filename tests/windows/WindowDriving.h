#pragma once
// Driving a registered window's lists as a user does, for the tests that
// walk every window: its pages brought to the front, whether a list offers
// a button, and values for the required fields of a new row.
#include "core/templates/RecordRoutines.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>

namespace zenka::test {

// Brings the pages that hold `w` to the front.
inline void showPagesOf(QWidget *w)
{
    for (QWidget *page = w; page && !page->isWindow(); page = page->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
}

inline bool offered(const RecordRoutines &r, QToolButton *button)
{
    if (!button || !r.editAllowed())
        return false;
    showPagesOf(button);
    return button->isVisible() && button->isEnabled();
}

// Values for the required fields the window's own rules left empty.
inline void fillRequired(db::Dataset &d)
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        db::Field &f = d.fieldAt(i);
        if (!f.required || !f.isNull() || f.calculated())
            continue;
        switch (f.dataType()) {
        case db::FieldType::String:
        case db::FieldType::Memo: f.setValue(QStringLiteral("Próba")); break;
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::LargeInt:
        case db::FieldType::Float: f.setValue(1); break;
        case db::FieldType::Boolean: f.setValue(false); break;
        case db::FieldType::Date: f.setValue(QDate::currentDate()); break;
        case db::FieldType::Time: f.setValue(QTime(8, 0)); break;
        case db::FieldType::DateTime: f.setValue(QDateTime::currentDateTime()); break;
        default: break;
        }
    }
}

} // namespace zenka::test
