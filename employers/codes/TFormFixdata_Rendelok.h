#pragma once
// The surgeries register "Rendelők": surgeries and specialist clinics to which
// employees are referred, shared by all partners. The main window opens it to
// edit (SelectMode false); the referral and laboratory windows open it in
// select mode and read SelectedKod unless Cancelled (every showing starts
// with Cancelled true and SelectedKod 0). Its street button fills the address
// from the street picker, its institution button fills the name, the
// institution code and the field of care from the institution picker.
#include "core/templates/RecordWindow.h"

class QToolButton;

namespace zenka {

class SelectModeBar;

class TFormFixdata_Rendelok : public RecordWindow {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormFixdata_Rendelok(QWidget *parent = nullptr);
    ~TFormFixdata_Rendelok() override;

    bool SelectMode = false;
    int SelectedKod = 0;
    bool Cancelled = true;

    SelectModeBar *selectBar;
    QToolButton *SpeedButtonSelected;
    QToolButton *SpeedButtonSelectClose;
    QToolButton *SpeedButtonUtca;   // "Utcanév kiválasztása"
    QToolButton *pickInstitutionButton;      // "Intézménykód kiválasztása"

    void FormShow() override;
    // "Kiválasztás" and a double-click in select mode.
    void SpeedButtonSelectedClick();
    // "Kilépés".
    void SpeedButtonSelectCloseClick();
    void SpeedButtonUtcaClick();
    void SpeedButton1Click();
};


} // namespace zenka
