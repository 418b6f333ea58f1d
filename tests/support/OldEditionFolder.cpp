/*
 * Builds the rows of an old-edition database in memory and writes them out as Paradox files, along
 * with field maps extended for the same columns. One list of table definitions drives all of it:
 * add() checks names against it and lays out rows in its field order, write() creates a file for
 * each definition, and writeImportMaps() takes its extra lines from it. Rows collect in rows_
 * until write() is called, which leaves them unchanged and can be repeated. The ready-made partner
 * and employee helpers go through add() as well, and child rows find their parents through keys
 * handed out by a running counter.
 */
#include "tests/support/OldEditionFolder.h"

#include "platform/files/ParadoxWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace zenka::test {

namespace {

using files::ParadoxField;
using files::ParadoxType;

// Since this never returns, defOf() can end without a return statement and the default case in
// fieldsOf() needs no break.
[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "OldEditionFolder: %s\n", qPrintable(what));
    std::abort();
}

// "name:L,other:A40,when:D,flag:B,value:N,text:M" -> fields (L long integer,
// A text of that length, D date, B logical, N number, M memo).
std::vector<ParadoxField> fieldsOf(const char *spec)
{
    // The order of the items becomes the column order of the table, and add() relies on it because
    // a row value sits at the index of its field. For example "PARTNER_KOD:L,PARTNER_NEV:A100"
    // gives a Long of 4 followed by an Alpha of 100.
    std::vector<ParadoxField> out;
    for (const QString &item : QString::fromUtf8(spec).split(QLatin1Char(','))) {
        const QString name = item.section(QLatin1Char(':'), 0, 0);
        const QString type = item.section(QLatin1Char(':'), 1, 1);
        // Each item needs a type after its colon, because at(0) must have a character to read. The
        // letters match in upper case only.
        switch (type.at(0).toLatin1()) {
        case 'L': out.push_back({name, ParadoxType::Long, 4}); break;
        // Only the text type takes its size from the spec: mid(1) drops the letter, so "A40" gives
        // 40. The other types have fixed sizes.
        case 'A': out.push_back({name, ParadoxType::Alpha, type.mid(1).toInt()}); break;
        case 'D': out.push_back({name, ParadoxType::Date, 4}); break;
        case 'B': out.push_back({name, ParadoxType::Logical, 1}); break;
        case 'N': out.push_back({name, ParadoxType::Number, 8}); break;
        case 'M': out.push_back({name, ParadoxType::Memo, 11}); break;
        default: fail(QStringLiteral("unknown field type ") + item);
        }
    }
    return out;
}

// A record table: its key, its partner, site and employee links (fields
// prefix + "kod", "pkod", ...), what else it has, and the completion pairs.
OldTableDef records(const char *file, const char *prefix, const char *more, const char *map, const char *completion)
{
    const QString p = QString::fromUtf8(prefix);
    // The prefix is put before these four link fields only; the names in `more` are used as they
    // are. With "alap_" the spec starts "alap_kod:L,alap_pkod:L,alap_tkod:L,alap_dkod:L", while an
    // empty prefix gives plain kod, pkod, tkod and dkod.
    QString spec = p + "kod:L," + p + "pkod:L," + p + "tkod:L," + p + "dkod:L";
    // The comma is added only when something follows it. A trailing one would make fieldsOf() see
    // an empty item with no type letter.
    if (*more)
        spec += QLatin1Char(',') + QString::fromUtf8(more);
    const QString f = QString::fromUtf8(file);
    // The table name is the file name up to its first dot, so "dolgozoalap.DB" becomes
    // "dolgozoalap". The temporary UTF-8 buffer lives until the end of this statement, which is
    // long enough because fieldsOf() returns its own strings.
    return {f, f.section(QLatin1Char('.'), 0, 0), fieldsOf(spec.toUtf8().constData()), QString::fromUtf8(map),
            QString::fromUtf8(completion).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
}

// For tables that lack the full set of four link fields, so the spec names every column itself.
// Without a completion the shipped map is copied with nothing added.
OldTableDef plain(const char *file, const char *spec, const char *map, const char *completion = "")
{
    const QString f = QString::fromUtf8(file);
    // Skipping empty parts turns an empty completion into an empty list. Otherwise it would hold
    // one empty string, and writeImportMaps() would append a blank line for it.
    return {f, f.section(QLatin1Char('.'), 0, 0), fieldsOf(spec), QString::fromUtf8(map),
            QString::fromUtf8(completion).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
}

// The table names must differ by more than letter case: defOf() returns the first match ignoring
// case, and rows are stored under the lower-cased name. A new column used by a helper below has to
// be listed here first, or add() aborts.
std::vector<OldTableDef> buildDefs()
{
    // Each completion pair has the old field on the left and the new one on the right, joined by "
    // - ", with "|" between pairs. The pairs are written to the map file unchanged, so their
    // spelling here is what a reader of the map gets.
    return {
        plain("tulaj.DB", "TULAJ_NEV:A100,TULAJ_ISZ:A4,TULAJ_TELEPULES:A60,TULAJ_CIM:A80", "tulajdonos.imp",
              "TULAJ_NEV - nev|TULAJ_ISZ - isz|TULAJ_TELEPULES - telepules|TULAJ_CIM - cim"),
        plain("Partner.db",
              "PARTNER_KOD:L,PARTNER_NEV:A100,PARTNER_ISZ:A4,PARTNER_TELEPULES:A60,PARTNER_CIM:A80,PARTNER_TELEFON:A60,"
              "PARTNER_FAX:A60,PARTNER_VEZETO:A60,PARTNER_VEZMEGSZ:A60,PARTNER_KSH:A20,PARTNER_STATUSZ:A10,"
              "PARTNER_EMAIL:A100,PARTNER_LETSZAMKAT:A1,PARTNER_BESOROLAS:A20,PARTNER_UZEMORVOS:A60,PARTNER_TEAOR:A4,"
              "PARTNER_FELJEGYZES:M,PARTNER_SZERZODESES:B,PARTNER_KUJ:A15,PARTNER_KTJ:A15,PARTNER_CHKOCKAZAT:A15,"
              "PARTNER_CHBALESET:A1,PARTNER_ADOSZAM:A20,PARTNER_BANKSZAMLA:A50,PARTNER_NYDATUM:D,PARTNER_SZKEZDET:D,"
              "PARTNER_SZVEGE:D,PARTNER_NAPLO:B,PARTNER_ADOAZONOSIZO:A10",
              "partner.imp"),
        plain("PTelep.DB",
              "PTELEP_PKOD:L,PTELEP_KOD:L,PTELEP_NEV:A100,PTELEP_ISZ:A4,PTELEP_TELEPULES:A60,PTELEP_CIM:A80,"
              "PTELEP_TELEFON:A60,PTELEP_FAX:A60,PTELEP_STATUSZ:A10,PTELEP_KTJ:A15,PTELEP_MEGSZUNT:B,PTELEP_MSZ_DATUM:D,"
              "PTELEP_EMAIL:A100,PTELEP_MEGJEGYZES:A255",
              "partner_telep.imp"),
        plain("Dolgozo.DB",
              "DOLGOZO_KOD:L,DOLGOZO_PKOD:L,DOLGOZO_TKOD:L,DOLGOZO_NEV:A50,DOLGOZO_LEANYKORINEV:A50,DOLGOZO_ANYN:A50,"
              "DOLGOZO_SZHELY:A60,DOLGOZO_SZDAT:D,DOLGOZO_NEME:A10,DOLGOZO_ISZ:A4,DOLGOZO_TELEPULES:A60,DOLGOZO_CIM:A80,"
              "DOLGOZO_TELEFON:A60,DOLGOZO_TESTMAG:A10,DOLGOZO_TESTLAB:A10,DOLGOZO_TESTMELL:A10,DOLGOZO_TESTDEREK:A10,"
              "DOLGOZO_TESTCSIPO:A10,DOLGOZO_BELEPDAT:D,DOLGOZO_KILEPDAT:D,DOLGOZO_STATUSZ:A10,DOLGOZO_TAJ:A20,"
              "DOLGOZO_ORVVDAT:D,DOLGOZO_MOKTDAT:D,DOLGOZO_ALLAMPOLGAR:A1,DOLGOZO_FOGLALJELL:A1,DOLGOZO_FOGVISZTART:A1,"
              "DOLGOZO_MUNKAIDOMERT:A1,DOLGOZO_ORVVISM:A3,DOLGOZO_MOKTISM:A3,DOLGOZO_ADOSZAM:A20,DOLGOZO_TESTFEJ:A10,"
              "DOLGOZO_FEOSZTALY:A1,DOLGOZO_ETANFOLYAM:B,DOLGOZO_EKELTHELY:A30,DOLGOZO_EKELT:D,DOLGOZO_SZEMIGSZAM:A40,"
              "DOLGOZO_VEZENGSZAM:A40,DOLGOZO_EORA:A2,DOLGOZO_MASOL:B,DOLGOZO_UTLEVEL:A30,DOLGOZO_HAJO_SZKONYVSZ:A30",
              "dolgozo.imp"),
        records("dolgozofeor.DB", "dolgozofeor_", "FEOR:A10,BEOSZTAS:A150", "dolgozo_feor.imp",
                "FEOR - feor|BEOSZTAS - beosztas"),
        records("dolgozoalap.DB", "alap_", "alap_datum:D,alap_naploszam:A30,alap_vizsgfajta:A40,alap_oltas:B",
                "dolgozo_alap.imp",
                "alap_datum - datum_kelt|alap_naploszam - naploszam|alap_vizsgfajta - vizsgalatfajta|alap_oltas - oltas"),
        records("dolgozoorvalk.DB", "doa_", "doa_akod:L,doa_alkalmas:A60,doa_ervenyes:D", "dolgozo_orvalk.imp",
                "doa_alkalmas - alkalmas|doa_ervenyes - datum_ervenyes"),
        records("dolgozoOltas.DB", "oltas_", "oltas_akod:L,oltas_datum:D,oltas_tetanusz:B", "dolgozo_oltas.imp",
                "oltas_datum - datum_kelt|oltas_tetanusz - b_tetanusz"),
        records("DolgozoOltasNy.DB", "oltas_n_", "oltas_n_okod:L,oltas_n_datum:D", "dolgozo_oltas_ny.imp",
                "oltas_n_datum - datum_kelt"),
        records("dolgozofoglalkozas.DB", "fogl_", "fogl_akod:L,fogl_datum:D", "dolgozo_foglalkoz.imp",
                "fogl_datum - datum_kelt"),
        records("dolgozogepalk.DB", "dga_", "dga_akod:L,dga_datum:D", "dolgozo_gepalk.imp", "dga_datum - datum_kelt"),
        records("dolgozohajos.DB", "hajo_", "hajo_akod:L,hajo_datum:D", "dolgozo_hajos.imp", "hajo_datum - datum_kelt"),
        records("DolgozoHajosNy.DB", "hajo_n_", "hajo_n_hkod:L,hajo_n_datum:D", "dolgozo_hajos_ny.imp",
                "hajo_n_datum - datum_kelt"),
        records("dolgozolofalk.DB", "dla_", "dla_akod:L,dla_datum:D", "dolgozo_lofalk.imp", "dla_datum - datum_kelt"),
        records("dolgozoallergia.DB", "dallergia_", "dallergia_nev:A60", "dolgozo_allergia.imp", "dallergia_nev - nev"),
        records("dolgozoaudio.DB", "daudio_", "daudio_datum:D", "dolgozo_audio.imp", "daudio_datum - datum_kelt"),
        records("dolgozocsalad.DB", "dcsalad_", "dcsalad_megjegyzes:M", "dolgozo_csalad.imp",
                "dcsalad_megjegyzes - megjegyzes"),
        records("dolgozoellatas.DB", "dellatas_", "dellatas_akod:L,dellatas_tipus:A40", "dolgozo_ellatas.imp",
                "dellatas_tipus - tipus"),
        records("dolgozoexpbejelento.DB", "exp_", "exp_diagnozis:A60", "dolgozo_exp.imp", "exp_diagnozis - diagnozis"),
        records("DolgozoExpBejelentoBio.DB", "exp_bio_", "exp_bio_ekod:L,exp_bio_parameter:A10", "dolgozo_exp_bio.imp",
                "exp_bio_parameter - parameter"),
        records("dolgozogyogyszer.DB", "dgyogyszer_", "dgyogyszer_nev:A60", "dolgozo_gyogyszer.imp",
                "dgyogyszer_nev - nev"),
        records("dolgozolabor.DB", "labor_", "labor_akod:L,labor_datum:D", "dolgozo_labor.imp", "labor_datum - datum_kelt"),
        records("Dolgozolaborver.DB", "", "lkod:L,megnevezes:A30,mert:N", "dolgozo_labor_ver.imp",
                "megnevezes - megnevezes|mert - mert"),
        records("Dolgozolaborvizelet.DB", "", "lkod:L,megnevezes:A30", "dolgozo_labor_vizelet.imp",
                "megnevezes - megnevezes"),
        records("dolgozomutet.DB", "dmutet_", "dmutet_nev:A60", "dolgozo_mutet.imp", "dmutet_nev - nev"),
        records("dolgozopanasz.DB", "dpanasz_", "dpanasz_panasz:A80", "dolgozo_panasz.imp", "dpanasz_panasz - panasz"),
        records("dolgozospiro.DB", "dspiro_", "dspiro_datum:D", "dolgozo_spiro.imp", "dspiro_datum - datum_kelt"),
        records("eunyilatkozat.DB", "euny_", "euny_datum:D", "egyeb_nyilatkozat.imp", "euny_datum - datum_kelt"),
        records("psztorzs.DB", "psztorzs_", "psztorzs_nev:A60", "dolgozo_psztorzs.imp", "psztorzs_nev - nev"),
        plain("pszpont.DB", "pszpont_kod:L,pszpont_tkod:L,pszpont_pkod:L,pszpont_szoveg:A255", "dolgozo_pszpont.imp"),
        plain("felmero.DB", "felmero_kod:L,felmero_pkod:L,felmero_tkod:L,felmero_technologia:A100", "felmero.imp",
              "felmero_technologia - technologia"),
        plain("felmeroeve.DB", "eve_kod:L,eve_fkod:L,eve_megnevezes:A100", "felmero_eve.imp", "eve_megnevezes - nev"),
        plain("felmeropszicho.DB", "psz_kod:L,psz_fkod:L,psz_megnevezes:A100", "felmero_pszicho.imp", "psz_megnevezes - nev"),
        plain("felmerovegyi.DB", "fv_kod:L,fv_fkod:L,fv_megnevezes:A100", "felmero_vegyi.imp", "fv_megnevezes - nev"),
        plain("biologiai.DB", "bio_kod:L,bio_pkod:L,bio_tkod:L,bio_felm_kod:L,bio_technologia:A100", "bio.imp",
              "bio_technologia - technologia"),
        plain("biologiai_kockazat.DB", "bm_kod:L,bm_bkod:L,bm_megnevezes:A100", "bio_pont.imp", "bm_megnevezes - nev"),
        plain("pszmintatorzs.DB", "pszminta_kod:L,pszminta_nev:A60", "pszminta_torzs.imp", "pszminta_nev - nev"),
        plain("pszmintapont.DB", "pszmpont_kod:L,pszmpont_mkod:L,pszmpont_szoveg:A255", "pszminta_pont.imp",
              "pszmpont_szoveg - szoveg"),
        plain("szerzodes.DB", "szerzodes_kod:L,szerzodes_pkod:L,szerzodes_tkod:L,szerzodes_datum:D", "egyeb_szerzodes.imp",
              "szerzodes_datum - datum_kelt"),
        plain("naptar.DB", "naptar_kod:L,naptar_pkod:L,naptar_datum:D,naptar_targy:A100,naptar_megjegyzes:M", "naptar.imp",
              "naptar_datum - datum_kelt|naptar_targy - targy|naptar_megjegyzes - megjegyzes"),
        plain("utcanevek.DB", "utca_kod:L,utca_nev:A60", "fixdata_utcanevek.imp", "utca_nev - nev"),
        plain("vegyianyag.DB", "vegyianyag_kod:L,vegyianyag_nev:A100", "fixdata_vegyianyag.imp", "vegyianyag_nev - nev"),
        plain("rendelok.DB", "rendelo_kod:L,rendelo_nev:A100", "fixdata_rendelo.imp.imp", "rendelo_nev - nev"),
    };
}

// Turns a table name in any letter case into its definition. The reference stays valid for the
// rest of the run, as it points into the constant list held by oldTableDefs().
const OldTableDef &defOf(const QString &table)
{
    for (const OldTableDef &d : oldTableDefs())
        if (d.name.compare(table, Qt::CaseInsensitive) == 0)
            return d;
    fail(QStringLiteral("unknown old table ") + table);
}

} // namespace

const std::vector<OldTableDef> &oldTableDefs()
{
    // Built on the first call and shared afterwards, so references to its entries can be kept by
    // callers.
    static const std::vector<OldTableDef> defs = buildDefs();
    return defs;
}

void OldEditionFolder::add(const QString &table, const QVariantMap &values)
{
    const OldTableDef &def = defOf(table);
    // Starts with one null value for each column, so fields the caller leaves out stay null and
    // the row always has the full width that the writer is given fields for.
    std::vector<QVariant> row(def.fields.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        size_t i = 0;
        // A linear search that ignores letter case. The map's own keys are case-sensitive, so two
        // keys differing only in case reach the same column, and the one later in key order stays.
        while (i < def.fields.size() && def.fields[i].name.compare(it.key(), Qt::CaseInsensitive) != 0)
            ++i;
        // Reaching the end means no column matched; stopping here also keeps the index below
        // within the row.
        if (i == def.fields.size())
            fail(QStringLiteral("no field %1 in %2").arg(it.key(), table));
        row[i] = it.value();
    }
    // The key comes from the definition rather than from the caller's spelling, so "Partner" and
    // "partner" collect in the same list. rowCount() and write() build the key the same way.
    rows_[def.name.toLower()].push_back(std::move(row));
}

int OldEditionFolder::rowCount(const QString &table) const
{
    // A known table without rows gives 0, while an unknown name aborts in defOf().
    return int(rows_.value(defOf(table).name.toLower()).size());
}

bool OldEditionFolder::write(const QString &folder, QString *error) const
{
    QDir().mkpath(folder);
    // Goes through the definitions and not through rows_, so tables without any rows get a file
    // too. It stops at the first table that fails, and files written before that stay in the
    // folder.
    for (const OldTableDef &def : oldTableDefs()) {
        files::ParadoxWriter w;
        // Code page 1250 has the Hungarian letters used in the sample texts, including the long ő
        // and ű that Latin-1 lacks.
        bool ok = w.create(QDir(folder).filePath(def.file), def.fields, files::CodePage::Cp1250);
        // Once a step has failed, the short circuit skips the remaining rows of this table.
        for (const auto &row : rows_.value(def.name.toLower()))
            ok = ok && w.addRow(row);
        // close() stands on the left so that it runs even after a failure; with the operands
        // swapped, a failed table would not be closed here. Its own result counts as well.
        ok = w.close() && ok;
        if (!ok) {
            if (error)
                *error = w.error();
            return false;
        }
    }
    return true;
}

void OldEditionFolder::addPartnerWithSite(int partner, int site, const QString &name)
{
    // The caller picks both keys, and nothing here checks that they are unused.
    add(QStringLiteral("partner"), {{"PARTNER_KOD", partner},
                                    {"PARTNER_NEV", name},
                                    {"PARTNER_ISZ", "6720"},
                                    {"PARTNER_TELEPULES", "Szeged"},
                                    {"PARTNER_CIM", "Kárász u. 1."}});
    // PTELEP_PKOD ties the site to the partner row added just above, so both rows must carry the
    // same partner key.
    add(QStringLiteral("ptelep"), {{"PTELEP_PKOD", partner},
                                   {"PTELEP_KOD", site},
                                   {"PTELEP_NEV", name + " telephely"},
                                   {"PTELEP_ISZ", "6720"},
                                   {"PTELEP_TELEPULES", "Szeged"},
                                   {"PTELEP_CIM", "Fő fasor 2."}});
}

void OldEditionFolder::addEmployee(int partner, int site, int employee, const QString &name, const QString &taj)
{
    // The partner and site keys should match those given to addPartnerWithSite(); they are stored
    // without a check. Columns not named here stay null.
    add(QStringLiteral("dolgozo"), {{"DOLGOZO_KOD", employee},
                                    {"DOLGOZO_PKOD", partner},
                                    {"DOLGOZO_TKOD", site},
                                    {"DOLGOZO_NEV", name},
                                    {"DOLGOZO_SZDAT", QDate(1980, 5, 17)},
                                    {"DOLGOZO_TAJ", taj},
                                    {"DOLGOZO_ETANFOLYAM", true}});
}

void OldEditionFolder::addEmployeeRecords(int partner, int site, int employee, int &nextKey, int baselines)
{
    // Completes a record with its own key and its three links. `more` is taken by value, so the
    // inserts change a private copy, which is returned. An entry in it with the name of a link
    // field would be replaced.
    const auto links = [&](const QString &prefix, QVariantMap more) {
        // This is the one place where a record made through links() uses up a key. A parent's key
        // must therefore be read from nextKey before its links() call, with no other call in
        // between.
        more.insert(prefix + "kod", nextKey++);
        more.insert(prefix + "pkod", partner);
        more.insert(prefix + "tkod", site);
        more.insert(prefix + "dkod", employee);
        return more;
    };
    const QDate day(2011, 3, 14);
    add(QStringLiteral("dolgozofeor"), links("dolgozofeor_", {{"FEOR", "3112"}, {"BEOSZTAS", "Technikus"}}));
    // Each round uses nine keys. Starting with nextKey 1 and two baselines, the record above takes
    // 1, the rounds take 2 to 10 and 11 to 19, and the rows after the loop take 20 to 36, so
    // nextKey ends at 37. With zero baselines the loop adds nothing.
    for (int b = 0; b < baselines; ++b) {
        // Remembers the key the next row is about to get, so the other rows of this round can
        // point to it in their akod fields.
        const int baseline = nextKey;
        // The rounds lie one year apart. With the keys above, the first has the number "2/2011"
        // and alap_oltas true, the second "11/2012" and false.
        add(QStringLiteral("dolgozoalap"), links("alap_", {{"alap_datum", day.addYears(b)},
                                                           {"alap_naploszam", QStringLiteral("%1/%2").arg(baseline).arg(2011 + b)},
                                                           {"alap_vizsgfajta", "Időszakos"},
                                                           {"alap_oltas", b % 2 == 0}}));
        // The end of validity is one year after the date of the same round: 2012-03-14 for the
        // first, 2013-03-14 for the second.
        add(QStringLiteral("dolgozoorvalk"), links("doa_", {{"doa_akod", baseline},
                                                            {"doa_alkalmas", "Alkalmas"},
                                                            {"doa_ervenyes", day.addYears(b + 1)}}));
        // Read before the row that receives it, as the statement row below refers to this record
        // and not to the baseline.
        const int vaccination = nextKey;
        add(QStringLiteral("dolgozoOltas"), links("oltas_", {{"oltas_akod", baseline},
                                                             {"oltas_datum", day.addYears(b)},
                                                             {"oltas_tetanusz", true}}));
        add(QStringLiteral("DolgozoOltasNy"), links("oltas_n_", {{"oltas_n_okod", vaccination},
                                                                 {"oltas_n_datum", day.addYears(b)}}));
        add(QStringLiteral("dolgozofoglalkozas"), links("fogl_", {{"fogl_akod", baseline}, {"fogl_datum", day}}));
        add(QStringLiteral("dolgozogepalk"), links("dga_", {{"dga_akod", baseline}, {"dga_datum", day}}));
        // Same pattern as the vaccination: the next row takes this key, and the one after it
        // stores it in hajo_n_hkod.
        const int boat = nextKey;
        add(QStringLiteral("dolgozohajos"), links("hajo_", {{"hajo_akod", baseline}, {"hajo_datum", day}}));
        add(QStringLiteral("DolgozoHajosNy"), links("hajo_n_", {{"hajo_n_hkod", boat}, {"hajo_n_datum", day}}));
        add(QStringLiteral("dolgozolofalk"), links("dla_", {{"dla_akod", baseline}, {"dla_datum", day}}));
    }
    add(QStringLiteral("dolgozoallergia"), links("dallergia_", {{"dallergia_nev", "Penicillin"}}));
    add(QStringLiteral("dolgozoaudio"), links("daudio_", {{"daudio_datum", day}}));
    add(QStringLiteral("dolgozocsalad"), links("dcsalad_", {{"dcsalad_megjegyzes", "Apja: magas vérnyomás"}}));
    add(QStringLiteral("dolgozoellatas"), links("dellatas_", {{"dellatas_tipus", "Sürgős ellátás"}}));
    // Must stay directly before the exp_ row, whose key the parameter row then carries in
    // exp_bio_ekod.
    const int exposure = nextKey;
    add(QStringLiteral("dolgozoexpbejelento"), links("exp_", {{"exp_diagnozis", "Zajártalom"}}));
    add(QStringLiteral("DolgozoExpBejelentoBio"), links("exp_bio_", {{"exp_bio_ekod", exposure},
                                                                     {"exp_bio_parameter", "Pb"}}));
    add(QStringLiteral("dolgozogyogyszer"), links("dgyogyszer_", {{"dgyogyszer_nev", "Algopyrin"}}));
    // Shared by two child rows, the blood line and the urine line, which both store it in lkod.
    const int laboratory = nextKey;
    add(QStringLiteral("dolgozolabor"), links("labor_", {{"labor_datum", day}}));
    // The empty prefix matches the one in the definition, giving plain kod, pkod, tkod and dkod.
    // The parent link is named lkod, so it does not collide with these.
    add(QStringLiteral("Dolgozolaborver"), links("", {{"lkod", laboratory}, {"megnevezes", "Hemoglobin"}, {"mert", 141.5}}));
    add(QStringLiteral("Dolgozolaborvizelet"), links("", {{"lkod", laboratory}, {"megnevezes", "Fehérje"}}));
    add(QStringLiteral("dolgozomutet"), links("dmutet_", {{"dmutet_nev", "Vakbélműtét"}}));
    add(QStringLiteral("dolgozopanasz"), links("dpanasz_", {{"dpanasz_panasz", "Fejfájás"}}));
    add(QStringLiteral("dolgozospiro"), links("dspiro_", {{"dspiro_datum", day}}));
    add(QStringLiteral("eunyilatkozat"), links("euny_", {{"euny_datum", day}}));
    // Holds the key of the psztorzs row for the points added after it.
    const int assessment = nextKey;
    add(QStringLiteral("psztorzs"), links("psztorzs_", {{"psztorzs_nev", "Stressz felmérés"}}));
    // The points are added without links() because their table has no dkod field, which add()
    // would reject. Here pszpont_tkod holds the key of the assessment, not of the site. The texts
    // become "1. pont" and "2. pont".
    for (int p = 0; p < 2; ++p)
        add(QStringLiteral("pszpont"), {{"pszpont_kod", nextKey++},
                                        {"pszpont_tkod", assessment},
                                        {"pszpont_pkod", partner},
                                        {"pszpont_szoveg", QStringLiteral("%1. pont").arg(p + 1)}});
}

bool writeImportMaps(const QString &programDir, QString *error)
{
    // The source folder is fixed when the tests are compiled, so the source tree must still be at
    // that place when they run.
    const QString from = QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Import/");
    // The path is joined as plain text, so programDir has to end with a slash.
    const QString to = programDir + QStringLiteral("Import/");
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList({QStringLiteral("*.imp")}, QDir::Files)) {
        QFile in(from + name);
        QFile out(to + name);
        // Truncating makes a repeated call start from the shipped text again, so the pairs are not
        // added twice. On a failure the maps copied earlier stay in place.
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error)
                *error = QStringLiteral("cannot copy %1").arg(name);
            return false;
        }
        // Both files are open without text mode, so the bytes are copied unchanged and the line
        // ends below are written exactly as given. The first pair follows the copied bytes
        // directly, so a shipped map must end with a line break for that pair to get a line of its
        // own.
        out.write(in.readAll());
        // The map name is compared exactly, including letter case. A map that no definition names
        // is still copied, just without additions.
        for (const OldTableDef &def : oldTableDefs())
            if (def.map == name)
                for (const QString &pair : def.completion)
                    out.write((pair + QStringLiteral("\r\n")).toUtf8());
    }
    return true;
}

} // namespace zenka::test
