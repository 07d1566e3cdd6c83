// The program's text order as a loadable SQLite extension, so that a standard SQLite tool can
// read, check and rebuild a club file's indexes in the order they were built with
// (sqlite3 -cmd ".load <this library>" dados.mdb). The build makes the shipped files with it.
#include "platform/db/Collation.h"
#include "platform/db/CollationDetail.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

int collateText(void*, int lenA, const void* a, int lenB, const void* b)
{
    return db::detail::collateUtf8(lenA, a, lenB, b);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error,
                                                                             const sqlite3_api_routines* api)
{
    (void)error;
    SQLITE_EXTENSION_INIT2(api);
    return sqlite3_create_collation_v2(db, db::kTextCollation, SQLITE_UTF8, nullptr, collateText, nullptr);
}
