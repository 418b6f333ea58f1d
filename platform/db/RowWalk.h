#pragma once
// A walk over a dataset's rows while the object lives: moving does not post
// a pending edit, fires no beforeScroll/afterScroll and tells no control;
// when it ends the dataset stands on the row it stood on. Walks nest.
//
//     db::RowWalk walk(ds);
//     for (ds.first(); !ds.eof(); ds.next())
//         total += ds.fieldByName("osszeg").asDecimal();
//
// Dataset::forEachRow does the same loop.
namespace zenka::db {

class Dataset;

class RowWalk {
public:
    explicit RowWalk(Dataset &dataset);
    ~RowWalk();
    RowWalk(const RowWalk &) = delete;
    RowWalk &operator=(const RowWalk &) = delete;

private:
    Dataset &d_;
    int cur_;
    bool bof_;
    bool eof_;
};

} // namespace zenka::db
