#pragma once
// The read-only, data-aware framed label: a coloured box with a frame that
// shows the text of one field of the dataset's current row and repaints
// whenever the row or the value changes. It takes no focus.
#include "platform/ui/FieldLink.h"

#include <QColor>
#include <QWidget>

namespace zenka::ui {

enum class FrameType { Single, Shadow, ThreeD, None, Motif };   // frSingle ... frMotif

class DBInfoLabel : public QWidget {
    Q_OBJECT
public:
    explicit DBInfoLabel(QWidget *parent = nullptr);

    // DataSource and DataField.
    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    void setDataset(db::Dataset *dataset) { link_.setDataset(dataset); }
    db::Dataset *dataset() const { return link_.dataset(); }
    void setDataField(const QString &fieldName) { link_.setFieldName(fieldName); }
    const QString &dataField() const { return link_.fieldName(); }
    FieldLink &link() { return link_; }

    // Setting a value equal to the current one does nothing; another value
    // is stored and repainted.
    QColor color() const { return color_; }
    void setColor(const QColor &color);
    FrameType frame() const { return frame_; }
    void setFrame(FrameType frame);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    // Kept for the form definitions; no effect at run time.
    bool autoSize = false;

    // What the label shows: the field's text while linked, else empty.
    QString text() const;
    // The frame's margin in pixels by frame style.
    static int margin(FrameType frame);
    // Repaints asked for so far (each property change or data change asks once).
    int repaintRequests() const { return repaints_; }
    // As wide as its text with the frame's margins (100 at least): a layout
    // with room shows the whole value.
    QSize sizeHint() const override;
    // The text is wider than the label: it shows its beginning with an
    // ellipsis, left-aligned, and its whole text as the hint (on hover).
    bool textCut() const;


signals:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void repaintLabel();
    QRect textRect() const;

    FieldLink link_;
    QColor color_;
    FrameType frame_ = FrameType::Single;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int repaints_ = 0;
};

} // namespace zenka::ui
