#pragma once

#include "uikit/UIGeometry.h"

#include <QColor>
#include <QFont>
#include <QTextCharFormat>

#include <memory>
#include <optional>

// The text attributes of a rich-text document are QTextCharFormats: the font, colour and
// underline are Qt's own properties, and the paragraph settings and the links back to the
// elements ride along as the user properties below. Layers merge the way Qt merges formats:
// a later layer replaces the properties it sets and keeps the others.
namespace st {
// Paragraph settings (points; the line-break mode as in `STElementAttribute`).
inline constexpr int kMinimumLineSpacingProperty = QTextFormat::UserProperty + 0x5300;
inline constexpr int kMaximumLineSpacingProperty = QTextFormat::UserProperty + 0x5301;
inline constexpr int kLineBreakModeProperty = QTextFormat::UserProperty + 0x5302;
// "kSTElementAttachmentName": the `STElementAttachment` of the element that made the text.
inline constexpr int kSTElementAttachmentName = QTextFormat::UserProperty + 0x5310;
// "kSTExtraElementName": the link element found inside a text element, over the link's range.
inline constexpr int kSTExtraElementName = QTextFormat::UserProperty + 0x5311;
// Marks the object character of an inline picture (the element comes from the attachment).
inline constexpr int kInlineObjectType = QTextFormat::UserObject + 0x53;
} // namespace st

// How a paragraph breaks its lines: wrapping by word (0) or by character (1); the clipping
// and truncating modes (2 to 5) wrap by word too, and only the frame's last line truncates.
enum class STLineBreakMode : quint8 { WordWrap = 0, CharWrap = 1, Clip = 2, TruncateHead = 3, TruncateTail = 4, TruncateMiddle = 5 };

// The attributes of an element as a whole, or of a sub-range of its text (`range`), and the
// text attributes made from them once (`generateCoreTextAttributes`).
class STElementAttribute {
public:
    std::optional<QFont> font;
    std::optional<QColor> textColor;
    // 1 = a single underline; 0 = none.
    std::optional<int> underLineStyle;
    double minimunLineSpacing = 0;
    double maximunLineSpacing = 0;
    STLineBreakMode lineBreakMode = STLineBreakMode::WordWrap;
    // Read only for sub-element attributes, in UTF-16 units of the element's text.
    NSRange range;

    // Made on the first call and kept: later changes of the fields do not show.
    const QTextCharFormat& generateCoreTextAttributes();
    // The kept attributes; empty before the first generateCoreTextAttributes().
    const QTextCharFormat& attributes() const { return m_attributes; }

private:
    QTextCharFormat m_attributes;
    bool m_generated = false;
};

using STElementAttributePtr = std::shared_ptr<STElementAttribute>;
