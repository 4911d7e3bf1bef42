#pragma once

#include <QString>
#include <QUrl>

// Texts of numbers and small URL operations. Stateless; any thread.

// A byte count for display: "0B", "%.1fB" below 1024, then "%.1fKB" and "%.1fMB", each rounded
// to one decimal; there is no larger unit.
QString fileSizeString(double bytes);

// For a "file" URL, everything after "file:" with percent escapes decoded; a null text for any
// other URL.
QString filePath(const QUrl& url);

// A URL without a scheme becomes "https://" followed by its text; others stay as they are.
QUrl zq_URLWithFixableSchema(const QUrl& url);
