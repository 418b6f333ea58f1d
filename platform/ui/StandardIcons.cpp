#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace zenka::ui {

namespace {

// Stands for a style's icon and asks the style for it when it is first
// drawn or measured.
class StandardIconEngine : public QIconEngine {
public:
    StandardIconEngine(QStyle *style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return real().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return real().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("zenka-standard-icon"); }
    QIconEngine *clone() const override
    {
        auto *copy = new StandardIconEngine(style_, which_);
        copy->real_ = real_;
        return copy;
    }

private:
    const QIcon &real()
    {
        if (real_.isNull()) {
            QStyle *style = style_ ? style_.data() : QApplication::style();
            real_ = style->standardIcon(which_);
        }
        return real_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon real_;
};

// Owned by the application object, so the icons go with it.
class IconCache : public QObject {
public:
    using QObject::QObject;
    QStyle *style = nullptr;
    QHash<int, QIcon> icons;
};

// The application's own style with its standard icons through the cache:
// Qt's widgets ask their style for them as they are made (every tool bar for
// its extension button, reading the button's image files each time), and
// those go through the same cache as the program's own.
class CachedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        // The style's icons differ by direction only (the widgets hand their
        // option for it): the program's own direction is the cached one.
        if (option && option->direction != QGuiApplication::layoutDirection())
            return QProxyStyle::standardIcon(which, option, widget);
        return ui::standardIcon(which);
    }
};

// The style the icons are read from: the one behind CachedIconStyle, whose
// own answer would be the cached icon itself.
QStyle *iconSource()
{
    QStyle *style = QApplication::style();
    if (auto *cached = dynamic_cast<CachedIconStyle *>(style))
        return cached->baseStyle();
    return style;
}

} // namespace

void installCachedIconStyle() { QApplication::setStyle(new CachedIconStyle); }

QIcon standardIcon(QStyle::StandardPixmap which)
{
    static QPointer<IconCache> cache;
    QStyle *style = iconSource();
    if (!cache)
        cache = new IconCache(QCoreApplication::instance());
    if (cache->style != style) {
        cache->icons.clear();
        cache->style = style;
    }
    auto it = cache->icons.constFind(int(which));
    if (it == cache->icons.constEnd())
        it = cache->icons.insert(int(which), QIcon(new StandardIconEngine(style, which)));
    return *it;
}

} // namespace zenka::ui
