// Renumbering of the psychosocial outlines in memory: the deletion and
// insertion scenarios, and a seeded random run checked against the rules.
#include "employers/psycho/OutlinePoint.h"

#include "core/TextRoutines.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Points numbered as given; each point's key is its first number.
std::vector<OutlinePoint> outline(const QStringList &numbers)
{
    std::vector<OutlinePoint> points;
    for (const QString &n : numbers) {
        OutlinePoint p;
        p.key = n;
        p.ertek = n;
        // For "2.1.1" the parent is "2.1" and the position 1. A main point such as "3" has no dot:
        // the index is -1, the parent stays empty and mid(0) takes the whole number. The parent's
        // sort key, szuloszov, is not set here, yet problems() checks it after a renumbering.
        const qsizetype dot = n.lastIndexOf(u'.');
        p.szulo = dot < 0 ? QString() : n.left(dot);
        p.sorszam = n.mid(dot + 1).toInt();
        p.melyseg = OutlineDepth(n);
        p.sorszamszov = MakeSortKey(n);
        points.push_back(p);
    }
    // Comes after the loop, because whether a point is a heading depends on all the others.
    UpdateLeafFlags(points);
    return points;
}

void removeKey(std::vector<OutlinePoint> &points, const QString &key)
{
    // Looks at the key, which keeps the first number, and not at the current one. Descendants are
    // not removed along with it.
    std::erase_if(points, [&](const OutlinePoint &p) { return p.key.toString() == key; });
}

// "old>new" for every point, in outline order.
QStringList moves(const std::vector<OutlinePoint> &points)
{
    QStringList m;
    for (const OutlinePoint &p : points)
        m << p.key.toString() + u'>' + p.ertek;
    return m;
}

// What is wrong with an outline: numbers not unique or not dense per parent,
// parents missing one level up, wrong depth, sort keys or heading flags, and
// a list out of outline order.
QStringList problems(const std::vector<OutlinePoint> &points)
{
    QStringList found;
    QHash<QString, const OutlinePoint *> byNumber;
    QHash<QString, QList<int>> positions;
    // Collected in full by the first loop, so that the second can judge each point whatever the
    // order of the list.
    QSet<QString> parents;
    QString previousKey;
    for (const OutlinePoint &p : points) {
        if (byNumber.contains(p.ertek))
            found << "kétszer: " + p.ertek;
        byNumber.insert(p.ertek, &p);
        positions[p.szulo] << p.sorszam;
        if (!p.szulo.isEmpty())
            parents.insert(p.szulo);
        // Rebuilds the number from its parts: parent "2.1" and position 3 must give "2.1.3", a
        // main point just "3".
        const QString expected = (p.szulo.isEmpty() ? QString() : p.szulo + u'.') + QString::number(p.sorszam);
        if (p.ertek != expected || p.melyseg != OutlineDepth(p.ertek) || p.sorszamszov != MakeSortKey(p.ertek) ||
            p.szuloszov != MakeSortKey(p.szulo))
            found << "hibás szám: " + p.ertek;
        // Equal keys pass here; a repeated number has already been caught above.
        if (p.sorszamszov < previousKey)
            found << "sorrend: " + p.ertek;
        previousKey = p.sorszamszov;
    }
    for (const OutlinePoint &p : points) {
        if (!p.szulo.isEmpty()) {
            // A number nobody carries gives a null pointer, which counts as a missing parent.
            const OutlinePoint *parent = byNumber.value(p.szulo);
            if (!parent || parent->melyseg != p.melyseg - 1)
                found << "nincs szülő: " + p.ertek;
        }
        // Works both ways: "0" without children is wrong, and so is a point with children that is
        // not "0".
        if ((p.engedely == "0") != parents.contains(p.ertek))
            found << "végpont jelzés: " + p.ertek;
    }
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        // Once sorted, the positions under one parent must read 1, 2, 3 and so on. With {1, 3} the
        // second is 3 instead of 2, and a repeated {1, 1} fails in the same place.
        QList<int> s = it.value();
        std::sort(s.begin(), s.end());
        for (int i = 0; i < s.size(); ++i)
            if (s[i] != i + 1)
                found << "hézag: " + it.key();
    }
    return found;
}

// Both ends are included; a start beyond the end gives an empty list.
QStringList mainPoints(int from, int to)
{
    QStringList n;
    for (int i = from; i <= to; ++i)
        n << QString::number(i);
    return n;
}

} // namespace

TEST(RenumberPoints, DeletionsCloseTheGapAndTheDescendantsFollowTheirHeadings)
{
    struct Case {
        const char *what;
        QStringList numbers;
        QString removed;
        QStringList expected;
    };
    const Case cases[] = {
        {"the first of three main points: 3.1.1, once under 2.1, does not move again with the old 2.1",
         {"1", "2", "2.1", "2.1.1", "3", "3.1", "3.1.1"},
         "1",
         {"2>1", "2.1>1.1", "2.1.1>1.1.1", "3>2", "3.1>2.1", "3.1.1>2.1.1"}},
        {"the second of 21 where 20 and 21 have children: those of 20 end under 19, never under 10",
         mainPoints(1, 21) + QStringList{"20.1", "20.2", "20.2.1", "21.1"},
         "2",
         [] {
             // Point 1 stays, and 3 to 19 each move down by one, so 19 becomes 18 and leaves 19
             // free for the old 20 and its children.
             QStringList e = {"1>1"};
             for (int i = 3; i <= 19; ++i)
                 e << QString("%1>%2").arg(i).arg(i - 1);
             return e + QStringList{"20>19", "20.1>19.1", "20.2>19.2", "20.2.1>19.2.1", "21>20", "21.1>20.1"};
         }()},
        {"a middle child, whose later sibling's subtree moves up",
         {"1", "1.1", "1.2", "1.3", "1.3.1", "1.3.1.1", "2"},
         "1.2",
         {"1>1", "1.1>1.1", "1.3>1.2", "1.3.1>1.2.1", "1.3.1.1>1.2.1.1", "2>2"}},
    };
    for (const Case &c : cases) {
        // The points stand in the order given, in the second case with 20.1 after 21, while the
        // expected moves are in outline order; the renumbering therefore has to sort as well.
        std::vector<OutlinePoint> points = outline(c.numbers);
        removeKey(points, c.removed);
        RenumberPoints(points, true);
        EXPECT_EQ(moves(points), c.expected) << c.what;
        EXPECT_EQ(problems(points), QStringList()) << c.what;
    }
}

TEST(RenumberPoints, AHeadingThatLosesItsLastChildBecomesAnEndPoint)
{
    std::vector<OutlinePoint> points = outline({"1", "1.1", "2"});
    // Makes sure the flag starts as a heading, or the change checked at the end would prove
    // nothing.
    ASSERT_EQ(points[0].engedely, "0");
    removeKey(points, "1.1");
    RenumberPoints(points, true);
    EXPECT_EQ(moves(points), (QStringList{"1>1", "2>2"}));
    EXPECT_EQ(points[0].engedely, "1");
}

TEST(RenumberPoints, ANewPointComesLastAmongItsSiblings)
{
    std::vector<OutlinePoint> points = outline({"1", "1.1", "1.2", "2"});
    OutlinePoint child;   // inserted under 1: no position yet
    child.key = "új";
    child.szulo = "1";
    child.engedely = "0";
    // Placed right behind its parent, ahead of 1.1, and the new main point goes to the very front;
    // both must still end up last among their siblings. Their "0" flag also has to turn into "1",
    // as neither has children.
    points.insert(points.begin() + 1, child);
    OutlinePoint main;    // "Fő pont": a new main point
    main.key = "fő";
    main.engedely = "0";
    points.insert(points.begin(), main);
    RenumberPoints(points, false);
    EXPECT_EQ(moves(points), (QStringList{"1>1", "1.1>1.1", "1.2>1.2", "új>1.3", "2>2", "fő>3"}));
    EXPECT_EQ(problems(points), QStringList());
}

TEST(RenumberPoints, ASeededRunOfInsertsAndDeletesKeepsTheOutlineWhole)
{
    // The fixed seed repeats the same steps on every run, so a failing step number can be
    // reproduced.
    QRandomGenerator random(20240607);
    std::vector<OutlinePoint> points;
    int made = 0;
    for (int step = 0; step < 600; ++step) {
        // An empty outline can only grow. Otherwise 60 in 100 steps insert, a net gain of about
        // 0.2 points a step, or some 120 after 600, well above the 50 asked for at the end.
        const bool insert = points.empty() || random.bounded(100) < 60;
        if (insert) {
            OutlinePoint p;
            // Keys come from a counter that never goes back, so a deleted point's key is not used
            // again.
            p.key = ++made;
            p.engedely = "0";
            // Under a random point of depth below 4, or a main point.
            if (!points.empty() && random.bounded(4) != 0) {
                const OutlinePoint &parent = points[size_t(random.bounded(int(points.size())))];
                // A parent already at depth 4 is passed over and the new point becomes a main one.
                // The parent's number is copied before push_back, which may move the vector and
                // end the reference.
                if (parent.melyseg < 4)
                    p.szulo = parent.ertek;
            }
            points.push_back(p);
            RenumberPoints(points, false);
        } else {
            // Only end points may go.
            std::vector<size_t> leaves;
            // The list cannot be empty: in an outline with points the deepest one has no children.
            // Taking only end points leaves no child without its parent.
            for (size_t i = 0; i < points.size(); ++i)
                if (points[i].engedely == "1")
                    leaves.push_back(i);
            points.erase(points.begin() + qsizetype(leaves[size_t(random.bounded(int(leaves.size())))]));
            RenumberPoints(points, true);
        }
        const QStringList found = problems(points);
        // Stops at the first broken step, since later ones would build on a damaged outline.
        ASSERT_EQ(found, QStringList()) << "step " << step;
    }
    EXPECT_GT(points.size(), 50u);
}
