#pragma once
// Files of earlier releases declare the program's text order under SQLite's built-in name
// NOCASE, and their indexes were built in the program's order under that name. Such a file is
// rebuilt once, so that it declares the program's own collation and no index is ever read
// under an order it was not built with.
namespace db {

class Connection;

class DatabaseError;

// Rebuilds, in one transaction, every table and index that declares the old collation so that
// it declares the program's own; the rows are copied without reading any old index. False
// when nothing needed it. Raises DatabaseError (nothing changed) when the file cannot be
// written; that error is told by textCollationPending.
bool adoptTextCollation(Connection& connection);
// Whether the error is adoptTextCollation's: the file still declares the old collation, and its
// indexes would be read in another order than they were built with.
bool textCollationPending(const DatabaseError& error);

} // namespace db
