#pragma once
// The sleep-disorder questionnaire's panel "Alvászavar teszt" (PanelTeszt):
// a hidden panel floating over its window, centred on it, with the 26
// questions and three check boxes each (Igen, Nem, Olykor), the evaluation
// and "Teszt ablak bezárása", which only hides it. The boxes of a question
// are exclusive and an answer can be changed but never cleared; every click
// evaluates. An unanswered question counts as Nem, as it is stored.
#include <QFrame>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace zenka {

class SleepTestPanel : public QFrame {
public:
    explicit SleepTestPanel(QWidget &window);

    // The boxes of question `index` (0-based): Igen, Nem, Olykor.
    const std::array<QCheckBox *, 3> &boxes(int index) const { return boxes_[size_t(index)]; }
    QLabel *LabelErtekeles;          // the evaluation ("..." until the first one)
    QPushButton *ButtonClose;        // "Teszt ablak bezárása"
    QScrollArea *ScrollBoxTeszt;

    // Shows the stored answers (a missing character shows no answer) and evaluates.
    void Load(const QString &teszt);
    // The answers as stored: "1" Igen, "2" Olykor, otherwise "0".
    QString Answers() const;
    // Shows the panel in front, its list at the top.
    void ShowPanel();
    // A click on box `box` (0 Igen, 1 Nem, 2 Olykor) of question `index`.
    void Answer(int index, int box);
    // Asked before a click answers (the window puts its row into editing);
    // false undoes the click.
    std::function<bool()> answering;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void evaluate();
    void place();

    QWidget &window_;
    std::vector<std::array<QCheckBox *, 3>> boxes_;
};

} // namespace zenka
