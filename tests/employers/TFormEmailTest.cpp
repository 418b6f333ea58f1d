// The e-mail composer: the mailto link's encoding, what the desktop is asked
// to open, the recipient kept or emptied at showing, and a desktop without a
// mail program.
#include "employers/mail/TFormEmail.h"
#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zenka;

// Each case gives the three parts and the exact bytes MailtoLink must build from them, then sends
// those bytes through QUrl and back.
TEST(TFormEmail, TheLinkPercentEncodesReservedCharactersBlanksLineBreaksAndAccentedLetters)
{
    struct Case {
        const char *recipient;
        const char *subject;
        const char *body;
        const char *link;
    };
    // The empty case keeps both keys. Á is two UTF-8 bytes, so it becomes %C3%81. A bare \n and a
    // ready \r\n both become one %0D%0A, and the recipient keeps its @ while its blank turns into
    // %20.
    const Case cases[] = {
        {"", "", "", "mailto:?subject=&Body="},
        {"iroda@ceg.hu", "Ár & díj?", "Első sor\nMásodik #2: 100%",
         "mailto:iroda@ceg.hu?subject=%C3%81r%20%26%20d%C3%ADj%3F&Body=Els%C5%91%20sor%0D%0AM%C3%A1sodik%20%232%3A%20100%25"},
        {"kis pal@x.hu", "a=b&c=d", "\n\nvége\r\n",
         "mailto:kis%20pal@x.hu?subject=a%3Db%26c%3Dd&Body=%0D%0A%0D%0Av%C3%A9ge%0D%0A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        const QByteArray link = MailtoLink(QString::fromUtf8(c.recipient), QString::fromUtf8(c.subject),
                                           QString::fromUtf8(c.body));
        EXPECT_EQ(link, c.link);
        // The desktop gets the same bytes, and the parts come back whole.
        const QUrl url = QUrl::fromEncoded(link);
        // Parsing must not normalise an escape, or the address handed on would differ from the
        // link.
        EXPECT_EQ(url.toEncoded(), link);
        const QString query = url.query(QUrl::FullyEncoded);
        // "subject=" is 8 characters, which mid(8) drops. Cutting at "&Body=" works because & and
        // = inside a subject are escaped: "a=b&c=d" stands there as a%3Db%26c%3Dd.
        EXPECT_EQ(QUrl::fromPercentEncoding(query.section("&Body=", 0, 0).mid(8).toUtf8()), QString::fromUtf8(c.subject));
    }
}

TEST(TFormEmail, SendingOpensTheLinkAndClosesAndEachShowingStartsAsTheCallerAsked)
{
    ui::ScriptedDialogs dialogs;
    system::RecordingDesktop desktop;
    TFormEmail w;
    // The partner register keeps the partner's address.
    w.toEdit->setText("partner@ceg.hu");
    w.subjectEdit->setText("régi tárgy");
    w.messageEdit->setPlainText("régi szöveg");
    // Set before show(), since showing is what empties the fields.
    w.KeepRecipient = true;
    w.show();
    EXPECT_EQ(w.toEdit->text(), "partner@ceg.hu");
    EXPECT_TRUE(w.subjectEdit->text().isEmpty());
    EXPECT_TRUE(w.messageEdit->toPlainText().isEmpty());
    test::typeText(w.subjectEdit, "Ajánlat & díj");
    w.messageEdit->setPlainText("Tisztelt Partnerünk!\nÜdvözlettel");
    QTest::mouseClick(w.sendButton, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // Stops here on a wrong count, because opened[0] is read next.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toEncoded(),
              "mailto:partner@ceg.hu?subject=Aj%C3%A1nlat%20%26%20d%C3%ADj"
              "&Body=Tisztelt%20Partner%C3%BCnk%21%0D%0A%C3%9Cdv%C3%B6zlettel");
    EXPECT_TRUE(dialogs.shown.empty());

    // The main window's icon asks for an empty recipient afterwards.
    w.KeepRecipient = false;
    w.show();
    EXPECT_TRUE(w.toEdit->text().isEmpty());
}

TEST(TFormEmail, WithoutAMailProgramItSaysSoAndKeepsTheMessage)
{
    ui::ScriptedDialogs dialogs;
    // With false the desktop refuses to open the link but still records the request, hence the one
    // entry expected below.
    system::RecordingDesktop desktop(false);
    TFormEmail w;
    w.show();
    // Filled in after show(), which would have emptied it.
    w.toEdit->setText("a@b.hu");
    w.messageEdit->setPlainText("Fontos");
    w.sendButton->click();
    EXPECT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.messageEdit->toPlainText(), "Fontos");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Nem sikerült megnyitni a levelezőprogramot!"));
}
