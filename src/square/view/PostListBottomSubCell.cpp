#include "square/view/PostListBottomSubCell.h"

#include "square/model/PostInfo.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

const QSizeF kIconSize(20, 20);
const QColor kCountColor(QStringLiteral("#959595"));
const QColor kPraisedColor(QStringLiteral("#f07561"));

UIImage icon(const QString& name)
{
    return UIImage::imageNamed(name).scaledToSize(kIconSize);
}

UIButton* makeButton()
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setImageEdgeInsets(UIEdgeInsets{0, 0, 0, 10});
    button->setTitleEdgeInsets(UIEdgeInsets{0, 10, 0, 0});
    button->setTitleColor(kCountColor, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    return button;
}

} // namespace

PostListBottomSubCell::PostListBottomSubCell(const QRectF& frame, qint64 style)
    : UIView(frame)
{
    m_praiseButton = makeButton();
    m_praiseButton->setImage(icon(QStringLiteral("post_comment_praise.png")), UIControlStateFlag::Normal);
    m_praiseButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickPraiseButton(); });
    addSubview(m_praiseButton);

    m_commentButton = makeButton();
    m_commentButton->setImage(icon(QStringLiteral("post_cell_comment.png")), UIControlStateFlag::Normal);
    m_commentButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickCommentButton(); });
    addSubview(m_commentButton);

    m_manageButton = makeButton();
    m_manageButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickActionButton(); });
    addSubview(m_manageButton);

    setStyle(style);
}

void PostListBottomSubCell::setStyle(qint64 style)
{
    m_style = style;
    const qreal width = frame().width();
    const qreal height = frame().height();
    if (style == Plain) {
        m_manageButton->setFrame(QRectF());
        m_praiseButton->setFrame(QRectF(0, 0, width / 2, height));
        m_commentButton->setFrame(QRectF(width / 2, 0, width / 2, height));
        return;
    }
    m_manageButton->setFrame(QRectF(0, 0, width / 3, height));
    m_praiseButton->setFrame(QRectF(width / 3, 0, width / 3, height));
    m_commentButton->setFrame(QRectF(width * 2 / 3, 0, width / 3, height));
    if (style == AuthorDelete || style == AdminManage) {
        const QString prefix = style == AuthorDelete ? QStringLiteral("post_cell_delete") : QStringLiteral("post_cell_manage");
        m_manageButton->setImage(icon(prefix + QStringLiteral("_normal.png")), UIControlStateFlag::Normal);
        m_manageButton->setImage(icon(prefix + QStringLiteral("_selected.png")), UIControlStateFlag::Highlighted);
    }
}

void PostListBottomSubCell::drawCellWithPost(const std::shared_ptr<PostInfo>& post)
{
    m_postInfo = post;
    if (!post)
        return;
    changePraseImage(post->isPraised);
    m_praiseButton->setTitle(countConversion(post->praiseNum), UIControlStateFlag::Normal);
    changeCommentCount();
}

void PostListBottomSubCell::changePraseImage(bool praised)
{
    if (m_postInfo)
        m_postInfo->isPraised = praised;
    m_praiseButton->setImage(icon(praised ? QStringLiteral("post_comment_praise_yet.png") : QStringLiteral("post_comment_praise.png")),
                             UIControlStateFlag::Normal);
    m_praiseButton->setTitleColor(praised ? kPraisedColor : kCountColor, UIControlStateFlag::Normal);
}

void PostListBottomSubCell::changeCommentCount()
{
    if (m_postInfo)
        m_commentButton->setTitle(countConversion(m_postInfo->commentNum), UIControlStateFlag::Normal);
}

QString PostListBottomSubCell::countConversion(quint64 count)
{
    constexpr quint64 kWan = 10'000;
    constexpr quint64 kYi = 100'000'000;
    if (count < kWan)
        return QString::number(count);
    if (count < kYi) {
        if (count < 11'000 || count % kWan == 0)
            return QString::number(count / kWan) + QStringLiteral("万");
        return QString::number(double(count / 1'000) / 10, 'f', 1) + QStringLiteral("万");
    }
    if (count < 110'000'000 || count % kYi == 0)
        return QString::number(count / kYi) + QStringLiteral("亿");
    return QString::number(double(count / 10'000'000) / 10, 'f', 1) + QStringLiteral("亿");
}

void PostListBottomSubCell::onClickPraiseButton()
{
    if (praiseBlock && m_postInfo)
        praiseBlock(m_postInfo->postId, !m_postInfo->isPraised);
}

void PostListBottomSubCell::onClickCommentButton()
{
    if (commentBlock && m_postInfo)
        commentBlock(m_postInfo->postId);
}

void PostListBottomSubCell::onClickActionButton()
{
    if (!m_postInfo)
        return;
    if (m_style == AuthorDelete && landloadMangeBlock)
        landloadMangeBlock(m_postInfo->postId);
    else if (m_style == AdminManage && adminManageBlock)
        adminManageBlock(m_postInfo->postId);
}
