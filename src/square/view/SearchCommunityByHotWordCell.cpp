#include "square/view/SearchCommunityByHotWordCell.h"

#include "square/model/SearchRecords.h"

#include "ui_framework/image/UIImage_Tint.h"
#include "ui_framework/view/BadgeView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <QFontMetricsF>

#include <limits>

namespace {

const QColor kHotWordRowBackground(0xf0, 0xf0, 0xf0);
const QColor kHotWordCaptionColor(0xc2, 0xc2, 0xc2);
constexpr qreal kHotWordLeft = 9;
constexpr qreal kHotWordTop = 46;    // the caption's bottom edge (26) plus 20
constexpr qreal kHotWordRowStep = 48;
constexpr qreal kHotWordGap = 11;

} // namespace

SearchCommunityByHotWordCell::SearchCommunityByHotWordCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void SearchCommunityByHotWordCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setBackgroundColor(kHotWordRowBackground);
    contentView()->setBackgroundColor(Qt::transparent);
    const qreal width = contentView()->bounds().width();
    m_lineImageView = new UIImageView(QRectF(9, 20, width - 18, 1));
    m_lineImageView->setBackgroundColor(kHotWordCaptionColor);
    contentView()->addSubview(m_lineImageView);
    m_titleLabel = new UILabel(QRectF(128, 14, width - 256, 12));
    m_titleLabel->setText(QStringLiteral("正在热搜"));
    m_titleLabel->setFont(UIFont::systemFontOfSize(12));
    m_titleLabel->setTextColor(kHotWordCaptionColor);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setBackgroundColor(kHotWordRowBackground);
    contentView()->addSubview(m_titleLabel);
}

qreal SearchCommunityByHotWordCell::getbuttonWidthWithText(const QString& text, const QSizeF& size, const QFont& font)
{
    return QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), size), Qt::TextSingleLine, text).width();
}

SearchCommunityByHotWordCell::Layout SearchCommunityByHotWordCell::layoutHotWords(const QList<std::shared_ptr<HotWordInfo>>& hotLetters,
                                                                                  qreal width)
{
    const QFont font = UIFont::systemFontOfSize(14);
    const QSizeF bound(std::numeric_limits<qreal>::max() / 4, kButtonHeight);
    Layout layout;
    qsizetype row = 0;
    qreal x = kHotWordLeft;
    for (const std::shared_ptr<HotWordInfo>& word : hotLetters) {
        const QString text = word ? word->keyWord : QString();
        ButtonPlace place;
        place.title = text.size() > kShownCharacters ? text.left(kShownCharacters) : text;
        place.isShort = place.title.size() == 1;
        const qreal buttonWidth = place.isShort ? kShortButtonWidth : getbuttonWidthWithText(place.title, bound, font) + 24;
        if (width - x - buttonWidth <= 5) {
            ++row;
            x = kHotWordLeft;
        }
        place.frame = QRectF(x, kHotWordTop + kHotWordRowStep * row, buttonWidth, kButtonHeight);
        layout.buttons.append(place);
        x += buttonWidth + kHotWordGap;
    }
    layout.rows = row + 1;
    return layout;
}

QString SearchCommunityByHotWordCell::badgeText(double hit)
{
    if (hit > 999)
        return QStringLiteral("999+");
    if (hit <= 0)
        return {};
    return platform::format("%.0f", hit);
}

double SearchCommunityByHotWordCell::calculateCellHeightWithHotLetters(const QList<std::shared_ptr<HotWordInfo>>& hotLetters)
{
    for (const std::shared_ptr<HotWordInfo>& word : hotLetters)
        LOG_INFO("---- %@", word ? word->keyWord : QString());
    return kHotWordRowStep * double(layoutHotWords(hotLetters, contentView()->bounds().width()).rows) + kHotWordTop;
}

void SearchCommunityByHotWordCell::drawHotLettersWithHotLettersArray(const QList<std::shared_ptr<HotWordInfo>>& hotLetters)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    const Layout layout = layoutHotWords(hotLetters, contentView()->bounds().width());
    const UIImage shortBack = UIImage::imageNamed(QStringLiteral("searchcommunity_short_back.png"));
    const UIImage longBack = stretchableImageWithCapInsets(UIImage::imageNamed(QStringLiteral("searchcommunity_long_back.png")),
                                                           UIEdgeInsets{20, 26, 0, 0});
    for (qsizetype i = 0; i < layout.buttons.size(); ++i) {
        const ButtonPlace& place = layout.buttons.at(i);
        auto* button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setFrame(place.frame);
        button->setBackgroundImage(place.isShort ? shortBack : longBack, UIControlStateFlag::Normal);
        button->setTitle(place.title, UIControlStateFlag::Normal);
        button->setTitleColor(Qt::black, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(14));
        button->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) {
            onclickhotwordButton(static_cast<UIButton*>(sender));
        });
        contentView()->addSubview(button);

        const QString badge = badgeText(hotLetters.at(i) ? hotLetters.at(i)->hit : 0);
        auto* badgeView = new BadgeView(button, BadgeViewAlignment::TopRight);
        badgeView->setBadgeBackgroundColor(QColor(0xe8, 0x77, 0x77));
        badgeView->setBadgePositionAdjustment(QPointF(-5, 0));
        badgeView->setUserInteractionEnabled(true);
        badgeView->setBadgeText(badge);
        badgeView->setHidden(badge.isEmpty());
        m_buttons.append(button);
    }
}

void SearchCommunityByHotWordCell::onclickhotwordButton(UIButton* button)
{
    LOG_INFO("--- 热搜词点击，跳转到搜索结果页面");
    QString word = button ? button->titleForState(UIControlStateFlag::Normal) : QString();
    if (word.isEmpty())
        word = QStringLiteral(" ");
    LOG_INFO("------ 热搜词为 %@", word);
    if (jumpToSearchResultPage)
        jumpToSearchResultPage(word);
}
