/*
 * Builds the common record window: the constructor makes the controls, stacks them in one column
 * and connects grid typing and the help button. The grid sits in a row of its own inside that
 * column, so a window can add panels beside it as well as strips above or below. Subclasses do
 * this through the place functions, which work on the two stored layouts, while recordControls
 * hands the finished controls to a controller.
 */
#include "core/templates/TFormSablon02.h"

#include "core/templates/RecordRoutines.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

TFormSablon02::TFormSablon02(QWidget *parent) : TemplateWindow(QSize(787, 464), QSize(795, 498), parent)
{
    setObjectName(QStringLiteral("FormSablon02"));
    setWindowTitle(QStringLiteral("FormSablon02"));

    DBGrid = makeGrid(PanelClient, QStringLiteral("DBGrid"));
    EditFind = makeFindPanel(PanelClient, QStringLiteral("Keresőablak bezárása"))->EditFind;
    PanelAlap = makeEditorPanel(PanelClient, QStringLiteral("PanelAlap"));
    DBNavPanel = makeNavigator(PanelClient, QStringLiteral("DBNavPanel"));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    finishNavigator(DBNavPanel);
    // Help and refresh are not added above but looked up by name, which has to wait until
    // finishNavigator has completed the bar.
    SpeedButtonHelp = DBNavPanel->button(QStringLiteral("SpeedButtonHelp"));
    SpeedButton_Refresh = DBNavPanel->button(QStringLiteral("SpeedButton_Refresh"));

    // The list keeps five rows at any size the window is given; the editor
    // panel gives up its spare room (a page's list, a memo) before that.
    DBGrid->setMinimumRows(5);
    // Maximum makes the panel's size hint its upper limit: it may shrink but never grows, so extra
    // height goes to the grid row with its stretch of 1.
    PanelAlap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    column_ = tightColumn(PanelClient);
    column_->addWidget(Panel_SzuresSav);
    gridRow_ = new QHBoxLayout;
    gridRow_->setSpacing(0);
    gridRow_->addWidget(DBGrid, 1);
    column_->addLayout(gridRow_, 1);
    column_->addWidget(PanelFind);
    column_->addWidget(PanelAlap);
    column_->addWidget(DBNavPanel);

    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSablon02::DBGridKeyPress);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
}

void TFormSablon02::FormShow()
{
    // The template's own controls are named here, since the shared show handler is called without
    // them; a window overriding FormShow must call this one to keep both parts.
    applyColors({PanelAlap}, {DBNavPanel}, {DBGrid});
    TemplateWindow::FormShow();
}

void TFormSablon02::DBGridKeyPress(const QString &typed) { openFindPanel(typed); }

// Always inserts at index 0, so of two strips the one placed later ends up on top.
void TFormSablon02::placeAtTop(QWidget *strip) { column_->insertWidget(0, strip); }

// Appended without stretch: the grid, with stretch 1, takes the spare width.
void TFormSablon02::placeBesideGrid(QWidget *panel) { gridRow_->addWidget(panel); }

// The position is looked up at each call because earlier strips shift it: PanelAlap starts at
// index 3 (limit bar 0, grid row 1, find panel 2) and moves to 4 after one placeAtTop. Of two
// strips placed here, the later one is nearer the editors.
void TFormSablon02::placeAboveEditors(QWidget *strip) { column_->insertWidget(column_->indexOf(PanelAlap), strip); }

RecordControls TFormSablon02::recordControls()
{
    return navigatorControls(DBGrid, DBNavPanel, {}, PanelFind, true);
}

} // namespace zenka
