#pragma once
// The navigator bar of the record windows: a coloured strip of flat command
// buttons with bold captions, found again by their names.
#include <QFrame>
#include <QHash>
#include <QStyle>

class QHBoxLayout;
class QToolButton;

namespace zenka::ui {

class NavigatorBar : public QFrame {
    Q_OBJECT
public:
    explicit NavigatorBar(QWidget *parent = nullptr);

    // Adds a button (object name `name`) with a caption and/or a hint; a
    // caption-less button shows the icon.
    QToolButton *addButton(const QString &name, const QString &caption, const QString &hint = {},
                           QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
    // Adds another control (a search edit, a radio button) after the buttons so far.
    void addWidget(QWidget *control);
    // The remaining buttons go to the right edge.
    void addStretch();
    QToolButton *button(const QString &name) const { return buttons_.value(name); }

private:
    QHBoxLayout *layout_;
    QHash<QString, QToolButton *> buttons_;
};

} // namespace zenka::ui
