#pragma once
// The ruler above a text: tick marks at the default tab stops and the two
// indent markers, FirstInd (first line) and LeftInd (the other lines), which
// the user drags to set the caret paragraph's indents.
#include <QLabel>
#include <QWidget>

namespace zenka {

class RichTextEditor;

class TextRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr double Factor = 4.0 / 3.0;   // pixels per point
    static constexpr int Gutter = 6;

    explicit TextRuler(RichTextEditor *editor);

    QLabel *FirstInd;
    QLabel *LeftInd;

    // Places the markers for indents in points.
    void placeMarkers(int first, int left);
    // The tick caption: 100 pairs of a tab and "|".
    QString caption() const { return caption_; }
    void setupCaption();
    int lineWidth() const { return width() - 8; }

    // Ends a drag of `marker` whose left edge stands at `left`: the indents
    // that follow from it (as a mouse release does).
    void dropMarker(QLabel *marker, int left);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RichTextEditor *editor_;
    QString caption_;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

} // namespace zenka
