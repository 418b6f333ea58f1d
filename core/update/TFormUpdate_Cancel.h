#pragma once
// Reports that the download server offers no newer version.
#include <QDialog>

class QPushButton;

namespace zenka {

class TFormUpdate_Cancel : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate_Cancel(QWidget *parent = nullptr);

    QPushButton *okButton;  // "Rendben"
};

} // namespace zenka
