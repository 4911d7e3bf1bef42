#pragma once

#include <QString>

namespace zeb::detail {

enum class Transliteration {
    MandarinLatin,             // "中国" → "zhōng guó"
    MandarinLatinWithoutTones, // "中国" → "zhong guo"
};

// Runs one of ICU's transliterations over the text. Safe from any thread.
QString transliterate(Transliteration kind, const QString& text);

} // namespace zeb::detail
