#pragma once
// A window's own caption/editor pair left of a laid-out editor of an editor
// panel (core/templates/EditorPanel.h), in the pair the declarations left
// free: a field that comes first in its row, before the declared editor at
// the row's second pair. Without the editor, or left of the first pair, the
// pair goes under the others (AddCaptionedWidget).
class QString;
class QWidget;

namespace zenka {

void AddCaptionedBeforeEditor(QWidget *panel, QWidget *editor, const QString &caption, QWidget *widget);

} // namespace zenka
