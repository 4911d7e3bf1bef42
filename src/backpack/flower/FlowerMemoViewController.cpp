#include "backpack/flower/FlowerMemoViewController.h"

#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"

namespace {

using Item = FlowerMemoViewController::Item;
using Kind = FlowerMemoViewController::Item::Kind;

constexpr qreal kBottomOverhang = 100;
const QColor kBrown(94, 80, 67);
const QColor kGrey(145, 145, 145);

// A frame of fixed numbers.
std::function<QRectF(qreal, qreal)> at(qreal x, qreal y, qreal width, qreal height)
{
    return [=](qreal, qreal) { return QRectF(x, y, width, height); };
}

// Views take colours only: the pattern's own colour stands for the tiled pattern.
QColor patternColour()
{
    const UIImage pattern = imageFileNamed(QStringLiteral("common_bkg.png"));
    return pattern.image().isNull() ? QColor(236, 236, 236) : pattern.image().pixelColor(0, 0);
}

UIView* makeItem(const Item& item, const QRectF& frame)
{
    if (item.kind == Kind::Picture) {
        auto* picture = new UIImageView(UIImage::imageNamed(item.content));
        picture->setFrame(frame);
        return picture;
    }
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setText(platform::Bundle::mainBundle().localizedString(item.content));
    const bool heading = item.kind == Kind::Heading;
    label->setFont(UIFont::systemFontOfSize(heading ? 15 : 13));
    label->setTextColor(heading ? kBrown : kGrey);
    if (item.kind == Kind::WrappedText) {
        label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
        label->setNumberOfLines(0);
    }
    return label;
}

} // namespace

FlowerMemoViewController::FlowerMemoViewController(QString titleKey, qreal contentHeight, QList<Item> items)
    : m_titleKey(std::move(titleKey))
    , m_contentHeight(contentHeight)
    , m_items(std::move(items))
{
}

void FlowerMemoViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(patternColour());
    const QRectF bounds = view()->bounds();
    m_scrollView = new UIScrollView(QRectF(0, gNavigationHeaderHeight, bounds.width(),
                                           bounds.height() - gNavigationHeaderHeight + kBottomOverhang));
    m_scrollView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight
                                      | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setContentSize(QSizeF(bounds.width(), m_contentHeight));
    view()->addSubview(m_scrollView);
    navigationHeader()->setupTitle(platform::Bundle::mainBundle().localizedString(m_titleKey));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    const qreal scrollWidth = m_scrollView->bounds().width();
    for (const Item& item : m_items)
        m_scrollView->addSubview(makeItem(item, item.frame(scrollWidth, bounds.width())));
}

GetFlowerMemoViewController::GetFlowerMemoViewController()
    : FlowerMemoViewController(
          QStringLiteral("FlowersManageViewController_lb_text_GetFlowerTitle"), 720,
          {{Kind::Heading, at(15, 20, 100, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine1")},
           {Kind::WrappedText, [](qreal sw, qreal) { return QRectF(15, 40, sw - 20, 50); },
            QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine2")},
           {Kind::Heading, at(15, 115, 100, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine3")},
           {Kind::Text, at(15, 145, 200, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine4")},
           {Kind::Picture, [](qreal, qreal vw) { return QRectF(45, 175, vw - 90, 220); }, QStringLiteral("getflowerMemo1.png")},
           {Kind::Picture, [](qreal, qreal vw) { return QRectF(15, 415, vw - 25, 1); }, QStringLiteral("line1.png")},
           {Kind::Text, at(15, 435, 200, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine5")},
           {Kind::Picture, [](qreal, qreal vw) { return QRectF(45, 465, vw - 90, 110); }, QStringLiteral("getflowerMemo2.png")}})
{
}

SendFlowerMemoViewController::SendFlowerMemoViewController()
    : FlowerMemoViewController(
          QStringLiteral("FlowersManageViewController_lb_text_SendFlowerTitle"), 570,
          {{Kind::Heading, at(15, 20, 100, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine1")},
           {Kind::WrappedText, [](qreal sw, qreal) { return QRectF(15, 40, sw - 20, 50); },
            QStringLiteral("FlowersManageViewController_lb_text_SendFlowerLine2")},
           {Kind::Heading, at(15, 95, 100, 20), QStringLiteral("FlowersManageViewController_lb_text_GetFlowerLine3")},
           {Kind::Picture, [](qreal, qreal vw) { return QRectF(45, 135, vw - 90, 220); }, QStringLiteral("sendflowerMemo.png")},
           {Kind::Text, at(15, 375, 300, 20), QStringLiteral("FlowersManageViewController_lb_text_SendFlowerLine5")}})
{
}
