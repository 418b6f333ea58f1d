// The single-table Paradox import on the real schema: the target chosen by
// the data module's dataset (left untouched), the columns from the
// catalogue, the pairing rules, and the load in one transaction with its
// question, "-" for empty required values and the sequences after keys.
#include "journals/imports/TFormAdminImport.h"
#include "platform/files/ParadoxWriter.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/WindowTestSupport.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QApplication>

using namespace zenka;
using files::ParadoxField;
using files::ParadoxType;

namespace {

// Opens the import window on the program's schema for each test. A test writes a source file,
// picks a target, pairs columns with fields and starts the load; the messages and questions are
// collected in dialogs.shown, and the answers are laid down beforehand in dialogs.answers.
class TableImportTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        test::useWindowTestSettings();
        window = std::make_unique<TFormAdminImport>();
        window->show();
        // Opening the window must raise no message, so the tests can count the dialogs from zero.
        ASSERT_TRUE(dialogs.shown.empty());
    }
    void TearDown() override
    {
        // The window is destroyed before the fixture takes away the data module it works on.
        window.reset();
        ProgramWindowsFixture::TearDown();
    }

    // Settlements in code page 852: a key, a postcode, a town, a name and an
    // address; the second row has no key and no address, the third repeats
    // the first one's key.
    QString writeSource(const QString &name = QStringLiteral("Helyseg.DB"))
    {
        const std::vector<ParadoxField> fields = {
            {QStringLiteral("KOD"), ParadoxType::Long, 4},        {QStringLiteral("ISZ"), ParadoxType::Alpha, 9},
            {QStringLiteral("TELEPULES"), ParadoxType::Alpha, 60}, {QStringLiteral("NEV"), ParadoxType::Alpha, 40},
            {QStringLiteral("CIM"), ParadoxType::Alpha, 40},
        };
        files::ParadoxWriter w;
        const QString path = dir.filePath(name);
        // A function that returns a value cannot use ASSERT, so a failed create is only noted here
        // and the tests check that OpenSource succeeds.
        EXPECT_TRUE(w.create(path, fields, files::CodePage::Cp852)) << w.error().toStdString();
        w.addRow({9001, QStringLiteral("7634"), QStringLiteral("Pécs-Árpádtető"), QStringLiteral("Őrző Kft"),
                  QStringLiteral("Hegy u. 1.")});
        w.addRow({QVariant(), QStringLiteral("9999"), QStringLiteral("Újfalu"), QStringLiteral("Üres Bt"), QVariant()});
        // The postcode has five characters on purpose: the field here holds nine, but the
        // partner's postcode column only four, so a load has to cut it.
        w.addRow({9001, QStringLiteral("12345"), QStringLiteral("Hosszúnevű"), QStringLiteral("Harmadik Zrt"),
                  QStringLiteral("Fő tér 3.")});
        EXPECT_TRUE(w.close());
        return path;
    }
    void chooseTarget(const QString &dataset)
    {
        const int i = window->ComboBoxTable->findText(dataset);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_GE(i, 0) << dataset.toStdString();
        window->ComboBoxTable->setCurrentIndex(i);
        // The change is passed on by hand, because setting the index from code does not send the
        // signal of a user's choice.
        window->ComboBoxTableChange();
    }
    void pair(const QString &dest, const QString &source)
    {
        // The button pairs the current row of the target list with the current row of the source
        // list, so both lists are moved first. Whether the pair was accepted is left to the caller
        // to check, as some tests expect a refusal.
        ASSERT_TRUE(window->MemoryTableDest.locate("Field", dest)) << dest.toStdString();
        ASSERT_TRUE(window->MemoryTableSour.locate("Field", source)) << source.toStdString();
        window->SpeedButtonAddField->click();
    }
    // Gives one text per row with the values joined by a bar, such as isz|ISZ|False, so a whole
    // list can be compared at once. A null value reads like an empty one.
    QStringList rowsOf(db::MemTable &t, const QStringList &fields)
    {
        QStringList out;
        t.forEachRow([&] {
            QStringList values;
            for (const QString &f : fields)
                values << t.fieldByName(f).asString();
            out << values.join('|');
        });
        return out;
    }
    QString lastMessage() { return dialogs.shown.empty() ? QString() : dialogs.shown.back().text; }

    QTemporaryDir dir;
    std::unique_ptr<TFormAdminImport> window;
};

} // namespace

TEST_F(TableImportTest, TheTargetIsACatalogueTableWithItsNotNullColumnsAndItsDatasetStaysAsItWas)
{
    QStringList sorted = DM().registry.names();
    sorted.sort(Qt::CaseInsensitive);
    QStringList listed;
    for (int i = 0; i < window->ComboBoxTable->count(); ++i)
        listed << window->ComboBoxTable->itemText(i);
    // The drop-down offers the registered datasets by name, sorted without regard to case.
    EXPECT_EQ(listed, sorted);

    db::Query &settlements = *qobject_cast<db::Query *>(DM().registry.find("ZQueryFixData_Helyseg"));
    settlements.open();
    // The dataset is opened and moved to its fifth row so that any closing, reopening or moving by
    // the window would show in the checks below.
    settlements.setRecNo(5);
    const QStringList text = settlements.sql;
    const QString before = scalar("SELECT count(*) FROM fixdata_helyseg");

    chooseTarget("ZQueryFixData_Helyseg");
    EXPECT_EQ(window->targetTable(), "fixdata_helyseg");
    // Only the key column is required here; Move starts as False because nothing is paired yet.
    EXPECT_EQ(rowsOf(window->MemoryTableDest, {"Field", "Req", "Move"}),
              QStringList({"helyseg_kod|True|False", "isz|False|False", "telepules|False|False"}));
    EXPECT_EQ(settlements.sql, text);
    EXPECT_EQ(settlements.state(), db::DatasetState::Browse);
    EXPECT_EQ(settlements.recNo(), 5);
    EXPECT_EQ(scalar("SELECT count(*) FROM fixdata_helyseg"), before);

    chooseTarget("ZQueryPartner");
    // Only the first five columns are compared, as the partner table has more.
    EXPECT_EQ(rowsOf(window->MemoryTableDest, {"Field", "Req"}).mid(0, 5),
              QStringList({"partner_kod|True", "nev|True", "isz|True", "telepules|True", "cim|True"}));

    // A dataset naming no table, and one whose table is not the program's.
    for (const char *name : {"CreateTable", "TableTest_data"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass, so the count below stands for one message per refused target.
        dialogs.shown.clear();
        chooseTarget(QString::fromLatin1(name));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(window->targetTable().isEmpty());
        EXPECT_TRUE(window->MemoryTableDest.isEmpty());
    }
    // After the loop only the last pass's message is left, the one for TableTest_data.
    EXPECT_EQ(dialogs.shown[0].text, "A(z) information_schema.tables nem az adatbázis táblája, nem lehet betöltés célja!");
}

TEST_F(TableImportTest, PairingTakesTwoUnpairedRowsAndUnpairingFindsThemIgnoringCase)
{
    ASSERT_TRUE(window->OpenSource(writeSource()));
    EXPECT_EQ(rowsOf(window->MemoryTableSour, {"Field", "Move"}),
              QStringList({"KOD|False", "ISZ|False", "TELEPULES|False", "NEV|False", "CIM|False"}));
    chooseTarget("ZQueryFixData_Helyseg");
    pair("isz", "ISZ");
    pair("isz", "TELEPULES");        // the target column is paired already
    pair("telepules", "ISZ");        // so is the source field
    // Of the three attempts only the first made a pair, since a column and a field can each be
    // paired only once.
    EXPECT_EQ(rowsOf(window->FieldMemoryTable, {"DestinationField", "SourceField", "Req"}), QStringList({"isz|ISZ|False"}));
    // Row 1, counted from zero, is the paired isz and is drawn grey; telepules in the row below
    // has no colour of its own.
    EXPECT_EQ(window->DBGridDest->tableModel().data(window->DBGridDest->tableModel().index(1, 0), Qt::ForegroundRole),
              QVariant(QColor(0x80, 0x80, 0x80)));
    EXPECT_FALSE(window->DBGridDest->tableModel().data(window->DBGridDest->tableModel().index(2, 0), Qt::ForegroundRole).isValid());

    // The pair names its rows in another case: they are freed all the same.
    window->FieldMemoryTable.edit();
    window->FieldMemoryTable.fieldByName("SourceField").setAsString("isz");
    window->FieldMemoryTable.post();
    window->SpeedButtonDeleteField->click();
    EXPECT_TRUE(window->FieldMemoryTable.isEmpty());
    // The count compares whole entries, so zero means that no source field is still marked as
    // paired.
    EXPECT_EQ(rowsOf(window->MemoryTableSour, {"Move"}).count("True"), 0);
    EXPECT_EQ(rowsOf(window->MemoryTableDest, {"Move"}).count("True"), 0);

    pair("telepules", "TELEPULES");
    // Emptying both lists and the mapping asks first; No keeps them.
    EXPECT_EQ(window->SpeedButtonDeleteAllField->accessibleName(), "Minden összerendelt mező törlése");
    dialogs.shown.clear();
    // The one No is used up by the first click. The second click finds no prepared answer and the
    // lists are emptied.
    dialogs.answers = {ui::Answer::No};
    window->SpeedButtonDeleteAllField->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "question");
    EXPECT_FALSE(window->FieldMemoryTable.isEmpty());
    window->SpeedButtonDeleteAllField->click();
    for (db::MemTable *t : {&window->MemoryTableDest, &window->MemoryTableSour, &window->FieldMemoryTable})
        EXPECT_TRUE(t->isEmpty()) << t->objectName().toStdString();

    // Showing the window again forgets the mapping, the source and the target.
    window->hide();
    // The window object is still the same one, so the clearing is done on showing and not by
    // building it anew.
    window->show();
    EXPECT_TRUE(window->targetTable().isEmpty());
    EXPECT_TRUE(window->MemoryTableSour.isEmpty());
    EXPECT_FALSE(window->TableImport.isOpen());
}

// The lists read their flags in Hungarian; a new file or a new target drops
// the pairs, and the target list shows the table the drop-down names; the
// wheel moves through the target list.
TEST_F(TableImportTest, ANewFileKeepsTheTargetListWithItsDropDownAndTheFlagsReadIgenNem)
{
    ASSERT_TRUE(window->OpenSource(writeSource()));
    chooseTarget("ZQueryFixData_Helyseg");
    // One pair is made first, so that the lists hold both states of the flag and the mapping list
    // has a row to read.
    pair("isz", "ISZ");
    QStringList cells;
    for (ui::DBGrid *grid : {window->DBGridDest, window->DBGridSour, window->DBGridField}) {
        const auto &model = grid->tableModel();
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
    }
    EXPECT_FALSE(cells.contains("True") || cells.contains("False"));

    // This empties the target list too, so the columns found below were filled in again when the
    // next file was opened.
    window->SpeedButtonDeleteAllField->click();
    ASSERT_TRUE(window->OpenSource(writeSource(QStringLiteral("Masik.DB"))));
    EXPECT_EQ(window->ComboBoxTable->currentText(), "ZQueryFixData_Helyseg");
    EXPECT_EQ(window->targetTable(), "fixdata_helyseg");
    EXPECT_EQ(rowsOf(window->MemoryTableDest, {"Field", "Move"}),
              QStringList({"helyseg_kod|False", "isz|False", "telepules|False"}));

    pair("telepules", "TELEPULES");
    chooseTarget("ZQueryPartner");
    EXPECT_TRUE(window->FieldMemoryTable.isEmpty()) << "the pairs belonged to the other target";
    // Dropping the pairs must also free their source fields, or these could not be paired with the
    // new target.
    EXPECT_EQ(rowsOf(window->MemoryTableSour, {"Move"}).count("True"), 0);

    window->MemoryTableDest.first();
    // An angle of -120 is one notch of a usual wheel, turned towards the user.
    QWheelEvent down(QPointF(10, 10), window->DBGridDest->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A scrolling widget gets its wheel events on its viewport, so the event is sent there and not
    // to the grid itself.
    QApplication::sendEvent(window->DBGridDest->viewport(), &down);
    EXPECT_EQ(window->MemoryTableDest.recNo(), 2);
}

TEST_F(TableImportTest, ALoadAnsweredNoAppendsWritesADashForEmptyRequiredValuesAndMovesTheKeysSequence)
{
    ASSERT_TRUE(window->OpenSource(writeSource()));
    chooseTarget("ZQueryPartner");
    // This row is there before the load and must survive it when the deletion is declined.
    database.exec("INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Megmaradó Kft', '1000', 'Budapest', 'Út 1.')");
    pair("nev", "NEV");
    pair("isz", "ISZ");
    pair("telepules", "TELEPULES");
    pair("cim", "CIM");
    // A numeric field goes into a text column here. The column is not required, so the empty key
    // of the second row becomes null and not a dash.
    pair("email", "KOD");
    dialogs.answers = {ui::Answer::No};
    window->SpeedButtonCopy->click();
    // Two dialogs in all: the question about deleting, then the closing message.
    ASSERT_EQ(dialogs.shown.size(), 2u) << lastMessage().toStdString();
    EXPECT_EQ(dialogs.shown[0].text, "Törölhető minden adat az importálást megelőzően a táblából?");
    EXPECT_EQ(dialogs.shown[0].title, "Betöltés előtti törlés");
    // A value longer than its column is cut, and the message names it.
    EXPECT_EQ(dialogs.shown[1].text.toStdString(), "A betöltés elkészült!\n\nLevágott értékek:\n3. sor, isz: 5 karakterből 4 karakterre vágva");
    EXPECT_EQ(dialogs.shown[1].title, "Betöltés kész");
    // Sorted by postcode, the third source row comes first: its 12345 was cut to 1234. The second
    // row has no address, and since cim is required it gets a dash.
    EXPECT_EQ(scalar("SELECT string_agg(nev || '/' || isz || '/' || telepules || '/' || cim || '/' || coalesce(email, 'null'),"
                     " ',' ORDER BY isz) FROM partner WHERE nev <> 'Megmaradó Kft'").toStdString(),
              "Harmadik Zrt/1234/Hosszúnevű/Fő tér 3./9001,"   // the postcode cut to its width
              "Őrző Kft/7634/Pécs-Árpádtető/Hegy u. 1./9001,"
              "Üres Bt/9999/Újfalu/-/null");
    EXPECT_EQ(scalar("SELECT count(*) FROM partner WHERE nev='Megmaradó Kft'"), "1");
    // Without a pair for the group the partners are the loading user's group's.
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT coalesce(p.group_name, 'null'), ',') FROM partner p"
                     " WHERE nev <> 'Megmaradó Kft'"),
              dm->ZQueryUser.fieldByName("group_name").asString());
    // The panel must be usable again and the bar back at zero after a load; the refused load in
    // the next test checks the same.
    EXPECT_TRUE(window->PanelClient->isEnabled());
    EXPECT_EQ(window->loadBar->value(), 0);

    // Keys from the file: the sequence goes past them. The new source has
    // only KOD and NEV: the pairs of the fields it lacks write their names.
    database.exec("DELETE FROM partner");
    const std::vector<ParadoxField> fields = {{QStringLiteral("KOD"), ParadoxType::Long, 4},
                                              {QStringLiteral("NEV"), ParadoxType::Alpha, 40}};
    files::ParadoxWriter w;
    ASSERT_TRUE(w.create(dir.filePath("Kulcsok.DB"), fields, files::CodePage::Cp1250));
    w.addRow({500, QStringLiteral("Ötszázas Kft")});
    ASSERT_TRUE(w.close());
    ASSERT_TRUE(window->OpenSource(dir.filePath("Kulcsok.DB")));
    // The pairs outlived the opening of the new file, so this one is still found. It is removed
    // because KOD is now wanted for the key, and a field can be in one pair only.
    ASSERT_TRUE(window->FieldMemoryTable.locate("DestinationField", "email"));
    window->SpeedButtonDeleteField->click();
    pair("partner_kod", "KOD");
    dialogs.shown.clear();
    // Yes lets the load empty the table first; the check below then finds the loaded row alone.
    dialogs.answers = {ui::Answer::Yes};
    window->SpeedButtonCopy->click();
    EXPECT_EQ(lastMessage(), "A betöltés elkészült!");
    EXPECT_EQ(scalar("SELECT partner_kod || '/' || nev || '/' || isz || '/' || telepules || '/' || cim FROM partner"),
              "500/Ötszázas Kft/ISZ/TELEPULES/CIM");
    // The file brought key 500, so the next generated key has to be 501, or later inserts could
    // run into loaded keys.
    EXPECT_EQ(scalar("SELECT nextval('partner_partner_kod_seq')"), "501");
}

TEST_F(TableImportTest, ARefusedRowLeavesTheTableAsItWasAndNamesTheRow)
{
    // The row count and the highest key together would show both a lost deletion and a row left
    // behind.
    const QString before = scalar("SELECT count(*) || '/' || max(helyseg_kod) FROM fixdata_helyseg");
    ASSERT_TRUE(window->OpenSource(writeSource()));
    chooseTarget("ZQueryFixData_Helyseg");
    pair("helyseg_kod", "KOD");   // required: row 2's empty key becomes "-"
    pair("isz", "ISZ");
    dialogs.answers = {ui::Answer::Yes};   // the deletion is undone too
    window->SpeedButtonCopy->click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The first row, with key 9001, goes in; the second fails because a dash is no valid key. The
    // message gives the row's number in the file, counted from one.
    EXPECT_TRUE(lastMessage().startsWith("A betöltés nem sikerült, a tábla nem változott!\nA(z) 2. sor betöltése nem sikerült.\n"))
        << lastMessage().toStdString();
    // The deletion and the first row were in the same transaction as the failed one, so all of it
    // is undone.
    EXPECT_EQ(scalar("SELECT count(*) || '/' || max(helyseg_kod) FROM fixdata_helyseg"), before);
    EXPECT_TRUE(window->PanelClient->isEnabled());
    EXPECT_EQ(window->loadBar->value(), 0);

    // Without pairs or without a source nothing is asked or written.
    window->SpeedButtonDeleteAllField->click();
    // Emptying the lists has asked its own question, which must not be counted with the messages
    // of the load.
    dialogs.shown.clear();
    window->SpeedButtonCopy->click();
    // The only message is the refusal: the question about deleting never came up.
    EXPECT_EQ(dialogs.messages(), QStringList({"Nincs összerendelt mező, nincs mit betölteni!"}));
}

TEST_F(TableImportTest, AFileThatCannotBeOpenedWarnsAndKeepsTheLists)
{
    ASSERT_TRUE(window->OpenSource(writeSource()));
    // Plain text repeated to some length, so the file is not empty but has no Paradox header.
    test::writeFile(dir.filePath("Rossz.DB"), QByteArray("nem Paradox tábla").repeated(20));
    dialogs.nextOpenName = dir.filePath("Rossz.DB");
    window->fileButton->click();
    // The file chooser is recorded as well, so it comes first and the warning second.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Adat import fájl");
    EXPECT_EQ(dialogs.shown[1].text, "Nem lehet a külső adattáblához csatlakozni!");
    EXPECT_EQ(dialogs.shown[1].title, "Figyelmeztetés a felhasználónak");
    // The five fields still come from the first file; a failed opening does not clear the source
    // list.
    EXPECT_EQ(window->MemoryTableSour.recordCount(), 5);
}

TEST_F(TableImportTest, EscAndTheCloseBoxWaitUntilTheLoadHasEnded)
{
    // Enough rows for the bar to be drawn several times on the way.
    const std::vector<ParadoxField> fields = {{QStringLiteral("ISZ"), ParadoxType::Alpha, 9},
                                              {QStringLiteral("TELEPULES"), ParadoxType::Alpha, 60}};
    files::ParadoxWriter w;
    ASSERT_TRUE(w.create(dir.filePath("Sok.DB"), fields, files::CodePage::Cp1250));
    // The postcodes run from 9000 to 9299, four characters each, so nothing is cut and the closing
    // message has no list of cut values.
    for (int i = 0; i < 300; ++i)
        w.addRow({QString::number(9000 + i), QStringLiteral("Település %1").arg(i)});
    ASSERT_TRUE(w.close());
    ASSERT_TRUE(window->OpenSource(dir.filePath("Sok.DB")));
    chooseTarget("ZQueryFixData_Helyseg");
    pair("isz", "ISZ");
    pair("telepules", "TELEPULES");
    const int before = scalar("SELECT count(*) FROM fixdata_helyseg").toInt();

    // Pressed while the load runs: queued before it starts.
    dialogs.answers = {ui::Answer::No};
    // Posted events only wait in the queue. They are delivered when the load lets events through
    // to redraw its bar, which is how a key pressed in the middle of it would arrive. Qt takes
    // over and deletes posted events, so they are made with new.
    QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(window.get(), new QCloseEvent);
    window->SpeedButtonCopy->click();
    EXPECT_TRUE(window->isVisible()) << "the window closed inside the open transaction";
    EXPECT_EQ(lastMessage(), "A betöltés elkészült!");
    // The rows were appended, as the deletion was declined, and all 300 arrived in spite of the
    // two attempts to close.
    EXPECT_EQ(scalar("SELECT count(*) FROM fixdata_helyseg").toInt(), before + 300);
    // The load must have ended its transaction by the time the click returns.
    EXPECT_FALSE(DM().ZConnection.inTransaction());
}
