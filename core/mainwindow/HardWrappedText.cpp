#include "core/mainwindow/HardWrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace zenka {

namespace {

constexpr qreal kSmallestPointSize = 6.0;
constexpr qreal kPointStep = 0.25;

// True when the lines fit `width` x `height` in `font`.
bool linesFit(const QStringList &lines, const QFont &font, qreal width, qreal height)
{
    const QFontMetricsF m(font);
    qreal widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, m.horizontalAdvance(line));
    return widest <= width && m.lineSpacing() * lines.size() <= height;
}

// Refits the font whenever the edit changes its size.
class LineFitter : public QObject {
public:
    static constexpr const char *kName = "hardWrappedLineFitter";

    explicit LineFitter(QPlainTextEdit &edit)
        : QObject(&edit), edit_(edit), viewport_(edit.viewport()), pointSize_(edit.font().pointSizeF())
    {
        setObjectName(QString::fromLatin1(kName));
        if (pointSize_ <= 0)
            pointSize_ = 9;
        // The viewport, not the edit: it has its new size when it hears of it.
        edit.viewport()->installEventFilter(this);
    }
    void fit()
    {
        const QStringList lines = edit_.toPlainText().split(QLatin1Char('\n'));
        const qreal margin = edit_.document()->documentMargin();
        const qreal width = hardWrappedLineWidth(edit_);
        const qreal height = edit_.viewport()->height() - 2 * margin;
        QFont font = edit_.font();
        for (qreal size = pointSize_; size >= kSmallestPointSize; size -= kPointStep) {
            font.setPointSizeF(size);
            if (linesFit(lines, font, width, height))
                break;
        }
        edit_.setFont(font);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Compared by its address kept at the start: the viewport's events
        // go on while the edit is being destroyed, when asking the edit
        // for its viewport would read a destroyed object.
        if (watched == viewport_ && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit &edit_;
    const QObject *viewport_;
    qreal pointSize_;
};

} // namespace

int hardWrappedLineWidth(const QPlainTextEdit &edit)
{
    // The caret's pixel at the end of a line is kept free as well.
    return int(edit.viewport()->width() - 2 * edit.document()->documentMargin()) - edit.cursorWidth();
}

void showHardWrappedText(QPlainTextEdit &edit, const QString &text)
{
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setPlainText(text);
    auto *fitter = static_cast<LineFitter *>(
        edit.findChild<QObject *>(QString::fromLatin1(LineFitter::kName), Qt::FindDirectChildrenOnly));
    if (!fitter)
        fitter = new LineFitter(edit);
    fitter->fit();
}

} // namespace zenka
