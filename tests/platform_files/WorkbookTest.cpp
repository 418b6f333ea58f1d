#include "platform/files/ExcelCellText.h"
#include "platform/files/Workbook.h"
#include "platform/files/WorkbookSheet.h"
#include "platform/files/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <tuple>
#include <gtest/gtest.h>
#include <vector>
#include <zip.h>

using namespace zenka::files;

namespace {

const QString kFixtures = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/");

// A workbook of hand-written parts, for the cases the writers do not make.
void writeZip(const QString &path, const std::vector<std::pair<const char *, std::string>> &parts)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, data] : parts) {
        zip_source_t *src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name, src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

const char *kRels = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/egy.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/../worksheets/ketto.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";

const char *kWorkbook = R"(<?xml version="1.0"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:workbookPr date1904="1"/><x:bookViews><x:workbookView activeTab="1"/></x:bookViews>
<x:sheets><x:sheet name="Első" sheetId="1" r:id="rId1"/><x:sheet name="Második" sheetId="2" r:id="rId2"/></x:sheets></x:workbook>)";

const char *kStyles = R"(<?xml version="1.0"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts><numFmt numFmtId="164" formatCode="yyyy/mm/dd"/><numFmt numFmtId="165" formatCode="&quot;d&quot;0.00"/></numFmts>
<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="14"/></cellXfs></styleSheet>)";

const char *kStrings = R"(<?xml version="1.0"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>Őrző Kft.</t></si><si><r><t>Két </t></r><r><t>futam</t></r><rPh><t>x</t></rPh></si><si><t xml:space="preserve"> </t></si>
<si><t>sor_x000D_vége</t></si></sst>)";

const char *kActiveSheet = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c t="s"><v>1</v></c><c r="D1" t="s"><v>2</v></c><c r="E1" t="s"><v>3</v></c></row>
<row r="3"><c r="A3"><v>1234</v></c><c r="B3"><v>12.5</v></c><c r="C3" s="1"><v>0</v></c><c r="D3" s="2"><v>7</v></c>
<c r="E3" t="b"><v>1</v></c><c r="F3" t="inlineStr"><is><t>belső</t></is></c><c r="G3" t="str"><v>képlet</v></c><c r="H3" t="e"><v>#N/A</v></c></row>
</sheetData></worksheet>)";

} // namespace

TEST(ExcelCellText, ShowsValuesAsExcelDoes)
{
    const struct {
        double value;
        const char *text;
    } numbers[] = {{0, "0"}, {1234, "1234"}, {-7, "-7"}, {12.5, "12,5"}, {3612345678.0, "3612345678"}, {0.1 + 0.2, "0,3"}};
    for (const auto &n : numbers)
        EXPECT_EQ(excelNumberText(n.value), QString::fromUtf8(n.text)) << n.value;
    // Serial days of the 1900 system, across its 29 February that never was.
    EXPECT_EQ(excelDateText(excelSerialDate(1, false)), "1900. 01. 01.");
    EXPECT_EQ(excelDateText(excelSerialDate(59, false)), "1900. 02. 28.");
    EXPECT_EQ(excelDateText(excelSerialDate(61, false)), "1900. 03. 01.");
    EXPECT_EQ(excelDateText(excelSerialDate(45366, false)), "2024. 03. 15.");
    EXPECT_EQ(excelDateText(excelSerialDate(45366.75, false)), "2024. 03. 15. 18:00:00");
    EXPECT_EQ(excelDateText(excelSerialDate(0, true)), "1904. 01. 01.");
    // A date-styled cell holding no date Excel can show is the number it is.
    const struct {
        double serial;
        const char *text;
    } dated[] = {{45366, "2024. 03. 15."},   {2958465, "9999. 12. 31."}, {2958466, "2958466"}, {-1, "-1"},
                 {1e300, "1e+300"},          {HUGE_VAL, "#SZÁM!"},       {-HUGE_VAL, "#SZÁM!"}, {NAN, "#SZÁM!"}};
    for (const auto &c : dated)
        EXPECT_EQ(excelSerialText(c.serial, false), QString::fromUtf8(c.text)) << c.serial;
    EXPECT_EQ(columnName(0), "A");
    EXPECT_EQ(columnName(25), "Z");
    EXPECT_EQ(columnName(26), "AA");
    EXPECT_EQ(columnName(701), "ZZ");
}

TEST(Workbook, ReadsTheActiveSheetOfAnXlsxWithItsStringsStylesAndCellKinds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kezzel.xlsx");
    writeZip(path, {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRels},
                    {"xl/styles.xml", kStyles},
                    {"xl/sharedStrings.xml", kStrings},
                    {"xl/worksheets/egy.xml", "<worksheet/>"},
                    {"xl/worksheets/ketto.xml", kActiveSheet}});
    const WorkbookSheet sheet = readActiveSheet(path);
    EXPECT_EQ(sheet.name, "Második");
    const QStringList row1{"Őrző Kft.", "Két futam", "", " ", "sor\rvége"};
    for (int c = 0; c < row1.size(); ++c)
        EXPECT_EQ(sheet.text(0, c), row1[c]) << c;
    EXPECT_EQ(sheet.text(1, 0), "");
    // 1904 system: serial 0 is its first day; a quoted "d" makes no date.
    const QStringList row3{"1234", "12,5", "1904. 01. 01.", "7", "IGAZ", "belső", "képlet", "#N/A"};
    for (int c = 0; c < row3.size(); ++c)
        EXPECT_EQ(sheet.text(2, c), row3[c]) << c;
    EXPECT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.columnCount(), 8);
    EXPECT_EQ(sheet.text(99, 99), "");
}

TEST(Workbook, NumbersReadAsExcelShowsThemHoweverTheyAreWritten)
{
    // Whole numbers written as plain digits are taken as they stand; every
    // other spelling, and a number in a date style, is formatted.
    const std::vector<std::pair<std::string, QString>> cases = {
        {"<v>0</v>", "0"},
        {"<v>1234</v>", "1234"},
        {"<v>007</v>", "7"},
        {"<v>1e3</v>", "1000"},
        {"<v>-5</v>", "-5"},
        {"<v>5.0</v>", "5"},
        {"<v>123456789012345</v>", "123456789012345"},
        {"<v>1234567890123456</v>", "1,23456789012346e+15"},
        {"<v> 12</v>", "12"},
    };
    std::string row = "<row r=\"1\">";
    for (const auto &c : cases)
        row += "<c>" + c.first + "</c>";
    // A whole number in a date style is a date (style 1: yyyy/mm/dd, the
    // 1904 system of kWorkbook).
    row += "<c s=\"1\"><v>1</v></c></row>";
    QTemporaryDir dir;
    const QString path = dir.filePath("szamok.xlsx");
    writeZip(path, {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRels},
                    {"xl/styles.xml", kStyles},
                    {"xl/worksheets/ketto.xml",
                     R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + row
                         + "</sheetData></worksheet>"}});
    const WorkbookSheet sheet = readActiveSheet(path);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sheet.text(0, int(i)), cases[i].second) << cases[i].first;
    EXPECT_EQ(sheet.text(0, int(cases.size())), "1904. 01. 02.");
}

TEST(Workbook, ReadsSheetsByNameInBothFormatsAndNamesAMissingOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kezzel.xlsx");
    writeZip(path, {{"xl/workbook.xml", kWorkbook},
                    {"xl/_rels/workbook.xml.rels", kRels},
                    {"xl/styles.xml", kStyles},
                    {"xl/sharedStrings.xml", kStrings},
                    {"xl/worksheets/egy.xml", "<worksheet><sheetData><row><c t=\"s\"><v>1</v></c></row></sheetData></worksheet>"},
                    {"xl/worksheets/ketto.xml", kActiveSheet}});
    const Workbook xlsx(path);
    EXPECT_EQ(xlsx.sheetNames(), QStringList({"Első", "Második"}));
    EXPECT_EQ(xlsx.sheet("Első").text(0, 0), "Két futam");
    EXPECT_EQ(xlsx.sheet("Második").text(0, 0), "Őrző Kft.");
    EXPECT_EQ(xlsx.activeSheet().name, "Második");

    // Made with LibreOffice: three sheets, texts and numbers.
    const Workbook xls(kFixtures + "adatbazis.xls");
    EXPECT_EQ(xls.sheetNames(), QStringList({"Táblák", "szulo", "a_gyerek"}));
    const WorkbookSheet parents = xls.sheet("szulo");
    EXPECT_EQ(parents.text(0, 2), "nev");
    EXPECT_EQ(parents.text(1, 1), "2");
    EXPECT_EQ(parents.text(2, 2), "Éva");
    EXPECT_EQ(xls.sheet("a_gyerek").text(1, 3), "3.25");

    for (const Workbook *book : {&xlsx, &xls}) {
        EXPECT_FALSE(book->hasSheet("Harmadik"));
        try {
            book->sheet("Harmadik");
            ADD_FAILURE() << "no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("A(z) %1 munkafüzetben nincs „Harmadik” munkalap!").arg(book->fileName()));
        }
    }
}

TEST(Workbook, ReadsWorkbooksLibreOfficeWroteInBothFormats)
{
    for (const char *name : {"partnerek.xlsx", "partnerek.xls"}) {
        SCOPED_TRACE(name);
        const WorkbookSheet sheet = readActiveSheet(kFixtures + QLatin1String(name));
        EXPECT_EQ(sheet.name, "Partnerek");
        EXPECT_EQ(sheet.text(0, 0), "Név");
        EXPECT_EQ(sheet.text(1, 0), "Őrző Űrhajó Kft.");
        EXPECT_EQ(sheet.text(1, 1), "1234");  // a postcode typed as a number
        EXPECT_EQ(sheet.text(1, 2), "Győr");
        EXPECT_EQ(sheet.text(1, 3), "2024. 03. 15.");
        EXPECT_EQ(sheet.text(1, 4), "12,5");
        EXPECT_EQ(sheet.text(1, 5), QString(300, u'x'));
        EXPECT_EQ(sheet.text(2, 3), "1999. 12. 31.");
        EXPECT_EQ(sheet.text(2, 4), "3612345678");
        EXPECT_EQ(sheet.text(3, 0), "");  // empty column A
        EXPECT_EQ(sheet.text(3, 2), "Üres név után");
        EXPECT_EQ(sheet.text(4, 0), "Nem olvasandó");
    }
}

TEST(Workbook, WrittenWorkbookReadsBackWithItsActiveSheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kimenet.xlsx");
    {
        XlsxWriter w(path);
        w.addSheet("Dolgozók");
        w.writeText(0, 0, "első lap");
        w.addSheet("Partnerek");
        w.writeText(0, 0, "Név");
        w.writeText(1, 0, "Őrző & <Társa> \"Bt.\"");
        w.writeNumber(1, 1, 9021);
        w.writeNumber(1, 2, -0.25);
        w.writeDate(1, 3, QDate(2026, 12, 15));
        w.writeText(3, 27, "messze");
        w.activateSheet();
        w.close();
    }
    EXPECT_FALSE(QFile::exists(path + ".part"));
    const WorkbookSheet sheet = readActiveSheet(path);
    EXPECT_EQ(sheet.name, "Partnerek");
    EXPECT_EQ(sheet.text(1, 0), "Őrző & <Társa> \"Bt.\"");
    EXPECT_EQ(sheet.text(1, 1), "9021");
    EXPECT_EQ(sheet.text(1, 2), "-0,25");
    EXPECT_EQ(sheet.text(1, 3), "2026. 12. 15.");
    EXPECT_EQ(sheet.text(2, 0), "");
    EXPECT_EQ(sheet.text(3, 27), "messze");
}

TEST(Workbook, AFailedWriteLeavesTheEarlierFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("regi.xlsx");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("régi tartalom");
    old.close();
    {
        XlsxWriter w(path);
        EXPECT_THROW(w.addSheet("Rossz[név]"), WorkbookError);
        w.writeText(0, 0, QString(40000, u'a'));  // longer than a cell holds
        try {
            w.close();
            FAIL() << "no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "A(z) regi.xlsx munkafüzet nem írható!");
        }
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(old.readAll()), "régi tartalom");
    // A writer dropped without closing leaves nothing behind.
    { XlsxWriter dropped(dir.filePath("eldobott.xlsx")); }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"regi.xlsx"});
}

TEST(Workbook, MissingDamagedAndForeignFilesGiveAMessageNamingTheFile)
{
    QTemporaryDir dir;
    const auto writeFile = [&](const QString &name, const QByteArray &data) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return f.fileName();
    };
    const auto bytes = [](const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray xlsx = bytes(kFixtures + "partnerek.xlsx");
    const QByteArray xls = bytes(kFixtures + "partnerek.xls");
    QString noWorkbookPart = dir.filePath("ures.xlsx");
    writeZip(noWorkbookPart, {{"valami.txt", "x"}});
    QString badIndex = dir.filePath("index.xlsx");
    std::string sheet = kActiveSheet;
    sheet.replace(sheet.find("<v>3</v>"), 8, "<v>9</v>");
    writeZip(badIndex, {{"xl/workbook.xml", kWorkbook},
                        {"xl/_rels/workbook.xml.rels", kRels},
                        {"xl/sharedStrings.xml", kStrings},
                        {"xl/worksheets/ketto.xml", sheet}});

    const struct {
        QString path;
        const char *message;
    } cases[] = {
        {dir.filePath("nincs.xlsx"), "Nem található a(z) nincs.xlsx munkafüzet!"},
        {writeFile("szoveg.xls", "Név;Irsz\n"), "A(z) szoveg.xls nem Excel munkafüzet!"},
        {writeFile("csonka.xlsx", xlsx.left(xlsx.size() / 2)), "A(z) csonka.xlsx munkafüzet sérült, nem olvasható!"},
        {writeFile("csonka.xls", xls.left(xls.size() / 2)), "A(z) csonka.xls munkafüzet sérült, nem olvasható!"},
        {noWorkbookPart, "A(z) ures.xlsx munkafüzet sérült, nem olvasható!"},
        {badIndex, "A(z) index.xlsx munkafüzet sérült, nem olvasható!"},
    };
    for (const auto &c : cases) {
        try {
            readActiveSheet(c.path);
            ADD_FAILURE() << c.path.toStdString() << ": no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.message));
        }
    }
}

// Claims a damaged workbook makes that the reader must not follow: a part
// far larger than its packed bytes, and cells past Excel's last row or
// column, however they are numbered.
TEST(Workbook, PartsAndCellsPastTheLimitsAreADamagedWorkbook)
{
    QTemporaryDir dir;
    const auto book = [&](const QString &name, const std::string &rows) {
        const std::string sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                                  + rows + "</sheetData></worksheet>";
        writeZip(dir.filePath(name), {{"xl/workbook.xml", kWorkbook},
                                      {"xl/_rels/workbook.xml.rels", kRels},
                                      {"xl/worksheets/ketto.xml", sheet}});
        return dir.filePath(name);
    };
    // The directory's sizes of the sheet part (central and local headers)
    // set to a claim the packed bytes cannot hold.
    const auto claiming = [&](const QString &name, quint32 size) {
        const QString path = book(name, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>x</t></is></c></row>)");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        const QByteArray part("xl/worksheets/ketto.xml");
        for (const auto &[signature, sizeAt, nameAt] : {std::tuple{"PK\x01\x02", 24, 46}, std::tuple{"PK\x03\x04", 22, 30}})
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
                if (bytes.mid(at + nameAt, part.size()) == part)
                    for (int i = 0; i < 4; ++i)
                        bytes[at + sizeAt + i] = char((size >> (8 * i)) & 0xFF);
        f.seek(0);
        f.write(bytes);
        return path;
    };
    // A sheet part of empty elements, which packs a thousandfold, and one
    // whose noise keeps it packing some ninety times but with some twenty
    // elements to a packed byte, where real sheets have two or three.
    std::string empty;
    for (int i = 0; i < (2 << 20); ++i)
        empty += "<a/>";
    std::string noisy;
    quint32 seed = 12345;
    for (int i = 0; i < 400000; ++i) {
        noisy += "<a/>";
        if (i % 128 == 0) {
            seed = seed * 1103515245u + 12345u;
            noisy += "<b>" + QString::number((seed >> 16) & 0xFFFF, 16).rightJustified(4, u'0').toStdString() + "</b>";
        }
    }
    const QString cases[] = {
        claiming("negy_giga.xlsx", 0xF0000000u),
        claiming("arany.xlsx", 100u << 20),
        book("ures_elemek.xlsx", empty),
        book("zajos_elemek.xlsx", noisy),
        book("oszlop.xlsx", R"(<row r="1"><c r="ZZZZZZ1"><v>1</v></c></row>)"),
        book("tulcsordul.xlsx", R"(<row r="1"><c r="ZZZZZZZZ1"><v>1</v></c></row>)"),
        book("xfe.xlsx", R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"),
        book("sor.xlsx", R"(<row r="1000000000"><c><v>1</v></c></row>)"),
        book("sorcella.xlsx", R"(<row><c r="A1048577"><v>1</v></c></row>)"),
        book("utolso_utan.xlsx", R"(<row r="1048576"><c><v>1</v></c></row><row><c><v>2</v></c></row>)"),
    };
    for (const QString &path : cases) {
        try {
            readActiveSheet(path);
            ADD_FAILURE() << path.toStdString() << ": no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!").arg(QFileInfo(path).fileName()));
        }
    }
    // The last cell Excel has is still read.
    const WorkbookSheet last = readActiveSheet(book("utolso.xlsx", R"(<row r="1048576"><c r="XFD1048576"><v>5</v></c></row>)"));
    EXPECT_EQ(last.rowCount(), 1048576);
    EXPECT_EQ(last.text(1048575, 16383), "5");
}

// A sheet keeps its cells only: rows of one number in the last column, and
// cells given out of order, read whole and in their places.
TEST(Workbook, ASheetKeepsOnlyItsCellsWhereverTheyStand)
{
    QTemporaryDir dir;
    std::string rows;
    for (int r = 1; r <= 1000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>" + std::to_string(r)
            + "</v></c></row>";
    rows += R"(<row r="1002"><c r="C1002"><v>3</v></c><c r="A1002"><v>1</v></c><c r="C1002"><v>33</v></c></row>)";
    rows += R"(<row r="1001"><c r="B1001"><v>2</v></c></row>)";
    const std::string sheet =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows
        + "</sheetData></worksheet>";
    writeZip(dir.filePath("szeles.xlsx"),
             {{"xl/workbook.xml", kWorkbook}, {"xl/_rels/workbook.xml.rels", kRels}, {"xl/worksheets/ketto.xml", sheet}});
    const WorkbookSheet read = readActiveSheet(dir.filePath("szeles.xlsx"));
    ASSERT_EQ(read.cells().size(), 1003u);
    EXPECT_EQ(read.rowCount(), 1002);
    EXPECT_EQ(read.columnCount(), 16384);
    EXPECT_EQ(read.text(0, 16383), "1");
    EXPECT_EQ(read.text(999, 16383), "1000");
    EXPECT_EQ(read.text(999, 16382), "");
    // The rows that came late are in their places, and of two cells of one
    // place the later one counts.
    EXPECT_EQ(read.cells()[1000].text, "2");
    EXPECT_EQ(read.text(1000, 1), "2");
    EXPECT_EQ(read.text(1001, 0), "1");
    EXPECT_EQ(read.text(1001, 2), "33");

    WorkbookSheet set;
    set.setText(2, 5, "c");
    set.setText(0, 1, "a");
    set.setText(2, 0, "b");
    set.setText(0, 1, "");
    EXPECT_EQ(set.cells().size(), 2u);
    EXPECT_EQ(set.text(2, 0), "b");
    EXPECT_EQ(set.text(2, 5), "c");
    EXPECT_EQ(set.text(0, 1), "");
}

// Every cell of a dense sheet (every place filled) and of a sparse one
// (rows with a cell or two far apart, empty rows between) reads back as it
// was written, whether the sheet is walked row by row, backwards or at
// random places, and the places between the cells are empty.
TEST(Workbook, EveryCellOfADenseAndASparseSheetReadsBackInAnyOrder)
{
    QTemporaryDir dir;
    struct Case {
        const char *file;
        std::map<std::pair<int, int>, QString> cells;
    };
    Case dense{"suru.xlsx", {}}, sparse{"ritka.xlsx", {}};
    for (int r = 0; r < 300; ++r)
        for (int c = 0; c < 8; ++c)
            dense.cells[{r, c}] = QStringLiteral("%1/%2 Győr").arg(r).arg(c);
    for (int r = 0; r < 3000; r += 7) {
        sparse.cells[{r, (r * 13) % 40}] = QStringLiteral("elől %1").arg(r);
        if (r % 3 == 0)
            sparse.cells[{r, 16383}] = QStringLiteral("XFD %1").arg(r);
    }
    for (Case *k : {&dense, &sparse}) {
        const QString path = dir.filePath(QLatin1String(k->file));
        {
            XlsxWriter w(path);
            for (const auto &[place, text] : k->cells)
                w.writeText(place.first, place.second, text);
            w.close();
        }
        const WorkbookSheet read = readActiveSheet(path);
        ASSERT_EQ(read.cells().size(), k->cells.size()) << k->file;
        const auto expected = [&](int r, int c) {
            const auto it = k->cells.find({r, c});
            return it == k->cells.end() ? QString() : it->second;
        };
        // Row by row over every place of the dense sheet; over the sparse
        // one, every cell and its neighbours on both sides.
        std::vector<std::pair<int, int>> places;
        if (k == &dense) {
            for (int r = 0; r < read.rowCount(); ++r)
                for (int c = 0; c < read.columnCount(); ++c)
                    places.emplace_back(r, c);
        } else {
            for (const auto &[place, text] : k->cells)
                for (int d : {-1, 0, 1})
                    places.emplace_back(place.first + (d == 0 ? 0 : d), place.second);
        }
        for (const auto &[r, c] : places)
            ASSERT_EQ(read.text(r, c), expected(r, c)) << k->file << " " << r << "," << c;
        for (auto it = places.rbegin(); it != places.rend(); ++it)
            ASSERT_EQ(read.text(it->first, it->second), expected(it->first, it->second)) << k->file;
        for (size_t i = 0; i < places.size(); i += 37) {
            const auto [r, c] = places[(i * 7919) % places.size()];
            ASSERT_EQ(read.text(r, c), expected(r, c)) << k->file;
        }
        size_t i = 0;
        for (const auto &[place, text] : k->cells) {
            const WorkbookSheet::Cell &cell = read.cells()[i++];
            EXPECT_EQ(std::make_tuple(cell.row, cell.column, cell.text), std::make_tuple(place.first, place.second, text));
        }
    }
}

// A compound file whose header claims sectors of another size or more
// sectors than the file holds, or whose directory gives a stream more bytes
// than its sectors hold, is refused before the library follows it.
TEST(Workbook, AnXlsWithADamagedCompoundStructureIsADamagedWorkbook)
{
    QTemporaryDir dir;
    QFile good(kFixtures + "partnerek.xls");
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray xls = good.readAll();
    const auto le32 = [&](int at) {
        return quint32(quint8(xls[at])) | (quint32(quint8(xls[at + 1])) << 8) | (quint32(quint8(xls[at + 2])) << 16)
            | (quint32(quint8(xls[at + 3])) << 24);
    };
    const int rootEntry = int(512 * (le32(0x30) + 1));   // the directory's first entry
    // A directory entry's name field: the name in UTF-16 with its end, the
    // field's 64 bytes, then the length in bytes.
    const auto wideName = [](const char *name) {
        QByteArray field;
        for (const char *p = name; *p; ++p)
            field += QByteArray(1, *p) + '\0';
        const int bytes = int(field.size()) + 2;
        field = field.leftJustified(64, '\0');
        return field + char(bytes) + '\0';
    };
    const struct {
        int at;
        QByteArray value;
        int keep;   // bytes of the file kept
    } patches[] = {
        {0x1E, QByteArray::fromHex("1e00"), 1024},       // sector shift 30
        {0x1E, QByteArray::fromHex("0800"), 1024},       // sector shift 8
        {0x20, QByteArray::fromHex("0900"), 1024},       // mini sector shift 9
        {0x2C, QByteArray::fromHex("ffffff00"), 1024},   // FAT sectors past the file
        {0x40, QByteArray::fromHex("ffffff00"), 1024},   // mini FAT sectors past the file
        {0x38, QByteArray::fromHex("00000000"), int(xls.size())},   // no stream in the mini stream
        // The root's mini stream starting and ending far past the file (freexl
        // read past its stack buffer on it).
        {rootEntry + 0x74, QByteArray::fromHex("7878787878787878"), int(xls.size())},
        // A second workbook stream (the fourth entry renamed): each such
        // entry had its stream copied, a thousand of them gigabytes.
        {rootEntry + 3 * 128, wideName("WORKBOOK"), int(xls.size())},
    };
    // Files the fuzzer made: one whose directory's root entry is
    // overwritten, and two whose unused directory entries claim names of
    // 28,160 and 65,534 bytes (freexl converted them from past its buffer).
    for (const char *name : {"gyoker.xls", "nevek.xls", "nevhossz.xls"}) {
        try {
            readActiveSheet(kFixtures + "damaged/" + name);
            ADD_FAILURE() << name << ": no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!").arg(name));
        }
    }
    for (const auto &p : patches) {
        QByteArray bytes = xls.left(p.keep);
        bytes.replace(p.at, p.value.size(), p.value);
        const QString path = dir.filePath(QStringLiteral("serult_%1.xls").arg(p.at));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        try {
            readActiveSheet(path);
            ADD_FAILURE() << p.at << ": no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!").arg(QFileInfo(path).fileName()));
        }
    }
}

// Records of the workbook stream that claim more than they hold, or cells
// that lie outside their sheet or name what the book does not have, are
// refused before freexl reads them: it trusts such claims.
TEST(Workbook, AnXlsWhoseRecordsClaimMoreThanTheyHoldIsADamagedWorkbook)
{
    QTemporaryDir dir;
    QFile good(kFixtures + "partnerek.xls");
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray xls = good.readAll();
    // The fixture keeps its workbook stream whole from byte 2048: its
    // records, by their offsets in the stream, are patched in place.
    constexpr int kStream = 2048;
    ASSERT_EQ(xls.mid(kStream, 6), QByteArray::fromHex("090810000006"));
    enum Said { damaged, tooLarge, password };
    const QString messages[] = {
        QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!"),
        QStringLiteral("A(z) %1 munkafüzet sérült vagy túl nagy, nem olvasható!"),
        QStringLiteral(
            "A(z) %1 munkafüzet jelszóval védett, így nem olvasható! Mentse el jelszó nélkül, és azt válassza!")};
    const struct {
        const char *what;
        int at;   // in the stream
        const char *hex;
        Said message = damaged;
        int at2 = 0;   // a second patch, when there is one
        const char *hex2 = nullptr;
    } patches[] = {
        {"last record's length past the stream", 3082 + 2, "1000"},
        {"sheet list pointing inside a record", 997 + 4, "99060000"},
        {"sheet name longer than its record", 997 + 4 + 6, "ff"},
        {"one more shared string than the table holds", 1159 + 4 + 4, "10000000"},
        {"shared string index past the table", 2111 + 4 + 6, "0f000000"},
        {"cell format past the 22 formats", 2111 + 4 + 4, "1600"},
        {"numbers' last column not theirs", 2237 + 4 + 16, "0500"},
        {"rows past the format's last", 1993 + 4 + 4, "01000100"},
        // Every place of a sheet declared over its few cells, and a row
        // record at the last row: freexl would keep a cell for each place,
        // hundreds of megabytes.
        {"the whole sheet declared", 1993 + 4, "000000000000010000000001", tooLarge},
        {"no dimensions, a row record at the last row and column", 1993, "9999", tooLarge, 2011 + 4, "ffff00000001"},
        {"an encrypted book", 1037, "2f00", password},
    };
    const auto patched = [&](int at, const char *hex, int at2 = 0, const char *hex2 = nullptr) {
        QByteArray bytes = xls;
        for (const auto &[where, what] : {std::pair{at, hex}, std::pair{at2, hex2}})
            if (what) {
                const QByteArray value = QByteArray::fromHex(what);
                bytes.replace(kStream + where, value.size(), value);
            }
        const QString path = dir.filePath(QStringLiteral("rekord_%1_%2.xls").arg(at).arg(QLatin1String(hex)));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    for (const auto &p : patches) {
        const QString path = patched(p.at, p.hex, p.at2, p.hex2);
        try {
            readActiveSheet(path);
            ADD_FAILURE() << p.what << ": no error";
        } catch (const WorkbookError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), messages[p.message].arg(QFileInfo(path).fileName())) << p.what;
        }
    }
    // A cell below its sheet's declared rows (a writer that counts the
    // last row inclusively): freexl would give up on the book, so it reads
    // a copy whose dimensions hold the cell.
    const WorkbookSheet sheet = readActiveSheet(patched(2111 + 4, "0500"));
    EXPECT_EQ(sheet.text(0, 0), "");
    EXPECT_EQ(sheet.text(5, 0), "Név");
    EXPECT_EQ(sheet.text(1, 0), "Őrző Űrhajó Kft.");
}

// Sound workbooks of other writers, each in the partner import's and the
// employee import's columns, read whole; a form freexl cannot decode, and a
// workbook saved with a password, are refused with their own message.
TEST(Workbook, ReadsTheWorkbooksOfOtherWritersOrSaysWhyNot)
{
    const QStringList partners[] = {
        {"Név", "Irsz", "Település", "Cím", "Telefon", "E-mail", "Vezető", "Adószám"},
        {"Őrző-Védő Kft.", "1117", "Budapest", "Fehérvári út 12.", "+36 1 234 5678", "iroda@orzo.hu", "Kiss Ödön",
         "12345678-2-43"},
        {"Árvíztűrő Bt.", "7621", "Pécs", "Király u. 2.", "", "", "Nagy Éva", ""},
    };
    const QStringList employees[] = {
        {"Név", "Születési név", "Anyja neve", "Születési hely", "Születési idő", "Irsz", "Település", "Cím",
         "Telefon", "TAJ", "Adószám"},
        {"Kovács Péter", "Kovács Péter", "Szabó Mária", "Győr", "1980. 05. 06.", "1117", "Budapest", "Fő utca 1.",
         "+36 30 123 4567", "123-456-788", "8123456789"},
        {"Őri Árpádné", "Kiss Ilona", "Tóth Erzsébet", "Pécs", "1975. 12. 31.", "7621", "Pécs", "Király u. 2.", "", "",
         ""},
    };
    const QString unsupported = QStringLiteral(
        "A(z) %1 munkafüzet Excel 95 formátumát ez a program nem tudja olvasni! Mentse el Excel 97-2003 (.xls) vagy "
        "Excel (.xlsx) formátumban, és azt válassza!");
    for (const char *writer : {"xlwt", "xlwt_dim_inclusive", "xlwt_no_dim", "writeexcel", "gnumeric", "libreoffice",
                               "gnumeric_biff5", "gnumeric_dsf"}) {
        for (const auto &[content, rows] : {std::pair{"partnerek", &partners}, std::pair{"dolgozok", &employees}}) {
            const QString name = QStringLiteral("%1_%2.xls").arg(QLatin1String(content), QLatin1String(writer));
            SCOPED_TRACE(name.toStdString());
            const QString path = kFixtures + "writers/" + name;
            if (QLatin1String(writer).startsWith(QLatin1String("gnumeric_"))) {
                // Gnumeric's Excel 95 books (also beside the Excel 97 stream
                // of its two-stream form, which freexl passes by) keep texts
                // in UTF-16 under a code page freexl cannot decode.
                try {
                    readActiveSheet(path);
                    ADD_FAILURE() << "no error";
                } catch (const WorkbookError &e) {
                    EXPECT_EQ(QString::fromUtf8(e.what()), unsupported.arg(name));
                }
                continue;
            }
            const WorkbookSheet sheet = readActiveSheet(path);
            EXPECT_EQ(sheet.rowCount(), 3);
            EXPECT_EQ(sheet.columnCount(), (*rows)[0].size());
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < (*rows)[r].size(); ++c)
                    EXPECT_EQ(sheet.text(r, c), (*rows)[r][c]) << r << "," << c;
        }
    }
    try {
        readActiveSheet(kFixtures + "writers/jelszavas_libreoffice.xls");
        ADD_FAILURE() << "no error";
    } catch (const WorkbookError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  "A(z) jelszavas_libreoffice.xls munkafüzet jelszóval védett, így nem olvasható! Mentse el jelszó "
                  "nélkül, és azt válassza!");
    }
}
