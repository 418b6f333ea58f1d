#pragma once
// The program's application object. An exception that escapes an event
// handler is written to the program's log and shown in a plain box (through
// the dialogs seam), and the message loop goes on instead of ending the run.
#include <QApplication>

namespace zenka {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void reportEscaped(const std::exception *error, const QEvent *event);
    bool reporting_ = false;   // a box of this net is open
};

} // namespace zenka
