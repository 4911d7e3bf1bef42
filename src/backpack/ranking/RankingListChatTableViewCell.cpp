#include "backpack/ranking/RankingListChatTableViewCell.h"

#include "message/ChatMsgProcess.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

constexpr int kTitleTag = 10;
constexpr int kContentTag = 11;
constexpr qsizetype kBodyMembers = 3;

} // namespace

RankingListChatTableViewCell::RankingListChatTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->bounds().width() > 0 ? contentView()->bounds().width() : 320;
    auto* background = new UIImageView(QRectF(7, 5, width - 14, 190));
    background->setImage(UIImage::imageNamed(QStringLiteral("rank_list_chat_bg.png")));
    contentView()->addSubview(background);
    const qreal b = background->bounds().width();
    m_titleLabel = new UILabel(QRectF(20, 5, b - 40, 30));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTag(kTitleTag);
    background->addSubview(m_titleLabel);
    auto* panel = new UIImageView(QRectF(10, 35, b - 20, 145));
    panel->setImage(UIImage::imageNamed(QStringLiteral("rank_list_chat_content_bg.png")));
    background->addSubview(panel);
    m_contentText = new UILabel(QRectF(15, 128, panel->bounds().width() - 20, 60));
    m_contentText->setTextColor(Qt::white);
    m_contentText->setBackgroundColor(Qt::transparent);
    m_contentText->setNumberOfLines(2);
    m_contentText->setTag(kContentTag);
    m_contentText->setFont(UIFont::systemFontOfSize(14));
    background->addSubview(m_contentText);
}

void RankingListChatTableViewCell::setStrAppMsg(const QString& body)
{
    if (body.isNull() || body == m_strAppMsg)
        return;
    m_strAppMsg = body;
    const std::optional<QVariantMap> parsed = ChatMsgProcess::dictionaryWithAppMsg(body);
    if (!parsed || parsed->size() != kBodyMembers)
        return;
    m_dicAppMsg = *parsed;
    setNeedsLayout();
}

void RankingListChatTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (m_dicAppMsg.size() != kBodyMembers)
        return;
    if (m_dicAppMsg.contains(QStringLiteral("title")) && m_titleLabel)
        m_titleLabel->setText(m_dicAppMsg.value(QStringLiteral("title")).toString());
    if (m_dicAppMsg.contains(QStringLiteral("content")) && m_contentText)
        m_contentText->setText(m_dicAppMsg.value(QStringLiteral("content")).toString());
}
