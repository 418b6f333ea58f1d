#pragma once
// The likelihood matrix of a workplace survey: 9 hazards × 6 consequences,
// stored in `tabla` as 54 digits "1" to "4", row by row in the hazards' screen
// order. The evaluation sheet prints the hazards in another order (the
// biological row before the chemical one). SurveyMatrixPanel is the page of
// 54 cells; a right click offers the four values.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QMenu;

namespace zenka {

constexpr int kSurveyHazards = 9;
constexpr int kSurveyConsequences = 6;
constexpr int kSurveyMatrixCells = kSurveyHazards * kSurveyConsequences;

// Hazard captions in storage (screen) order, and consequence captions.
const QStringList &SurveyHazardCaptions();
const QStringList &SurveyConsequenceCaptions();
// The four values with their meaning ("1 - Lehetetlen", ...).
const QStringList &SurveyMatrixValues();
// The hazards as the evaluation sheet prints them: their captions there and
// the storage row (0-based) each one prints.
const QStringList &SurveyPrintHazardCaptions();
const std::vector<int> &SurveyPrintHazardRows();

// The 0-based position in `tabla` of a hazard row and consequence column (0-based).
inline int SurveyMatrixIndex(int hazardRow, int consequence) { return hazardRow * kSurveyConsequences + consequence; }
// A new survey's matrix: every cell "1".
QString SurveyDefaultMatrix();
// A stored matrix with its 54 cells: a missing (null or short) tail is filled
// with the new survey's value.
QString SurveyWholeMatrix(const QString &tabla);
// The matrix to store when the cells that differ between `read` (the matrix
// as this window read it) and `typed` (what its cells show) are put over
// `stored` (what the row holds now, another workstation's cells too); empty
// when one of those cells was also changed there to another value. All three
// are read as whole matrices.
QString SurveyMergedMatrix(const QString &read, const QString &typed, const QString &stored);

class SurveyMatrixPanel : public QFrame {
    Q_OBJECT
public:
    explicit SurveyMatrixPanel(QWidget *parent = nullptr);

    // The cells show the characters of `tabla`; the cells a shorter text
    // lacks show "1".
    void load(const QString &tabla);
    // The 54 cell values in cell order.
    QString text() const;
    QString cellText(int index) const;
    // Writes a digit into a cell (what the value menu does for the remembered cell).
    void setCell(int index, QChar digit);
    // The value menu's choice for the remembered cell (the last one the mouse was over).
    void chooseValue(int valueIndex);
    int rememberedCell() const { return remembered_; }
    void rememberCell(int index) { remembered_ = index; }
    QLabel *cell(int index) const { return cells_[size_t(index)]; }
    QMenu *valueMenu() const { return menu_; }

    // Asked before the user gives a cell a value (the survey's row goes into
    // editing through its guard); false keeps the cell as it is.
    std::function<bool()> mayChange;

signals:
    // A cell was given a value by the user.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<QLabel *> cells_;
    QMenu *menu_;
    int remembered_ = -1;
};

} // namespace zenka
