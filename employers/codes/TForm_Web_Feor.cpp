/*
 * Stands in for a search window by opening a web page in the browser. The three ways to show a
 * dialog all lead to OpenSearchPage, and no dialog becomes visible.
 */
#include "employers/codes/TForm_Web_Feor.h"

#include "core/InstallDefaults.h"
#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"

namespace zenka {


TForm_Web_Feor::TForm_Web_Feor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Web_Feor"));
    setWindowTitle(QStringLiteral("Internetes FEOR kereső"));
}

TForm_Web_Feor::~TForm_Web_Feor() = default;

QUrl TForm_Web_Feor::SearchPage()
{
    const QString host = installDefault(QStringLiteral("FeorSearchHost")).trimmed();
    // A blank setting counts as missing, and the empty address makes OpenSearchPage show its
    // message.
    if (host.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/docs/szolgaltatasok/hun/feor08/feorsearch.html"));
    return url.isValid() ? url : QUrl();
}

bool TForm_Web_Feor::OpenSearchPage()
{
    const QUrl page = SearchPage();
    if (page.isEmpty()) {
        ui::showMessage(QStringLiteral("Nincs beállítva az internetes FEOR kereső címe!"));
        return false;
    }
    if (!system::desktop().openUrl(page)) {
        ui::showMessage(QStringLiteral("Nem sikerült megnyitni a böngészőt az internetes FEOR keresőhöz!"));
        return false;
    }
    return true;
}

// Hiding still goes to QDialog; showing does not.
void TForm_Web_Feor::setVisible(bool visible)
{
    if (visible)
        OpenSearchPage();
    else
        QDialog::setVisible(false);
}

int TForm_Web_Feor::exec()
{
    // The base exec would wait for the closing of a dialog that is not visible, so this returns at
    // once.
    OpenSearchPage();
    return QDialog::Rejected;
}

void TForm_Web_Feor::open() { OpenSearchPage(); }

} // namespace zenka
