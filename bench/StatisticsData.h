/*
 * Builds an SQL script that derives its rows from running numbers by modulo arithmetic, so the
 * practice's size and mix are fixed. Employers and sites come first, then employees, then
 * examinations, from which the opinions, vaccinations and care records are selected. Employees
 * refer to partners and sites by the numbers 1 to 200, and examinations find employees by 1 to
 * 20000, so the script needs empty tables whose keys start at 1.
 */
#pragma once
// The statistics benchmark's practice: 200 employers, 20,000 employees,
// 50,000 baseline examinations with their opinions, 10,000 vaccinations and
// 10,000 care records, made by the server from series (no client round trip
// per row). The benchmark fills its own database with it; the statistics'
// tests fill a test schema with it to hold the cells it gives.
#include <QString>

namespace zenka::bench {

// The text holds several statements, so it has to be run by a call that accepts a whole script;
// PQexecParams takes a single command.
inline QString statisticsPracticeSql()
{
    // Examination i belongs to employee 1 + i % 20000, so employees 1 to 10000 get three and the
    // rest two. Its day is a multiple of 7 below 560 after 2024-06-01, which gives 80 different
    // days, the last 2025-12-06. Remainders 0 and 1 of the examination key by 5 choose
    // vaccinations and care records, so no examination yields both. ANALYZE comes last so that the
    // planner's statistics cover the new rows.
    return QStringLiteral(
        "INSERT INTO partner (nev, isz, telepules, cim, datum_szkezdete, letszamkategoria, teaor)"
        " SELECT 'Üzem ' || p, '9021', 'Győr', 'Gyár u. 1.', date '2020-01-01' + p, (p % 7)::text,"
        "  lpad(((p * 7) % 99 + 1)::text, 2, '0') || '10' FROM generate_series(1, 200) p;"
        "INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, 'Központ' FROM partner;"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, neme, statusz, feosztaly)"
        " SELECT 1 + i % 200, 1 + i % 200, 'Dolgozó ' || i, CASE WHEN i % 2 = 0 THEN 'Férfi' ELSE 'Nő' END,"
        "  CASE WHEN i % 9 = 0 THEN 'Kilépett' ELSE 'Munkában' END, (array['A','B','C','D'])[1 + i % 4]"
        " FROM generate_series(1, 20000) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        "  vizsgalatfajta, f_konnyu, m_zaj, k_olom, b_virus, i_ejszakai, i_valtott, be_jarvany_01, g_sziv, v_hepb)"
        " SELECT d.dolgozo_pkod, d.dolgozo_tkod, d.dolgozo_kod, date '2024-06-01' + (i * 7) % 560,"
        "  'N' || i, 'Időszakos munkaköri', i % 2 = 0, i % 3 = 0, i % 5 = 0, i % 7 = 0, i % 4 = 0, i % 6 = 0,"
        "  i % 11 = 0, i % 13 = 0, i % 17 = 0"
        " FROM generate_series(0, 49999) i JOIN dolgozo d ON d.dolgozo_kod = 1 + i % 20000;"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        "  datum_kelt, naploszam, fajta, alkalmas, datum_ervenyes)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  (array['előzetes','időszakos','soron kívüli','záróvizsgálati','szakmai'])[1 + dolgozo_alap_kod % 5],"
        "  CASE WHEN dolgozo_alap_kod % 13 = 0 THEN 'nem alkalmas' ELSE 'alkalmas' END, datum_kelt + 730"
        " FROM dolgozo_alap;"
        "INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod, dolgozo_oltas_akod,"
        "  datum_kelt, b_influenza, b_hepatitisb)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt,"
        "  true, dolgozo_alap_kod % 3 = 0 FROM dolgozo_alap WHERE dolgozo_alap_kod % 5 = 0;"
        "INSERT INTO dolgozo_ellatas (dolgozo_ellatas_pkod, dolgozo_ellatas_tkod, dolgozo_ellatas_dkod, datum_kelt,"
        "  g_sziv, munkabaleset)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, true, dolgozo_alap_kod % 2 = 0"
        " FROM dolgozo_alap WHERE dolgozo_alap_kod % 5 = 1;"
        "INSERT INTO naplo_statisztika (naplo_statisztika_userkod, datum_kezdes, datum_befejezes)"
        " VALUES (1, '2025-01-01', '2025-12-31');"
                "ANALYZE;");
}

} // namespace zenka::bench
