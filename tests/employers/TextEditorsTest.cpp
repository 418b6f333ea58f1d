// The two text editors on their shared core: section numbering kept for the
// run, bullets and indents, the questions before unsaved text is lost, the
// save-name rule, and the questionnaire's print with and without its header.
#include "employers/texts/RichTextEditor.h"
#include "employers/texts/TFormEgyeb_Kerdoiv.h"
#include "employers/texts/TFormWords.h"
#include "employers/texts/TextRuler.h"
#include "employers/texts/UnsavedText.h"
#include "platform/files/RtfDocument.h"
#include "platform/report/Document.h"
#include "tests/employers/TextsFixture.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using namespace zenka;

namespace {

class TextEditors : public test::TextsFixture {
protected:
    QString writeRtf(const QString &name, const QString &text)
    {
        QTextDocument doc;
        files::RtfDocument::prepare(doc);
        doc.setPlainText(text);
        const QString path = programDir + name;
        EXPECT_TRUE(files::RtfDocument::save(path, doc));
        return path;
    }
    static void caretTo(RichTextEditor &e, int position)
    {
        QTextCursor c = e.textEdit->textCursor();
        c.setPosition(position);
        e.textEdit->setTextCursor(c);
    }
    // Replaces the text as typing does (the text is then changed).
    static void type(RichTextEditor &e, const QString &text)
    {
        e.textEdit->selectAll();
        e.textEdit->textCursor().insertText(text);
    }
    static QStringList lines(RichTextEditor &e) { return e.document()->toPlainText().split('\n'); }
};

TEST_F(TextEditors, SectionNumbersGoOnAcrossDocumentsAndEnterCarriesTheNextNumber)
{
    TFormWords words;
    RichTextEditor &e = *words.Editor;
    ASSERT_TRUE(words.loadFile(writeRtf("resz1.rtf", "Első\nMásodik\nHarmadik")));
    for (int line = 0; line < 3; ++line) {
        caretTo(e, e.document()->findBlockByNumber(line).position() + 2);
        e.NumberingButton->click();   // on: a number at the line's start
        EXPECT_TRUE(e.numberingOn());
        e.NumberingButton->click();   // off: nothing more
        EXPECT_FALSE(e.numberingOn());
    }
    EXPECT_EQ(lines(e), (QStringList{"1. Első", "2. Második", "3. Harmadik"}));
    EXPECT_EQ(e.leftIndent(), 10);

    // Part II: the numbering goes on at 4, and Enter in the middle of a line
    // starts the second half with the next number.
    ASSERT_TRUE(words.loadFile(writeRtf("resz2.rtf", "Negyedik ötödik")));
    caretTo(e, 0);
    e.NumberingButton->click();
    caretTo(e, QStringLiteral("4. Negyedik ").size());
    QTest::keyClick(e.textEdit, Qt::Key_Return);
    EXPECT_EQ(lines(e), (QStringList{"4. Negyedik ", "5. ötödik"}));
    EXPECT_EQ(e.sectionCounter(), 6);

    // The questionnaire editor counts on its own.
    TFormEgyeb_Kerdoiv questionnaire;
    EXPECT_EQ(questionnaire.Editor->sectionCounter(), 1);
}

TEST_F(TextEditors, BulletsIndentsAndTheRuler)
{
    TFormWords words;
    RichTextEditor &e = *words.Editor;
    e.textEdit->setPlainText("Pont");
    caretTo(e, 2);
    e.BulletsButton->click();
    EXPECT_EQ(e.document()->toPlainText(), "• Pont");
    EXPECT_TRUE(e.BulletsButton->isChecked());
    EXPECT_EQ(e.firstIndent(), 0);
    EXPECT_EQ(e.leftIndent(), 10);

    e.IdentDecButton->click();   // below 10: nothing
    EXPECT_EQ(e.firstIndent(), 0);
    e.IdentIncButton->click();
    e.IdentIncButton->click();
    EXPECT_EQ(e.firstIndent(), 20);
    EXPECT_EQ(e.Ruler->FirstInd->x(), 28);    // Trunc(20 * 4/3) + 2
    EXPECT_EQ(e.Ruler->LeftInd->x(), 42);     // Trunc(30 * 4/3) + 2
    e.IdentDecButton->click();
    EXPECT_EQ(e.firstIndent(), 10);

    // Dropping the first-line marker 30 pixels right of the gutter: 30 / (4/3)
    // points; the other lines keep their place.
    e.Ruler->dropMarker(e.Ruler->FirstInd, 30 + TextRuler::Gutter - e.Ruler->FirstInd->width() / 2);
    EXPECT_EQ(e.firstIndent(), 22);
    EXPECT_EQ(e.CaretPanel->text(), " Sor:   1   Oszlop:   2");
}

TEST_F(TextEditors, TemplateEditorAsksBeforeUnsavedTextIsLost)
{
    const QString path = writeRtf("szerzodes1_1.rtf", "Eredeti");
    const QByteArray original = fileBytes(path);
    TFormWords words;
    ASSERT_TRUE(words.loadFile(path));
    words.show();
    type(*words.Editor, "Változott");

    dialogs.answers = {ui::Answer::No};
    QTest::keyClick(&words, Qt::Key_Escape);
    EXPECT_TRUE(dialogs.sawText(kUnsavedTextQuestion));
    EXPECT_FALSE(words.isVisible());
    EXPECT_EQ(fileBytes(path), original);

    // Saved with Yes when closing.
    ASSERT_TRUE(words.loadFile(path));
    words.show();
    type(*words.Editor, "Új szöveg ő");
    dialogs.shown.clear();
    dialogs.answers = {ui::Answer::Yes};
    words.close();
    EXPECT_FALSE(words.isVisible());
    QTextDocument back;
    ASSERT_TRUE(files::RtfDocument::load(path, back));
    EXPECT_EQ(back.toPlainText(), "Új szöveg ő");

    // Unchanged text closes without a question.
    ASSERT_TRUE(words.loadFile(path));
    words.show();
    dialogs.shown.clear();
    words.close();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(words.isVisible());
}

TEST_F(TextEditors, SaveNameGetsRtfOnlyWhenTheFileNameHasNoExtension)
{
    const std::pair<QString, QString> cases[] = {
        {"/k/kerdoiv", "/k/kerdoiv.rtf"},
        {"/k/kerdoiv.rtf", "/k/kerdoiv.rtf"},
        {"/k/kerdoiv.txt", "/k/kerdoiv.txt"},
        {"/k/v1.2/kerdoiv", "/k/v1.2/kerdoiv.rtf"},   // a dot in the folder does not count
    };
    for (const auto &[chosen, saved] : cases)
        EXPECT_EQ(TFormEgyeb_Kerdoiv::saveName(chosen), saved) << chosen.toStdString();
}

TEST_F(TextEditors, QuestionnaireNewOpenAndSave)
{
    startWithSchema();
    AppSettings().ProgramDir = programDir;
    QDir().mkpath(programDir + "kerdoiv");
    TFormEgyeb_Kerdoiv w;
    w.show();
    RichTextEditor &e = *w.Editor;

    e.textEdit->setPlainText("Kérdés");
    dialogs.nextSaveName = programDir + "kerdoiv/elso";
    ASSERT_TRUE(w.ToolButtonSaveClick());
    EXPECT_TRUE(QFile::exists(programDir + "kerdoiv/elso.rtf"));

    // "Új lap" on a non-empty text asks; No empties it without saving.
    dialogs.shown.clear();
    dialogs.answers = {ui::Answer::No};
    w.ToolButtonNew->click();
    EXPECT_TRUE(dialogs.sawText("A dokumentum nem üres. Kívánja menteni?"));
    EXPECT_TRUE(e.document()->isEmpty());
    dialogs.shown.clear();
    w.ToolButtonNew->click();   // empty: no question
    EXPECT_TRUE(dialogs.shown.empty());

    // Opening another file over unsaved text asks first; No opens it.
    type(e, "Nem mentett");
    dialogs.answers = {ui::Answer::No};
    dialogs.nextOpenName = programDir + "kerdoiv/elso.rtf";
    w.ToolButtonOpen->click();
    EXPECT_TRUE(dialogs.sawText(kUnsavedTextQuestion));
    EXPECT_EQ(e.document()->toPlainText(), "Kérdés");

    // Yes whose save dialog is cancelled keeps the window open with its text.
    type(e, "Még nincs mentve");
    dialogs.answers = {ui::Answer::Yes};
    dialogs.nextSaveName.clear();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(e.document()->toPlainText(), "Még nincs mentve");

    dialogs.answers = {ui::Answer::No};
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();   // every opening starts empty
    EXPECT_TRUE(e.document()->isEmpty());

    QSignalSpy help(&w, &TFormEgyeb_Kerdoiv::helpRequested);
    w.ToolButtonHelp->click();
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.first().first().toInt(), 54);
}

TEST_F(TextEditors, QuestionnairePrintsTheHeaderOnlyWhenTicked)
{
    startWithSchema();
    addOwner();
    addUser();
    TFormEgyeb_Kerdoiv w;
    w.show();
    w.Editor->textEdit->setPlainText("1. kérdés: hogy érzi magát?");
    w.prepareReport();
    QStringList page = w.composite().prepare().pageLines(0);
    EXPECT_EQ(page.value(0), "Üzemorvos Kft.");
    EXPECT_EQ(page.value(1), "1111, Budapest, Fő utca 1.");
    EXPECT_TRUE(page.join('|').contains("Kilencjegyű azonosító: 123456789"));
    EXPECT_TRUE(page.contains("1. kérdés: hogy érzi magát?"));

    w.headerCheck->setChecked(false);
    w.prepareReport();
    page = w.composite().prepare().pageLines(0);
    EXPECT_EQ(page.value(0), "1. kérdés: hogy érzi magát?");
}

} // namespace
