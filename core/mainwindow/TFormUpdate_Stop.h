#pragma once
// Reports that the update file could not be downloaded, with the likely causes.
#include <QDialog>

namespace zenka {

class TFormUpdate_Stop : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate_Stop(QWidget *parent = nullptr);
};

} // namespace zenka
