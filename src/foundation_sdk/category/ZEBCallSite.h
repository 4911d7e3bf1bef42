#pragma once

#include "foundation/SourceLocation.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Where a call came from, for log lines, and small operations on lists.

// The calling place in pieces: its file's base name, its function and its line. A function
// that wants its own caller takes a foundation::SourceLocation defaulted to current() and passes it.
QStringList zeb_parentCallerSymbolArray(foundation::SourceLocation caller = foundation::SourceLocation::current());

// "[file function]:line" of such pieces; the empty text for fewer than three.
QString zeb_stringByCallstackSymbols(const QStringList& symbols);

// A copy in random order (the C library's generator, not reseeded).
QVariantList zeb_shuffleArray(const QVariantList& list);
// The elements in reverse order.
QVariantList zeb_reverseArray(const QVariantList& list);
