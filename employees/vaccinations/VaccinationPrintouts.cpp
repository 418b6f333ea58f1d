/*
 * Lays out and previews two documents, the consent form and the questionnaire filled in before a
 * vaccination. The constructor builds both layouts once, placing items downwards with a running y,
 * and puts each into its own composite report. Variable content is passed in as functions rather
 * than as text, so a layout built once can serve whichever employee, vaccination and declaration
 * are current when it is printed. preview() picks the report by document.
 */
#include "employees/vaccinations/VaccinationPrintouts.h"

#include "core/TextRoutines.h"
#include "core/PreviewReport.h"
#include "employees/FormTexts.h"
#include "employees/vaccinations/VaccinationQuestions.h"
#include "employees/vaccinations/VaccinationRules.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Dataset.h"

namespace zenka {

namespace {
QString u(const char *text) { return QString::fromUtf8(text); }
// Items run from 20 to 190 across the page. An item indented by some amount is narrowed by the
// same amount, which keeps its right edge at 190.
constexpr double kLeft = 20;
constexpr double kWidth = 170;

// Adjacent literals join into one paragraph, and the comma between them starts the next. Losing
// that comma would merge the two paragraphs into one box.
const char *const kRegulations[] = {
    "A fertőző betegségek és a járványok megelőzése érdekében szükséges járványügyi intézkedésekről szóló"
    " 18/1998. (VI. 3.) NM rendelet szerint a munkáltató köteles felmérni a munkavállalókat érő biológiai"
    " kockázatot, és a veszélyeztetett munkakörökben dolgozók számára saját költségén biztosítani a"
    " szükséges védőoltásokat.",
    "Fertőző májgyulladás elleni védőoltásban kell részesíteni azokat, akik munkájuk során vérrel,"
    " testnedvekkel, fertőzött anyaggal vagy szennyvízzel érintkeznek, így különösen az egészségügyi"
    " dolgozókat, a hallgatókat és tanulókat a gyakorlati képzés megkezdése előtt, valamint a"
    " szennyvízzel és csatornával dolgozókat.",
};

const char *const kConsent =
    "Kijelentem, hogy az oltást végző orvostól megfelelő tájékoztatást kaptam egészségi állapotomról, a"
    " védőoltás várható előnyeiről és lehetséges kockázatairól, arról, hogy az oltás önkéntes, az oltás"
    " helyett választható egyéb eljárásokról, az oltás menetéről és várható következményeiről, valamint"
    " a további ellátásról. Tudomásul veszem, hogy a védőoltásért díjat nem kell fizetnem. Tudomásul"
    " veszem, hogy az oltást végző szolgáltató csak az általa okozott kárért felel; a vakcina okozta"
    " egyéb kárért a vakcina gyártója, illetve forgalmazója felel. A fentiek ismeretében a védőoltás"
    " beadásához hozzájárulok.";
} // namespace

// The window's callbacks personalDataShown and answersShown are not assigned yet while this runs,
// so the build functions may wrap them but not call them.
VaccinationPrintouts::VaccinationPrintouts(db::Dataset &vaccination, db::Dataset &declaration)
    : vaccination_(vaccination), declaration_(declaration)
{
    ConsentForm.name = QStringLiteral("QuickRep1");
    Questionnaire.name = QStringLiteral("QuickRep2");
    ConsentForm.title = QStringLiteral("Kérelem és beleegyező nyilatkozat a védőoltáshoz");
    Questionnaire.title = QStringLiteral("Kérdőív védőoltás beadása előtt");
    buildConsent();
    buildQuestionnaire();
    ConsentPrintout.add(ConsentForm);
    QuestionnairePrintout.add(Questionnaire);
}

VaccinationPrintouts::~VaccinationPrintouts() = default;

report::CompositeReport &VaccinationPrintouts::composite(Document which)
{
    // A value other than Consent selects the questionnaire, so a third document would need its own
    // branch.
    return which == Document::Consent ? ConsentPrintout : QuestionnairePrintout;
}

void VaccinationPrintouts::preview(Document which, QWidget *parent) { PreviewReport(composite(which), parent); }

QString VaccinationPrintouts::VaccineLines() const
{
    // Read from the vaccination row at each call, with one line of text per entry.
    return oltas::ConsentLines(oltas::RowKinds(vaccination_)).join(QLatin1Char('\n'));
}

QString VaccinationPrintouts::QuestionnaireAddress() const
{
    // With an empty isz the whole address is left blank, not printed in part. The consent form
    // calls EmployeeAddress() directly and has no such rule.
    return EmployeeText("isz").isEmpty() ? QString() : EmployeeAddress();
}

// ------------------------------------------------------------------ consent

void VaccinationPrintouts::buildConsent()
{
    // forms_ owns the form and keeps it beyond this function. The reference points to the heap
    // object, so it stays valid when forms_ grows.
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(ConsentForm));
    double y = 15;
    f.label(kLeft, y, u("Kivonat a vonatkozó jogszabályokból "), 11, true);
    y += 7;
    // A box is 18 high and the step is 20, leaving a gap of 2. The paragraphs start at 22 and 42,
    // y ends at 62, and the title below comes at 66.
    for (const char *paragraph : kRegulations) {
        f.memo(kLeft, y, kWidth, 18, [t = u(paragraph)] { return t; }, 9);
        y += 20;
    }
    y += 4;
    f.label(kLeft + 25, y, u("Kérelem és beleegyező nyilatkozat a védőoltáshoz "), 13, true);
    y += 12;
    f.label(kLeft, y, u("Alulírott"));
    y += 7;
    const std::pair<const char *, std::function<QString()>> person[] = {
        {"Név:", [] { return EmployeeText("nev"); }},
        {"Lakcím:", [] { return EmployeeAddress(); }},
        {"TAJ szám:", [] { return EmployeeText("taj"); }},
    };
    for (const auto &[caption, value] : person) {
        f.label(kLeft, y, u(caption));
        f.value(kLeft + 25, y, kWidth - 25, value).caption = u(caption);
        y += 7;
    }
    y += 3;
    f.value(kLeft, y, kWidth,
            [] { return u("kérem, hogy a ") + CurrentUserText(QStringLiteral("nev")) + u(" foglalkozás-egészségügyi orvos"); },
            10, false)
        .caption = u("Alulírott");
    y += 7;
    // Height 45 and step 47 are fixed, so the sentence that follows keeps its place however few
    // vaccines are listed.
    f.memo(kLeft + 10, y, kWidth - 10, 45, [this] { return VaccineLines(); }, 10).caption = u("Védőoltás(ok):");
    y += 47;
    f.label(kLeft, y, u("védőoltás(ok)ban részesítsen. "));
    y += 9;
    f.memo(kLeft, y, kWidth, 36, [] { return u(kConsent); }, 10);
    y += 40;
    f.label(kLeft, y, u("Kelt:"));
    // The place comes from the current user and the date from the vaccination; the questionnaire
    // takes both from the declaration.
    f.value(kLeft + 12, y, 100, [this] {
        return JoinedParts({CurrentUserText(QStringLiteral("kelthely")), RowText(vaccination_, "datum_kelt")});
    }).caption = u("Kelt:");
    y += 18;
    f.line(kLeft + 95, y, 70);
    f.value(kLeft + 95, y + 1, 70, [] { return EmployeeText("nev"); }).caption = u("Név:");
}

// ------------------------------------------------------------------ questionnaire

void VaccinationPrintouts::buildQuestionnaire()
{
    // These wrappers look the callbacks up at print time. Copying the callbacks here would keep
    // them as they were in the constructor, before the window assigned its own.
    const auto personal = [this] { return personalDataShown(); };
    const auto answers = [this] { return answersShown(); };
    // Makes a function that gives a column's text, or an empty one when answers are switched off,
    // which leaves room to write by hand. It keeps the column pointer, so the name must outlive
    // the form, as literals do.
    const auto answer = [this, answers](const char *column) {
        return [this, answers, column] { return answers() ? RowText(declaration_, column) : QString(); };
    };
    const auto flag = [this](const char *column) {
        return [this, column] {
            // A closed or empty declaration list counts as not ticked; the checks come first so
            // that no field is read without a row.
            return declaration_.active() && !declaration_.isEmpty() &&
                   declaration_.fieldByName(QString::fromLatin1(column)).asBoolean();
        };
    };

    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(Questionnaire));
    double y = 15;
    f.label(kLeft + 35, y, u("Kérdőív védőoltás beadása előtt"), 14, true);
    y += 10;
    f.memo(kLeft, y, kWidth, 10,
           [] { return u("A kérdésekre adott válaszok befolyásolhatják az oltási reakciót, az oltások beadhatóságát és"
                         " biztonságát is."); },
           10);
    y += 14;
    const auto &questions = oltas::DeclarationQuestions();
    for (int i = 0; i < int(questions.size()); ++i) {
        // The tick and the switch for showing answers are passed separately, while the question's
        // text below prints regardless of the switch.
        f.box(kLeft, y, flag(questions[i].column), answers);
        f.memo(kLeft + 6, y, kWidth - 6, 10, [t = questions[i].text] { return t; }, 10);
        y += 9;
        // The extra line moves what follows down: a question at y = 39 puts the date at 48 and the
        // next question at 56.
        if (i == oltas::LastVaccinationAfter) {
            f.label(kLeft + 6, y, oltas::LastVaccinationCaption());
            f.value(kLeft + 100, y, 50, answer("datum_oltas"));
            y += 8;
        }
        if (i == oltas::MedicineAfter) {
            f.memo(kLeft + 6, y, kWidth - 6, 8, answer("vergyogyszer"), 10).caption = questions[i].text.trimmed();
            y += 8;
        }
    }
    y += 2;
    for (const oltas::Question &t : oltas::DeclarationTexts()) {
        f.label(kLeft, y, t.text);
        f.memo(kLeft + 70, y, kWidth - 70, 10, answer(t.column), 10).caption = t.text;
        y += 11;
    }
    y += 6;
    // Captures by copy, because the returned function is used after this build function has ended
    // and its local variables are gone.
    const auto emp = [personal](const char *column) {
        return [personal, column] { return personal() ? EmployeeText(column) : QString(); };
    };
    const std::pair<const char *, std::function<QString()>> person[] = {
        {"Név:", emp("nev")},
        {"Születési idő:", emp("datum_szuletes")},
        {"Lakcím:", [this, personal] { return personal() ? QuestionnaireAddress() : QString(); }},
        {"Neme:", emp("neme")},
        {"TAJ:", emp("taj")},
    };
    for (const auto &[caption, value] : person) {
        f.label(kLeft, y, u(caption));
        f.value(kLeft + 30, y, kWidth - 30, value).caption = u(caption);
        y += 7;
    }
    y += 4;
    f.label(kLeft, y, u("Kelt: "));
    f.value(kLeft + 12, y, 100, [this, personal] {
        // Place and date come from the declaration but follow the personal data switch, not the
        // one for answers. Without a declaration row the line stays blank.
        if (!personal() || !declaration_.active() || declaration_.isEmpty())
            return QString();
        return JoinedParts({RowText(declaration_, "kelthely"), RowText(declaration_, "datum_kelt")});
    }).caption = u("Kelt:");
    // Drawn 10 below the date line to leave room for a signature, with its caption just under it.
    f.line(kLeft + 100, y + 10, 70);
    f.label(kLeft + 115, y + 11, u("páciens aláírása"));
}

} // namespace zenka
