#pragma once
// "Oltási napló": the vaccination journal of a day or a period. The list is
// paged with the row-limit bar; the journal print prints every row of the
// user's journal, whatever page the list shows.
#include "journals/daybooks/JournalWindow.h"

namespace zenka {

class TFormNaplo_Oltas : public JournalWindow {
    Q_OBJECT
public:
    explicit TFormNaplo_Oltas(QWidget *parent = nullptr);

    db::Query ZQueryNaplo_OltasNyomtatas;   // every row of the user's journal, for the print

protected:
    void showJournal() override;

private:
    void buildJournalReport();
};

} // namespace zenka
