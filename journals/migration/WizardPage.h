#pragma once
// A page of the migration wizard: a borderless white window of a fixed size
// with the picture on the left, the title "ZENKA-ből importálás - Varázsló"
// in bold, the page's own controls under it, and the buttons "Mégsem <Esc>"
// and the page's forward button at the bottom right. Esc and "Mégsem <Esc>"
// close the page; it is centred on the screen when shown.
#include "core/templates/PlainWindow.h"

class QLabel;
class QVBoxLayout;

namespace zenka {

class WizardPage : public PlainWindow {
    Q_OBJECT
public:
    WizardPage(const QString &name, const QSize &size, const QString &forwardCaption, QWidget *parent = nullptr);

    QLabel *LabelTitle;
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonCopy;

    void FormShow() override;

protected:
    // The column the page fills, between the title and the buttons.
    QVBoxLayout *content() const { return content_; }
    // The forward button's handler.
    virtual void SpeedButtonCopyClick() = 0;

private:
    QVBoxLayout *content_;
};

} // namespace zenka
