#include "weibo/view/WeiboCardText.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"

#include <QFont>

#include <memory>

namespace weibo_card_text {

namespace {

constexpr int kFontSize = 14;
constexpr double kLineSpacing = 6;

STElementAttributePtr look(const QColor& color)
{
    auto attribute = std::make_shared<STElementAttribute>();
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(kFontSize);
    attribute->font = font;
    attribute->textColor = color;
    attribute->maximunLineSpacing = kLineSpacing;
    attribute->minimunLineSpacing = kLineSpacing;
    return attribute;
}

} // namespace

void setTextColor(STDocument& document, const QColor& color)
{
    const STElementAttributePtr& current = document.attribute();
    if (current && current->textColor == color)
        return;
    document.setAttribute(look(color));
    if (document.builder())
        document.build();
}

double layout(STDocument& document, double width, const QColor& color)
{
    if (!document.builder()) {
        document.setAttribute(look(color));
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(&document, QSizeF(width, kLayoutHeight)));
    } else if (document.frame()) {
        // Laid out already with its builder and look: the frame stands until either changes.
        return document.size().height();
    }
    document.build();
    return document.size().height();
}

STDocumentPtr documentOfText(const QString& text, bool isLongArticle)
{
    auto document = std::make_shared<STDocument>();
    if (auto elements = YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(text, isLongArticle))
        document->setChildElements(std::move(*elements));
    return document;
}

} // namespace weibo_card_text
