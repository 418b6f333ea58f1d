#pragma once
// The Windows family the template windows are drawn in. Its installed stand-in
// (platform/report/Font.h) is registered before the first such font is made,
// so every window is laid out with the same font whichever window or report
// came first.
#include <QFont>

namespace zenka {

// "Tahoma", at the size of the widget it is set on unless the caller sets one.
QFont TemplateFont();

} // namespace zenka
