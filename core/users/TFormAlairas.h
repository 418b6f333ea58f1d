#pragma once
// The signatories: names with their certificate numbers. In select mode the
// caller gets the chosen name and number back in SelectedNev and
// SelectedBeosztas (Cancelled false); every showing starts without a result.
#include "core/templates/RecordWindow.h"

namespace zenka {

class TFormAlairas : public RecordWindow {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormAlairas(QWidget *parent = nullptr);

    // Set by the caller before showing: the select bar instead of the
    // editor panel and the navigator.
    bool SelectMode = false;
    bool Cancelled = true;
    QString SelectedNev;
    QString SelectedBeosztas;

    ui::NavigatorBar *PanelSelect;
    QToolButton *SpeedButtonSelected;
    QToolButton *SpeedButtonSelectClose;
    QToolButton *SpeedButtonUpRoll;
    QToolButton *SpeedButtonDownroll;

    void FormShow() override;
    // "Kiválasztás": the current signatory is the result; closes.
    void SpeedButtonSelectedClick();
    // "Kilépés": closes without a result.
    void SpeedButtonSelectCloseClick();
    // Unfolds the editors for a user with the signatory right; folds them.
    void SpeedButtonUpRollClick();
    void SpeedButtonDownrollClick();
};

} // namespace zenka
