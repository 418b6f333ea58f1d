#pragma once
// A practice that has used the program for ten years (2016-2025), for the
// benchmarks that measure the program at size: 400 employers with 1,500
// sites, 150,000 employees and patients, and per employee the records of the
// ten years (about 2.4 million rows). Made with generate_series on the
// server, on a database whose tables the program's first start has made
// (bench/ProgramDatabase.h).
//
// - Partner 1's site 1 has 2,000 employees; the patients' pseudo-partner
//   and its site (999999999) have 20,000 patients; the other 128,000
//   employees are spread over the other 1,499 sites.
// - Every employee has a baseline examination with a fitness opinion (valid
//   for two years) in
//   two years of every five (four in the ten years); every fifth examination has
//   a laboratory request with a blood and a urine line, one in five has a
//   vaccination, one in ten a care record and one in ten a driver opinion.
// - One employee of site 1, "Aladár Kovács" (`focusName`), has a baseline
//   examination in each of the ten years and ten rows in the table of every
//   per-employee window.
#include "core/AppSettings.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <libpq-fe.h>

namespace zenka::bench {

struct PracticeFacts {
    int bigPartner = 1;   // the partner of the site of 2,000 employees
    int bigSite = 1;
    int focusEmployee = 0;   // the employee with ten years of every record
    long long rows = 0;      // the rows made
    double seconds = 0;      // how long the making took
    QString steps;           // and its steps
};

inline constexpr const char *focusName = "Aladár Kovács";

// The per-employee windows' tables filled for the focus employee; those
// with an `_akod` column are linked to its examinations.
inline constexpr const char *focusTables[] = {
    "dolgozo_mutet", "dolgozo_allergia", "dolgozo_spirometria", "dolgozo_gyogyszer", "dolgozo_audio",
    "dolgozo_panasz", "dolgozo_csalad", "dolgozo_ellatas", "dolgozo_bakter", "dolgozo_orvalk",
    "dolgozo_gepalk", "dolgozo_lofalk", "dolgozo_foglalkoz", "dolgozo_hajos", "dolgozo_egyebalk",
    "dolgozo_oltas", "dolgozo_exp", "dolgozo_tanfolyam", "dolgozo_beutalo", "egyeb_nyilatkozat",
    "egyeb_baleset", "dolgozo_labor"};

inline PracticeFacts practiceFacts(db::Connection &c);

// Fills the practice; gives its facts.
inline PracticeFacts fillPracticeDatabase(db::Connection &c)
{
    const auto t0 = std::chrono::steady_clock::now();
    PracticeFacts facts;
    QStringList steps;
    auto step = [&](const char *name, const QString &sql) {
        const auto s0 = std::chrono::steady_clock::now();
        c.execScript(sql);
        steps << QStringLiteral("%1 %2 s").arg(QLatin1String(name))
                     .arg(std::chrono::duration<double>(std::chrono::steady_clock::now() - s0).count(), 0, 'f', 1);
    };
    const QString patients = QString::number(PaciensPartnerKod);
    // The rows are consistent by construction: the foreign keys' triggers
    // are not fired while they are made (the benchmark logs in as a
    // superuser).
    // The secondary indexes are made again after the rows: one sorted build
    // each instead of an insert into every index for every row.
    step("indexes dropped", QStringLiteral(
        "CREATE TEMP TABLE practice_indexes AS SELECT indexname, indexdef FROM pg_indexes"
        " WHERE schemaname = 'public' AND indexdef NOT LIKE 'CREATE UNIQUE%';"
        "DO $$ DECLARE i record; BEGIN FOR i IN SELECT indexname FROM practice_indexes LOOP"
        " EXECUTE format('DROP INDEX %I', i.indexname); END LOOP; END $$;"));
    step("employers and employees", QStringLiteral(
        "SET session_replication_role = replica;"
        "INSERT INTO tulajdonos (nev) VALUES ('Próba Rendelő');"
        "INSERT INTO partner (nev, isz, telepules, cim, datum_szkezdete, letszamkategoria, teaor)"
        " SELECT (array['Kalap','Vas','Fa','Tej','Kő','Üveg','Papír','Malom'])[1 + p % 8] || 'ipari ' || p || ' Kft.',"
        "  '9021', 'Győr', 'Gyár u. ' || p || '.', date '2015-01-01' + p, (p % 7)::text,"
        "  lpad(((p * 7) % 99 + 1)::text, 2, '0') || '10' FROM generate_series(1, 400) p;"
        "INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (%1, 'Páciensek', '-', '-', '-');"
        "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim)"
        " SELECT 1 + (s - 1) % 400, 'Telephely ' || s, '9021', 'Győr', 'Ipari út ' || s || '.'"
        " FROM generate_series(1, 1500) s;"
        "INSERT INTO telephely (telephely_kod, telephely_pkod, nev, isz, telepules, cim) VALUES (%1, %1, 'Páciensek', '-', '-', '-');"
        // i 1..2000: site 1; 2001..22000: patients; the rest over sites 2..1500.
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyn, szuletes_hely, datum_szuletes, neme, taj,"
        " statusz, feosztaly, okmany, isz, telepules, cim, datum_belepdat)"
        " SELECT CASE WHEN i <= 2000 THEN 1 WHEN i <= 22000 THEN %1 ELSE 1 + (1 + i % 1499) % 400 END,"
        "  CASE WHEN i <= 2000 THEN 1 WHEN i <= 22000 THEN %1 ELSE 2 + i % 1499 END,"
        "  CASE WHEN i = 1000 THEN '%2' ELSE"
        "  (array['Kovács','Nagy','Szabó','Tóth','Horváth','Varga','Kiss','Molnár','Németh','Farkas','Balogh',"
        "  'Papp','Takács','Juhász','Lakatos','Mészáros','Oláh','Simon','Rácz','Fekete'])[1 + (i * 7) % 20] || ' ' ||"
        "  (array['Anna','Béla','Csilla','Dénes','Erika','Ferenc','Gábor','Hajnalka','István','Judit','Károly',"
        "  'László','Mária','Nándor','Orsolya','Péter','Réka','Sándor','Tímea','Zoltán'])[1 + (i / 20) % 20] || ' '"
        "  || i END,"
        "  'Anyja ' || i, 'Győr', date '1960-01-01' + (i * 13) % 15000,"
        "  CASE WHEN i % 2 = 0 THEN 'Férfi' ELSE 'Nő' END,"
        "  substr(lpad((100000000 + i * 37)::text, 9, '0'), 1, 3) || '-' || substr(lpad((100000000 + i * 37)::text, 9, '0'), 4, 3)"
        "  || '-' || substr(lpad((100000000 + i * 37)::text, 9, '0'), 7, 3),"
        "  CASE WHEN i % 11 = 0 THEN 'Kilépett' ELSE 'Munkában' END, (array['A','B','C','D'])[1 + i % 4],"
        "  'TAJ szám (xxx-xxx-xxx)', '9021', 'Győr', 'Fő út ' || (i % 200) || '.', date '2010-01-01' + i % 2000"
        " FROM generate_series(1, 150000) i;")
                     .arg(patients, QString::fromUtf8(focusName)));
    step("examinations and records", QStringLiteral(
        // Four examinations in ten years; the focus
        // employee one in every year.
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        " vizsgalatfajta, oltas, has, idegrendszer, magassag, testsuly, vernyomas, pulzus)"
        " SELECT d.dolgozo_pkod, d.dolgozo_tkod, d.dolgozo_kod, make_date(y, 1, 1) + (d.dolgozo_kod * 7) % 365,"
        "  y || '/' || d.dolgozo_kod,"
        "  (array['Előzetes munkaköri','Időszakos munkaköri','Záróvizsgálat','Soron kívüli alkalmassági'])"
        "  [CASE WHEN y < 2018 THEN 1 ELSE 2 + (d.dolgozo_kod + y) % 3 END],"
        "  (d.dolgozo_kod + y) % 5 = 1, 'Puha, betapintható.', 'Ép, góctünet nincs.', '178', '82', '130/80', '72'"
        " FROM dolgozo d, generate_series(2016, 2025) y"
        " WHERE (d.dolgozo_kod + y) % 5 < 2 OR d.nev = '%1'"
        // In the order of the days, as a practice's rows come.
        " ORDER BY 4, 3;"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        " datum_kelt, naploszam, fajta, alkalmas, datum_ervenyes)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  'időszakos', CASE WHEN dolgozo_alap_kod % 13 = 0 THEN 'nem alkalmas' ELSE 'alkalmas' END, datum_kelt + 730"
        " FROM dolgozo_alap"
        "  WHERE dolgozo_alap_dkod <> (SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1');"
        "INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_akod,"
        " datum_kelt) SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt"
        " FROM dolgozo_alap WHERE dolgozo_alap_kod % 5 = 0"
        "  AND dolgozo_alap_dkod <> (SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1');"
        "INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod, dolgozo_oltas_akod,"
        " datum_kelt, naploszam, b_influenza, s_influenza, r_influenza, b_hepatitisb)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  true, 'Vaxigrip', 'VX-' || dolgozo_alap_kod, dolgozo_alap_kod % 3 = 0 FROM dolgozo_alap WHERE oltas"
        "  AND dolgozo_alap_dkod <> (SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1');"
        "INSERT INTO dolgozo_ellatas (dolgozo_ellatas_pkod, dolgozo_ellatas_tkod, dolgozo_ellatas_dkod,"
        " dolgozo_ellatas_akod, datum_kelt, baleset, e_ekg)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, true,"
        "  dolgozo_alap_kod % 2 = 0 FROM dolgozo_alap WHERE dolgozo_alap_kod % 10 = 2"
        "  AND dolgozo_alap_dkod <> (SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1');"
        "INSERT INTO dolgozo_gepalk (dolgozo_gepalk_pkod, dolgozo_gepalk_tkod, dolgozo_gepalk_dkod, dolgozo_gepalk_akod,"
        " datum_kelt, naploszam, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  'alkalmas' FROM dolgozo_alap WHERE dolgozo_alap_kod % 10 = 3"
        "  AND dolgozo_alap_dkod <> (SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1');")
                     .arg(QString::fromUtf8(focusName)));
    // The focus employee: ten rows in every per-employee window's table, one
    // per examination, linked to it where the table has the link.
    QStringList tables;
    for (const char *t : focusTables)
        tables << QStringLiteral("'%1'").arg(QLatin1String(t));
    step("the focus employee", QStringLiteral(
        "CREATE TEMP TABLE focus_exams AS SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
        " datum_kelt, dolgozo_alap_kod FROM dolgozo_alap JOIN dolgozo ON dolgozo_kod = dolgozo_alap_dkod"
        " WHERE nev = '%2';"
        "DO $$ DECLARE t text; link text; BEGIN"
        " FOREACH t IN ARRAY ARRAY[%1] LOOP"
        "  link := CASE WHEN EXISTS (SELECT 1 FROM information_schema.columns WHERE table_name = t"
        "   AND column_name = t || '_akod') THEN format(', %I', t || '_akod') ELSE '' END;"
        "  EXECUTE format('INSERT INTO %I (%I, %I, %I, datum_kelt%s) SELECT dolgozo_alap_pkod, dolgozo_alap_tkod,"
        "   dolgozo_alap_dkod, datum_kelt%s FROM focus_exams', t, t || '_pkod', t || '_tkod', t || '_dkod', link,"
        "   CASE WHEN link = '' THEN '' ELSE ', dolgozo_alap_kod' END);"
        " END LOOP; END $$;"
        "DROP TABLE focus_exams;"
        "INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) SELECT dolgozo_kod, '7223', 'Esztergályos'"
        " FROM dolgozo WHERE nev = '%2';")
                     .arg(tables.join(QLatin1Char(',')), QString::fromUtf8(focusName)));
    // Every laboratory request's blood and urine line.
    step("lines and indexes", QStringLiteral(
        "INSERT INTO dolgozo_labor_ver (dolgozo_labor_ver_pkod, dolgozo_labor_ver_tkod, dolgozo_labor_ver_dkod,"
        " dolgozo_labor_ver_lkod, megnevezes) SELECT dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod,"
        " dolgozo_labor_kod, 'Hemoglobin' FROM dolgozo_labor;"
        "INSERT INTO dolgozo_labor_vizelet (dolgozo_labor_vizelet_pkod, dolgozo_labor_vizelet_tkod,"
        " dolgozo_labor_vizelet_dkod, dolgozo_labor_vizelet_lkod, megnevezes) SELECT dolgozo_labor_pkod,"
        " dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_kod, 'Fehérje' FROM dolgozo_labor;"
        "SET session_replication_role = DEFAULT;"
        "DO $$ DECLARE i record; BEGIN FOR i IN SELECT indexdef FROM practice_indexes LOOP"
        " EXECUTE i.indexdef; END LOOP; END $$;"
        "DROP TABLE practice_indexes;"
        "ANALYZE;"));
    facts = practiceFacts(c);
    facts.steps = steps.join(QStringLiteral(", "));
    facts.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return facts;
}

// The facts of a practice database made before.
inline PracticeFacts practiceFacts(db::Connection &c)
{
    PracticeFacts facts;
    auto scalar = [&](const QString &sql) {
        const db::ResultPtr r = c.exec(sql);
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toLongLong();
    };
    facts.focusEmployee = int(scalar(QStringLiteral("SELECT dolgozo_kod FROM dolgozo WHERE nev = '%1'")
                                         .arg(QString::fromUtf8(focusName))));
    facts.rows = scalar(QStringLiteral("SELECT sum(reltuples)::bigint FROM pg_class WHERE relkind = 'r'"
                                       " AND relnamespace = 'public'::regnamespace"));
    return facts;
}

} // namespace zenka::bench
