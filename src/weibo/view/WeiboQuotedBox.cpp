#include "weibo/view/WeiboQuotedBox.h"

#include "weibo/view/BaseWeiboCell.h"
#include "weibo/view/WeiboCardText.h"

#include "ui_framework/category/UIView_Action.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace weibo_quoted_box {

UIImageView* makeBox(std::function<void()> onTap)
{
    auto* box = new UIImageView(QRectF());
    box->setImage(UIImage::imageNamed(QStringLiteral("card_forwardrect.png")).stretchableImageWithLeftCapWidth(kLeftCap, kTopCap));
    box->setUserInteractionEnabled(true);
    setTapActionWithBlock(box, std::move(onTap));
    return box;
}

STDocumentView* makeText(STDocumentViewDelegate* delegate)
{
    auto* text = new STDocumentView(QRectF());
    text->setDelegate(delegate);
    text->setBackgroundColor(Qt::transparent);
    text->setUserInteractionEnabled(true);
    return text;
}

double textWidth(double cardWidth)
{
    return cardWidth - BaseWeiboCell::kContentLeft - weibo_card_text::kBoxRightMargin - weibo_card_text::kBoxTextNarrower;
}

double place(UIImageView* box, STDocumentView* text, double cardWidth, double y, const STDocumentPtr& document,
             const std::function<double(double)>& textHeight)
{
    const double left = BaseWeiboCell::kContentLeft;
    box->setFrame(QRectF(left, y + weibo_card_text::kBoxGap, cardWidth - left - weibo_card_text::kBoxRightMargin, 0));
    const QRectF frame = box->frame();
    const double width = textWidth(cardWidth);
    const double height = document ? weibo_card_text::layout(*document, width) : 0;
    text->setDocument(document);
    text->setFrame(QRectF(frame.left() + weibo_card_text::kBoxTextInset, frame.top() + weibo_card_text::kBoxTextTop, width,
                          textHeight(height)));
    text->setNeedsLayout();
    text->setNeedsDisplay();
    return height;
}

void setHeight(UIImageView* box, double height)
{
    QRectF frame = box->frame();
    frame.setHeight(height);
    box->setFrame(frame);
}

} // namespace weibo_quoted_box
