/*
 * Holds the queries and report layouts for the employee lists and data sheets of one working site.
 * The constructor sets the fixed SQL and then builds each report on its query, without opening
 * any. Before printing, a caller opens the matching query with OpenList or OpenDataSheets, which
 * bind partner and site; the reports then walk the rows. Jobs and course dates are separate
 * queries, reopened for each employee while the report prints, so the queries and the reports
 * share state through the current row.
 */
#include "employees/registerprints/EmployeeLists.h"

#include "employees/FormTexts.h"
#include "employees/registerprints/RegisterReportParts.h"

namespace zenka {

using namespace report;
using namespace registerprints;

namespace {

// Bound as :mk in the list queries and in the first-aid test; it must match the stored `statusz`
// text exactly.
const QString kWorking = QStringLiteral("Munkában");

// The newest baseline examination of the row's employee `d`.
const QString kNewestExamination =
    QStringLiteral("left join lateral (select a.datum_kelt as utolso_datum, a.vizsgalatfajta as utolso_fajta"
                   " from dolgozo_alap a where (a.dolgozo_alap_dkod=d.dolgozo_kod) order by a.datum_kelt desc nulls last"
                   " limit 1) u on true");

void readOnly(db::Query &q, const char *name, QStringList sql)
{
    q.setObjectName(QString::fromLatin1(name));
    q.readOnly = true;
    q.setSql(sql);
}

// Name, the newest examination's kind and date, from `y`.
void addNameAndExamination(Band &b, db::Dataset &row, double y)
{
    // The reference is kept for the handler below, which sets the wording anew at each print of
    // the band.
    Text &caption = b.addLabel(0, y, QStringLiteral("Dolgozó neve:"), kText);
    // A long name or kind wraps in its own box and the band grows with it.
    b.addField(28, y, 70, row, QStringLiteral("nev"), kBold).wordWrap = true;
    b.addLabel(100, y, QStringLiteral("Vizsgálat fajtája:"), kText);
    b.addField(130, y, 50, row, QStringLiteral("utolso_fajta"), kText).wordWrap = true;
    b.addLabel(100, y + 5, QStringLiteral("Utolsó vizsgálat dátuma:"), kText);
    b.addText(142, y + 5, 38, [&row] { return RowText(row, "utolso_datum"); }, kText);
    // The band has a single handler, so one set earlier is taken over and called after the caption
    // is set instead of being lost.
    Band::Handler before = std::move(b.beforePrint);
    b.beforePrint = [&caption, before](Band &band) {
        caption.text = NameCaption();
        if (before)
            before(band);
    };
}

// Serves both a sub-detail line of its own (by name, y 0) and the lower part of the employee's
// band (by FEOR, y 12); the row must have `feor` and `beosztas`.
void addJob(Band &b, db::Dataset &row, double y)
{
    b.addLabel(10, y, QStringLiteral("FEOR szám:"), kText);
    b.addField(32, y, 20, row, QStringLiteral("feor"), kBold);
    b.addLabel(55, y, QStringLiteral("Beosztás:"), kText);
    b.addField(73, y, 110, row, QStringLiteral("beosztas"), kText).wordWrap = true;
}

} // namespace

EmployeeLists::EmployeeLists(db::Connection *c, db::Dataset &partner, db::Dataset &site)
    : ZQueryDolgozo_List2(c), ZQueryDolgozo_Jobs(c), ZQueryDolgozo_List1(c), ZQueryDolgozo_List3(c),
      ZQueryDolgozo_List4(c), ZQueryDolgozo_Courses(c), ZQueryDolgozo_List5(c), ZQueryDolgozo_List0(c)
{
    // Shared by the lists that use the alias `d` for `dolgozo`; a query with this text needs
    // :pkod, :tkod and :mk, which OpenList sets.
    const QString scope = QStringLiteral("where (d.dolgozo_pkod=:pkod) and (d.dolgozo_tkod=:tkod) and (d.statusz=:mk)");
    // The lateral left join adds at most one examination per employee, so nobody appears twice,
    // and an employee without any examination stays in the list with null date and kind.
    readOnly(ZQueryDolgozo_List2, "ZQueryDolgozo_List2",
             {QStringLiteral("select d.dolgozo_kod, d.nev, u.utolso_datum, u.utolso_fajta"),
              QStringLiteral("from dolgozo d"), kNewestExamination, scope, QStringLiteral("order by d.nev")});
    readOnly(ZQueryDolgozo_Jobs, "ZQueryDolgozo_Jobs",
             {QStringLiteral("select feor, beosztas from dolgozo_feor"), QStringLiteral("where (dolgozo_feor_dkod=:dkod)"),
              QStringLiteral("order by feor")});
    // The inner join gives one row per job: an employee with two jobs appears twice, under each
    // code, and one without a job does not appear. The list by name keeps such an employee,
    // because its jobs come from a query of their own.
    readOnly(ZQueryDolgozo_List1, "ZQueryDolgozo_List1",
             {QStringLiteral("select d.dolgozo_kod, d.nev, f.feor, f.beosztas, u.utolso_datum, u.utolso_fajta"),
              QStringLiteral("from dolgozo d join dolgozo_feor f on (f.dolgozo_feor_dkod=d.dolgozo_kod)"),
              kNewestExamination, scope, QStringLiteral("order by f.feor, d.nev")});
    // "exists" instead of a join keeps each employee to one row even if the same code is recorded
    // for them twice.
    readOnly(ZQueryDolgozo_List3, "ZQueryDolgozo_List3",
             {QStringLiteral("select d.dolgozo_kod, d.nev from dolgozo d"), scope,
              QStringLiteral("  and exists (select 1 from dolgozo_feor f where (f.dolgozo_feor_dkod=d.dolgozo_kod)"
                             " and (f.feor=:feortxt))"),
              QStringLiteral("order by d.nev")});
    readOnly(ZQueryDolgozo_List4, "ZQueryDolgozo_List4",
             {QStringLiteral("select d.dolgozo_kod, d.nev from dolgozo d"), scope, QStringLiteral("order by d.nev")});
    readOnly(ZQueryDolgozo_Courses, "ZQueryDolgozo_Tanfolyam",
             {QStringLiteral("select datum_kelt from dolgozo_tanfolyam"),
              QStringLiteral("where (dolgozo_tanfolyam_dkod=:dkod)"), QStringLiteral("order by datum_kelt desc nulls last")});
    // Feeds FeorCodes; null and empty codes are left out so that no blank choice appears.
    readOnly(ZQueryDolgozo_List5, "ZQueryDolgozo_List5",
             {QStringLiteral("select distinct f.feor from dolgozo d join dolgozo_feor f on (f.dolgozo_feor_dkod=d.dolgozo_kod)"),
              scope, QStringLiteral("  and (f.feor is not null) and (f.feor<>'')"), QStringLiteral("order by f.feor")});
    // Its SQL is not set here, because it depends on whether exited employees are wanted;
    // OpenDataSheets writes it at each call.
    ZQueryDolgozo_List0.setObjectName(QStringLiteral("ZQueryDolgozo_List0"));
    ZQueryDolgozo_List0.readOnly = true;

    buildDataSheet(partner, site);
    buildByName(partner, site);
    buildByFeor(partner, site);
    buildOfFeor(partner, site);
    buildFirstAid(partner, site);
}

// Closes the list first, so a repeated call reads the rows afresh with the new values. Only for
// lists filtered by `scope`: the job and course queries take :dkod and are opened by their
// reports.
void EmployeeLists::OpenList(db::Query &list, int pkod, int tkod, const QString &feor)
{
    list.close();
    list.setParam(QStringLiteral("pkod"), pkod);
    list.setParam(QStringLiteral("tkod"), tkod);
    list.setParam(QStringLiteral("mk"), kWorking);
    // Compared by address, since List3 is the one list whose SQL has :feortxt. The code goes into
    // the query only; the printed heading reads `chosenFeor`, which the caller sets separately.
    if (&list == &ZQueryDolgozo_List3)
        list.setParam(QStringLiteral("feortxt"), feor);
    list.open();
}

// Uses a query of its own, so a list that is already open keeps its rows and position. One row is
// enough for the answer, hence "limit 1".
bool EmployeeLists::AnyFirstAidCourse(int pkod, int tkod)
{
    db::Query test(ZQueryDolgozo_List4.connection());
    test.readOnly = true;
    test.setSql({QStringLiteral("select d.dolgozo_kod from dolgozo d"),
                 QStringLiteral("where (d.dolgozo_pkod=:pkod) and (d.dolgozo_tkod=:tkod) and (d.statusz=:mk)"),
                 QStringLiteral("  and exists (select 1 from dolgozo_tanfolyam dt where (dt.dolgozo_tanfolyam_dkod=d.dolgozo_kod)"
                                " and (dt.datum_kelt is not null))"),
                 QStringLiteral("limit 1")});
    test.setParam(QStringLiteral("pkod"), pkod);
    test.setParam(QStringLiteral("tkod"), tkod);
    test.setParam(QStringLiteral("mk"), kWorking);
    test.open();
    return !test.isEmpty();
}

// Unlike the lists, this does not ask for the status "Munkában": with `hideExited` off, every
// employee of the site is included whatever the status.
void EmployeeLists::OpenDataSheets(int pkod, int tkod, bool hideExited)
{
    db::Query &q = ZQueryDolgozo_List0;
    q.close();
    QStringList sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo"),
                       QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)")};
    // The null test is needed because in SQL null<>'Kilépett' is not true; without it, employees
    // with no status would vanish together with the exited ones.
    if (hideExited)
        sql << QStringLiteral("and ((statusz<>'Kilépett') or (statusz is null))");
    sql << QStringLiteral("order by nev");
    q.setSql(sql);
    q.setParam(QStringLiteral("pkod"), pkod);
    q.setParam(QStringLiteral("tkod"), tkod);
    q.open();
}

// With no dataset the report does not walk the rows and prints the one List0 stands on; List0 must
// be open and positioned in both cases.
void EmployeeLists::SetDataSheetForAll(bool all)
{
    DataSheet.dataset = all ? &ZQueryDolgozo_List0 : nullptr;
}

// Reopens List5 at each call, so the codes reflect the jobs stored now; the query stays open
// afterwards.
QStringList EmployeeLists::FeorCodes(int pkod, int tkod)
{
    OpenList(ZQueryDolgozo_List5, pkod, tkod);
    QStringList codes;
    ZQueryDolgozo_List5.forEachRow([&] { codes << ZQueryDolgozo_List5.fieldByName(QStringLiteral("feor")).asString(); });
    return codes;
}

// Title, working place and employee block are one detail band with two children, not page headers,
// so the whole set repeats for each row.
void EmployeeLists::buildDataSheet(db::Dataset &partner, db::Dataset &site)
{
    Report &r = DataSheet;
    r.name = QStringLiteral("QuickReportDolgozo01");
    r.title = QStringLiteral("Dolgozói adatok");
    // Every sheet has its own title and header (the sheets of all employees
    // follow one another).
    Band &sheet = r.addBand(BandKind::Detail, 12);
    sheet.forceNewPage = true;
    Text &title = sheet.addText(0, 0, r.bandWidth(), {}, kTitle);
    title.align = Qt::AlignHCenter;
    // Evaluated at print time, so one layout built once serves both employee and patient mode.
    title.value = [] { return PatientMode() ? QStringLiteral("Páciens adatok") : QStringLiteral("Dolgozói adatok"); };
    AddWorkingPlaceLines(sheet.addChild(27), partner, site, r.bandWidth());
    Band &person = sheet.addChild(70);
    AddEmployeeBlock(person, 3, ZQueryDolgozo_List0, {true, false});
    DataSheetComposite.add(r);
}

void EmployeeLists::buildByName(db::Dataset &partner, db::Dataset &site)
{
    Report &r = ByName;
    r.name = QStringLiteral("QuickReportDolgozo02");
    r.dataset = &ZQueryDolgozo_List2;
    AddTitle(r, [] { return ListTitle(); }, QStringLiteral("Név szerinti sorbarendezés"));
    AddWorkingPlaceHeader(r, partner, site);
    Band &detail = r.addBand(BandKind::Detail, 12);
    detail.addHLine(0, 0.5, r.bandWidth());
    addNameAndExamination(detail, ZQueryDolgozo_List2, 2);
    // Runs for each employee before the job lines: the key of List2's current row selects the
    // jobs, and closing first drops those of the previous employee.
    Band &jobs = detail.addSubDetail(ZQueryDolgozo_Jobs, 6, [this] {
        ZQueryDolgozo_Jobs.close();
        ZQueryDolgozo_Jobs.setParam(QStringLiteral("dkod"),
                                    ZQueryDolgozo_List2.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
        ZQueryDolgozo_Jobs.open();
    });
    addJob(jobs, ZQueryDolgozo_Jobs, 0);
    AddProgramFooter(r, false);
    ByNameComposite.add(r);
}

void EmployeeLists::buildByFeor(db::Dataset &partner, db::Dataset &site)
{
    Report &r = ByFeor;
    r.name = QStringLiteral("QuickRep3");
    r.dataset = &ZQueryDolgozo_List1;
    AddTitle(r, [] { return ListTitle(); }, QStringLiteral("FEOR szerinti sorbarendezés"));
    AddWorkingPlaceHeader(r, partner, site);
    // High enough for both parts: the name block takes the lines at 2 and 7, the job the line at
    // 12.
    Band &detail = r.addBand(BandKind::Detail, 19);
    detail.addHLine(0, 0.5, r.bandWidth());
    addNameAndExamination(detail, ZQueryDolgozo_List1, 2);
    addJob(detail, ZQueryDolgozo_List1, 12);
    AddProgramFooter(r, false);
    ByFeorComposite.add(r);
}

void EmployeeLists::buildOfFeor(db::Dataset &partner, db::Dataset &site)
{
    Report &r = OfFeor;
    r.name = QStringLiteral("QuickRep5");
    r.dataset = &ZQueryDolgozo_List3;
    AddTitle(r, [] { return ListTitle(); }, QStringLiteral("FEOR szerinti listázás"));
    Band &code = r.addBand(BandKind::Title, 8);
    code.addLabel(0, 0, QStringLiteral("FEOR szám:"), kBold);
    // Read when the heading prints, not when the report is built, so `chosenFeor` has to be set
    // before printing.
    code.addText(25, 0, 40, [this] { return chosenFeor; }, kBold);
    AddWorkingPlaceHeader(r, partner, site);
    Band &detail = r.addBand(BandKind::Detail, 6);
    Text &caption = detail.addLabel(0, 0, QStringLiteral("Dolgozó neve:"), kText);
    detail.addField(28, 0, 150, ZQueryDolgozo_List3, QStringLiteral("nev"), kBold);
    detail.beforePrint = [&caption](Band &) { caption.text = NameCaption(); };
    AddProgramFooter(r, false);
    OfFeorComposite.add(r);
}

void EmployeeLists::buildFirstAid(db::Dataset &partner, db::Dataset &site)
{
    Report &r = FirstAid;
    r.name = QStringLiteral("QuickRep4");
    r.dataset = &ZQueryDolgozo_List4;
    AddTitle(r, [] { return ListTitle(); }, QStringLiteral("Elsősegély tanfolyamot végzettek listája"));
    AddWorkingPlaceHeader(r, partner, site);
    Band &detail = r.addBand(BandKind::Detail, 7);
    detail.addHLine(0, 0.5, r.bandWidth());
    detail.addLabel(0, 1.5, QStringLiteral("Dolgozó neve:"), kText);
    detail.addField(28, 1.5, 150, ZQueryDolgozo_List4, QStringLiteral("nev"), kBold);
    // Works like the job lines of the list by name, with List4's current row as the master and the
    // newest course first.
    Band &dates = detail.addSubDetail(ZQueryDolgozo_Courses, 5, [this] {
        ZQueryDolgozo_Courses.close();
        ZQueryDolgozo_Courses.setParam(QStringLiteral("dkod"),
                                       ZQueryDolgozo_List4.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
        ZQueryDolgozo_Courses.open();
    });
    // The caption once, on the first date's line.
    dates.addText(10, 0, 55, [this] {
        // recNo() is compared with 1, so for three dates the caption stands beside the first and
        // the other two lines leave it blank.
        return ZQueryDolgozo_Courses.recNo() == 1 ? QStringLiteral("Tanfolyam elvégzésének dátuma:") : QString();
    }, kText);
    dates.addText(65, 0, 40, [this] { return RowText(ZQueryDolgozo_Courses, "datum_kelt"); }, kBold);
    AddProgramFooter(r, false);
    FirstAidComposite.add(r);
}

} // namespace zenka
