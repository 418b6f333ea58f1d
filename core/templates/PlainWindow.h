#pragma once
// A window of the program that is not a record list (own profile, owner
// record, options, choosers): a dialog with the window's key rules (key
// preview, Enter as Tab), a show handler run when it is shown and a close
// handler run when it is hidden, and Esc left to the window's own binding.
#include <QDialog>
#include <QList>
#include <QPointer>

class QToolButton;

namespace zenka {

namespace db {
class Dataset;
}
namespace ui {
class KeyRules;
}

class PlainWindow : public QDialog {
    Q_OBJECT
public:
    explicit PlainWindow(QWidget *parent = nullptr);

    ui::KeyRules *keys;

    // Run when the window is shown (errors are shown, the window stays) and
    // when it is hidden or closed.
    virtual void FormShow() {}
    virtual void FormClose() {}

    // The settings record's colours: the window, its client panel and its
    // navigator bar (any may be null).
    void applySettingsColors(QWidget *panel, QWidget *navigator);
    // A help button: asks for `topic` (nothing for topic 0).
    void bindHelpButton(QToolButton *button, int topic);
    // Whether the window holds values the user typed and did not save: the
    // rows of the datasets it names with keepsTypedRows.
    virtual bool holdsTypedValues() const;
    void keepsTypedRows(db::Dataset *dataset);

signals:
    // A help button, with the window's topic.
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Every way of closing the window asks "A beírt adatok nincsenek
    // rögzítve! Elvetjük azokat?" while it holds typed values; Nem keeps it.
    void done(int result) override;
    // Esc does nothing unless the window binds it (the dialog would close).
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QPointer<db::Dataset>> typedRows_;
};

} // namespace zenka
