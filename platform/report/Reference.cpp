/*
 * Keeps one small image, built on the first call, whose resolution is what matters.
 */
#include "platform/report/Reference.h"

#include "platform/report/Units.h"

#include <QImage>

namespace zenka::report {

QPaintDevice *referenceDevice()
{
    static QImage image = [] {
        QImage img(8, 8, QImage::Format_ARGB32_Premultiplied);
        // 720 / 0.0254 + 0.5 = 28346.96, cut to 28346.
        const int dpm = int(kUnitsPerInch / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &image;
}

} // namespace zenka::report
