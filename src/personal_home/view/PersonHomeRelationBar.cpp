#include "personal_home/view/PersonHomeRelationBar.h"

#include "personal_home/view/PersonHomeLook.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

UIButton* barButton(const QRectF& frame, const QString& titleKey)
{
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Qt::white);
    button->setTitle(platform::localizedString(titleKey), UIControlStateFlag::Normal);
    button->setTitleColor(home_look::kTitleColor, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    return button;
}

} // namespace

PersonHomeRelationBar::PersonHomeRelationBar(const QRectF& frame)
    : UIView(frame)
{
    setBackgroundColor(Qt::white);
    const qreal half = frame.width() / 2;
    m_followButton = barButton(QRectF(0, 0, half, kHeight), QStringLiteral("YbQXVwCtrlPeopleHome_btn_Title_FocusOn"));
    m_followButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleRightMargin);
    addSubview(m_followButton);
    m_chatButton = barButton(QRectF(half, 0, frame.width() - half, kHeight), QStringLiteral("PersonHomeViewController_btn_Title_Chat"));
    m_chatButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleLeftMargin);
    addSubview(m_chatButton);
    auto* between = new UIView(QRectF(half - 0.25, 10, 0.5, kHeight - 20));
    between->setBackgroundColor(home_look::kSeparatorColor);
    between->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin);
    addSubview(between);
    auto* bottom = new UIView(QRectF(0, kHeight - 0.5, frame.width(), 0.5));
    bottom->setBackgroundColor(home_look::kSeparatorColor);
    bottom->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    addSubview(bottom);
}

void PersonHomeRelationBar::setFollowing(bool following)
{
    m_followButton->setTitle(platform::localizedString(following ? QStringLiteral("YbQXVwCtrlPeopleHome_btn_Title_CancelFocus")
                                                                 : QStringLiteral("YbQXVwCtrlPeopleHome_btn_Title_FocusOn")),
                             UIControlStateFlag::Normal);
}

void PersonHomeRelationBar::onFollow(std::function<void()> action)
{
    m_followButton->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
}

void PersonHomeRelationBar::onChat(std::function<void()> action)
{
    m_chatButton->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
}
