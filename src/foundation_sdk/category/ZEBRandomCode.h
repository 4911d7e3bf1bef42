#pragma once

#include <QString>

// Random lower-case letter codes, for names and markers that need no secrecy: the generator
// is seeded with the current second, so two calls within one second give the same code.

// Null when `location` is 0; otherwise between `location` and `location + length` letters a-z.
QString zeb_randomCodeWithLenghtInterval(qsizetype location, qsizetype length);
// 16 to 64 letters.
QString zeb_blowFishString();
