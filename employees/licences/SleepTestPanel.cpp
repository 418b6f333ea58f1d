/*
 * Shows the questionnaire as rows of three check boxes and turns them into a string of one
 * character per question and back. A click first asks the `answering` callback, then goes through
 * Answer, which makes the row exclusive and evaluates; Load uses the same Answer for stored
 * characters. The boxes are the only place the answers are held here, and Answers reads them
 * afresh each time. The owner must call Load before it relies on Answers for a record.
 */
#include "employees/licences/SleepTestPanel.h"

#include "employees/licences/LicenceRules.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zenka {

namespace {
// The object names of the boxes: question 1 has CheckBox1-3, question 2
// CheckBox4-6, question 3 on CheckBox10-12, and so on to CheckBox79-81.
int firstBoxNumber(int index) { return index < 2 ? index * 3 + 1 : 10 + (index - 2) * 3; }
} // namespace

SleepTestPanel::SleepTestPanel(QWidget &window) : QFrame(&window), window_(window)
{
    setObjectName(QStringLiteral("PanelTeszt"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    auto *title = new QLabel(QStringLiteral("Alvászavar teszt"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    column->addWidget(title, 0, Qt::AlignHCenter);

    ScrollBoxTeszt = new QScrollArea(this);
    ScrollBoxTeszt->setObjectName(QStringLiteral("ScrollBoxTeszt"));
    ScrollBoxTeszt->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *grid = new QGridLayout(list);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("    Igen       Nem    Olykor"), list), 0, 1, 1, 3);
    const QStringList &questions = licence::SleepQuestions();
    for (int q = 0; q < licence::SleepQuestionCount; ++q) {
        QString text = questions[q];
        // Only the panel breaks question 10 at this word; the shared question list stays
        // unchanged, because `text` is a copy.
        if (q == 9)
            text.replace(QStringLiteral("amelyet "), QStringLiteral("amelyet\n"));
        auto *label = new QLabel(QString::number(q + 1) + QStringLiteral(".  ") + text, list);
        label->setWordWrap(true);
        grid->addWidget(label, q + 1, 0);
        std::array<QCheckBox *, 3> row{};
        for (int b = 0; b < 3; ++b) {
            auto *box = new QCheckBox(list);
            box->setObjectName(QStringLiteral("CheckBox%1").arg(firstBoxNumber(q) + b));
            // `clicked` comes from the user and not from setChecked, so loading answers never asks
            // `answering`. Qt has already toggled the box when this runs, so a refusal has to flip
            // it back.
            connect(box, &QCheckBox::clicked, this, [this, box, q, b] {
                if (answering && !answering()) {
                    QSignalBlocker quiet(box);
                    box->setChecked(!box->isChecked());
                    return;
                }
                Answer(q, b);
            });
            grid->addWidget(box, q + 1, b + 1, Qt::AlignCenter);
            row[size_t(b)] = box;
        }
        boxes_.push_back(row);
    }
    grid->setColumnStretch(0, 1);
    ScrollBoxTeszt->setWidget(list);
    column->addWidget(ScrollBoxTeszt, 1);

    auto *result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("Értékelés:"), this));
    LabelErtekeles = new QLabel(QStringLiteral("..."), this);
    LabelErtekeles->setObjectName(QStringLiteral("LabelErtekeles"));
    LabelErtekeles->setFont(bold);
    result->addWidget(LabelErtekeles, 1);
    column->addLayout(result);
    ButtonClose = new QPushButton(QStringLiteral("Teszt ablak bezárása"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonTesztClose"));
    column->addWidget(ButtonClose, 0, Qt::AlignHCenter);
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::hide);

    resize(640, 460);
    // The panel is a plain child outside any layout, so it has to watch the window's resizes
    // itself to stay centred.
    window.installEventFilter(this);
    // Without an explicit hide, Qt would show this child together with its window.
    hide();
}

// Sets all three boxes, not just the clicked one. A click on the box already ticked unticks it
// first, and this ticks it again, so the question keeps its answer.
void SleepTestPanel::Answer(int index, int box)
{
    for (int b = 0; b < 3; ++b) {
        QSignalBlocker quiet(boxes_[size_t(index)][size_t(b)]);
        boxes_[size_t(index)][size_t(b)]->setChecked(b == box);
    }
    evaluate();
}

void SleepTestPanel::Load(const QString &teszt)
{
    for (int q = 0; q < licence::SleepQuestionCount; ++q) {
        // Cleared first, because a missing or unknown character calls no Answer below and would
        // leave the former record's tick standing.
        for (QCheckBox *box : boxes_[size_t(q)]) {
            QSignalBlocker quiet(box);
            box->setChecked(false);
        }
        // The characters do not follow the box order: '1' is box 0, '0' is box 1 and '2' is box 2.
        const QChar c = q < teszt.size() ? teszt.at(q) : QChar();
        if (c == QLatin1Char('1'))
            Answer(q, 0);
        else if (c == QLatin1Char('0'))
            Answer(q, 1);
        else if (c == QLatin1Char('2'))
            Answer(q, 2);
    }
    // Needed when no character led to an Answer, as with an empty string; the label would
    // otherwise keep the former result.
    evaluate();
}

// Gives one character for every question, so a short string comes back filled up: after Load("12")
// the result is "12" followed by zeros.
QString SleepTestPanel::Answers() const
{
    QString answers;
    for (const auto &row : boxes_)
        answers += row[0]->isChecked() ? QLatin1Char('1') : row[2]->isChecked() ? QLatin1Char('2') : QLatin1Char('0');
    return answers;
}

void SleepTestPanel::evaluate() { LabelErtekeles->setText(licence::SleepEvaluation(Answers())); }

void SleepTestPanel::ShowPanel()
{
    place();
    show();
    raise();
    ScrollBoxTeszt->verticalScrollBar()->setValue(0);
}

void SleepTestPanel::place()
{
    // Never larger than the window. In a window of 900 x 650 the panel keeps 640 x 460 and stands
    // at (130, 95).
    const int w = std::min(640, window_.width());
    const int h = std::min(460, window_.height());
    setGeometry((window_.width() - w) / 2, (window_.height() - h) / 2, w, h);
}

bool SleepTestPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the base class's result is returned, so the window still handles
    // its own resize.
    if (watched == &window_ && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka
