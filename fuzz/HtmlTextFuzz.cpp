// Fuzzes the HTML and plain texts shown from messages and pages: the HTML text frame's reader and
// layout (which must never ask the network for anything), the unescapers (escaping then
// unescaping gives the text back), link and phone-number detection (ranges inside the text, in
// order, not overlapping) and the smiley pieces of typed text.
#include "SourceResources.h"
#include "NoNetworkGuard.h"

#include "message/ChatMsgProcess.h"
#include "message/detail/SmileyPieces.h"

#include "richtext/detail/STDataDetector.h"
#include "richtext/html/LDTextFrame.h"

#include "foundation/UrlEntityExtractor.h"
#include "foundation/category/HtmlExt.h"
#include "foundation_sdk/category/ZEBStringHTML.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

namespace {

// Ranges in text order, inside the text and not overlapping.
template<typename Range, typename Start, typename Length>
void checkRanges(const QList<Range>& ranges, qsizetype textLength, Start start, Length length)
{
    qsizetype previousEnd = 0;
    for (const Range& range : ranges) {
        if (start(range) < previousEnd || length(range) < 0 || start(range) + length(range) > textLength)
            std::abort();
        previousEnd = start(range) + length(range);
    }
}

void checkDetectors(const QString& text)
{
    using richtext::detail::DetectedLink;
    checkRanges(
        richtext::detail::detectLinksAndPhoneNumbers(text), text.size(),
        [](const DetectedLink& link) { return link.range.location; }, [](const DetectedLink& link) { return link.range.length; });
    for (const NSRange& run : richtext::detail::findFiveDigitRuns(text)) {
        if (run.location < 0 || run.length != 5 || run.end() > text.size())
            std::abort();
    }
    checkRanges(
        foundation::extractUrlEntities(text), text.size(), [](const foundation::UrlEntity& url) { return url.start; },
        [](const foundation::UrlEntity& url) { return url.length; });
    (void)zq_stringByAddHTMLUrlLinkTag(text);
    (void)zeb_stringByAddHTMLUrlLinkTag(text);
}

void checkUnescapers(const QString& text)
{
    (void)decodeEscapedHtmlString(text);
    (void)unescapeHTML(text);
    (void)zeb_unescapeHTML(text);
    if (unescapeHTML(escapeHTML(text)) != text || zeb_unescapeHTML(zeb_escapeHTML(text)) != text)
        std::abort();
}

// The pieces between smileys never hold more text than the whole.
void checkSmileyPieces(const QString& text)
{
    qsizetype pieces = 0;
    smiley_pieces::forEachPiece(text, [&](const QString& piece) { pieces += piece.size(); }, [](int) {});
    if (pieces > text.size())
        std::abort();
    (void)ChatMsgProcess::separateFaceElements(text);
    (void)ChatMsgProcess::deCodeServerMsgSmiley(text);
}

void layOut(const QString& html, quint8 selector)
{
    LDTextFrame frame(html);
    frame.singleLine = selector & 1;
    frame.linesLimit = (selector >> 1) & 3;
    frame.setWidth(40 + (selector >> 3) * 10);
    (void)frame.height();
    (void)frame.properWidth();
}

// The text shaper and the font faces keep caches for the whole process. Made here, before the
// first input, with the leak check told to leave them (and what hangs off them) alone, they are
// neither taken for leaks of one input nor, at exit, for leaks of the run.
void warmUpFonts()
{
    const __lsan::ScopedDisabler cachesOfTheProcess;
    layOut(QStringLiteral("<b>粗 bold</b><i>斜 italic</i><b><i>粗斜</i></b> 文字 text 123"), 0);
}

} // namespace

// Qt's fallback fonts lose each pattern fontconfig matched for them (FcFontMatch under
// QFontEngineMultiFontConfig::getMatchPatternForFallback), more with each new script an input
// brings. fontconfig keeps no frame pointers, so the stack the leak check records stops in its
// first frame: an entry for the library matches only what fontconfig itself allocated, never an
// allocation of ours, since fontconfig calls none of our code.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::startWithSourceResources();
    fuzz::guardAgainstNetworkLoads();
    warmUpFonts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<fuzz::SelectedText> input = fuzz::selectedText(data, size);
    if (!input)
        return 0;
    const QString& text = input->text;

    layOut(text, input->selector);
    checkUnescapers(text);
    checkDetectors(text);
    checkSmileyPieces(text);
    return 0;
}
