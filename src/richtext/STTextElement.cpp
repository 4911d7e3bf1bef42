#include "richtext/STElement.h"

#include "richtext/detail/STDataDetector.h"

#include <array>

namespace {

// Five-digit service numbers shown as links, in the order they are compared.
constexpr std::array<QStringView, 18> kServiceNumbers = {
    u"10000", u"10086", u"10010", u"95588", u"95599", u"95566", u"95533", u"95559", u"95555",
    u"95568", u"95508", u"95501", u"95528", u"95561", u"95595", u"95577", u"95558", u"96169",
};

constexpr qreal kLinkLineSpacing = 6;

STElementAttributePtr linkAttribute(NSRange range, bool underlined)
{
    auto attribute = std::make_shared<STElementAttribute>();
    attribute->textColor = QColor(0, 122, 255); // the system blue
    if (underlined)
        attribute->underLineStyle = 1;
    attribute->maximunLineSpacing = kLinkLineSpacing;
    attribute->minimunLineSpacing = kLinkLineSpacing;
    attribute->range = range;
    return attribute;
}

} // namespace

void STTextElement::decorateSubAttributes(NSAttributedString& string, const std::shared_ptr<STElementAttachment>& attachment)
{
    m_linkElementArray = {};
    auto markLink = [&](const std::shared_ptr<STLinkElement>& link, NSRange range, bool underlined) {
        addSubElementAttribute(linkAttribute(range, underlined));
        m_linkElementArray.append(link);
        attachment->hasExtraElement = true;
        QTextCharFormat extra;
        extra.setProperty(st::kSTExtraElementName, QVariant::fromValue(STElementPtr(link)));
        string.addAttributes(extra, range);
    };

    using richtext::detail::DetectedLink;
    for (const DetectedLink& found : richtext::detail::detectLinksAndPhoneNumbers(text())) {
        const bool webLink = found.type == DetectedLink::Type::WebLink;
        markLink(webLink ? STLinkElement::elementWithLinkText(found.value) : STLinkElement::elementWithLinkString(found.value),
                 found.range, true);
    }
    for (const NSRange& digits : richtext::detail::findFiveDigitRuns(text())) {
        const QStringView number = QStringView(text()).mid(digits.location, digits.length);
        if (std::find(kServiceNumbers.begin(), kServiceNumbers.end(), number) != kServiceNumbers.end())
            markLink(STLinkElement::elementWithLinkString(number.toString()), digits, false);
    }
}
