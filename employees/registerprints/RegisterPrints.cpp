/*
 * Runs the print centre of the employee register: it builds the panel of printouts, refreshes its
 * choices at each opening and carries out the chosen one. A printout follows the same path: check
 * that the window is in a fit state, open or collect the data for the current partner, site or
 * employee, show a message if there is nothing, then preview. The report objects are created on
 * first use and kept, so each printing has to reload their data. The record sheet takes two steps,
 * with the choice panel between ChooseRecordSheet and PrintRecordSheet.
 */
#include "employees/registerprints/RegisterPrints.h"

#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/templates/PrintPanel.h"
#include "core/templates/PrintStep.h"
#include "core/users/CurrentUser.h"
#include "employees/register/TFormDolgozok.h"
#include "employees/courses/CourseCertificate.h"
#include "employees/registerprints/CollectExaminations.h"
#include "employees/registerprints/EmployeeExaminationList.h"
#include "employees/registerprints/EmployeeLists.h"
#include "employees/registerprints/ExaminationCountsReport.h"
#include "employees/registerprints/RecordSheet.h"
#include "employees/registerprints/RecordSheetChoice.h"
#include "employees/registerprints/RegisterPrintTexts.h"
#include "employees/registerprints/RegisterReportParts.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zenka {

using registerprints::PatientMode;

namespace {
// Shared by the lists by name and by FEOR and by the first-aid list, for when no employee matches.
const QString kNoEmployee = QStringLiteral("Nincsen a keresési feltételnek megfelelő dolgozó!\n"
                                           "Gyakori hiba, hogy nincsen beállítva a dolgozó STÁTUSZA!");
}

RegisterPrints::RegisterPrints(TFormDolgozok &window) : window_(window)
{
    ZQueryDolgozo_Tanfolyam.setObjectName(QStringLiteral("ZQueryDolgozo_Tanfolyam"));
    ZQueryDolgozo_Tanfolyam.readOnly = true;
    // Newest course first, which PrintFirstAidCertificate relies on when it prints the first row.
    // No connection is given yet; that happens just before the query is opened.
    ZQueryDolgozo_Tanfolyam.setSql({QStringLiteral("select *"), QStringLiteral("from dolgozo_tanfolyam"),
                                    QStringLiteral("where (dolgozo_tanfolyam_dkod=:dkod)"),
                                    QStringLiteral("order by datum_kelt desc nulls last")});
    buildPanel();
}

// Defined here, where the includes make the report classes complete, as deleting them through
// their unique_ptr members needs.
RegisterPrints::~RegisterPrints() = default;

// Printouts added with an empty caption get theirs from applyMode, because the wording depends on
// the patient mode.
void RegisterPrints::buildPanel()
{
    PanelPrinterCenter = new PrintPanel(window_);
    PrintPanel &p = *PanelPrinterCenter;
    RadioButtonAdatok = p.addPrintout(QStringLiteral("RadioButton1"), {}, [this] { PrintEmployeeData(); });
    CheckBoxMind = p.addOption(QStringLiteral("CheckBoxMind"), {});
    // One printout stands for two lists; the order is read when printing starts, not when the
    // panel is built.
    RadioButtonRendezes = p.addPrintout(QStringLiteral("RadioButton2"), {}, [this] {
        if (RadioButtonFeorSzerint->isChecked())
            PrintEmployeesByFeor();
        else
            PrintEmployeesByName();
    });
    // The two orders are a choice of their own (a button group keeps them
    // apart from the printouts); picking one picks their printout.
    auto *orders = new QWidget;
    orders->setObjectName(QStringLiteral("RadioGroupRendezes"));
    auto *row = new QHBoxLayout(orders);
    row->setContentsMargins(0, 0, 0, 0);
    RadioButtonFeorSzerint = new QRadioButton(QStringLiteral("FEOR szám szerint"), orders);
    RadioButtonFeorSzerint->setObjectName(QStringLiteral("RadioButtonFeorSzerint"));
    RadioButtonNevSzerint = new QRadioButton(QStringLiteral("Név szerint (abc)"), orders);
    RadioButtonNevSzerint->setObjectName(QStringLiteral("RadioButtonNevSzerint"));
    // Ordering by name is the starting choice, so one of the two is checked from the beginning.
    RadioButtonNevSzerint->setChecked(true);
    auto *orderGroup = new QButtonGroup(orders);
    for (QRadioButton *order : {RadioButtonFeorSzerint, RadioButtonNevSzerint}) {
        orderGroup->addButton(order);
        row->addWidget(order);
    }
    // Uses clicked, which comes from the user and not from setChecked, so the default set above
    // does not select this printout. Clicking the order that is already checked still selects it.
    for (QRadioButton *order : {RadioButtonFeorSzerint, RadioButtonNevSzerint})
        QObject::connect(order, &QRadioButton::clicked, RadioButtonRendezes, [this] { RadioButtonRendezes->setChecked(true); });
    p.addControl(orders);
    RadioButtonFeor = p.addPrintout(QStringLiteral("RadioButton3"), {}, [this] { PrintEmployeesOfFeor(); });
    // Left empty here; OpenPrintCenter fills it with the codes of the current partner and site.
    ComboBoxFeor = new QComboBox;
    ComboBoxFeor->setObjectName(QStringLiteral("ComboBoxFeor"));
    ComboBoxFeor->setMinimumWidth(120);
    p.addControl(ComboBoxFeor);
    RadioButtonOklevel = p.addPrintout(QStringLiteral("RadioButton4"),
                                       QStringLiteral("Elsősegély tanfolyami oklevél nyomtatása (utolsó)"),
                                       [this] { PrintFirstAidCertificate(); });
    RadioButtonTanfolyam = p.addPrintout(QStringLiteral("RadioButton5"),
                                         QStringLiteral("Elsősegély tanfolyamot végzettek nyomtatása"),
                                         [this] { PrintFirstAidList(); });
    RadioButtonVizsgalatok = p.addPrintout(QStringLiteral("RadioButton6"), {}, [this] { PrintEmployeeExaminations(); });
    RadioButtonTorzslap = p.addPrintout(QStringLiteral("RadioButton7"), QStringLiteral("Dolgozó törzslapjának nyomtatása"),
                                        [this] { ChooseRecordSheet(); });
    RadioButtonSzamok = p.addPrintout(QStringLiteral("RadioButton8"),
                                      QStringLiteral("Elvégzett vizsgálatok listázása, száma"),
                                      [this] { PrintExaminationCounts(); });
    auto *countChoices = new QWidget;
    auto *countRow = new QHBoxLayout(countChoices);
    countRow->setContentsMargins(0, 0, 0, 0);
    countKindCombo = new QComboBox(countChoices);
    countKindCombo->setObjectName(QStringLiteral("ComboBox5"));
    countKindCombo->addItems(ExaminationCountKinds());
    countYearCombo = new QComboBox(countChoices);
    countYearCombo->setObjectName(QStringLiteral("ComboBox3"));
    // Editable, so a year outside the list can be typed; PrintExaminationCounts therefore has to
    // parse the text.
    countYearCombo->setEditable(true);
    countYearCombo->addItems(ExaminationCountYears(QDate::currentDate().year()));
    countRow->addWidget(countKindCombo);
    countRow->addWidget(countYearCombo);
    p.addControl(countChoices);
    PanelPrintChoice = new RecordSheetChoice(window_);
    // The second half of the record sheet printing: the panel calls it after it has hidden itself,
    // with its ticks still readable.
    PanelPrintChoice->onContinue = [this] { PrintRecordSheet(); };
    // Has to come after all the printouts are added, since it writes to their buttons through the
    // member pointers.
    applyMode();
    p.takeOverPrintCommand(window_.routines(), [this] { OpenPrintCenter(); });
}

// Called at building and again at each opening, so the captions and the visible printouts follow
// the mode in force at that moment.
void RegisterPrints::applyMode()
{
    const bool patients = PatientMode();
    const QString who = patients ? QStringLiteral("Páciens") : QStringLiteral("Dolgozó");
    const QString whose = patients ? QStringLiteral("Páciensek") : QStringLiteral("Dolgozók");
    RadioButtonAdatok->setText(who + QStringLiteral(" adatainak nyomtatása"));
    CheckBoxMind->setText(patients ? QStringLiteral("Minden páciens listázása ABC sorrendben")
                                   : QStringLiteral("Minden dolgozó listázása ABC sorrendben"));
    RadioButtonRendezes->setText(whose + QStringLiteral(" rendezése és nyomtatása"));
    RadioButtonFeor->setText(whose + QStringLiteral(" FEOR szám szerint nyomtatása "));
    RadioButtonVizsgalatok->setText(who + QStringLiteral(" vizsgálatainak nyomtatása"));
    // The two first-aid course printouts are offered for employees only.
    RadioButtonOklevel->setVisible(!patients);
    RadioButtonTanfolyam->setVisible(!patients);
    // Hiding a radio button does not uncheck it. Without this step a first-aid printout chosen
    // earlier would stay selected while out of sight.
    if (patients && (RadioButtonOklevel->isChecked() || RadioButtonTanfolyam->isChecked()))
        RadioButtonAdatok->setChecked(true);
}

void RegisterPrints::OpenPrintCenter()
{
    applyMode();
    ui::guarded([this] {
        // Remembered before clear() drops it. If the code is no longer among the new ones,
        // findText gives -1 and nothing is selected, and PrintEmployeesOfFeor then asks for a
        // choice instead of using another code.
        const QString chosen = ComboBoxFeor->currentText();
        ComboBoxFeor->clear();
        ComboBoxFeor->addItems(lists().FeorCodes(WorkingPartner(), WorkingSite()));
        ComboBoxFeor->setCurrentIndex(ComboBoxFeor->findText(chosen));
    });
    // The year list is rebuilt because the current year can change while the program runs. The
    // text is put back as text, not by index, so a typed year that is not in the list survives; an
    // empty one becomes the newest year.
    const QString year = countYearCombo->currentText();
    countYearCombo->clear();
    countYearCombo->addItems(ExaminationCountYears(QDate::currentDate().year()));
    countYearCombo->setCurrentText(year.isEmpty() ? countYearCombo->itemText(0) : year);
    PanelPrinterCenter->ShowPanel();
}

void RegisterPrints::CloseLists()
{
    PanelPrinterCenter->hide();
    PanelPrintChoice->hide();
    ZQueryDolgozo_Tanfolyam.close();
    // Tests lists_ itself, since going through lists() would create the object only to close its
    // queries. The object is kept, and the next printing reopens the query it needs.
    if (lists_)
        for (db::Query *q : {&lists_->ZQueryDolgozo_List0, &lists_->ZQueryDolgozo_List1, &lists_->ZQueryDolgozo_List2,
                             &lists_->ZQueryDolgozo_List3, &lists_->ZQueryDolgozo_List4, &lists_->ZQueryDolgozo_List5,
                             &lists_->ZQueryDolgozo_Jobs, &lists_->ZQueryDolgozo_Courses})
            q->close();
}

// Created at the first request, with the window's own partner and site queries, and reused
// afterwards; settings such as chosenFeor therefore last from one printing to the next until they
// are set again.
EmployeeLists &RegisterPrints::lists()
{
    if (!lists_)
        lists_ = std::make_unique<EmployeeLists>(&DM().ZConnection, window_.ZQueryPartner, window_.ZQueryTelephely);
    return *lists_;
}

ExaminationCountsReport &RegisterPrints::counts()
{
    if (!counts_)
        counts_ = std::make_unique<ExaminationCountsReport>();
    return *counts_;
}

EmployeeExaminationList &RegisterPrints::examinations()
{
    // Built over the register's employee query, the same one the printing methods read dolgozo_kod
    // from.
    if (!examinations_)
        examinations_ = std::make_unique<EmployeeExaminationList>(window_.ZQueryDolgozo);
    return *examinations_;
}

RecordSheet &RegisterPrints::recordSheet()
{
    // The same object has to serve both ChooseRecordSheet and PrintRecordSheet: the first opens
    // its choice list, the second loads and prints it.
    if (!recordSheet_)
        recordSheet_ = std::make_unique<RecordSheet>(window_.ZQueryDolgozo);
    return *recordSheet_;
}

// Refuses without a message while the window is being edited or the register has no row. The
// printing methods call it first, as they read the current row or its partner and site; only
// PrintExaminationCounts has a condition of its own.
bool RegisterPrints::mayPrintForEmployee()
{
    if (window_.IsEditing())
        return false;
    // active() is asked first, so isEmpty() is reached only on an open query.
    return window_.ZQueryDolgozo.active() && !window_.ZQueryDolgozo.isEmpty();
}

void RegisterPrints::PrintEmployeeData()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        EmployeeLists &l = lists();
        // Opens the sheets for the whole partner and site even when a single employee is wanted;
        // the choice between one and all is made below.
        l.OpenDataSheets(WorkingPartner(), WorkingSite(), CurrentUserFlag(QStringLiteral("dolgozo_kilepett")));
        const bool all = CheckBoxMind->isChecked();
        // Set at each printing, in both directions, because the report object still holds the
        // setting of the previous one.
        l.SetDataSheetForAll(all);
        // For a single sheet the query is moved to the register's current employee. If the opened
        // rows do not contain that employee, nothing is previewed. With every employee requested
        // the search is skipped.
        if (!all && !l.ZQueryDolgozo_List0.locate(QStringLiteral("dolgozo_kod"),
                                                  window_.ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).value()))
            return;
        RunPrintStep(QStringLiteral("QuickReportDolgozo01"), [&] { PreviewReport(l.DataSheetComposite, &window_); });
    });
}

void RegisterPrints::PrintEmployeesByName()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        EmployeeLists &l = lists();
        l.OpenList(l.ZQueryDolgozo_List2, WorkingPartner(), WorkingSite());
        // Tested after opening and before the preview, so the user gets an explanation in place of
        // an empty list.
        if (l.ZQueryDolgozo_List2.isEmpty())
            return ui::showMessage(kNoEmployee);
        RunPrintStep(QStringLiteral("QuickReportDolgozo02"), [&] { PreviewReport(l.ByNameComposite, &window_); });
    });
}

void RegisterPrints::PrintEmployeesByFeor()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        EmployeeLists &l = lists();
        // Differs from the list by name in its query and report: this one uses List1 and
        // ByFeorComposite, the other List2 and ByNameComposite.
        l.OpenList(l.ZQueryDolgozo_List1, WorkingPartner(), WorkingSite());
        if (l.ZQueryDolgozo_List1.isEmpty())
            return ui::showMessage(kNoEmployee);
        RunPrintStep(QStringLiteral("QuickRep3"), [&] { PreviewReport(l.ByFeorComposite, &window_); });
    });
}

void RegisterPrints::PrintEmployeesOfFeor()
{
    if (!mayPrintForEmployee())
        return;
    // The text is empty when the list has no codes or none is selected, for example after the
    // earlier code vanished on reopening the panel.
    const QString code = ComboBoxFeor->currentText().trimmed();
    if (code.isEmpty())
        return ui::showMessage(QStringLiteral("Nincsen FEOR szám kiválasztva"));
    ui::guarded([&] {
        EmployeeLists &l = lists();
        // The code goes to two places: chosenFeor on the lists object and the argument that
        // narrows the query. Both have to be set from the same value before the preview.
        l.chosenFeor = code;
        l.OpenList(l.ZQueryDolgozo_List3, WorkingPartner(), WorkingSite(), code);
        RunPrintStep(QStringLiteral("QuickRep5"), [&] { PreviewReport(l.OfFeorComposite, &window_); });
    });
}

void RegisterPrints::PrintFirstAidCertificate()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        db::Query &courses = ZQueryDolgozo_Tanfolyam;
        // The constructor left the query without a connection, so it is given here, before close
        // and open. Setting it again at later printings changes nothing.
        courses.setConnection(&DM().ZConnection);
        courses.close();
        courses.setParam(QStringLiteral("dkod"), window_.ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
        courses.open();
        if (courses.isEmpty())
            return ui::Dialogs::current().warning(QStringLiteral("A dolgozó még nem végezte el a tanfolyamot!"),
                                                  QStringLiteral("Figyelmeztetés a felhasználónak!"));
        // Given the descending date order, the first row is the latest course, the one the
        // certificate is printed for.
        courses.first();
        if (!certificate_)
            certificate_ = std::make_unique<CourseCertificate>();
        RunPrintStep(QStringLiteral("QuickRep1"), [&] { certificate_->Print(courses, window_.ZQueryDolgozo, &window_); });
    });
}

void RegisterPrints::PrintFirstAidList()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        EmployeeLists &l = lists();
        // Asked before the list is opened, so List4 is read only when there is at least one course
        // to show.
        if (!l.AnyFirstAidCourse(WorkingPartner(), WorkingSite()))
            return ui::showMessage(kNoEmployee);
        l.OpenList(l.ZQueryDolgozo_List4, WorkingPartner(), WorkingSite());
        RunPrintStep(QStringLiteral("QuickRep4"), [&] { PreviewReport(l.FirstAidComposite, &window_); });
    });
}

void RegisterPrints::PrintEmployeeExaminations()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        EmployeeExaminationList &list = examinations();
        // Fills this list's own table. The record sheet has another table of the same name, filled
        // by its own Load, so the two printouts do not disturb each other.
        CollectExaminations(DM().ZConnection, window_.ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger(),
                            list.MemoryTableVizsgalatok);
        if (list.MemoryTableVizsgalatok.isEmpty())
            return ui::showMessage(QStringLiteral("A dolgozóhoz nem tartozik vizsgálat!"));
        RunPrintStep(QStringLiteral("QuickRep2"), [&] { PreviewReport(list.Printout, &window_); });
    });
}

void RegisterPrints::PrintExaminationCounts()
{
    // Does not use mayPrintForEmployee: the list is made for a partner, so it needs a partner row
    // and can run when the register shows no employee.
    if (window_.IsEditing() || !window_.ZQueryPartner.active() || window_.ZQueryPartner.isEmpty())
        return;
    // Parsed before any data is touched; past the next test the optional surely holds a value,
    // which the lambda dereferences.
    const std::optional<int> year = ParseCountYear(countYearCombo->currentText());
    if (!year)
        return ui::showMessage(BadCountYearMessage());
    ui::guarded([&] {
        ExaminationCountsReport &c = counts();
        const int partner = window_.ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).asInteger();
        // Collect stores the year for the report's title and returns the number of rows, so 0
        // means there is nothing to preview.
        if (c.Collect(DM().ZConnection, partner, *year, countKindCombo->currentText()) == 0)
            return ui::showMessage(QStringLiteral("Nincs a lekérdezési feltételnek megfelelő eredmény!"));
        RunPrintStep(QStringLiteral("QuickRep6"), [&] { PreviewReport(c.Printout, &window_); });
    });
}

// Prints nothing itself. It loads the employee's baseline examinations and shows the panel, then
// returns; the printing starts from the panel's continue button.
void RegisterPrints::ChooseRecordSheet()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        RecordSheet &sheet = recordSheet();
        const int dkod = window_.ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger();
        // The sheet is printed for ticked baseline examinations: it is offered
        // whenever there is one, with or without opinions and vaccinations.
        sheet.LoadChoices(dkod);
        if (sheet.ZQueryDolgozo_Alap_List_.isEmpty())
            return ui::showMessage(QStringLiteral("A dolgozóhoz nem tartozik vizsgálat!"));
        // The list query is already open at this point; ShowChoices walks its rows and copies them
        // into items, so the panel does not need the query afterwards.
        PanelPrintChoice->ShowChoices(sheet.ZQueryDolgozo_Alap_List_);
    });
}

// Repeats the check because the window's state may have changed while the panel was open. The
// employee key is also read afresh: had the register moved to another employee, the ticked keys
// would match none of that employee's rows.
void RegisterPrints::PrintRecordSheet()
{
    if (!mayPrintForEmployee())
        return;
    ui::guarded([this] {
        RecordSheet &sheet = recordSheet();
        // Load has already shown its message when nothing is ticked, so returning quietly is
        // enough.
        if (!sheet.Load(window_.ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger(),
                        PanelPrintChoice->TickedKeys()))
            return;
        RunPrintStep(QStringLiteral("QuickRep7"), [&] { PreviewReport(sheet.Printout, &window_); });
    });
}

} // namespace zenka
