#include "employers/contract/ContractPlaceholders.h"

#include <QTextCursor>
#include <QTextDocument>

namespace zenka {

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
        token.insertText(text, format);
        from = start + int(text.size());
        ++replaced;
    }
    return replaced;
}

} // namespace zenka
