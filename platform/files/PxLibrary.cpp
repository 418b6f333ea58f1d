/*
 * Loads pxlib on demand and hands out its functions as a table of pointers. The first pxLibrary
 * call runs load, which finds the library, looks up the functions and boots it; later calls return
 * the same result.
 */
#include "platform/files/PxLibrary.h"

#include <QLibrary>
#include <memory>
#include <mutex>

namespace zenka::files {

namespace {

// F is deduced from the pointer being filled, so the cast takes the signature declared in pxlib's
// header.
template <typename F>
bool resolve(QLibrary &lib, const char *name, F &into)
{
    into = reinterpret_cast<F>(lib.resolve(name));
    return into != nullptr;
}

std::unique_ptr<PxLibrary> load()
{
    // By the name the program was linked against (libpx.so.0), from where
    // the system keeps its libraries; the library stays loaded for the run.
    static QLibrary lib(QStringLiteral("px"), 0);
    if (!lib.load())
        return nullptr;
    auto px = std::make_unique<PxLibrary>();
    decltype(&PX_boot) boot = nullptr;
    // The chain stops at the first missing function and the whole table is then dropped, so
    // callers need not test single pointers.
    const bool all = resolve(lib, "PX_boot", boot) && resolve(lib, "PX_new", px->newDoc) &&
                     resolve(lib, "PX_new3", px->newDocWithHandlers) && resolve(lib, "PX_open_fp", px->openFp) &&
                     resolve(lib, "PX_create_file", px->createFile) && resolve(lib, "PX_close", px->close) &&
                     resolve(lib, "PX_delete", px->deleteDoc) && resolve(lib, "PX_get_record", px->getRecord) &&
                     resolve(lib, "PX_get_data_long", px->getDataLong) &&
                     resolve(lib, "PX_get_data_short", px->getDataShort) &&
                     resolve(lib, "PX_get_data_double", px->getDataDouble) &&
                     resolve(lib, "PX_get_data_byte", px->getDataByte) &&
                     resolve(lib, "PX_get_data_bcd", px->getDataBcd) && resolve(lib, "PX_set_value", px->setValue) &&
                     resolve(lib, "PX_set_parameter", px->setParameter) &&
                     resolve(lib, "PX_set_blob_file", px->setBlobFile) &&
                     resolve(lib, "PX_insert_record", px->insertRecord);
    if (!all)
        return nullptr;
    // Done before the table is handed out, so no caller reaches pxlib unbooted.
    boot();
    return px;
}

} // namespace

const PxLibrary *pxLibrary()
{
    static std::once_flag once;
    static std::unique_ptr<PxLibrary> loaded;
    // A failed load counts as the one run too: the null stays and no retry is made.
    std::call_once(once, [] { loaded = load(); });
    return loaded.get();
}

QString pxLibraryMissingText()
{
    return QStringLiteral("a Paradox táblák kezeléséhez szükséges pxlib programkönyvtár nem tölthető be");
}

} // namespace zenka::files
