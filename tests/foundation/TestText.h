#pragma once

#include <QString>

// A test's UTF-8 literal as a text (the strict build forbids the implicit conversion).
inline QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}
