#include "platform/db/RowWalk.h"

#include "platform/db/Dataset.h"

namespace zenka::db {

RowWalk::RowWalk(Dataset &dataset) : d_(dataset), cur_(dataset.cur_), bof_(dataset.bof_), eof_(dataset.eof_)
{
    if (d_.walking_++ == 0)
        d_.walkEditRow_ = d_.isEditing() ? d_.cur_ : -1;
}

RowWalk::~RowWalk()
{
    // The rows cannot change during a walk, so the row is still there.
    d_.cur_ = std::min(cur_, d_.recordCount() - 1);
    d_.bof_ = bof_;
    d_.eof_ = eof_;
    if (--d_.walking_ == 0)
        d_.walkEditRow_ = -1;
}

} // namespace zenka::db
