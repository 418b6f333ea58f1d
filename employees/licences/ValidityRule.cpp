#include "employees/licences/ValidityRule.h"

#include "employees/CurrentEmployee.h"
#include "employees/EmployeeRecordWindow.h"
#include "employees/licences/LicenceRules.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace zenka {

namespace {
const QString kIssued = QStringLiteral("datum_kelt");
const QString kValid = QStringLiteral("datum_ervenyes");
} // namespace

ValidityRule::ValidityRule(EmployeeRecordWindow &window, ValidityRuleDecl decl)
    : QObject(&window), window_(window), decl_(std::move(decl))
{
    db::Query &d = window_.dataset();
    d.beforeInsert.add([this](db::Dataset &) { stamping_ = true; }, this);
    connect(&d, &db::Dataset::dataChanged, this, [this, &d](db::Field *f) {
        // A date of issue changed on an edited row (not by a new row's stamping).
        if (f && f->fieldName() == kIssued && d.isEditing() && !(stamping_ && d.state() == db::DatasetState::Insert))
            FillIn();
    });
    // Another row shown: filled in once the move is over (not inside a reload).
    connect(&d, &db::Dataset::rowChanged, this, [this, &d] {
        QTimer::singleShot(0, this, [this, &d] {
            if (d.active() && !d.isEmpty() && !d.isEditing() && window_.isVisible())
                FillIn(false);
        });
    });
}

void ValidityRule::watch(QComboBox *verdict, QComboBox *group)
{
    for (QComboBox *c : {verdict, group}) {
        auto changed = [this] {
            // Not while the list has the focus (a row being read, not a choice).
            if (!qobject_cast<QAbstractItemView *>(QApplication::focusWidget()))
                Recompute();
        };
        connect(c, &QComboBox::activated, this, changed);
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, changed);
    }
}

void ValidityRule::finishInsert()
{
    stamping_ = false;
    FillIn();
}

void ValidityRule::FillIn(bool warn) { apply(true, warn); }

void ValidityRule::Recompute() { apply(false, false); }

void ValidityRule::apply(bool fillIn, bool warn)
{
    db::Query &d = window_.dataset();
    if (!d.active() || d.isEmpty() || !HasCurrentEmployee())
        return;
    if (fillIn && !d.fieldByName(kValid).isNull())
        return;
    const QString verdict = d.fieldByName(QStringLiteral("alkalmas")).asString();
    const QString group = d.fieldByName(QStringLiteral("csoport")).asString();
    const QDate issued = d.fieldByName(kIssued).asDate();
    const QDate birth = CurrentEmployee().fieldByName(QStringLiteral("datum_szuletes")).asDate();
    const bool fit = verdict == QStringLiteral("alkalmas");
    if (warn && fit && !birth.isValid() && !decl_.noBirthDateWarning.isEmpty())
        ui::showMessage(decl_.noBirthDateWarning);
    const licence::ValidityOutcome v = licence::Validity(verdict, group, birth, issued, decl_.years);
    if (fit && !group.isEmpty() && decl_.groupShown)
        decl_.groupShown(group);
    if (!v.computed)
        return;
    std::vector<std::pair<QString, QVariant>> values;
    const QVariant valid = v.valid.isValid() ? QVariant(v.valid) : QVariant();
    if (d.fieldByName(kValid).asDate() != v.valid)
        values.emplace_back(kValid, valid);
    if (!decl_.yearsField.isEmpty()) {
        const QString years = v.years ? QString::number(v.years) : QString();
        if (d.fieldByName(decl_.yearsField).asString() != years)
            values.emplace_back(decl_.yearsField, years.isEmpty() ? QVariant() : QVariant(years));
    }
    // An unchanged row is not written (a post of nothing is refused).
    // Worked out from the row: the program's values, not the user's.
    if (!values.empty())
        window_.FillRow(values);
}

} // namespace zenka
