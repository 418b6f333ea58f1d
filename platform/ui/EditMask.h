#pragma once
// Edit masks written as the system writes them ("(99)999-99-99",
// "999\-999\-999;1;_"): input characters 0 9 # L l A a C c, "\" before a
// literal, ">" "<" "<>" for letter case, then optionally ";1" (the stored text
// keeps the literals, the default) or ";0" (only what was typed), and ";" and
// the character that marks an empty position. Turned into a Qt input mask and
// the rules that map the edit's text to the stored value.
#include <QString>
#include <QVariant>
#include <vector>

namespace zenka::ui {

class EditMask {
public:
    EditMask() = default;
    static EditMask parse(const QString &mask);

    bool isEmpty() const { return positions_.empty(); }
    const QString &source() const { return source_; }
    // The input mask for QLineEdit::setInputMask.
    const QString &qtMask() const { return qtMask_; }
    bool savesLiterals() const { return saveLiterals_; }
    QChar blank() const { return blank_; }

    // The value stored for what the edit displays: null when no position
    // was filled (an untouched edit stores nothing, not the literals);
    // otherwise the text with empty positions as blanks and, when the mask
    // keeps them, its literals.
    QVariant storedValue(const QString &displayText) const;
    // The text to put into the edit for a stored value.
    QString editText(const QString &stored) const;
    // Whether the mask can show a stored value and give it back unchanged
    // (an imported "72/500-350" does not fit "(99)999-99-99").
    bool fits(const QString &stored) const;
    // The text of a filled mask (a digit at every input position), for the
    // width the edit needs.
    QString filledText() const;

private:
    struct Position {
        bool input = false;
        QChar literal;
    };
    QString source_;
    QString qtMask_;
    std::vector<Position> positions_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};

} // namespace zenka::ui
