/*
 * Handles the jelszo column while a row is edited. A text is hashed only when it differs from the
 * value before the edit, is not empty and is not a hash already, so a second call changes nothing.
 * The hash goes into the row's field, which means HashTypedPassword has to run before the row is
 * saved.
 */
#include "core/users/PasswordField.h"

#include "core/login/Passwords.h"
#include "platform/db/DbError.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace zenka {

namespace {
const QString kPassword = QStringLiteral("jelszo");

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The selection waits for the next pass of the event loop, because the mouse press that
        // gives the focus would otherwise clear it again; with edit as the context, the call is
        // dropped if the edit is destroyed first.
        if (event->type() == QEvent::FocusIn)
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
};
} // namespace

void SelectWholeOnFocus(QWidget *passwordEdit)
{
    // The filter is a child of the edit and is destroyed with it.
    if (passwordEdit)
        passwordEdit->installEventFilter(new SelectOnFocus(passwordEdit));
}

bool PasswordChanged(const db::Dataset &user)
{
    const db::Field &f = user.fieldByName(kPassword);
    return f.value().toString() != f.oldValue().toString();
}

void HashTypedPassword(db::Dataset &user)
{
    db::Field &f = user.fieldByName(kPassword);
    const QString typed = f.asString();
    if (!PasswordChanged(user) || typed.isEmpty() || isPasswordHash(typed))
        return;
    const QString hash = hashPassword(typed);
    // Throwing before the field is written keeps an empty hash from replacing the password.
    if (hash.isEmpty())
        throw db::DbError(QStringLiteral("A jelszó titkosítása nem sikerült!"));
    f.setAsString(hash);
}

} // namespace zenka
