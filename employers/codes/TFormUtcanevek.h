#pragma once
// The street-name table "Közterület nevek felvétele". The main window opens it
// to edit the list (SelectMode false); address fields open it as the street
// picker (SelectMode true): the user picks a street and a street type, and
// the caller reads SelectedText (the name followed by the type) unless
// Cancelled. Every showing starts with Cancelled true and no text.
#include "core/templates/RecordWindow.h"

#include <array>

class QRadioButton;
class QToolButton;

namespace zenka {

class SelectModeBar;

class TFormUtcanevek : public RecordWindow {
    Q_OBJECT
    Q_PROPERTY(bool SelectMode MEMBER SelectMode)
public:
    explicit TFormUtcanevek(QWidget *parent = nullptr);
    ~TFormUtcanevek() override;

    bool SelectMode = false;
    QString SelectedText;
    bool Cancelled = true;

    SelectModeBar *selectBar;
    QToolButton *SpeedButtonSelected;
    QToolButton *SpeedButtonSelectClose;
    // The street types "út", "utca", "tér", "dülő", "u." and "(üres)".
    std::array<QRadioButton *, 6> RadioButtons;

    // The text a street type appends to the name (" utca "), and its number
    // in the Street setting ("2").
    static QString StreetTypeText(int index);
    static QString StreetTypeNumber(int index);
    // The checked street type (0 to 5).
    int checkedStreetType() const;

    void FormShow() override;
    // "Kiválasztás".
    void SpeedButtonSelectedClick();
    // "Kilépés".
    void SpeedButtonSelectCloseClick();
};


} // namespace zenka
