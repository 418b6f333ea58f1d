#pragma once
// The picture on the left of the migration windows: the older edition's
// database, an arrow, and the program's database, painted by the widget.
#include <QWidget>

namespace zenka {

class MigrationPicture : public QWidget {
    Q_OBJECT
public:
    explicit MigrationPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zenka
