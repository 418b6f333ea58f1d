/*
 * The options record is a function-local static, built at the first call.
 */
#include "journals/migration/ImportOptions.h"

namespace zenka {

ImportDBType &ImportOptions()
{
    static ImportDBType options;
    return options;
}

} // namespace zenka
