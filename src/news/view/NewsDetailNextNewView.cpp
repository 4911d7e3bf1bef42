#include "news/view/NewsDetailNextNewView.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kNeighbourTitleColour(0, 0, 255);
const QColor kCaptionGrey(170, 170, 170);

UILabel* neighbourLabel(UIView* parent, const QRectF& frame, qreal fontSize, const QColor& colour, NSTextAlignment alignment)
{
    auto* view = new UILabel(frame);
    view->setFont(UIFont::systemFontOfSize(fontSize));
    view->setTextColor(colour);
    view->setTextAlignment(alignment);
    view->setBackgroundColor(Qt::transparent);
    parent->addSubview(view);
    return view;
}

UIButton* neighbourButton(UIView* parent, const QRectF& frame, const QString& background)
{
    auto* view = new UIButton(UIButtonType::Custom, frame);
    view->setBackgroundImage(UIImage::imageNamed(background), UIControlStateFlag::Normal);
    parent->addSubview(view);
    return view;
}

void separatorLine(UIView* parent, qreal y)
{
    auto* view = new UIView(QRectF(0, y, gScreenWidth, 1));
    view->setBackgroundColor(kCaptionGrey);
    parent->addSubview(view);
}

} // namespace

void NewsDetailNextNewView::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    previousButton = neighbourButton(this, QRectF(10, 16, 146, 53), u"previous_button.png"_s);
    previousButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { previousButtonClick(); });
    NextButton = neighbourButton(this, QRectF(166, 16, 146, 53), u"next_button.png"_s);
    NextButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { nextButtonClick(); });

    previousNewTitleLabel = neighbourLabel(previousButton, QRectF(9, 8, 83, 36), 13, kNeighbourTitleColour, NSTextAlignment::Right);
    previousNewTitleLabel->setNumberOfLines(2);
    previousLabel = neighbourLabel(previousButton, QRectF(100, 17, 37, 18), 12, kCaptionGrey, NSTextAlignment::Left);
    previousLabel->setText(u"上一条"_s);
    nextNewTitleLabel = neighbourLabel(NextButton, QRectF(53, 8, 83, 36), 13, kNeighbourTitleColour, NSTextAlignment::Left);
    nextNewTitleLabel->setNumberOfLines(2);
    nextLabel = neighbourLabel(NextButton, QRectF(8, 17, 37, 18), 12, kCaptionGrey, NSTextAlignment::Left);
    nextLabel->setText(u"下一条"_s);

    separatorLine(this, 0);
    separatorLine(this, kHeight - 1);
}

void NewsDetailNextNewView::setNewsTitleWithArray(const QList<NewsInfoPtr>& list, qint64 index)
{
    if (index <= 0)
        previousButton->setHidden(true);
    else if (index - 1 < list.size() && list[index - 1])
        previousNewTitleLabel->setText(list[index - 1]->title);
    if (index + 1 >= list.size())
        NextButton->setHidden(true);
    else if (index + 1 >= 0 && list[index + 1])
        nextNewTitleLabel->setText(list[index + 1]->title);
}

void NewsDetailNextNewView::previousButtonClick()
{
    if (delegate)
        delegate->onPreviousButtonClick();
}

void NewsDetailNextNewView::nextButtonClick()
{
    if (delegate)
        delegate->onNextButtonClick();
}
