#include "square/view/SubscribeCell.h"

#include "square/model/PostInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kTabRightGap = 5;
constexpr int kTabCap = 9;

} // namespace

void SubscribeCell::initSubViews()
{
    PostListBaseCell::initSubViews();
    m_groupButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_groupButton->setFrame(QRectF(0, kTabTop, frame().width() - kTabRightGap, kTabHeight));
    m_groupButton->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    m_groupButton->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    m_groupButton->setTitleEdgeInsets(UIEdgeInsets{0, 13, 0, 0});
    m_groupButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_groupButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_groupButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { groupButtonClick(); });
    contentView()->addSubview(m_groupButton);
}

void SubscribeCell::drawCellWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                         const QList<std::shared_ptr<CommentInfo>>& comments, bool isHotPost)
{
    setPostOnCard(post, comments);
    calculateCellHeightWithPostInfo(post, comments);

    const std::shared_ptr<ScopeInfo> scope = post ? post->scope : nullptr;
    m_groupButton->setTitle(scope ? scope->name : QString(), UIControlStateFlag::Normal);
    if (scope && scope->type == ScopeInfo::TypeTeam) {
        m_groupButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("square_postcell_top.png"))
                                              .resizableImageWithCapInsets(UIEdgeInsets{0, kTabCap, 0, 0}),
                                          UIControlStateFlag::Normal);
        m_groupButton->setFrame(QRectF(0, kTabTop, contentView()->frame().width() - kTabRightGap, kTabHeight));
    } else {
        m_groupButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("square_postcell_top_right.png"))
                                              .resizableImageWithCapInsets(UIEdgeInsets{0, 0, 0, kTabCap}),
                                          UIControlStateFlag::Normal);
        m_groupButton->setFrame(QRectF(kTabRightGap, kTabTop, frame().width() - kTabRightGap, kTabHeight));
    }
    drawSubCells(post, comments, isHotPost);
}

void SubscribeCell::groupButtonClick()
{
    if (jumpToGroupBlock && postInfo())
        jumpToGroupBlock(postInfo()->scope);
}
