#pragma once
// Who reported a notification, as its printout prints it and its window
// shows it: the reporter stored with the notification; else the user who
// made the row (a notification copied by the migration or the selective
// import stores none); else, when its maker is no user, the logged-in user.
#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

struct NotificationReporter {
    QString stampNumber, name;
};
// The reporter of the notification's current row (the logged-in user
// without a row).
NotificationReporter ReporterOf(db::Dataset &notification);

} // namespace zenka
