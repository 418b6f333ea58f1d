#pragma once
// The single-byte code pages of the files the program reads from older
// programs and installations: 852 (DOS Central European) and 1250 (Windows
// Central European). Bytes below 0x80 are ASCII in both.
#include <QByteArray>
#include <QString>

namespace zenka::files {

enum class CodePage { Cp852, Cp1250 };

class TextCodec {
public:
    // Every byte gives one character; none is lost. The five bytes that 1250
    // leaves undefined map to the C1 control of the same value, as Windows does.
    static QString decode(CodePage page, const char *data, qsizetype length);
    static QString decode(CodePage page, const QByteArray &bytes)
    {
        return decode(page, bytes.constData(), bytes.size());
    }
    // The bytes of `text`; a character the page lacks becomes '?'.
    static QByteArray encode(CodePage page, const QString &text);

    // The code page that a Paradox or dBase header's code page number names:
    // 852 is 852; anything else (1250, the Windows-ANSI numbers) reads as 1250.
    static CodePage fromHeader(int codePageNumber);
};

} // namespace zenka::files
