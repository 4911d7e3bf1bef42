#include "richtext/STElementAttribute.h"

#include "uikit/UIFont.h"

const QTextCharFormat& STElementAttribute::generateCoreTextAttributes()
{
    if (m_generated)
        return m_attributes;
    m_generated = true;
    // The paragraph style is always present, so every layer sets the paragraph afresh.
    m_attributes.setProperty(st::kMinimumLineSpacingProperty, minimunLineSpacing);
    m_attributes.setProperty(st::kMaximumLineSpacingProperty, maximunLineSpacing);
    m_attributes.setProperty(st::kLineBreakModeProperty, int(lineBreakMode));
    // Only the size of a font counts: every text shows in the system family, which covers Chinese.
    if (font)
        m_attributes.setFont(UIFont::systemFontOfSize(UIFont::pointSize(*font)));
    if (textColor)
        m_attributes.setForeground(*textColor);
    if (underLineStyle)
        m_attributes.setUnderlineStyle(*underLineStyle != 0 ? QTextCharFormat::SingleUnderline
                                                            : QTextCharFormat::NoUnderline);
    return m_attributes;
}
