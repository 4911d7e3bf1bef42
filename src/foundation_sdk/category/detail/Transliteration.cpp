#include "foundation_sdk/category/detail/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

namespace zeb::detail {

namespace {

const char16_t* transliteratorId(Transliteration kind)
{
    switch (kind) {
    case Transliteration::MandarinLatin:
        return u"Han-Latin";
    case Transliteration::MandarinLatinWithoutTones:
        break;
    }
    return u"Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC";
}

// ICU's transliterators are costly to build and not safe to share between threads, so each
// thread builds the ones it uses once.
icu::Transliterator* transliterator(Transliteration kind)
{
    thread_local std::array<std::unique_ptr<icu::Transliterator>, 2> cache;
    auto& slot = cache[static_cast<std::size_t>(kind)];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        slot.reset(icu::Transliterator::createInstance(icu::UnicodeString(transliteratorId(kind)), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            slot.reset();
    }
    return slot.get();
}

} // namespace

QString transliterate(Transliteration kind, const QString& text)
{
    icu::Transliterator* engine = transliterator(kind);
    if (!engine || text.isEmpty())
        return text;
    icu::UnicodeString buffer(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    engine->transliterate(buffer);
    return QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());
}

} // namespace zeb::detail
