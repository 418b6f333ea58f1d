#pragma once
// The pick-list component: a window configures it with a list dataset and a
// target field; ExecuteSelectData shows the modal pick list (TFormSelectData)
// over the list and, when the user picks a row, writes the row's key value
// into the target field.
#include "platform/db/Dataset.h"

#include <QChar>
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace zenka {

// How the find edit searches ListField: CaseInsensitive is an exact match in
// any letter case, PartialKey a case-sensitive match of the beginning.
enum class FFindType { CaseInsensitive, PartialKey };
// wfClear replaces the target field's value, wfAdd appends after the separator.
enum class FWriteFieldType { wfAdd, wfClear };

// The settings of a pick list; the dialog keeps its own copy for one showing.
struct SelectDataProperties {
    FFindType FindOptions = FFindType::CaseInsensitive;
    bool AutoComplete = false;
    FWriteFieldType WriteField = FWriteFieldType::wfClear;
    QChar WriteFieldSeparator = QLatin1Char(',');
    QString DialogCaption;
    QColor ColorPanelNav;    // bottom panel ($000080FF)
    QColor ColorGrid;        // grid ($00F2E19D)
    QColor ColorGridFixed;   // grid titles ($00EEBA4F)
    QColor ColorGridRows;    // kept only ($003EBBF0)
    QString DataField;                   // target field
    QPointer<db::Dataset> DataSource;    // target dataset; may be left empty
    // Row marking by a field value; kept only, nothing in the program sets it.
    QString GridField;
    bool GridFieldForce = false;
    QVariant GridFieldValue;
    QString KeyField;                    // list field whose value is written
    QString ListField;                   // list field the find edit searches
    QPointer<db::Dataset> ListSource;    // list dataset the grid shows

    SelectDataProperties();
};

class TDBSelectData : public QObject, public SelectDataProperties {
    Q_OBJECT
public:
    explicit TDBSelectData(QObject *parent = nullptr);

    // Shows the pick list modally over ListSource. True when a row was picked
    // (and, with a DataSource, its KeyField value written into DataField);
    // then ListSource stands on the picked row. False when closed without a
    // pick; nothing is written then.
    bool ExecuteSelectData();
};

} // namespace zenka
