#pragma once
// pxlib, the library that reads and writes Paradox tables, loaded when a
// table is first opened or created rather than with the program: it brings a
// dozen libraries with it (libgsf, GIO, GObject, libxml2 and theirs) whose
// loading and start-up code every start of the program would pay otherwise.
extern "C" {   // pxlib's header declares C functions without saying so
#include <paradox.h>
}

#include <QString>

namespace zenka::files {

// The pxlib functions the Paradox reader and writer call.
struct PxLibrary {
    decltype(&PX_new) newDoc;
    decltype(&PX_new3) newDocWithHandlers;
    decltype(&PX_open_fp) openFp;
    decltype(&PX_create_file) createFile;
    decltype(&PX_close) close;
    decltype(&PX_delete) deleteDoc;
    decltype(&PX_get_record) getRecord;
    decltype(&PX_get_data_long) getDataLong;
    decltype(&PX_get_data_short) getDataShort;
    decltype(&PX_get_data_double) getDataDouble;
    decltype(&PX_get_data_byte) getDataByte;
    decltype(&PX_get_data_bcd) getDataBcd;
    decltype(&PX_set_value) setValue;
    decltype(&PX_set_parameter) setParameter;
    decltype(&PX_set_blob_file) setBlobFile;
    decltype(&PX_insert_record) insertRecord;
};

// The library, loaded and booted at the first call (from any thread);
// nullptr when it cannot be loaded, whatever is asked later.
const PxLibrary *pxLibrary();

// Why a table cannot be read or written when there is no library, as the
// second half of the reader's and the writer's messages.
QString pxLibraryMissingText();

} // namespace zenka::files
