#include "richtext/detail/STDataDetector.h"

#include "foundation_sdk/category/LinkDetector.h"

#include "platform/Log.h"

#include <QUrl>

#include <unicode/uregex.h>

#include <algorithm>
#include <memory>

namespace richtext::detail {

namespace {

// Phone numbers as people write them here: mobile numbers, numbers with an area code (with
// or without brackets, a dash or a blank), hotlines "400 xxx xxxx", the three-three-four form,
// and local numbers of seven or eight digits; an optional "+86" in front. Never part of a
// longer run of digits.
constexpr char16_t kPhonePattern[] =
    u"(?<![0-9])(?:\\+?86[- ]?)?"
    u"(?:1[3-9][0-9]{9}"
    u"|0[1-9][0-9]{1,2}[- ]?[0-9]{7,8}"
    u"|\\(0[1-9][0-9]{1,2}\\)[- ]?[0-9]{7,8}"
    u"|400[- ]?[0-9]{3}[- ]?[0-9]{4}"
    u"|[0-9]{3}-[0-9]{3}-[0-9]{4}"
    u"|[2-9][0-9]{6,7})"
    u"(?![0-9])";
constexpr char16_t kFiveDigitsPattern[] = u"\\d{5}";

struct RegexCloser {
    void operator()(URegularExpression* regex) const { uregex_close(regex); }
};
using Regex = std::unique_ptr<URegularExpression, RegexCloser>;

// A pattern compiled once per process (compiling builds ICU's character sets, which costs far
// more than matching); each search works on a clone, as ICU requires for concurrent use.
class CompiledPattern {
public:
    explicit CompiledPattern(const char16_t* pattern)
    {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parseError{};
        m_regex.reset(uregex_open(reinterpret_cast<const UChar*>(pattern), -1, 0, &parseError, &status));
        if (U_FAILURE(status)) {
            LOG_ERROR("rich text: a detector pattern does not compile: %@", QString::fromUtf8(u_errorName(status)));
            m_regex.reset();
        }
    }

    // The ranges the pattern matches in the text, left to right; none when ICU fails (logged).
    QList<NSRange> matchRanges(const QString& text) const
    {
        QList<NSRange> ranges;
        if (!m_regex)
            return ranges;
        UErrorCode status = U_ZERO_ERROR;
        const Regex regex(uregex_clone(m_regex.get(), &status));
        uregex_setText(regex.get(), reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
        while (U_SUCCESS(status) && uregex_findNext(regex.get(), &status)) {
            const int32_t start = uregex_start(regex.get(), 0, &status);
            const int32_t end = uregex_end(regex.get(), 0, &status);
            if (U_SUCCESS(status))
                ranges.append({start, end - start});
        }
        if (U_FAILURE(status))
            LOG_ERROR("rich text: detection stopped: %@", QString::fromUtf8(u_errorName(status)));
        return ranges;
    }

private:
    Regex m_regex;
};

const CompiledPattern& phonePattern()
{
    static const CompiledPattern pattern(kPhonePattern);
    return pattern;
}

const CompiledPattern& fiveDigitsPattern()
{
    static const CompiledPattern pattern(kFiveDigitsPattern);
    return pattern;
}

// The absolute text of a link as written: a scheme is kept, a bare e-mail address becomes a
// "mailto:" link and anything else an "http://" one.
QString absoluteLinkText(const QString& written)
{
    QString candidate = written;
    if (!written.contains(u"://") && !written.startsWith(u"mailto:", Qt::CaseInsensitive))
        candidate = (written.contains(u'@') && !written.contains(u'/') ? QStringLiteral("mailto:") : QStringLiteral("http://")) + written;
    const QUrl url(candidate, QUrl::TolerantMode);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : candidate;
}

} // namespace

QList<DetectedLink> detectLinksAndPhoneNumbers(const QString& text)
{
    QList<DetectedLink> found;
    for (const zeb::TextRange& link : zeb::findLinks(text))
        found.append({DetectedLink::Type::WebLink, {link.start, link.length},
                      absoluteLinkText(text.mid(link.start, link.length))});
    for (const NSRange& phone : phonePattern().matchRanges(text))
        found.append({DetectedLink::Type::PhoneNumber, phone, text.mid(phone.location, phone.length)});
    std::stable_sort(found.begin(), found.end(),
                     [](const DetectedLink& a, const DetectedLink& b) { return a.range.location < b.range.location; });
    // A number inside a link belongs to the link.
    QList<DetectedLink> result;
    for (const DetectedLink& link : found) {
        if (result.isEmpty() || link.range.location >= result.last().range.end())
            result.append(link);
    }
    return result;
}

QList<NSRange> findFiveDigitRuns(const QString& text)
{
    return fiveDigitsPattern().matchRanges(text);
}

} // namespace richtext::detail
