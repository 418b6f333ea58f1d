#pragma once
// What every printout holds to with the longest texts typed: no two texts
// over each other, no text's ink past its own box or the paper (painted as
// the preview, the printer and the PDF paint it), and every continuation
// headed by its form's title, each continued rest by its own field's caption
// (the report layer tells of one that is not).
#include "platform/report/Document.h"
#include "tests/support/PrintedInk.h"
#include "tests/support/PrintedOverlaps.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace zenka::test {

// The report layer's warnings while it lives: a continuation without its
// form's title, a rest without its caption. Other messages go on as before.
class ReportWarnings {
public:
    ReportWarnings()
    {
        sink() = &messages_;
        previous() = qInstallMessageHandler(&ReportWarnings::handle);
    }
    ~ReportWarnings()
    {
        qInstallMessageHandler(previous());
        sink() = nullptr;
    }
    ReportWarnings(const ReportWarnings &) = delete;
    ReportWarnings &operator=(const ReportWarnings &) = delete;
    const QStringList &messages() const { return messages_; }

private:
    static QStringList *&sink()
    {
        static QStringList *s = nullptr;
        return s;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (sink() && message.startsWith(QLatin1String("report: ")))
            *sink() << message;
        else if (previous())
            previous()(type, context, message);
    }
    QStringList messages_;
};

// The prepared document and what the layer told while preparing it.
inline void expectLegible(const report::Document &doc, const ReportWarnings &told)
{
    EXPECT_EQ(OverlappingTexts(doc).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(InkPastItsBox(doc).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(told.messages().join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace zenka::test
