#pragma once
// The project's schema with a working partner and site for the logged-in
// user, psychosocial templates and examinations laid down by hand, and the
// helpers that drive the pick list and read the outlines back.
#include "core/TextRoutines.h"
#include "core/controls/TFormSelectData.h"
#include "tests/employers/TextsFixture.h"
#include "tests/support/OutlineRows.h"
#include "tests/support/TypeText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zenka::test {

class PsychoFixture : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().ProgramDir = programDir;
        AppSettings().LimitNum = 50;
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        addUser(partner, site, "Szeged");
    }

    // Points numbered as given, each with the text "Pont <number>".
    static QString pointRows(const QString &ownerKey, const QStringList &numbers)
    {
        return OutlinePointRows(ownerKey, numbers);
    }
    int addTemplate(const QString &name, const QStringList &numbers)
    {
        const QString kod =
            scalar("INSERT INTO kockazat_pszminta (nev) VALUES ('" + name + "') RETURNING kockazat_pszminta_kod");
        if (!numbers.isEmpty())
            database.exec("INSERT INTO kockazat_pszmintapont (kockazat_pszmintapont_tkod, szulo, ertek, melyseg, sorszam,"
                          " sorszamszov, szuloszov, szoveg, engedely) VALUES " + pointRows(kod, numbers));
        return kod.toInt();
    }
    // "number text flag" per point of a template or examination, in outline order.
    QStringList outline(const QString &table, int owner)
    {
        return scalar(QStringLiteral("SELECT string_agg(ertek || ' ' || szoveg || ' ' || engedely || '/' ||"
                                     " coalesce(szulo, '') || '/' || melyseg || '/' || sorszam, '|' ORDER BY"
                                     " sorszamszov) FROM %1 WHERE %1_tkod = %2")
                          .arg(table)
                          .arg(owner))
            .split(u'|', Qt::SkipEmptyParts);
    }
    static QStringList numbersOf(const QStringList &outline)
    {
        QStringList n;
        for (const QString &line : outline)
            n << line.section(u' ', 0, 0);
        return n;
    }

    // The next pick list: types `typed` into its find edit and picks, or
    // closes it without a pick when `typed` is empty.
    void nextPick(const QString &typed, QString *caption = nullptr)
    {
        dialogs.modalHandlers.push_back([typed, caption](QDialog &d) {
            auto *form = dynamic_cast<TFormSelectData *>(&d);
            if (!form)
                return int(QDialog::Rejected);
            form->show();
            if (caption)
                *caption = form->windowTitle();
            if (typed.isEmpty()) {
                form->SpeedButtonExit->click();
            } else {
                typeText(form->EditFind, typed);
                QTest::keyClick(form->EditFind, Qt::Key_Return);
            }
            const int result = form->result();
            form->hide();
            return result;
        });
    }
    int partner = 0;
    int site = 0;
};

} // namespace zenka::test
