#pragma once
// The first-start hints, shown while no partner has been recorded.
#include <QDialog>

namespace zenka {

class TFormReadMe : public QDialog {
    Q_OBJECT
public:
    explicit TFormReadMe(QWidget *parent = nullptr);
};

} // namespace zenka
