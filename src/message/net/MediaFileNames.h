#pragma once

#include <QString>

// Keys, owners and file names of media come from peers and become local file names and query
// values. The path functions of the transfer clients are the one gate: each passes its key
// through isSafeFileKey (foundation/category/SafeFileKey.h), a file's extension through the
// check below, and answers no path for anything else. Our own keys ("_Vexo_ip_<md5>.jpg", MD5
// names) and the file server's keys pass unchanged.

// A file extension: at most 10 ASCII letters and digits (the empty extension included).
bool isSafeFileExtension(const QString& extension);

// Whether a local name is "<safe key>.<safe extension>".
bool isSafeLocalName(const QString& localName);

// The file name of a "Content-Disposition" value ("attachment; filename=NAME", the name
// percent-encoded): its last path component without surrounding quotes; empty when there is
// none, or it is ".", "..", or holds a NUL.
QString fileNameOfContentDisposition(const QString& header);

// The value percent-encoded for a URL query.
QString queryValue(const QString& value);
