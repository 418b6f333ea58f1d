#include "platform/ui/Colors.h"
#include "platform/ui/DBInfoLabel.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QHBoxLayout>
#include <QImage>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::ui;

TEST(InfoLabelTest, ShowsTheFieldOfTheCurrentRowAndOnlyColourAndFrameOtherwise)
{
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Ödön");
    uitest::addPerson(t, "Béla");
    t.first();
    DBInfoLabel l;
    EXPECT_EQ(l.height(), 21);
    EXPECT_EQ(l.color(), colorFromBgr(0x00BAF9FE));
    EXPECT_EQ(l.frame(), FrameType::Single);
    EXPECT_EQ(l.text(), "") << "no dataset";
    l.setDataset(&t);
    EXPECT_EQ(l.text(), "") << "no field name";
    l.setDataField("nev");
    EXPECT_EQ(l.text(), "Ödön");
    const int before = l.repaintRequests();
    t.next();
    EXPECT_EQ(l.text(), "Béla");
    EXPECT_GT(l.repaintRequests(), before) << "moving to another row repaints";
    t.close();
    EXPECT_EQ(l.text(), "");
}

TEST(InfoLabelTest, SameValueCausesNoRepaintAndAnotherRepaintsAtOnce)
{
    DBInfoLabel l;
    const int n = l.repaintRequests();
    l.setColor(l.color());
    l.setFrame(FrameType::Single);
    l.setAlignment(Qt::AlignLeft);
    EXPECT_EQ(l.repaintRequests(), n);
    l.setColor(Qt::red);
    l.setFrame(FrameType::Motif);
    l.setAlignment(Qt::AlignRight);
    EXPECT_EQ(l.repaintRequests(), n + 3);
}

// The box is filled with its colour and framed by the frame style (margins 1, 1, 2, 1, 4).
TEST(InfoLabelTest, PaintsColourFrameAndMargins)
{
    const struct {
        FrameType frame;
        int margin;
    } cases[] = {{FrameType::Single, 1}, {FrameType::Shadow, 1}, {FrameType::ThreeD, 2}, {FrameType::None, 1},
                 {FrameType::Motif, 4}};
    for (const auto &c : cases) {
        EXPECT_EQ(DBInfoLabel::margin(c.frame), c.margin);
        DBInfoLabel l;
        l.resize(120, 21);
        l.setColor(QColor(10, 200, 30));
        l.setFrame(c.frame);
        const QImage img = l.grab().toImage();
        EXPECT_EQ(QColor(img.pixel(60, 10)), QColor(10, 200, 30)) << "inside is the colour";
        if (c.frame == FrameType::None)
            EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(10, 200, 30)) << "no frame";
        else
            EXPECT_NE(QColor(img.pixel(0, 10)), QColor(10, 200, 30)) << "a frame on the left edge";
    }
}

// A layout with room shows the whole value: the label asks for its text's
// width (and for more when a longer row comes).
TEST(InfoLabelTest, ALayoutWithRoomShowsTheWholeValue)
{
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Kis");
    uitest::addPerson(t, "Kossuth Lajos utca 112. II. emelet 4. ajtó");
    t.first();
    QWidget box;
    auto *row = new QHBoxLayout(&box);
    auto *town = new DBInfoLabel(&box);
    auto *street = new DBInfoLabel(&box);
    for (DBInfoLabel *l : {town, street}) {
        l->setMinimumWidth(90);
        l->bind(&t, "nev");
        row->addWidget(l, 1);
    }
    box.show();
    t.next();
    box.adjustSize();
    QApplication::processEvents();
    const int needed = street->fontMetrics().horizontalAdvance(street->text());
    EXPECT_GT(needed, 90);
    EXPECT_GE(street->width(), needed + 2 * DBInfoLabel::margin(street->frame()));
}

// A centred text longer than the label shows its beginning at the left edge
// (its whole text is the hint), not its middle cut at both ends; a text that
// fits stays centred.
TEST(InfoLabelTest, ATextLongerThanTheLabelShowsItsBeginning)
{
    db::MemTable t;
    uitest::definePeople(t);
    uitest::addPerson(t, "Rövid");
    uitest::addPerson(t, QString(20, QLatin1Char('M')));
    t.first();
    DBInfoLabel l;
    l.bind(&t, "nev");
    l.setAlignment(Qt::AlignCenter);
    l.setColor(Qt::white);
    l.resize(120, 21);
    // The first column (from the left, inside the frame) where text is drawn.
    auto firstInk = [&l] {
        const QImage img = l.grab().toImage();
        for (int x = 2; x < img.width() - 2; ++x)
            for (int y = 3; y < img.height() - 3; ++y)
                if (QColor(img.pixel(x, y)).lightness() < 128)
                    return x;
        return -1;
    };
    EXPECT_FALSE(l.textCut());
    EXPECT_GT(firstInk(), 30) << "a short text stays centred";
    t.next();
    EXPECT_TRUE(l.textCut());
    EXPECT_GE(firstInk(), 0);
    EXPECT_LT(firstInk(), 8) << "the long text starts at the left";
}
