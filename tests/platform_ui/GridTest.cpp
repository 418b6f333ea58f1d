/*
 * Exercises the grid and its table model on top of a dataset. The dataset's current record and the
 * grid's current row must follow each other, also when a hook refuses the move, and the model
 * turns field values, labels, colours and flags into what the view paints. Further tests cover
 * values that fail to be read, the sharing out of column widths, wrapped rows, tips over cut texts
 * and colours with and without the focus. Where a test measures widths or pixels, it shows the
 * grid and runs the pending events first, since Qt lays out widgets only then.
 */
#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::ui;

namespace {

// The rows are Ödön, Béla, Cecil and Dénes in this order, as grid rows 0 to 3 and record numbers 1
// to 4. All other values are the same, so the tests tell the rows apart by name.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::definePeople(t);
        for (const char *n : {"Ödön", "Béla", "Cecil", "Dénes"})
            uitest::addPerson(t, QString::fromUtf8(n), 20, QDate(2001, 2, 3));
        // The label gives nev its heading, and the false flag hides megj, which leaves 8 default
        // columns.
        t.declareField({"nev", "Név", true, 0, -1});
        t.declareField({"megj", {}, false, 0, -1});
        t.first();
        grid.setDataset(&t);
        grid.resize(500, 300);
    }
    // Asks the model with the display role, so the tests see the formatted text a cell paints and
    // not the raw field value.
    QString cell(int row, int column) { return grid.tableModel().data(grid.tableModel().index(row, column), Qt::DisplayRole).toString(); }
    QString title(int column) { return grid.tableModel().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(); }

    // The table comes before the grid because members are destroyed in reverse order: the grid
    // must be gone before the dataset it shows.
    db::MemTable t;
    DBGrid grid;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(GridTest, DefaultColumnsAreTheVisibleFieldsWithTheirLabels)
{
    DatasetTableModel &m = grid.tableModel();
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.columnCount(), 8) << "megj is not visible";
    EXPECT_EQ(title(0), "Név");
    EXPECT_EQ(title(1), "kor") << "without a label the field's name";
    EXPECT_EQ(cell(1, 0), "Béla");
    EXPECT_EQ(cell(1, m.columnOf("datum")), "2001. 02. 03.");

    // A heading given here wins over the field's name, while an empty one falls back on the
    // field's label, so the second column still reads "Név".
    grid.setColumns({{"kor", "Életkor"}, {"nev", {}}});
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(title(0), "Életkor");
    EXPECT_EQ(title(1), "Név");
    EXPECT_EQ(cell(2, 1), "Cecil");
    grid.resetColumns();
    EXPECT_EQ(m.columnCount(), 8);

    t.close();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(GridTest, CurrentRowFollowsTheDatasetAndTheOtherWayRound)
{
    // Record numbers count from 1 and grid rows from 0, so record 3 is row 2. The same shift
    // applies in all tests below.
    t.setRecNo(3);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.tableModel().index(1, 0));
    EXPECT_EQ(t.recNo(), 2) << "moving in the grid moves the dataset";
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(t.recNo(), 3);

    // Edited values show in the grid at once; an inserted row appears.
    t.edit();
    t.fieldByName("nev").setValue("Cecília");
    // The model has to read the row from the edit in progress; the change is not posted yet.
    EXPECT_EQ(cell(2, 0), "Cecília");
    t.post();
    // The new row is put in at the current place, record 3, and pushes the others down. So there
    // are 5 rows with row 2 still current, until cancel takes it out again.
    t.insert();
    EXPECT_EQ(grid.tableModel().rowCount(), 5);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    t.cancel();
    EXPECT_EQ(grid.tableModel().rowCount(), 4);
}

TEST_F(GridTest, ARefusedMoveLeavesTheHighlightOnTheDatasetsRow)
{
    grid.show();
    t.setRecNo(2);
    // The hook reads this flag by reference, so the same hook first refuses the moves and later
    // lets them through.
    bool hold = true;
    t.beforeScroll.add([&](db::Dataset &) {
        if (hold)
            db::abortOperation();
    });
    // Qt keeps the selected rows apart from the current index. After a refused move both have to
    // be put back, so each of them is checked.
    auto highlighted = [&] {
        QList<int> rows;
        for (const QModelIndex &i : grid.selectionModel()->selectedRows())
            rows << i.row();
        return rows;
    };
    const auto clickRow = [&](int row) {
        // A real click on the viewport is needed, as the view then selects the row itself before
        // the dataset has had its say.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.tableModel().index(row, 0)).center());
    };
    // Row 3 would be record 4. The hook refuses, so the dataset stays on record 2 and the grid on
    // row 1.
    clickRow(3);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(highlighted(), QList<int>{1}) << "the clicked row is not highlighted";
    // The keyboard takes another way through the view than the mouse, and has to be undone in the
    // same manner.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(highlighted(), QList<int>{1});
    hold = false;
    clickRow(3);
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_EQ(highlighted(), QList<int>{3});
}

TEST_F(GridTest, WheelMovesOneRowPerNotch)
{
    t.setRecNo(2);
    auto wheel = [&](int delta) {
        // Qt reports one notch of a usual wheel as 120, positive when turned away from the user.
        // Starting at record 2, one notch up and two down lead over 1 and 2 to 3.
        QWheelEvent e(QPointF(10, 10), grid.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
        // An accepted event stops here; an ignored one would be passed on to the parent widget and
        // could scroll that too.
        EXPECT_TRUE(e.isAccepted());
    };
    wheel(120);
    EXPECT_EQ(t.recNo(), 1) << "up: one row back";
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(t.recNo(), 3) << "down: one row forward";
}

TEST_F(GridTest, KeysAndTitleClicksAreReported)
{
    QSignalSpy enter(&grid, &DBGrid::enterPressed), insert(&grid, &DBGrid::insertPressed),
        remove(&grid, &DBGrid::deletePressed), typed(&grid, &DBGrid::keyTyped), titles(&grid, &DBGrid::titleClicked);
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Delete);
    // Item views in Qt search for a typed letter by default, and "c" would find Cecil in record 3.
    // The grid must only report the key and stay on record 1.
    uitest::typeText(&grid, "c");
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(insert.count(), 1);
    EXPECT_EQ(remove.count(), 1);
    ASSERT_EQ(typed.count(), 1);
    EXPECT_EQ(typed[0][0].toString(), "c");
    EXPECT_EQ(t.recNo(), 1) << "a typed letter does not search the grid";
    // The header's own signal is emitted directly, which spares working out the position of a
    // title. The second argument of titleClicked names the field, here that of column 1.
    emit grid.horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles[0][1].toString(), "kor");
}

TEST_F(GridTest, RowColourHookAndBoldTitles)
{
    DatasetTableModel &m = grid.tableModel();
    // The hook returns an invalid colour for a row without one. The model must hand that on as an
    // empty value, so that the view paints its normal background.
    m.rowColor = [&m](int row) {
        return m.value(row, "nev").toString() == "Cecil" ? colorFromBgr(0x003D97F1) : QColor();
    };
    EXPECT_EQ(m.data(m.index(2, 0), Qt::BackgroundRole).value<QColor>(), colorFromBgr(0x003D97F1));
    EXPECT_FALSE(m.data(m.index(1, 0), Qt::BackgroundRole).isValid());
    m.setTitleBold(1, true);
    EXPECT_TRUE(m.headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::FontRole).isValid());
}

TEST_F(GridTest, AValueThatCannotBeReadShowsAnEmptyCellAndIsLoggedOnce)
{
    QTemporaryDir dir;
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
    db::MemTable calc;
    calc.addField("nev", db::FieldType::String, 20);
    calc.addCalculatedField("leiras", db::FieldType::String, 40);
    // The calculation also runs while the rows are being filled in, so it may start to fail only
    // after both are posted.
    bool broken = false;   // once the rows are in
    calc.onCalcFields.add([&](db::Dataset &d) {
        if (broken && d.fieldByName("nev").asString() == "Béla")
            throw db::DbError("A leírás nem számítható");
        d.fieldByName("leiras").setValue(d.fieldByName("nev").asString() + " leírása");
    });
    calc.open();
    for (const char *n : {"Ödön", "Béla"}) {
        calc.append();
        calc.fieldByName("nev").setValue(QString::fromUtf8(n));
        calc.post();
    }
    broken = true;
    grid.setDataset(&calc);
    // A hook that fails on every read, as each paint asks again.
    grid.tableModel().rowColor = [](int row) -> QColor {
        if (row == 1)
            throw db::DbError("A sor színe nem olvasható");
        return {};
    };
    grid.show();
    // Three paints and three direct reads ask for the same failing colour. The error has to be
    // remembered, or the log would grow with every paint.
    for (int i = 0; i < 3; ++i) {
        grid.viewport()->repaint();
        EXPECT_FALSE(grid.tableModel().data(grid.tableModel().index(1, 0), Qt::BackgroundRole).isValid());
    }
    DatasetTableModel &m = grid.tableModel();
    EXPECT_EQ(cell(0, m.columnOf("leiras")), "Ödön leírása");
    // The failure stays within its own cell: the name in the same row is still readable.
    EXPECT_EQ(cell(1, m.columnOf("leiras")), "");
    EXPECT_EQ(cell(1, m.columnOf("nev")), "Béla");
    EXPECT_TRUE(dialogs.shown.empty()) << "no message box from painting";

    QFile log(system::ProgramLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Each message is counted on its own, so reporting one fault must not silence the other.
    EXPECT_EQ(text.count("A sor színe nem olvasható"), 1) << text.toStdString();
    EXPECT_EQ(text.count("A leírás nem számítható"), 1) << text.toStdString();
    system::ProgramLog::setPath({});
}

TEST_F(GridTest, ACalculatedColumnIsRepaintedWhenAnotherFieldOfItsRowChanges)
{
    db::MemTable calc;
    calc.addField("nev", db::FieldType::String, 20);
    calc.addField("kor", db::FieldType::Integer);
    calc.addCalculatedField("leiras", db::FieldType::String, 40);
    calc.onCalcFields.add([](db::Dataset &d) { d.fieldByName("leiras").setValue(d.fieldByName("nev").asString() + "!"); });
    calc.open();
    calc.append();
    calc.fieldByName("nev").setValue("Ödön");
    calc.post();
    grid.setDataset(&calc);
    // Only kor and leiras are columns. The field changed below, nev, has none, so a repaint
    // limited to the changed field's own column would miss the text calculated from it.
    grid.setColumns({{"kor", {}}, {"leiras", {}}});
    QSignalSpy changed(&grid.tableModel(), &QAbstractItemModel::dataChanged);
    calc.edit();
    calc.fieldByName("nev").setValue("Béla");
    ASSERT_FALSE(changed.isEmpty());
    // The second argument of dataChanged is the bottom right cell of the changed area, so column 1
    // there means that leiras is included.
    const QModelIndex last = changed.last().at(1).toModelIndex();
    EXPECT_EQ(last.column(), 1) << "the calculated column is among the repainted cells";
    EXPECT_EQ(cell(0, 1), "Béla!");
}

// A column declared narrower than its heading is widened to show it whole, in
// the heading's own font; a yes/no column reads Igen/Nem.
TEST_F(GridTest, AColumnShowsItsHeadingWholeAndYesNoInHungarian)
{
    // The heading gets a larger, bold font than the cells; a width measured with the grid's normal
    // font would come out too small.
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    grid.horizontalHeader()->setFont(bold);
    grid.setColumns({{"nev", "Lekérdezés időpontja", 30}, {"aktiv", "Soronkívüli", 20}});
    for (int c = 0; c < 2; ++c) {
        EXPECT_GE(grid.columnWidth(c), QFontMetrics(bold).horizontalAdvance(title(c))) << title(c).toStdString();
        // The header's size hint adds the margins of the style to the bare text, so it is the
        // stricter of the two checks.
        EXPECT_GE(grid.columnWidth(c), grid.horizontalHeader()->sectionSizeHint(c)) << title(c).toStdString();
    }
    t.edit();
    t.fieldByName("aktiv").setAsBoolean(true);
    t.post();
    t.next();
    t.edit();
    t.fieldByName("aktiv").setAsBoolean(false);
    t.post();
    // Rows 0 and 1 were set to true and false, while row 2 was never given a value: null must not
    // be read as "Nem".
    EXPECT_EQ(cell(0, 1), "Igen");
    EXPECT_EQ(cell(1, 1), "Nem");
    EXPECT_EQ(cell(2, 1), "") << "an empty flag stays empty";
}

// A list of long texts in a narrow place: its last column takes what the
// others leave and wraps its texts into higher rows; the grid asks its layout
// for the other columns and the last heading whole, so nothing scrolls sideways.
TEST(GridFitTest, TheLastColumnFillsTheGridAndWrapsItsLongTexts)
{
    db::MemTable codes;
    codes.addField("szam", db::FieldType::String, 4);
    codes.addField("szoveg", db::FieldType::String, 200);
    codes.open();
    const QString longTitle = QStringLiteral("Számítógép-hálózat és rendszerüzemeltető, a távközlési hálózatok karbantartója");
    for (const QString &t : {QStringLiteral("Gépész"), longTitle}) {
        codes.append();
        codes.fieldByName("szam").setValue(QStringLiteral("3142"));
        codes.fieldByName("szoveg").setValue(t);
        codes.post();
    }
    codes.first();
    {
        // An empty list asks for the row indicator as one with rows does.
        db::MemTable none;
        none.addField("szam", db::FieldType::String, 4);
        none.addField("szoveg", db::FieldType::String, 200);
        none.open();
        DBGrid empty, full;
        // Both grids get the same columns, so the rows are the only difference. If the empty one
        // asked for less width, the layout would be too tight as soon as a first row arrived.
        for (auto [g, d] : {std::pair{&empty, &none}, std::pair{&full, &codes}}) {
            g->setDataset(d);
            g->setColumns({{"szam", "FEOR szám", 80}, {"szoveg", "Megnevezés", 300}});
            g->setLastColumnFits(true);
        }
        EXPECT_EQ(empty.minimumSizeHint().width(), full.minimumSizeHint().width());
    }
    QWidget holder;
    auto *row = new QHBoxLayout(&holder);
    auto *grid = new DBGrid(&holder);
    auto *beside = new QWidget(&holder);
    // The neighbour has a minimum width and all the stretch, so the layout gives the grid little
    // more than it asks for and a minimum that is too small shows up at once.
    beside->setMinimumWidth(100);
    row->addWidget(grid);
    row->addWidget(beside, 1);
    grid->setDataset(&codes);
    grid->setColumns({{"szam", "FEOR szám", 80}, {"szoveg", "Megnevezés", 300}});
    // Measured before the last column is fitted, as the smaller value to compare with.
    const int declared = grid->minimumSizeHint().width();
    grid->setLastColumnFits(true);
    EXPECT_GT(grid->minimumSizeHint().width(), declared) << "the other columns and the last heading are asked for";

    // The narrow width forces the long text to wrap, the wide one checks that the column grows
    // again with its grid.
    for (int width : {260, 900}) {
        SCOPED_TRACE(width);
        holder.resize(width, 300);
        uitest::showActive(holder);
        QApplication::processEvents();
        EXPECT_GE(grid->width(), grid->minimumSizeHint().width());
        // The left edge of the last column in the viewport plus its width is its right edge.
        // Beyond the viewport's width the grid would have to scroll sideways.
        const int lastRight = grid->columnViewportPosition(1) + grid->columnWidth(1);
        EXPECT_LE(lastRight, grid->viewport()->width()) << "the last column within the grid";
        EXPECT_GE(grid->columnWidth(1), grid->horizontalHeader()->sectionSizeHint(1)) << "its heading whole";
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        const QFontMetrics fm(grid->font());
        // The wrap is expected only where the text does not fit on one line, which depends on the
        // font of the machine.
        if (grid->columnWidth(1) < fm.horizontalAdvance(longTitle))
            EXPECT_GE(grid->rowHeight(1), 2 * fm.height()) << "a long text wraps into a higher row";
        EXPECT_LT(grid->rowHeight(0), 2 * fm.height()) << "a short text keeps one line";
    }

    // A changed text gets the height of its new text.
    codes.first();
    codes.edit();
    // Row 0 held the short "Gépész" and now holds the long title twice, while row 1 holds it once.
    // So row 0 must be at least as high, which fails if its old height is kept.
    codes.fieldByName("szoveg").setValue(longTitle + QStringLiteral(" ") + longTitle);
    codes.post();
    holder.resize(260, 300);
    QApplication::processEvents();
    EXPECT_GE(grid->rowHeight(0), grid->rowHeight(1));

    // Switching the fit off has to bring back the declared width of 300 and the normal row height;
    // nothing may be left over from the wrapping.
    grid->setLastColumnFits(false);
    EXPECT_EQ(grid->columnWidth(1), 300);
    EXPECT_EQ(grid->rowHeight(1), grid->verticalHeader()->defaultSectionSize());
}

// Every grid's last column takes the room the others leave, never less than
// declared; a column the user widens takes it from the last one.
TEST_F(GridTest, TheLastColumnTakesTheRoomTheOthersLeave)
{
    grid.setColumns({{"nev", "Név", 100}, {"kor", "Kor", 60}});
    grid.resize(500, 200);
    uitest::showActive(grid);
    QApplication::processEvents();
    // The right edge of the last column; equal to the viewport's width, it means neither a gap nor
    // a scroll.
    auto right = [this] { return grid.columnViewportPosition(1) + grid.columnWidth(1); };
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(right(), grid.viewport()->width());
    // Stands in for the user dragging the first column from 100 to 200; the last one has to give
    // up the difference.
    grid.setColumnWidth(0, 200);
    EXPECT_EQ(right(), grid.viewport()->width()) << "widening the first column narrows the last";
    // The first column alone, at 200, is wider than the grid now. There is no room left to share,
    // so the last column stops at its declared 60 and does not shrink to nothing.
    grid.resize(120, 200);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(1), 60) << "a narrow grid keeps the declared width and scrolls";
    grid.resize(600, 200);
    QApplication::processEvents();
    EXPECT_EQ(right(), grid.viewport()->width());

    // The room goes first to a column whose text it cuts, up to that text.
    t.first();
    t.edit();
    t.fieldByName("nev").setValue(QStringLiteral("Ábrahám-Őrségi Csongor"));
    t.post();
    grid.resetColumns();
    grid.setColumns({{"nev", "Név", 60}, {"kor", "Kor", 60}});
    QApplication::processEvents();
    // The first column is declared with 60, less than this name needs. It may grow up to the text
    // and a little for the margins, at most 40 pixels here; the rest still goes to the last
    // column.
    const int name = grid.fontMetrics().horizontalAdvance(t.fieldByName("nev").asString());
    EXPECT_GE(grid.columnWidth(0), name) << "the name whole";
    EXPECT_LT(grid.columnWidth(0), name + 40) << "no wider than it";
    EXPECT_EQ(right(), grid.viewport()->width());
}

// A text cut in its cell shows whole in a tip on hover; over a whole one the
// grid's own tip shows.
TEST_F(GridTest, ACutTextShowsWholeOnHover)
{
    t.first();
    t.edit();
    t.fieldByName("nev").setValue(QStringLiteral("Ábrahám-Őrségi Csongor Zalán"));   // as much as the column holds
    t.post();
    // Read back from the field, so the expected tip is what the column kept of the assigned text.
    const QString longName = t.fieldByName("nev").asString();
    grid.setColumns({{"nev", "Név", 60}, {"kor", "Kor", 60}});
    // The grid's own tip is the fallback, and a text different from all cells shows which of the
    // two has appeared.
    grid.setToolTip(QStringLiteral("Dupla kattintásra megnyílik"));
    grid.resize(170, 200);   // too narrow to widen the name's column to it
    uitest::showActive(grid);
    QApplication::processEvents();
    auto tipAt = [this](int row, int column) {
        const QPoint at = grid.visualRect(grid.tableModel().index(row, column)).center();
        // Sending the help event to the viewport spares the wait for a hover. The tip is shared by
        // the whole application, so its text can be read back at once.
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(0, 0), longName);
    EXPECT_EQ(tipAt(1, 0), grid.toolTip()) << "Béla shows whole";
    // Asked again after the grid's own tip, to show that the tip changes in both directions from
    // cell to cell.
    EXPECT_EQ(tipAt(0, 0), longName);
    EXPECT_EQ(tipAt(1, 1), grid.toolTip());
}

// A row of its own colour (a status) keeps it while it is the current row of
// a grid without the focus; in the grid with the focus it is highlighted.
TEST_F(GridTest, ARowKeepsItsColourWhileSelectedInAGridWithoutTheFocus)
{
    const QColor status = colorFromBgr(0x003D97F1);
    DatasetTableModel &m = grid.tableModel();
    m.rowColor = [&m, status](int row) { return m.value(row, "nev").toString() == "Cecil" ? status : QColor(); };
    QWidget holder;
    auto *row = new QHBoxLayout(&holder);
    auto *other = new QLineEdit(&holder);
    // Lends the fixture's grid to a window with a second widget, so that the focus has somewhere
    // else to go.
    grid.setParent(&holder);
    row->addWidget(&grid);
    row->addWidget(other);
    holder.resize(600, 300);
    uitest::showActive(holder);
    // Makes the coloured row the current one, as only then the highlight and the row's own colour
    // compete for the same cell.
    ASSERT_TRUE(t.locate("nev", QStringLiteral("Cecil")));
    QApplication::processEvents();
    auto shown = [this] {
        const QRect cell = grid.visualRect(grid.tableModel().index(2, 0));
        // Takes the pixel from the painted picture, 2 pixels from the cell's left edge, to hit the
        // background and not the letters.
        return grid.viewport()->grab().toImage().pixelColor(cell.left() + 2, cell.center().y());
    };
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(shown(), status) << "the grid without the focus";
    grid.setFocus();
    QApplication::processEvents();
    EXPECT_NE(shown(), status) << "the grid with the focus highlights it";
    // The grid is a member of the fixture. Left as a child, it would be deleted by the holder's
    // destructor at the end of the test and then destroyed again with the fixture.
    grid.setParent(nullptr);
}
