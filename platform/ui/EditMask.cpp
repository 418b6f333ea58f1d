/*
 * Turns a mask into two things side by side: the mask string for Qt's line edit, and a list of
 * positions, each an input or a fixed literal. parse builds both in one pass over the mask's body.
 * storedValue and editText walk the positions to get from the edit's text to the stored text and
 * back, and fits runs one after the other. They rely on the same blank character and the same
 * choice of keeping literals.
 */
#include "platform/ui/EditMask.h"

namespace zenka::ui {

namespace {
// Characters that Qt reads as mask commands and that must be escaped to stand
// for themselves.
bool specialInQt(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(c); }

// A null result tells parse that the character is a literal, not an input position.
QChar qtInputChar(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');   // digit required
    case '9': return QLatin1Char('0');   // digit allowed
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');   // letter required
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');   // letter or digit required
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');   // any character required
    case 'c': return QLatin1Char('x');
    default: return {};
    }
}
} // namespace

EditMask EditMask::parse(const QString &mask)
{
    EditMask m;
    m.source_ = mask;
    // qtMask_ stays empty too, without the blank suffix, so the edit gets no mask.
    if (mask.isEmpty())
        return m;
    // Split off the ";save;blank" fields (a ";" after "\" belongs to the mask).
    QString body;
    QStringList fields;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\') && i + 1 < mask.size()) {
            // The backslash is kept, since the second loop still needs it to tell a literal from a
            // command.
            body += mask[i];
            body += mask[++i];
            continue;
        }
        if (mask[i] == QLatin1Char(';')) {
            fields = mask.mid(i + 1).split(QLatin1Char(';'));
            break;
        }
        body += mask[i];
    }
    // Only 0 turns the literals off; an empty field keeps the default.
    if (!fields.isEmpty() && !fields[0].isEmpty())
        m.saveLiterals_ = fields[0] != QLatin1String("0");
    if (fields.size() > 1 && !fields[1].isEmpty())
        m.blank_ = fields[1][0];

    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            const QChar lit = body[++i];
            m.positions_.push_back({false, lit});
            if (specialInQt(lit))
                m.qtMask_ += QLatin1Char('\\');
            m.qtMask_ += lit;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // In Qt's mask "!" ends the case conversion that ">" or "<" began.
            if (c == QLatin1Char('<') && i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
                m.qtMask_ += QLatin1Char('!');
                ++i;
            } else {
                m.qtMask_ += c;
            }
        } else if (c == QLatin1Char('!')) {
            // Trimming of leading blanks: the stored text is not trimmed here.
        } else if (const QChar q = qtInputChar(c); !q.isNull()) {
            m.positions_.push_back({true, {}});
            m.qtMask_ += q;
        } else {
            const QChar lit = c == QLatin1Char('_') ? QLatin1Char(' ') : c;
            m.positions_.push_back({false, lit});
            if (specialInQt(lit))
                m.qtMask_ += QLatin1Char('\\');
            m.qtMask_ += lit;
        }
    }
    // Qt takes the character after this semicolon as its blank, the one storedValue compares with:
    // (99)999-99-99 becomes (00)000-00-00;_.
    m.qtMask_ += QLatin1Char(';');
    m.qtMask_ += m.blank_;
    return m;
}

QVariant EditMask::storedValue(const QString &display) const
{
    QString out;
    bool anyInput = false;
    for (size_t i = 0; i < positions_.size(); ++i) {
        // Positions past the end of the text count as empty.
        const QChar c = int(i) < display.size() ? display[int(i)] : blank_;
        if (positions_[i].input) {
            if (c == blank_ || c == QLatin1Char(' ')) {
                out += QLatin1Char(' ');
            } else {
                out += c;
                anyInput = true;
            }
        } else if (saveLiterals_) {
            out += positions_[i].literal;
        }
    }
    if (!anyInput)
        return {};
    return out;
}

// With literals kept, one stored character is passed over at each literal position without being
// compared. Under (99)999-99-99 the text 72/500-350 thus becomes (2/)00--50-__, a loss that fits
// detects.
QString EditMask::editText(const QString &stored) const
{
    if (stored.isEmpty())
        return {};
    // Walk the positions; the stored text holds either every position
    // (literals kept) or only the input positions.
    QString out;
    int s = 0;
    for (const Position &p : positions_) {
        if (p.input) {
            const QChar c = s < stored.size() ? stored[s++] : QChar(QLatin1Char(' '));
            out += c == QLatin1Char(' ') ? blank_ : c;
        } else {
            out += p.literal;
            if (saveLiterals_ && s < stored.size())
                ++s;
        }
    }
    return out;
}

// storedValue gives one character for each position it stores, so a shorter or longer text does
// not fit: 12 under 999 comes back with a blank after it.
bool EditMask::fits(const QString &stored) const
{
    if (stored.isEmpty() || positions_.empty())
        return true;
    return storedValue(editText(stored)).toString() == stored;
}

QString EditMask::filledText() const
{
    QString t;
    for (const Position &p : positions_)
        t += p.input ? QLatin1Char('0') : p.literal;
    return t;
}

} // namespace zenka::ui
