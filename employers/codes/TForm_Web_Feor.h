#pragma once
// The on-line FEOR occupation-code search "Internetes FEOR kereső": the
// statistics office's public search page, opened in the desktop's browser.
// Callers show it as a window; showing it opens the page (its host is the
// installation's setting FeorSearchHost, the path is fixed) and nothing is
// read back. Without the setting, or when the browser cannot be started, it
// says so.
#include <QDialog>
#include <QUrl>

namespace zenka {

class TForm_Web_Feor : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Web_Feor(QWidget *parent = nullptr);
    ~TForm_Web_Feor() override;

    // The search page; empty when no host is set.
    static QUrl SearchPage();
    // Opens the page in the desktop's browser; false (with a message) when it could not.
    bool OpenSearchPage();

    // Showing the window opens the page; no window of its own appears.
    void setVisible(bool visible) override;
    int exec() override;
    void open() override;
};


} // namespace zenka
