#pragma once
// Texts cut to their column's width when assigned to a field (Dataset::assign).
// Every cut is written to the program log (table, column, lengths; never the
// text); a watch alive on the same thread collects the cuts made while it
// lives, so that the code acting for the user (a pick, a copy, an import)
// can tell what did not fit instead of dropping it unseen.
#include <QString>
#include <vector>

namespace zenka::db {

class Field;

struct ValueCut {
    QString field;    // the field's caption (its name when it has none)
    QString column;   // table.column where the field has one, else the field's name
    int width = 0;    // the column's width, which the value was cut to
    int length = 0;   // the value's length before the cut
};

class ValueCutWatch {
public:
    ValueCutWatch();
    ~ValueCutWatch();
    ValueCutWatch(const ValueCutWatch &) = delete;
    ValueCutWatch &operator=(const ValueCutWatch &) = delete;

    const std::vector<ValueCut> &cuts() const { return cuts_; }
    bool empty() const { return cuts_.empty(); }
    // "A(z) „X” mezőbe legfeljebb N karakter fér, a(z) M karakteres szöveg vége
    // nem került bele!", one line per cut (at most a few, then how many more).
    QString message() const;

    // Called by the dataset for each cut: logs it and gives it to every
    // watch alive on this thread.
    static void note(const Field &field, int length);

private:
    std::vector<ValueCut> cuts_;
    ValueCutWatch *outer_;
};

} // namespace zenka::db
