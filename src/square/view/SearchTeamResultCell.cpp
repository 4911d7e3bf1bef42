#include "square/view/SearchTeamResultCell.h"

#include "square/model/CommunityInfo.h"
#include "square/view/detail/SearchKeywordRanges.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {


UILabel* makeTeamLabel(qreal fontSize, const QColor& color, int lines)
{
    auto* label = new UILabel();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setNumberOfLines(lines);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    return label;
}

// The text over the label's own font and colour, with the keyword's occurrences in red.
NSAttributedString highlightedTeamText(const UILabel* label, const QString& text, const QString& keyword)
{
    QTextCharFormat base;
    base.setFont(label->font());
    base.setForeground(label->textColor());
    NSAttributedString string(text, base);
    for (const NSRange& range : search_keyword::rangesOfString(keyword, text))
        string.addForegroundColor(search_keyword::kKeywordColor, range);
    return string;
}

} // namespace

SearchTeamResultCell::SearchTeamResultCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

SearchTeamResultCell::~SearchTeamResultCell() = default;

void SearchTeamResultCell::initSubViews()
{
    setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    m_avatarView = new UIImageView();
    m_titleLab = makeTeamLabel(15, QColor(0x13, 0x13, 0x13), 1);
    m_introductionLab = makeTeamLabel(12, QColor(0x5f, 0x5f, 0x5f), 2);
    m_tagImg = new UIImageView();
    m_numberLab = makeTeamLabel(12, QColor(0x9b, 0x9b, 0x9b), 1);
    m_line = new UIImageView();
    m_line->setBackgroundColor(QColor(221, 221, 221));
    for (UIView* view : {static_cast<UIView*>(m_avatarView), static_cast<UIView*>(m_titleLab),
                         static_cast<UIView*>(m_introductionLab), static_cast<UIView*>(m_tagImg),
                         static_cast<UIView*>(m_numberLab), static_cast<UIView*>(m_line)})
        addSubview(view);
}

void SearchTeamResultCell::drawCellWithSearchScope(const std::shared_ptr<TeamInfo>& team, const QString& keyword)
{
    const UIImage placeholder = UIImage::imageNamed(QStringLiteral("SystemAvatar/avatar_placeholder.png"));
    square_images::setImageWithURL(m_avatarView, team ? team->avatar : QString(), placeholder, m_avatarLoad);
    m_titleLab->setAttributedText(highlightedTeamText(m_titleLab, team ? team->name : QString(), keyword));
    m_introductionLab->setAttributedText(highlightedTeamText(m_introductionLab, team ? team->intro : QString(), keyword));
    m_tagImg->setImage(UIImage::imageNamed(QStringLiteral("square_hotteam_tag.png")));
    m_numberLab->setText(platform::format("%tu人", team ? team->followTotal : 0));
    setNeedsLayout();
}

void SearchTeamResultCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const QRectF bounds = this->bounds();
    m_avatarView->setFrame(QRectF(8, 10, 55, 55));
    m_titleLab->setFrame(QRectF(76, 5, 175, 30));
    m_introductionLab->setFrame(QRectF(76, 30, 240, 30));
    m_tagImg->setFrame(QRectF(QPointF(250, 16), m_tagImg->image().size()));
    m_numberLab->setFrame(QRectF(m_tagImg->frame().right() + 5, 16, 50, 15));
    m_line->setFrame(QRectF(10, bounds.height() - 1, bounds.width() - 20, 1));
}

QList<NSRange> SearchTeamResultCell::rangesOfString(const QString& keyword, const QString& text)
{
    return search_keyword::rangesOfString(keyword, text);
}
