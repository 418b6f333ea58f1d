#pragma once
// "Forgalmi napló": the patient-traffic journal of a day or a period. The
// window lists the user's journal (never paged) and prints it with its
// cover; every showing switches paging off for every list of the program
// (the settings record's switch) and returns to day mode with today.
#include "journals/daybooks/JournalWindow.h"

namespace zenka {

class TFormNaplo_Forgalmi : public JournalWindow {
    Q_OBJECT
public:
    explicit TFormNaplo_Forgalmi(QWidget *parent = nullptr);

    void FormShow() override;

private:
    void buildJournalReport();
};

} // namespace zenka
