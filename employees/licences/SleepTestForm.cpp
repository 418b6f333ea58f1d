/*
 * Lays out one printed page in the constructor and fills it again in every Prepare. The
 * constructor sets captions and positions and keeps pointers to the texts that vary; Prepare
 * writes the row's values, the current employee's data and the answers through them. Positions are
 * fixed once, so a longer value does not push down what stands below it. The answer texts are
 * collected in question order, and Prepare relies on that order when it indexes them.
 */
#include "employees/licences/SleepTestForm.h"

#include "core/TextRoutines.h"
#include "employees/FormValue.h"
#include "employees/licences/LicenceRules.h"
#include "platform/db/Dataset.h"

namespace zenka {

using namespace licenceform;

SleepTestForm::SleepTestForm()
{
    Form.name = QStringLiteral("QuickRepAlvaszavar");
    Form.title = QStringLiteral("Alvászavar teszt");
    report::Band &b = Form.addPageBand();
    header = addHeader(b, 10);
    naploszam = &addCaptioned(b, 130, 19, QStringLiteral("Naplószám:"), 150, 40);
    addCentred(b, 32, QStringLiteral("Alvászavar teszt"), Title);
    nev = &addCaptioned(b, Left, 42, QStringLiteral("Név:"), Left + 12, 70);
    szulhely = &addCaptioned(b, 105, 42, QStringLiteral("Szül. helye:"), 125, 35);
    szulido = &addCaptioned(b, 160, 42, QStringLiteral("Ideje:"), 170, 25);
    vezengszam = &addCaptioned(b, Left, 47, QStringLiteral("Vezetői engedély száma:"), Left + 40, 45);
    szemigszam = &addCaptioned(b, 105, 47, QStringLiteral("Szem. ig. szám:"), 130, 60);
    kategoria = &addCaptioned(b, Left, 52, QStringLiteral("Vezetői engedély betűjele:"), Left + 42, 128);
    lakhely = &addCaptioned(b, Left, 57, QStringLiteral("Állandó lakhely:"), Left + 28, 142);
    workplaceCaption = &b.addLabel(Left, 62, QStringLiteral("Munkahelye és címe:"), Plain);
    workplace = &AddFormValue(b, Left + 33, 62, Right - Left - 33, Bold, QStringLiteral("Munkahelye és címe:"));

    const QStringList &questions = licence::SleepQuestions();
    // Rows start at 70 and step down by 5, except question 10 (q == 9), which gets the height of
    // two lines and a step of 7.5. With 26 questions y ends at 70 + 25 * 5 + 7.5 = 202.5, so the
    // evaluation stands at 205.5 and the date line at 213.5. The regulation text at 262 does not
    // move with them, so more rows or larger steps use up the gap above it.
    double y = 70;
    for (int q = 0; q < licence::SleepQuestionCount; ++q) {
        // The number and its point in a column of their own, so that every
        // question stands a blank after its number (1. as 10.).
        b.addLabel(Left, y, QString::number(q + 1) + QLatin1Char('.'), Small).width = 6;
        report::Text &t = b.addLabel(Left + 7, y, questions[q], Small);
        t.width = 143;
        t.wordWrap = true;
        t.height = q == 9 ? 7 : 3.5;
        report::Text &a = b.addLabel(175, y, {}, Bold);
        a.width = 15;
        answers.push_back(&a);
        y += q == 9 ? 7.5 : 5;
    }
    evaluation = &b.addLabel(Left, y + 3, {}, Bold);
    evaluation->width = Right - Left;
    kelt = &addCaptioned(b, Left, y + 11, QStringLiteral("Kelt:"), Left + 10, 90);
    b.addLabel(95, y + 15, QStringLiteral("P. H."), Plain);
    signature = addSignature(b, 125, y + 14, QStringLiteral("orvosbizottság orvosa"));
    b.addLabel(Left, 262, QStringLiteral("A 13/1992. (VI. 26.) NM rendelet 1. melléklet 6.2.1.2. szerint: "), Small).width = 170;
    report::Text &foot = b.addLabel(
        Left, 266,
        QStringLiteral("Azon kérelmezőket, akiknél fiziológiai jellemzőik alapján felmerül a mérsékelt vagy súlyos obstruktív "
                       "alvási apnoé szindróma gyanúja, a vezetői engedély kiadását, illetve megújítását megelőzően "
                       "alvászavar szűrővizsgálatra kell beutalni. Ezen kérelmezők számára javasolni kell, hogy a "
                       "szakorvosi vizsgálat lefolytatásáig tartózkodjanak a gépjárművezetéstől."),
        Small);
    foot.width = Right - Left;
    foot.height = 12;
    foot.wordWrap = true;
    Printout.add(Form);
}

void SleepTestForm::Prepare(db::Dataset &row, const QString &workplaceText)
{
    auto text = [&](const char *f) { return RowText(row, f); };
    header.fill();
    naploszam->text = text("naploszam");
    nev->text = EmployeeText("nev");
    szulhely->text = EmployeeText("szuletes_hely");
    szulido->text = EmployeeText("datum_szuletes");
    vezengszam->text = EmployeeText("vezengszam");
    szemigszam->text = EmployeeText("szemigszam");
    kategoria->text = text("kategoria");
    lakhely->text = EmployeeAddress();
    // The flag hides caption and value together, so no caption is left without its text. The text
    // itself is written either way.
    const bool showsWorkplace = row.fieldByName(QStringLiteral("munkahely")).asBoolean();
    workplaceCaption->visible = showsWorkplace;
    workplace->visible = showsWorkplace;
    workplace->text = workplaceText;
    // Each character belongs to the question at its position. A string that is too short reads as
    // if filled up with '0': for "12", question 1 gets the word for '1', question 2 that for '2'
    // and the rest that for '0'.
    const QString stored = text("teszt");
    for (int q = 0; q < licence::SleepQuestionCount; ++q)
        answers[size_t(q)]->text = licence::SleepAnswerWord(q < stored.size() ? stored.at(q) : QLatin1Char('0'));
    evaluation->text = QStringLiteral("Értékelés: ") + licence::SleepEvaluation(stored);
    kelt->text = JoinedParts({text("kelthely"), text("datum_kelt")});
    signature.fill(text("alairas_nev"));
}

} // namespace zenka
