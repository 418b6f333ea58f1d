/*
 * Builds a tabbed window from its declaration: the constructor makes one RecordList and lets it
 * lay out every further page too, and each show sets the base state before handing that list to
 * ShowDeclaredLists.
 */
#include "core/templates/TabbedWindow.h"

#include <QToolButton>

namespace zenka {

TabbedWindow::TabbedWindow(TabbedDecl decl, QWidget *parent) : TFormSablon05(parent), decl_(std::move(decl))
{
    if (!decl_.name.isEmpty())
        setObjectName(decl_.name);
    setWindowTitle(decl_.caption);
    list_ = std::make_unique<RecordList>(decl_.list, recordControls(), PanelAlap);
    for (const EditorPageDecl &p : decl_.pages)
        list_->layOutPage(addPage(p.caption, p.name), p);
    bindHelpButton(SpeedButtonHelp, decl_.helpTopic);
}

TabbedWindow::~TabbedWindow() = default;

QWidget *TabbedWindow::page(const QString &name) const
{
    // Names match exactly, case included; of two pages with one name the first wins.
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i)->objectName() == name)
            return PageControl->widget(i);
    return nullptr;
}

void TabbedWindow::FormShow()
{
    TFormSablon05::FormShow();
    PageControl->setCurrentIndex(0);
    if (ShowDeclaredLists(*this, {list_.get()}, [this] { prepareQueries(); }))
        DBGrid->setFocus(Qt::OtherFocusReason);
}

} // namespace zenka
