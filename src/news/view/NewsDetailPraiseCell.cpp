#include "news/view/NewsDetailPraiseCell.h"

#include "user/view/AvatarWithUid.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

#include <algorithm>

namespace {

constexpr double kPraiserX = 18;
constexpr double kPraiserStep = 36;
constexpr double kPraiserTop = 10;
constexpr double kPraiserSide = 26;
const QString kPraiserPlaceholder = QStringLiteral("photowall_grid_default.png");
const QString kMorePraisersImage = QStringLiteral("news_comment_praise_more.png");

} // namespace

void NewsDetailPraiseCell::initSubViews()
{
    setBackgroundColor(QColor(QStringLiteral("#E5E5E5")));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void NewsDetailPraiseCell::drawCellWithPraiseCache(const NewsPraiseArrayPtr& praiseCache)
{
    // The views of the last draw go (later, not now: the tap that led here may still be running
    // in one of them); the cell's own labels stay.
    QList<UIView*> drawn(m_avartaArray.begin(), m_avartaArray.end());
    if (m_moreButton)
        drawn << m_moreButton;
    for (UIView* view : drawn) {
        view->removeFromSuperview();
        view->deleteLater();
    }
    m_avartaArray.clear();
    m_moreButton = nullptr;
    const QList<std::shared_ptr<PraiseInfo>> praises = praiseCache ? praiseCache->getAllObjects()
                                                                   : QList<std::shared_ptr<PraiseInfo>>();
    const qsizetype shown = std::min(praises.size(), kMaxAvatars);
    for (qsizetype i = 0; i < shown; ++i) {
        auto* avatar = new CircleAvatarView(QRectF(kPraiserX + kPraiserStep * double(i), kPraiserTop, kPraiserSide, kPraiserSide));
        avatar->setUserInteractionEnabled(true);
        setTapActionWithBlock(avatar, [this, avatar] { tapOnAvatarView(avatar); });
        const std::shared_ptr<ReplyUserInfo>& user = praises[i] ? praises[i]->user : nullptr;
        setAvatarWithUid(avatar, user ? user->uid : 0, user ? qint64(user->sysavatar) : avatar_with_uid::kUnknownSysAvatar,
                         UIImage::imageNamed(kPraiserPlaceholder));
        contentView()->addSubview(avatar);
        m_avartaArray.append(avatar);
    }
    if (praises.size() > kMaxAvatars) {
        m_moreButton = UIButton::buttonWithType(UIButtonType::Custom);
        m_moreButton->setFrame(QRectF(m_avartaArray.last()->frame().right() + 10, kPraiserTop, kPraiserSide, kPraiserSide));
        m_moreButton->setImage(UIImage::imageNamed(kMorePraisersImage), UIControlStateFlag::Normal);
        m_moreButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { moreButtonClick(); });
        contentView()->addSubview(m_moreButton);
    }
}

void NewsDetailPraiseCell::tapOnAvatarView(CircleAvatarView* view)
{
    const qsizetype index = m_avartaArray.indexOf(view);
    if (index >= 0 && jumpToUserHomeBlock)
        jumpToUserHomeBlock(index);
}

void NewsDetailPraiseCell::moreButtonClick()
{
    if (delegate)
        delegate->morePraiseClick();
}
