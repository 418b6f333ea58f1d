/*
 * Describes one employee's records as a tree of CopyStep values and passes its first-level steps
 * to a CopyRun inside one transaction. Steps refer to keys by name: the employee's own keys come
 * from a table filled on every call, while a step with lower steps names its row's keys, so that
 * "baseline" is read below it as "baseline.old" and "baseline.new". The tree is built once and
 * shared by the calls, so it holds names and no employee's values. What a call reports is the
 * growth of the run's totals.
 */
#include "journals/migration/CopyEmployeeRecords.h"

#include "platform/db/Transaction.h"

namespace zenka {

namespace {

// These names tie the steps to the key table filled in CopyEmployeeRecords, so a name used in a
// select or stamp list has to be present there too. The new partner and site carry no suffix; only
// the old ones end in ".old".
const QString kPartner = QStringLiteral("partner");
const QString kSite = QStringLiteral("site");
const QString kOldPartner = QStringLiteral("partner.old");
const QString kOldSite = QStringLiteral("site.old");
const QString kOldEmployee = QStringLiteral("employee.old");
const QString kNewEmployee = QStringLiteral("employee.new");
// The rows a target may hold after a unit before it is closed.
constexpr int kKeptRows = 500;

// The captions hold accented letters, so the literals are decoded as UTF-8.
QString s(const char *text) { return QString::fromUtf8(text); }

// A first-level step: chosen by the old partner, site and employee keys
// (fields "<prefix>_pkod", "_tkod", "_dkod"), stamped with the new ones.
CopyStep firstLevel(const char *caption, const char *oldTable, const char *prefix, const char *map,
                    const char *target, const char *table, const char *logText)
{
    CopyStep step;
    step.caption = s(caption);
    step.oldTable = s(oldTable);
    const QString p = s(prefix);
    // The underscore is added here, so the prefix comes without one: "dgyogyszer" selects by
    // dgyogyszer_pkod, dgyogyszer_tkod and dgyogyszer_dkod.
    step.select = {{p + "_pkod", kOldPartner}, {p + "_tkod", kOldSite}, {p + "_dkod", kOldEmployee}};
    step.map = s(map);
    step.target = s(target);
    const QString t = s(table);
    // The employee stamp has to stay first, because the jobs step cuts this list down to its first
    // entry.
    step.stamps = {{t + "_dkod", kNewEmployee}, {t + "_pkod", kPartner}, {t + "_tkod", kSite}};
    step.emptyEndsStep = true;
    step.logText = s(logText);
    return step;
}

// A lower step: chosen by the old employee, partner and site keys and the
// old key of its parent row (field "<prefix>_<parentField>"), stamped with
// the new employee, partner and site keys and the parent's new key.
CopyStep lowerStep(const char *caption, const char *oldTable, const char *prefix, const char *parentField,
                   const QString &parent, const char *map, const char *target, const char *table,
                   const char *parentColumn, const char *logText)
{
    CopyStep step;
    step.caption = s(caption);
    step.oldTable = s(oldTable);
    const QString p = s(prefix);
    // Unlike in firstLevel, the prefix brings its own underscore: "oltas_n_" with parent field
    // "okod" gives oltas_n_okod. The two laboratory result tables pass an empty prefix and are
    // selected by plain dkod, pkod, tkod and lkod.
    step.select = {{p + "dkod", kOldEmployee},
                   {p + "pkod", kOldPartner},
                   {p + "tkod", kOldSite},
                   {p + s(parentField), parent + ".old"}};
    step.map = s(map);
    step.target = s(target);
    const QString t = s(table);
    // The column names come from the new table, not from the old prefix. For table "dolgozo_oltas"
    // with parent column "akod" under the baseline, dolgozo_oltas_akod receives "baseline.new".
    step.stamps = {{t + "_dkod", kNewEmployee},
                   {t + "_pkod", kPartner},
                   {t + "_tkod", kSite},
                   {t + "_" + s(parentColumn), parent + ".new"}};
    step.logText = s(logText);
    return step;
}

// Gives the lower steps the old and the new key of each row.
CopyStep withLower(CopyStep step, const char *oldKey, const char *newKey, const QString &publishAs,
                   std::vector<CopyStep> lower)
{
    // oldKey is a field of the old table and newKey a column of the target, as with alap_kod and
    // dolgozo_alap_kod. publishAs has to be the same text that the lower steps got as their
    // parent, or their ".old" and ".new" names match nothing.
    step.oldKey = s(oldKey);
    step.newKey = s(newKey);
    step.publishAs = publishAs;
    step.lower = std::move(lower);
    return step;
}

// Works from the deepest level upwards: steps are values and are copied into their parent's list,
// so a step must be complete before it is placed there. A later change to the local variable would
// not reach the tree.
std::vector<CopyStep> buildSteps()
{
    // Each of these names is used on both sides, by the step that publishes its keys and by the
    // lower steps that select and stamp with them. Sharing one variable keeps the two sides equal.
    const QString baseline = QStringLiteral("baseline");
    const QString vaccination = QStringLiteral("vaccination");
    const QString boat = QStringLiteral("boat");
    const QString exposure = QStringLiteral("exposure");
    const QString laboratory = QStringLiteral("laboratory");
    const QString assessment = QStringLiteral("assessment");

    CopyStep jobs = firstLevel("Dolgozók Feor másolása", "dolgozofeor", "dolgozofeor", "dolgozo_feor.imp",
                               "ZQueryDolgozo_Feor", "dolgozo_feor", " Doglozók Feor másolása");
    // Only the stamps shrink, leaving dolgozo_feor_dkod; the old rows are still selected by
    // partner, site and employee.
    jobs.stamps.resize(1);   // the jobs table has no partner or site key

    // Under a vaccination: its statements, with the new vaccination and baseline keys.
    CopyStep vaccinationStatements =
        lowerStep("Oltási nyilatkozat másolása", "DolgozoOltasNy", "oltas_n_", "okod", vaccination,
                  "dolgozo_oltas_ny.imp", "ZQueryDolgozo_Oltas_Ny", "dolgozo_oltas_ny", "okod",
                  " Oltási nyilatkozat másolása");
    // This key comes from two levels up: the statement hangs on a vaccination, which hangs on a
    // baseline. It therefore needs "baseline.new" to be still known while the vaccination's lower
    // steps run, and the step can't be moved out from under the baseline.
    vaccinationStatements.stamps.push_back({QStringLiteral("dolgozo_oltas_ny_akod"), baseline + ".new"});
    CopyStep boatStatements =
        lowerStep("Hajós alkalmassági nyilatkozat másolása", "DolgozoHajosNy", "hajo_n_", "hkod", boat,
                  "dolgozo_hajos_ny.imp", "ZQueryDolgozo_Hajos_Ny", "dolgozo_hajos_ny", "hkod",
                  " Hajós alkalmassági nyilatkozat másolása");
    // As with the vaccination statements, the row points both to its direct parent, through
    // dolgozo_hajos_ny_hkod, and to the baseline above it.
    boatStatements.stamps.push_back({QStringLiteral("dolgozo_hajos_ny_akod"), baseline + ".new"});

    // These six steps depend on the keys of a baseline row, so they belong below that step and not
    // in the first-level list. Two of them publish keys of their own for the statements prepared
    // above.
    std::vector<CopyStep> onBaseline = {
        lowerStep("Orvosi alkalmassági vizsgálat másolása", "dolgozoorvalk", "doa_", "akod", baseline,
                  "dolgozo_orvalk.imp", "ZQueryDolgozo_OrvAlk", "dolgozo_orvalk", "akod",
                  " Orvosi alkalmassági vizsgálat másolása"),
        withLower(lowerStep("Oltási adatok másolása", "dolgozoOltas", "oltas_", "akod", baseline,
                            "dolgozo_oltas.imp", "ZQueryDolgozo_Oltas", "dolgozo_oltas", "akod",
                            " Oltási adatok másolása"),
                  "oltas_kod", "dolgozo_oltas_kod", vaccination, {vaccinationStatements}),
        lowerStep("Dolgozó Foglalkoztathatóság másolása", "dolgozofoglalkozas", "fogl_", "akod", baseline,
                  "dolgozo_foglalkoz.imp", "ZQueryDolgozo_Foglalkoz", "dolgozo_foglalkoz", "akod",
                  " Dolgozó Foglalkoztathatóság másolása"),
        lowerStep("Gépjármű alkalmassági vizsgálat másolása", "dolgozogepalk", "dga_", "akod", baseline,
                  "dolgozo_gepalk.imp", "ZQueryDolgozo_GepAlk", "dolgozo_gepalk", "akod",
                  " Gépjármű alkalmassági vizsgálat másolása"),
        withLower(lowerStep("Hajós alkalmassági vizsgálat másolása", "dolgozohajos", "hajo_", "akod", baseline,
                            "dolgozo_hajos.imp", "ZQueryDolgozo_Hajos", "dolgozo_hajos", "akod",
                            " Hajós alkalmassági vizsgálat másolása"),
                  "hajo_kod", "dolgozo_hajos_kod", boat, {boatStatements}),
        lowerStep("Lőfegyver alkalmassági vizsgálat másolása", "dolgozolofalk", "dla_", "akod", baseline,
                  "dolgozo_lofalk.imp", "ZQueryDolgozo_LofAlk", "dolgozo_lofalk", "akod",
                  " Lőfegyver alkalmassági vizsgálat másolása"),
    };

    // Filled by hand because neither helper fits: the old points are found by their assessment's
    // key alone, and the new rows are stamped with nothing but the new assessment key. No
    // employee, partner or site key takes part.
    CopyStep points;
    points.caption = s("Dolgozó Pszichoszociális felmérőpontok másolása");
    points.oldTable = QStringLiteral("pszpont");
    points.select = {{QStringLiteral("pszpont_tkod"), assessment + ".old"}};
    points.map = QStringLiteral("dolgozo_pszpont.imp");
    points.target = QStringLiteral("ZQueryKockazat_PszElemzesPont");
    points.stamps = {{QStringLiteral("kockazat_pszelemzespont_tkod"), assessment + ".new"}};
    points.logText = s(" Dolgozó Pszichoszociális felmérőpontok másolása");

    // The prefix belongs to the old table and the table name to the new one, and they need not
    // resemble each other: "euny" selects from eunyilatkozat, while the stamps go to
    // egyeb_nyilatkozat columns.
    return {
        jobs,
        withLower(firstLevel("Dolgozó Alapstátuszainak másolása", "dolgozoalap", "alap", "dolgozo_alap.imp",
                             "ZQueryDolgozo_Alap", "dolgozo_alap", " Doglozó Alapstátuszainak másolása"),
                  "alap_kod", "dolgozo_alap_kod", baseline, onBaseline),
        firstLevel("Dolgozó Allergia másolása", "dolgozoallergia", "dallergia", "dolgozo_allergia.imp",
                   "ZQueryDolgozo_Allergia", "dolgozo_allergia", " Doglozó Allergia másolása"),
        firstLevel("Dolgozó Audió másolása", "dolgozoaudio", "daudio", "dolgozo_audio.imp", "ZQueryDolgozo_Audio",
                   "dolgozo_audio", " Doglozó Audió másolása"),
        firstLevel("Dolgozó Családi adatok másolása", "dolgozocsalad", "dcsalad", "dolgozo_csalad.imp",
                   "ZQueryDolgozo_Csalad", "dolgozo_csalad", " Doglozó Családi adatok másolása"),
        firstLevel("Dolgozó Ellátási adatok másolása", "dolgozoellatas", "dellatas", "dolgozo_ellatas.imp",
                   "ZQueryDolgozo_Ellatas", "dolgozo_ellatas", " Dolgozó Ellátási adatok másolása"),
        withLower(firstLevel("Dolgozó Elxpoziciós adatok másolása", "dolgozoexpbejelento", "exp", "dolgozo_exp.imp",
                             "ZQueryDolgozo_Exp", "dolgozo_exp", " Doglozó Elxpoziciós adatok másolása"),
                  "exp_kod", "dolgozo_exp_kod", exposure,
                  {lowerStep("Dolgozó Expozició Biológiai veszély másolása", "DolgozoExpBejelentoBio", "exp_bio_",
                             "ekod", exposure, "dolgozo_exp_bio.imp", "ZQueryDolgozo_Exp_Bio", "dolgozo_exp_bio",
                             "ekod", " Dolgozó Expozició Biológiai veszély másolása")}),
        firstLevel("Dolgozó Gyógyszer adatok másolása", "dolgozogyogyszer", "dgyogyszer", "dolgozo_gyogyszer.imp",
                   "ZQueryDolgozo_Gyogyszer", "dolgozo_gyogyszer", " Dolgozó Gyógyszer adatok másolása"),
        withLower(firstLevel("Dolgozó Labor adatok másolása", "dolgozolabor", "labor", "dolgozo_labor.imp",
                             "ZQueryDolgozo_Labor", "dolgozo_labor", " Doglozó Labor adatok másolása"),
                  "labor_kod", "dolgozo_labor_kod", laboratory,
                  {lowerStep("Dolgozó Labor Vér adatok másolása", "Dolgozolaborver", "", "lkod", laboratory,
                             "dolgozo_labor_ver.imp", "ZQueryDolgozo_Labor_Ver", "dolgozo_labor_ver", "lkod",
                             " Dolgozó Labor Vér adatok másolása"),
                   lowerStep("Dolgozó Labor Vízelet adatok másolása", "Dolgozolaborvizelet", "", "lkod", laboratory,
                             "dolgozo_labor_vizelet.imp", "ZQueryDolgozo_Labor_Vizelet", "dolgozo_labor_vizelet",
                             "lkod", " Dolgozó Labor Vízelet adatok másolása")}),
        firstLevel("Dolgozó Műtéti adatok másolása", "dolgozomutet", "dmutet", "dolgozo_mutet.imp",
                   "ZQueryDolgozo_Mutet", "dolgozo_mutet", " Doglozó Műtéti adatok másolása"),
        firstLevel("Dolgozó Panaszainak másolása", "dolgozopanasz", "dpanasz", "dolgozo_panasz.imp",
                   "ZQueryDolgozo_Panasz", "dolgozo_panasz", " Doglozó Panaszainak másolása"),
        firstLevel("Dolgozó Spirometirai viszgálatok másolása", "dolgozospiro", "dspiro", "dolgozo_spiro.imp",
                   "ZQueryDolgozo_Spirometria", "dolgozo_spirometria",
                   " Doglozó Spirometirai viszgálatok másolása"),
        firstLevel("Dolgozó Egészségügyi nyilatkozat másolása", "eunyilatkozat", "euny", "egyeb_nyilatkozat.imp",
                   "ZQueryEgyeb_Nyilatkozat", "egyeb_nyilatkozat",
                   " Doglozó Egészségügyi nyilatkozat másolása"),
        withLower(firstLevel("Dolgozó Pszichoszociális felmérő másolása", "psztorzs", "psztorzs",
                             "dolgozo_psztorzs.imp", "ZQueryKockazat_PszElemzes", "kockazat_pszelemzes",
                             " Dolgozó Pszichoszociális felmérő  másolása"),
                  "psztorzs_kod", "kockazat_pszelemzes_kod", assessment, {points}),
    };
}

} // namespace

const std::vector<CopyStep> &employeeRecordSteps()
{
    // Built at the first call, not at program start, so the key names above are ready as long as
    // no static initialiser elsewhere calls this. The returned reference stays valid for later
    // calls.
    static const std::vector<CopyStep> steps = buildSteps();
    return steps;
}

// The new employee row must exist beforehand, since its key is stamped on the copied records.
UnitCounts CopyEmployeeRecords(CopyRun &run, const EmployeeRecordKeys &keys)
{
    // Old keys choose the rows and new keys are written to the copies; swapping a pair would
    // select another employee's records or attach the copies to the wrong one.
    const CopyKeys k = {
        {kPartner, keys.partner},         {kSite, keys.site},
        {kOldPartner, keys.oldPartner},   {kOldSite, keys.oldSite},
        {kOldEmployee, keys.oldEmployee}, {kNewEmployee, keys.newEmployee},
    };
    // The run counts across employees, so the totals are remembered here: 120 copied before and
    // 135 after make 15 for this employee.
    const int copiedBefore = run.copied();
    const int refusedBefore = run.refused();
    try {
        // Declared inside the try block so that it is destroyed, and the unit rolled back, before
        // the catch block closes the targets.
        db::Transaction unit(run.connection());
        for (const CopyStep &step : employeeRecordSteps())
            run.run(step, k);
        // Reached only when every step returned without throwing; refused rows don't prevent it,
        // they are merely counted.
        unit.commit();
    } catch (...) {
        // The error ends the run: the targets close after the rollback.
        run.closeTargets();
        // Rethrown unchanged, so the caller can still catch CopyStopped by its type; no counts are
        // returned in this case.
        throw;
    }
    // The targets stay open for the next employee, without piling up rows.
    run.trimTargets(kKeptRows);
    return {run.copied() - copiedBefore, run.refused() - refusedBefore};
}

} // namespace zenka
