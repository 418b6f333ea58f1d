#include "core/templates/RecordWindow.h"

#include "core/AppSettings.h"
#include "core/DataModule.h"
#include "platform/ui/UiErrors.h"

#include <QHideEvent>
#include <QToolButton>

namespace zenka {

RecordWindow::RecordWindow(RecordWindowDecl spec, QWidget *parent)
    : TFormSablon02(parent), spec_(std::move(spec)),
      dataset_(std::make_unique<db::Query>(hasDM() ? &DM().ZConnection : nullptr))
{
    if (!spec_.name.isEmpty())
        setObjectName(spec_.name);
    setWindowTitle(spec_.caption);

    db::Query &q = *dataset_;
    q.setObjectName(spec_.datasetName.isEmpty() ? QStringLiteral("ZQuery") + spec_.table : spec_.datasetName);
    q.sql = spec_.sql;
    q.updateTable = spec_.table;
    q.updateMode = spec_.updateMode;
    if (!spec_.key.isEmpty())
        q.keyFields = QStringList{spec_.key};
    for (const db::FieldDecl &d : spec_.fields)
        q.declareField(d);
    for (const QString &name : spec_.required) {
        db::FieldDecl d{name, {}, true, 0, 1};
        for (const db::FieldDecl &e : spec_.fields)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
                d = e;
                d.required = 1;
            }
        q.declareField(d);
    }

    DBGrid->setDataset(&q);
    DBGrid->setColumns(spec_.gridColumns);
    editors_ = LayoutEditors(PanelAlap, spec_.editors, q, spec_.editorColumns);

    routines_ = std::make_unique<RecordRoutines>(q, spec_.key, recordControls(), spec_.routines);
    QWidget *first = spec_.firstEditor.isEmpty() ? editors_.first : editors_.editor(spec_.firstEditor);
    routines_->setFirstEditor(first);
    routines_->setSearchField(spec_.searchField, spec_.findCapitalizeFirst);

    connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] {
        if (spec_.helpTopic)
            emit helpRequested(spec_.helpTopic);
    });

    // A window taller than the template when its editors need the room.
    const QSize client = spec_.clientSize.isValid() ? spec_.clientSize : QSize(787, 464);
    const int needed = PanelAlap->sizeHint().height() + Panel_SzuresSav->height() + DBNavPanel->height() + 150 + 10;
    const QSize minimum(std::max(client.width(), 787), std::max(client.height(), needed));
    setMinimumSize(minimum);
    resize(minimum);
}

RecordWindow::~RecordWindow()
{
    // The controls go before the dataset they show.
    routines_.reset();
    DBGrid->setDataset(nullptr);
    if (dataset_)
        dataset_->close();
}

void RecordWindow::addDataset(db::Dataset *d) { datasets_ << d; }

db::Dataset *RecordWindow::findDataset(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    if (dataset_->objectName().compare(name, Qt::CaseInsensitive) == 0)
        return dataset_.get();
    for (const auto &d : datasets_)
        if (d && d->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return hasDM() ? DM().registry.find(name) : nullptr;
}

void RecordWindow::FormShow()
{
    TFormSablon02::FormShow();
    editors_.resolveLookups([this](const QString &n) { return findDataset(n); });
    if (hasDM() && DM().ZQueryUser.active())
        ui::guarded([] {
            DM().ZQueryUser.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
        });
    prepareMainQuery();
    routines_->Open();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::FormClose()
{
    dataset_->close();
    for (const auto &d : datasets_)
        if (d)
            d->close();
}

void RecordWindow::hideEvent(QHideEvent *event)
{
    TFormSablon02::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

} // namespace zenka
