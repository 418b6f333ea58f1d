#pragma once
// The licence-category table of the driver window: a hidden panel over the
// editors with four blocks of "Kategória" / "Megnevezés" cells and the note
// on the double click. Only the category cells react: the cell under the
// mouse takes the hover colour, and a double click hands its caption to the
// window (`chosen`).
#include <QFrame>
#include <functional>
#include <vector>

class QLabel;

namespace zenka {

class LicenceCategoryTable : public QFrame {
public:
    explicit LicenceCategoryTable(QWidget *parent);

    std::function<void(const QString &caption)> chosen;
    // The category cells in the table's order.
    const std::vector<QLabel *> &cells() const { return cells_; }
    static QColor HoverColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QLabel *> cells_;
};

} // namespace zenka
