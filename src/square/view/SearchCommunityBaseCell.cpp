#include "square/view/SearchCommunityBaseCell.h"

#include "square/model/CommunityRecords.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QFontMetricsF>

#include <initializer_list>
#include <utility>

namespace {

constexpr qreal kCommunityRowTextX = 80;
constexpr qreal kCommunityRowNameHeight = 20;
const QColor kCommunityRowIntroColor(0x5f, 0x5f, 0x5f);

UILabel* makeCommunityRowLabel(qreal fontSize, const QColor& color, NSTextAlignment alignment = NSTextAlignment::Left,
                               NSLineBreakMode cut = NSLineBreakMode::ByTruncatingTail)
{
    auto* label = new UILabel();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setLineBreakMode(cut);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

SearchCommunityBaseCell::SearchCommunityBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier, Look look)
    : ZqBaseTableViewCell(style, reuseIdentifier), m_look(std::move(look))
{
}

SearchCommunityBaseCell::~SearchCommunityBaseCell() = default;

void SearchCommunityBaseCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setBackgroundColor(Qt::transparent);
    auto* selected = new UIView(bounds());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    m_avatarImageView = new UIImageView();
    m_nameLabel = makeCommunityRowLabel(15, Qt::black);
    m_introLabel = makeCommunityRowLabel(12, kCommunityRowIntroColor);
    m_introLabel->setNumberOfLines(1);
    m_beforeLabel = makeCommunityRowLabel(12, kCommunityRowIntroColor, NSTextAlignment::Right, NSLineBreakMode::ByTruncatingHead);
    m_middleLabel = makeCommunityRowLabel(12, kCommunityRowIntroColor);
    m_afterLabel = makeCommunityRowLabel(12, kCommunityRowIntroColor);
    m_smallImageView = new UIImageView();
    m_smallImageView->setBackgroundColor(Qt::transparent);
    m_smallImageView->setImage(UIImage::imageNamed(m_look.iconImage));
    m_followCountLabel = makeCommunityRowLabel(14, QColor(0x94, 0x94, 0x94));
    m_inLabel = makeCommunityRowLabel(m_look.inFontSize, kMatchColor);
    m_lineImageView = new UIImageView();
    m_lineImageView->setBackgroundColor(QColor(0xdb, 0xdb, 0xdb));
    for (UIView* view : std::initializer_list<UIView*>{m_avatarImageView, m_nameLabel, m_introLabel, m_beforeLabel, m_middleLabel,
                                                       m_afterLabel, m_smallImageView, m_followCountLabel, m_inLabel,
                                                       m_lineImageView})
        contentView()->addSubview(view);
}

QRectF SearchCommunityBaseCell::introFrame(qreal contentWidth) const
{
    return QRectF(kCommunityRowTextX, m_look.nameY + kCommunityRowNameHeight + m_look.introGap,
                  contentWidth - m_look.introRightRoom, m_look.introHeight);
}

void SearchCommunityBaseCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const qreal width = contentView()->bounds().width();
    m_avatarImageView->setFrame(QRectF(11, 10, 55, 55));
    m_nameLabel->setFrame(QRectF(kCommunityRowTextX, m_look.nameY, width - 157, kCommunityRowNameHeight));
    m_introLabel->setFrame(introFrame(width));
    m_smallImageView->setFrame(QRectF(m_nameLabel->frame().right() + 10, m_look.nameY, m_look.iconSize, m_look.iconSize));
    const qreal countX = m_smallImageView->frame().right() + 4;
    m_followCountLabel->setFrame(QRectF(countX, m_look.countY, width - countX - 17, 14));
    const qreal inY = m_look.inInCountsPlace ? m_smallImageView->frame().y() : m_smallImageView->frame().bottom() + 20;
    m_inLabel->setFrame(QRectF(m_smallImageView->frame().x() - 5, inY,
                               m_look.iconSize + m_followCountLabel->frame().width() + 15,
                               m_look.inInCountsPlace ? 15 : 17));
    m_lineImageView->setFrame(QRectF(66, 66, width - 66, 1));
}

void SearchCommunityBaseCell::loadAvatar(const QString& address)
{
    square_images::setImageWithURL(m_avatarImageView, address, UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")),
                                   m_avatarLoad);
}

void SearchCommunityBaseCell::drawCellWithCommunityInfo(const std::shared_ptr<CommunityDetailInfo>& community,
                                                        const QStringList& hotWordArray)
{
    for (UILabel* label : {m_introLabel, m_middleLabel, m_beforeLabel, m_afterLabel})
        label->setText(QString());
    const quint64 members = community ? community->membersTotal : 0;
    m_followCountLabel->setHidden(m_look.hideCountWithHotWords);
    m_smallImageView->setHidden(m_look.hideCountWithHotWords);
    if (!m_look.hideCountWithHotWords)
        m_followCountLabel->setText(platform::format("%lu人", members));
    m_inLabel->setHidden(false);
    loadAvatar(community ? community->avatar : QString());
    m_introLabelWidth = introFrame(contentView()->bounds().width()).width();

    nameMatchWithName(community ? community->name : QString(), hotWordArray);
    introMatchWithIntro(community ? community->intro : QString(), hotWordArray);
    const QList<std::shared_ptr<TagInfo>> tags = community && community->tags ? *community->tags : QList<std::shared_ptr<TagInfo>>();
    if (!tagMatchWithTags(tags, hotWordArray))
        m_inLabel->setText(QString());
    setNeedsLayout();
}

NSAttributedString SearchCommunityBaseCell::colouredCopy(const UILabel* label, const QString& text,
                                                         const QStringList& hotWords) const
{
    QTextCharFormat base;
    base.setFont(label->font());
    base.setForeground(label->textColor());
    NSAttributedString coloured(text, base);
    for (const community_intro::Match& match : community_intro::findMatches(text, hotWords))
        coloured.addForegroundColor(kMatchColor, NSRange{match.hit, match.keyWord.size()});
    return coloured;
}

void SearchCommunityBaseCell::nameMatchWithName(const QString& name, const QStringList& hotwordArray)
{
    if (community_intro::findMatches(name, hotwordArray).isEmpty())
        m_nameLabel->setText(name);
    else
        m_nameLabel->setAttributedText(colouredCopy(m_nameLabel, name, hotwordArray));
}

void SearchCommunityBaseCell::showWhole(const NSAttributedString& text, NSTextAlignment alignment, NSLineBreakMode cut)
{
    m_introLabel->setTextAlignment(alignment);
    m_introLabel->setLineBreakMode(cut);
    m_introLabel->setAttributedText(text);
}

void SearchCommunityBaseCell::introMatchWithIntro(const QString& intro, const QStringList& hotWordArray)
{
    const QList<community_intro::Match> matches = community_intro::findMatches(intro, hotWordArray);
    if (matches.isEmpty()) {
        m_introLabel->setTextAlignment(NSTextAlignment::Left);
        m_introLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
        m_introLabel->setText(intro);
        return;
    }
    const NSAttributedString coloured = colouredCopy(m_introLabel, intro, hotWordArray);
    apply(community_intro::place(intro, matches, m_introLabelWidth, QFontMetricsF(m_introLabel->font())), intro, coloured);
}

void SearchCommunityBaseCell::setMatchStringWithLocation(qsizetype location, const QString& matchString,
                                                         const QString& sourceString, const NSAttributedString& sourceAttrString)
{
    apply(community_intro::placeMatch(sourceString, location, matchString.size(), m_introLabelWidth,
                                      QFontMetricsF(m_introLabel->font())),
          sourceString, sourceAttrString);
}

void SearchCommunityBaseCell::apply(const community_intro::Placement& placement, const QString& intro,
                                    const NSAttributedString& coloured)
{
    using community_intro::Shown;
    switch (placement.shown) {
    case Shown::Plain:
    case Shown::FromStart:
        showWhole(coloured, NSTextAlignment::Left, NSLineBreakMode::ByTruncatingTail);
        return;
    case Shown::FromEnd:
        showWhole(coloured, NSTextAlignment::Right, NSLineBreakMode::ByTruncatingHead);
        return;
    case Shown::Centred:
        break;
    }
    const QRectF place = introFrame(contentView()->bounds().width());
    m_introLabel->setText(QString());
    m_beforeLabel->setFrame(QRectF(place.x(), place.y(), placement.beforeWidth, place.height()));
    m_middleLabel->setFrame(QRectF(place.x() + placement.middleX, place.y(), placement.middleWidth, place.height()));
    m_afterLabel->setFrame(QRectF(place.x() + placement.afterX, place.y(), placement.afterWidth, place.height()));
    m_beforeLabel->setText(intro.left(placement.location));
    // The match keeps its red: its characters are taken from the coloured copy.
    NSAttributedString middle;
    for (qsizetype i = placement.location; i < placement.location + placement.length; ++i) {
        QTextCharFormat format = coloured.attributesAtIndex(i);
        middle.append(NSAttributedString(intro.mid(i, 1), format));
    }
    m_middleLabel->setAttributedText(middle);
    m_afterLabel->setText(intro.mid(placement.location + placement.length));
}

bool SearchCommunityBaseCell::tagMatchWithTags(const QList<std::shared_ptr<TagInfo>>& tags, const QStringList& hotwords)
{
    for (const QString& word : hotwords)
        for (const std::shared_ptr<TagInfo>& tag : tags)
            if (tag && tag->name == word) {
                m_inLabel->setText(platform::format("#%@#", word));
                return true;
            }
    return false;
}

qreal SearchCommunityBaseCell::getLabelWidthWithText(const QString& text) const
{
    return QFontMetricsF(m_introLabel->font()).horizontalAdvance(text);
}
