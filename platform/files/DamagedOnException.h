#pragma once
// A reader of outside files runs each step through this: a standard
// exception thrown while it follows a damaged file's claims (memory refused
// for a size the file does not hold, a length error) becomes the reader's
// own damaged-file answer instead of reaching the user as its English text.
#include <exception>

namespace zenka::files {

template <class Step, class Damaged>
auto damagedOnException(Step step, Damaged damaged) -> decltype(step())
{
    try {
        return step();
    } catch (const std::exception &) {   // std::bad_alloc among them
        return damaged();
    }
}

} // namespace zenka::files
