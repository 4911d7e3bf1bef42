#include "ui_framework/alert/DropDownAlertView.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr double kDropDownSlideSeconds = 0.25;
constexpr auto kDropDownShownTime = 4000ms;

UILabel* makeDropDownLabel(const QRectF& frame, const QString& text, double fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

DropDownAlertView::DropDownAlertView(const QString& title, const QString& message, double originY,
                                     const QString& buttonTitle, std::function<void()> action)
    : UIView(QRectF())
    , m_contentView(new UIView())
{
    const double width = UIScreen::mainScreen()->bounds().width();
    setClipsToBounds(true);
    m_contentView->setFrame(QRectF(0, 0, width, kBannerHeight));
    addSubview(m_contentView);

    auto* background = new UIImageView(m_contentView->bounds());
    background->setImage(UIImage::imageNamed(QStringLiteral("DropDownAlertBg@2x.png"))
                             .resizableImageWithCapInsets(UIEdgeInsets{10, 2, 10, 2}));
    m_contentView->addSubview(background);

    const QColor messageColor(152, 103, 10);
    if (!title.isEmpty()) {
        m_titleLabel = makeDropDownLabel(QRectF(30, 2, width - 60, 25), title, 16, QColor(236, 109, 25));
        m_contentView->addSubview(m_titleLabel);
        m_messageLabel = makeDropDownLabel(QRectF(65, 27, 190, 55), message, 15, messageColor);
    } else {
        m_messageLabel = makeDropDownLabel(QRectF(30, 2, width - 60, 55), message, 14, messageColor);
    }
    m_contentView->addSubview(m_messageLabel);

    if (action) {
        m_action = std::move(action);
        if (!buttonTitle.isEmpty()) {
            m_button = new UIButton(UIButtonType::Custom, QRectF(width - 100, 55, 100, 30));
            m_button->setTitle(buttonTitle, UIControlStateFlag::Normal);
            m_button->titleLabel()->setFont(UIFont::systemFontOfSize(13));
            m_button->setTitleColor(QColor(0, 112, 188), UIControlStateFlag::Normal);
            m_button->setTitleColor(messageColor, UIControlStateFlag::Highlighted);
        } else {
            m_button = new UIButton(UIButtonType::Custom, QRectF(width - 36, kBannerHeight / 2 - 15, 31, 31));
            m_button->setImageEdgeInsets(UIEdgeInsets{5, 5, 5, 5});
            m_button->setImage(UIImage::imageNamed(QStringLiteral("DropDownAlertArrow.png")), UIControlStateFlag::Normal);
            m_button->setImage(UIImage::imageNamed(QStringLiteral("DropDownAlertArrow_selected.png")),
                               UIControlStateFlag::Highlighted);
        }
        m_button->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { arrowClick(); });
        m_contentView->addSubview(m_button);
    }
    setFrame(QRectF(0, originY, width, kBannerHeight));
}

void DropDownAlertView::show()
{
    if (UIWindow* window = UIApplication::sharedApplication()->keyWindow())
        showInView(window);
}

void DropDownAlertView::showInView(UIView* view)
{
    QRectF hidden = m_contentView->frame();
    hidden.moveTop(-hidden.height());
    m_contentView->setFrame(hidden);
    view->addSubview(this);
    QPointer<DropDownAlertView> guard(this);
    UIView::animate(
        kDropDownSlideSeconds, [this] { m_contentView->setFrame(QRectF(0, 0, m_contentView->frame().width(), kBannerHeight)); },
        [guard](bool) {
            platform::DispatchQueue::main()->after(kDropDownShownTime, [guard] {
                if (guard)
                    guard->slideOut();
            });
        });
}

void DropDownAlertView::slideOut()
{
    QPointer<DropDownAlertView> guard(this);
    UIView::animate(
        kDropDownSlideSeconds,
        [this] { m_contentView->setFrame(QRectF(0, -kBannerHeight, m_contentView->frame().width(), kBannerHeight)); },
        [guard](bool) {
            if (!guard)
                return;
            guard->removeFromSuperview();
            guard->deleteLater();
        });
}

void DropDownAlertView::arrowClick()
{
    if (m_action)
        m_action();
}
