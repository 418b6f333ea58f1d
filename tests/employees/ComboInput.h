#pragma once
// A user's input into a suggestion combo of a record window: an item chosen
// from its list, or a whole value typed.
#include "platform/ui/DBComboBox.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace zenka::test {

inline void choose(ui::DBSuggestComboBox *c, const QString &text)
{
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    c->setFocus();
    c->setCurrentIndex(i);
    emit c->activated(i);
}

inline void type(ui::DBSuggestComboBox *c, const QString &text)
{
    c->lineEdit()->setText(text);
    emit c->lineEdit()->textEdited(text);
}

} // namespace zenka::test
