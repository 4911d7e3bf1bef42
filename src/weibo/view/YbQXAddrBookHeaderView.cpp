#include "weibo/view/YbQXAddrBookHeaderView.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kTitleFontSize = 17;
constexpr double kTitleBottomInset = 2;
constexpr double kBarSlideSeconds = 0.3;

} // namespace

const QColor YbQXAddrBookHeaderView::kChosenTitleColor(255, 160, 31);
const QColor YbQXAddrBookHeaderView::kTitleColor(196, 195, 199);

YbQXAddrBookHeaderView::YbQXAddrBookHeaderView(const QRectF& frame)
    : UIView(QRectF(frame.x(), frame.y(), frame.width(), gNavigationHeaderHeight))
{
    setBackgroundColor(Qt::transparent);
    m_ivBg = new UIImageView(UIImage::imageNamed(QStringLiteral("square_segment_bg.png")));
    addSubview(m_ivBg);
    m_btnFrnd = makeTab(0, QStringLiteral("AddrBookView_header_lb_Title_Friend_Attention"));
    m_btnOrg = makeTab(1, QStringLiteral("AddrBookView_header_lb_Title_Organizer_School"));
    m_selectImageView = new UIImageView(
        UIImage::imageNamed(QStringLiteral("square_section_thumb.png")).stretchableImageWithLeftCapWidth(2, 3));
    addSubview(m_selectImageView);
    layoutSubviews();
}

YbQXAddrBookHeaderView::~YbQXAddrBookHeaderView()
{
    m_delegate = nullptr;
}

UIButton* YbQXAddrBookHeaderView::makeTab(int tag, const QString& titleKey)
{
    auto* button = new UIButton(UIButtonType::Custom);
    button->setTag(tag);
    button->setTitle(platform::localizedString(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    button->setTitleEdgeInsets(UIEdgeInsets{0, 0, kTitleBottomInset, 0});
    setButtonStatus(button, 0);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { onButtonClicked(sender); });
    addSubview(button);
    return button;
}

void YbQXAddrBookHeaderView::layoutSubviews()
{
    const double width = bounds().width();
    const double height = bounds().height();
    m_ivBg->setFrame(QRectF(0, 0, width, height));
    m_btnFrnd->setFrame(QRectF(0, 0, width / 2, height));
    m_btnOrg->setFrame(QRectF(width / 2, 0, width / 2, height));
    // The bar stays under the chosen tab, so a new layout never shows the other tab as chosen.
    const QRectF tab = (m_lastClickedButton ? m_lastClickedButton.data() : m_btnFrnd)->frame();
    m_selectImageView->setFrame(QRectF(tab.x(), tab.bottom() - kBarHeight, kBarWidth, kBarHeight));
}

void YbQXAddrBookHeaderView::onButtonClicked(UIControl* sender)
{
    auto* button = dynamic_cast<UIButton*>(sender);
    if (!button || button == m_lastClickedButton)
        return;
    if (button == m_btnFrnd)
        showFriendTab();
    else
        showOrgTab();
    m_lastClickedButton = button;
    if (m_delegate)
        m_delegate->onSelectAtAddrBookHeadButtonClicked(button);
}

void YbQXAddrBookHeaderView::setAddrBookHeadButtonSelected(qint64 index)
{
    if (index == 0)
        onButtonClicked(m_btnFrnd);
    else if (index == 1)
        onButtonClicked(m_btnOrg);
}

void YbQXAddrBookHeaderView::showFriendTab()
{
    m_btnFrnd->setTitleColor(kChosenTitleColor, UIControlStateFlag::Normal);
    m_btnOrg->setTitleColor(kTitleColor, UIControlStateFlag::Normal);
    slideBarTo(0);
}

void YbQXAddrBookHeaderView::showOrgTab()
{
    m_btnOrg->setTitleColor(kChosenTitleColor, UIControlStateFlag::Normal);
    m_btnFrnd->setTitleColor(kTitleColor, UIControlStateFlag::Normal);
    slideBarTo(kBarWidth);
}

void YbQXAddrBookHeaderView::setButtonStatus(UIButton* button, int)
{
    button->setTitleColor(kTitleColor, UIControlStateFlag::Normal);
}

void YbQXAddrBookHeaderView::slideBarTo(double x)
{
    const QPointer<UIImageView> bar = m_selectImageView;
    UIView::animate(kBarSlideSeconds, 0, UIViewAnimationOption::CurveEaseInOut, [bar, x] {
        if (!bar)
            return;
        QRectF frame = bar->frame();
        frame.moveLeft(x);
        bar->setFrame(frame);
    });
}
