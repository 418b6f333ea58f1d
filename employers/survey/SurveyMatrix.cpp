/*
 * Handles the matrix as a string of 54 digits and shows it as a grid of labels. The string helpers
 * and the panel share one cell order, hazard row by hazard row, and `cells_` is filled in that
 * order, so one index serves the string, the label and the remembered cell. The panel filters its
 * labels' events: the mouse sets the remembered cell, a context menu offers the values, and a
 * choice goes through chooseValue, which asks `mayChange`, writes the digit and emits `changed`.
 * load and setCell write without asking or emitting.
 */
#include "employers/survey/SurveyMatrix.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

namespace zenka {

namespace {
const QColor kCellColor(0xF0, 0xCC, 0x91);      // $91CCF0
const QColor kPointedColor(0xF2, 0xB0, 0x68);   // $68B0F2

void paintCell(QLabel *cell, const QColor &c)
{
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, c);
    cell->setPalette(p);
}
} // namespace

const QStringList &SurveyHazardCaptions()
{
    static const QStringList h = {"Munkakörnyezet", "Pszichológiai", "Munkaklíma",      "Vegyi expozíció", "Bológiai expozíció",
                                  "Por expozíció",  "Zaj expozíció", "Vibráció, rezgés", "Sugárzás"};
    return h;
}

const QStringList &SurveyConsequenceCaptions()
{
    static const QStringList c = {"Figyelmeztető esemény (pl. fokozott expozíció)",
                                  "Jelentéktelen sérülések",
                                  "Könnyű munkabaleset (8 napon túl gyógyuló)",
                                  "Súlyos, nem életveszélyes munkabaleset, foglalkozási megbetegedés",
                                  "Halálos kimenetelű munkabaleset, foglalkozási megbetegedés",
                                  "Tömeges halálos mérgezés, halálos baleset"};
    return c;
}

// The position is the value: entry v stands for digit v + 1, which chooseValue relies on.
const QStringList &SurveyMatrixValues()
{
    static const QStringList v = {"1 - Lehetetlen", "2 - Nem valószínű, de lehetséges", "3 - Lehetséges",
                                  "4 - Elkerülhetetlen (időnként)"};
    return v;
}

const QStringList &SurveyPrintHazardCaptions()
{
    static const QStringList h = {"Munkavégzés, munkakörnye- zet", "Pszichológiai", "Munkaklíma",
                                  "Biológiai expozíció",           "Vegyi expozíció", "Por expozíció",
                                  "Zaj expozíció",                 "Vibráció, rezgés", "Sugárzás"};
    return h;
}

// Read in parallel with SurveyPrintHazardCaptions: printed rows 3 and 4 take storage rows 4 and 3,
// and the others keep their place. Reordering one list needs the same change in the other.
const std::vector<int> &SurveyPrintHazardRows()
{
    static const std::vector<int> rows = {0, 1, 2, 4, 3, 5, 6, 7, 8};
    return rows;
}

QString SurveyDefaultMatrix() { return QString(kSurveyMatrixCells, QLatin1Char('1')); }

QString SurveyWholeMatrix(const QString &tabla)
{
    QString whole = tabla.left(kSurveyMatrixCells);
    // A 50-character text gets the last 4 characters of the default; a longer one has already been
    // cut to 54 above.
    if (whole.size() < kSurveyMatrixCells)
        whole += SurveyDefaultMatrix().mid(whole.size());
    return whole;
}

QString SurveyMergedMatrix(const QString &read, const QString &typed, const QString &stored)
{
    const QString before = SurveyWholeMatrix(read);
    const QString mine = SurveyWholeMatrix(typed);
    QString merged = SurveyWholeMatrix(stored);
    for (int i = 0; i < kSurveyMatrixCells; ++i) {
        if (mine[i] == before[i])
            continue;
        // With '1' read and '3' typed, a stored '2' is a conflict, while a stored '1' or '3' ends
        // as '3'. The empty result cannot be taken for a matrix, which has 54 characters.
        if (merged[i] != before[i] && merged[i] != mine[i])
            return {};
        merged[i] = mine[i];
    }
    return merged;
}

SurveyMatrixPanel::SurveyMatrixPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelTabla"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(2);
    const QStringList &consequences = SurveyConsequenceCaptions();
    for (int c = 0; c < kSurveyConsequences; ++c) {
        auto *head = new QLabel(consequences[c], this);
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignCenter);
        head->setFixedWidth(120);
        // A blank margin on each side keeps neighbouring heads' lines apart.
        head->setContentsMargins(5, 0, 5, 0);
        grid->addWidget(head, 0, c + 1);
    }
    const QStringList &hazards = SurveyHazardCaptions();
    for (int r = 0; r < kSurveyHazards; ++r) {
        grid->addWidget(new QLabel(hazards[r], this), r + 1, 0);
        for (int c = 0; c < kSurveyConsequences; ++c) {
            auto *cell = new QLabel(this);
            const int index = SurveyMatrixIndex(r, c);
            cell->setObjectName(QStringLiteral("PanelTabla%1").arg(index + 1));
            cell->setAlignment(Qt::AlignCenter);
            cell->setFrameShape(QFrame::Panel);
            cell->setFrameShadow(QFrame::Raised);
            cell->setAutoFillBackground(true);
            cell->setMinimumHeight(26);
            // Without tracking, a move with no button pressed would send no MouseMove.
            cell->setMouseTracking(true);
            paintCell(cell, kCellColor);
            cell->installEventFilter(this);
            grid->addWidget(cell, r + 1, c + 1);
            // Pushed in the order of SurveyMatrixIndex; load, text and eventFilter depend on it.
            cells_.push_back(cell);
        }
    }
    auto *legend = new QLabel(QStringLiteral("Jelmagyarázat: ") + SurveyMatrixValues().join(QStringLiteral(";  ")), this);
    grid->addWidget(legend, kSurveyHazards + 1, 0, 1, kSurveyConsequences + 1);
    // An empty row below the legend takes the spare height.
    grid->setRowStretch(kSurveyHazards + 2, 1);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenuTabla"));
    for (int v = 0; v < SurveyMatrixValues().size(); ++v)
        menu_->addAction(SurveyMatrixValues()[v], this, [this, v] { chooseValue(v); });
    // While the menu is open the cells hear nothing of the mouse: the cell it
    // was opened on would keep the pointed colour after the mouse has gone.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        for (QLabel *cell : cells_)
            if (!cell->rect().contains(cell->mapFromGlobal(QCursor::pos())))
                paintCell(cell, kCellColor);
    });
}

void SurveyMatrixPanel::load(const QString &tabla)
{
    // A missing or short matrix shows its missing cells at the new survey's
    // value, so that the next save writes every cell in its own position.
    const QString whole = SurveyWholeMatrix(tabla);
    for (int i = 0; i < kSurveyMatrixCells; ++i)
        cells_[size_t(i)]->setText(QString(whole[i]));
}

QString SurveyMatrixPanel::text() const
{
    QString t;
    // The result has one character per cell only as long as each label holds exactly one.
    for (const QLabel *cell : cells_)
        t += cell->text();
    return t;
}

QString SurveyMatrixPanel::cellText(int index) const { return cells_[size_t(index)]->text(); }

void SurveyMatrixPanel::setCell(int index, QChar digit)
{
    // An index outside 0 to 53 is ignored here, whereas cellText and cell need a valid one.
    if (index >= 0 && index < kSurveyMatrixCells)
        cells_[size_t(index)]->setText(QString(digit));
}

void SurveyMatrixPanel::chooseValue(int valueIndex)
{
    // No cell has been pointed at yet, so there is nothing to write to.
    if (remembered_ < 0)
        return;
    if (mayChange && !mayChange())
        return;
    // Menu entry 2 writes '3'. The signal follows the write, so a listener that calls text() gets
    // the new value.
    setCell(remembered_, QChar(QLatin1Char('1' + valueIndex)));
    emit changed();
}

bool SurveyMatrixPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QLabel *>(watched);
    // A watched object that is not a label casts to null, which is not among the cells.
    const auto it = std::find(cells_.begin(), cells_.end(), cell);
    if (it != cells_.end()) {
        const int index = int(it - cells_.begin());
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            remembered_ = index;
            paintCell(cell, kPointedColor);
            break;
        case QEvent::Leave:
            // `remembered_` stays set, because the mouse leaves the cell on its way to the menu
            // and the choice must still find it.
            paintCell(cell, kCellColor);
            break;
        case QEvent::ContextMenu:
            remembered_ = index;
            // popup returns at once; the choice arrives later through the menu's action. Returning
            // true ends the event here.
            menu_->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka
