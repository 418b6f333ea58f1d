#include "employers/contract/ContractPlaceholders.h"

#include <QTextCursor>
#include <QTextDocument>

namespace zenka {

namespace {

// An empty value is left out with its separator, as an address's empty part
// is: the ", " after it (else the one before it) goes with the placeholder,
// and of the blanks then meeting one stays. Widens `token` over what goes;
// returns its start.
int leaveOutSeparator(QTextDocument &doc, QTextCursor &token)
{
    int start = token.selectionStart(), end = token.selectionEnd();
    const auto at = [&doc](int pos) { return pos >= 0 ? doc.characterAt(pos) : QChar(); };
    const QChar comma(QLatin1Char(',')), blank(QLatin1Char(' '));
    if (at(end) == comma && at(end + 1) == blank)
        end += 2;
    else if (at(start - 1) == blank && at(start - 2) == comma)
        start -= 2;
    else if (at(start - 1) == comma)
        start -= 1;
    if (at(start - 1) == blank && at(end) == blank)
        ++end;
    token.setPosition(start);
    token.setPosition(end, QTextCursor::KeepAnchor);
    return start;
}

} // namespace

int FillContractPlaceholders(QTextDocument &doc, const PlaceholderLookup &lookup)
{
    const QString tilde = QStringLiteral("~");
    int replaced = 0;
    int from = 0;
    for (;;) {
        const QTextCursor open = doc.find(tilde, from);
        if (open.isNull())
            break;
        const QTextCursor close = doc.find(tilde, open.selectionEnd());
        if (close.isNull())
            break;
        const int start = open.selectionStart();
        QTextCursor token(&doc);
        token.setPosition(start);
        token.setPosition(close.selectionEnd(), QTextCursor::KeepAnchor);
        QString name = token.selectedText();
        name = name.mid(1, name.size() - 2);
        name.removeIf([](QChar c) { return c.isSpace(); });
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        std::optional<QString> value;
        if (dot >= 0)
            value = lookup(name.left(dot).toUpper(), name.mid(dot + 1).toUpper());
        const QString text = value.value_or(kBadField);
        // The format of the placeholder's first character.
        QTextCursor first(&doc);
        first.setPosition(start + 1);
        const QTextCharFormat format = first.charFormat();
        const int at = text.trimmed().isEmpty() ? leaveOutSeparator(doc, token) : start;
        token.insertText(text, format);
        from = at + int(text.size());
        ++replaced;
    }
    return replaced;
}

} // namespace zenka
