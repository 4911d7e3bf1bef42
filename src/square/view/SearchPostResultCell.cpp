#include "square/view/SearchPostResultCell.h"

#include "square/controller/detail/SquareScreenPush.h"
#include "square/model/SearchRecords.h"
#include "square/model/SquarePostCommentProcessor.h"
#include "square/view/PostElementViews.h"
#include "square/view/detail/SearchKeywordRanges.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "richtext/STAttributedStringBuilder.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

const QColor kPostNameColor(0x11, 0x73, 0xd1);

// One highlight an element lacks.
struct MissingPostHighlight {
    STElementPtr element;
    NSRange range;
};

bool isPostHighlight(const STElementAttributePtr& attribute, const NSRange& range)
{
    return attribute && attribute->range == range && attribute->textColor == search_keyword::kKeywordColor;
}

// The keyword's occurrences in the document's text and mentions that carry no highlight yet;
// smileys and links are never searched.
QList<MissingPostHighlight> missingPostHighlights(const STDocument& document, const QString& keyword)
{
    QList<MissingPostHighlight> missing;
    for (const STElementPtr& element : document.childElements()) {
        if (!element || (element->kind() != STElement::Kind::WeiboText && element->kind() != STElement::Kind::AtFriend))
            continue;
        const auto& present = element->subElementAttributes();
        for (const NSRange& range : search_keyword::rangesOfString(keyword, element->text())) {
            const bool has = present && std::any_of(present->cbegin(), present->cend(), [&](const STElementAttributePtr& attribute) {
                                 return isPostHighlight(attribute, range);
                             });
            if (!has)
                missing << MissingPostHighlight{element, range};
        }
    }
    return missing;
}

void addPostHighlights(const QList<MissingPostHighlight>& missing)
{
    for (const MissingPostHighlight& highlight : missing) {
        auto attribute = std::make_shared<STElementAttribute>();
        attribute->textColor = search_keyword::kKeywordColor;
        attribute->maximunLineSpacing = 6;
        attribute->minimunLineSpacing = 6;
        attribute->range = highlight.range;
        highlight.element->addSubElementAttribute(std::move(attribute));
    }
}

UIButton* makePostNameButton(int tag)
{
    auto* button = new UIButton();
    button->setTitleColor(kPostNameColor, UIControlStateFlag::Normal);
    button->setTitleColor(kPostNameColor, UIControlStateFlag::Highlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    button->titleLabel()->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    button->setTag(tag);
    return button;
}

double postTitleWidth(const UIButton* button)
{
    return QFontMetricsF(button->titleLabel()->font()).horizontalAdvance(button->currentTitle());
}

} // namespace

SearchPostResultCell::SearchPostResultCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

SearchPostResultCell::~SearchPostResultCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void SearchPostResultCell::initSubViews()
{
    setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_tagView = new UIImageView();
    m_tagView->setImage(UIImage::imageNamed(QStringLiteral("square_img_tag.png")));
    m_postOwner = makePostNameButton(kOwnerTag);
    m_text = new UILabel();
    m_text->setText(kFromText);
    m_text->setFont(UIFont::systemFontOfSize(12));
    m_text->setTextColor(QColor(0x5f, 0x5f, 0x5f));
    m_text->setBackgroundColor(Qt::transparent);
    m_postFrom = makePostNameButton(kFromTag);
    m_hotView = new UIImageView();
    m_hotView->setImage(UIImage::imageNamed(QStringLiteral("hot_post_icon.png")));
    m_hotLab = new UILabel();
    m_hotLab->setTextColor(kPostNameColor);
    m_hotLab->setFont(UIFont::systemFontOfSize(12));
    m_hotLab->setBackgroundColor(Qt::transparent);
    m_line = new UIImageView();
    m_line->setBackgroundColor(QColor::fromRgbF(0.8667f, 0.8667f, 0.8667f, 1));
    for (UIView* view : {static_cast<UIView*>(m_documentView), static_cast<UIView*>(m_tagView),
                         static_cast<UIView*>(m_postOwner), static_cast<UIView*>(m_text), static_cast<UIView*>(m_postFrom),
                         static_cast<UIView*>(m_hotView), static_cast<UIView*>(m_hotLab), static_cast<UIView*>(m_line)})
        addSubview(view);
    for (UIButton* button : {m_postOwner, m_postFrom}) {
        const QPointer<SearchPostResultCell> guard(this);
        button->addAction(UIControlEvent::TouchUpInside, [guard](UIControl* sender, UIEvent*) {
            if (guard)
                guard->actionButton(dynamic_cast<UIButton*>(sender));
        });
    }

    const QPointer<SearchPostResultCell> guard(this);
    jumpToTeamHome = [guard](quint64 scopeId, const QString& name, qint64 type) {
        if (!guard)
            return;
        pushSquareScreen(guard->controller(), [&](LifeSquareContract& square) -> UIViewController* {
            if (type == ScopeInfo::TypeCommunity)
                return square.CreateJumpToCommunityHomeViewControllerWithCommunityID(scopeId, name);
            if (type == ScopeInfo::TypeTeam)
                return square.CreateTeamSideMenuViewControllerTeamID(scopeId, name);
            return nullptr;
        });
    };
    jumpToUserHome = [guard](quint64 uid, const QString& nickname) {
        if (!guard || !guard->controller())
            return;
        const auto home = InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(
            InterfaceFactory::kPersonalHomeInterface);
        if (UIViewController* screen = home ? home->createYbQXVwCtrlPeopleHome(uid, nickname) : nullptr)
            zq_pushViewController(guard->controller(), screen, true);
    };
}

void SearchPostResultCell::drawCellWithSearchPost(const std::shared_ptr<SearchPost>& post, const QString& keyword)
{
    m_searchPost = post;
    if (!post)
        return;
    STDocumentPtr document = post->document();
    QList<MissingPostHighlight> missing = missingPostHighlights(*document, keyword);
    if (!missing.isEmpty() && document->builder()) {
        // Built before with another keyword: its elements made their text then and keep it, so
        // the new highlights go onto a fresh document of the same passage.
        post->setDocument(std::make_shared<STDocument>(SquarePostCommentProcessor::parsePostComment(post->matchText)));
        document = post->document();
        missing = missingPostHighlights(*document, keyword);
    }
    addPostHighlights(missing);
    if (!document->builder()) {
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(document.get(), QSizeF(kTextWidth, kTextHeight)));
        auto base = std::make_shared<STElementAttribute>();
        // Looking the family up lists every installed font: once for the process.
        static const QFont helvetica = UIFont::fontWithName(QStringLiteral("Helvetica"), 12);
        base->font = helvetica;
        base->textColor = QColor(0x12, 0x12, 0x12);
        document->setAttribute(std::move(base));
    }
    document->numberOfLines = 2;
    document->build();
    m_documentView->setDocument(document);
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();

    const std::shared_ptr<PostInfo>& info = post->post;
    m_tagView->setHidden(!info || info->imageURLs.isEmpty());
    m_postOwner->setTitle(info && info->user ? info->user->nickname : QString(), UIControlStateFlag::Normal);
    m_postFrom->setTitle(info && info->scope ? info->scope->name : QString(), UIControlStateFlag::Normal);
    m_hotLab->setText(platform::format("%0.1fC", post->heat));
    setNeedsLayout();
}

void SearchPostResultCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const QRectF bounds = this->bounds();
    m_documentView->setFrame(QRectF(8, 0, kTextWidth, kTextHeight));
    m_tagView->setFrame(QRectF(QPointF(280, 15), m_tagView->image().size()));
    const QSizeF hot = m_hotView->image().size();
    m_hotView->setFrame(QRectF(QPointF(250, 50), hot));
    m_hotLab->setFrame(QRectF(250 + hot.width() + 5, 45, 50, 25));
    m_postOwner->setFrame(QRectF(8, 45, std::min(postTitleWidth(m_postOwner), kMaxOwnerWidth), 25));
    const double textWidth = QFontMetricsF(m_text->font()).horizontalAdvance(m_text->text());
    m_text->setFrame(QRectF(m_postOwner->frame().right() + 5, 45, textWidth, 25));
    const double fromX = m_text->frame().right() + 5;
    double fromWidth = postTitleWidth(m_postFrom);
    if (fromX + fromWidth >= kTextWidth)
        fromWidth = std::max(0.0, kTextWidth - fromX);
    m_postFrom->setFrame(QRectF(fromX, 45, fromWidth, 25));
    m_line->setFrame(QRectF(10, bounds.height() - 1, bounds.width() - 20, 1));
}

void SearchPostResultCell::actionButton(UIButton* button)
{
    if (!button || !m_searchPost || !m_searchPost->post)
        return;
    const std::shared_ptr<PostInfo>& info = m_searchPost->post;
    if (button->tag() == kOwnerTag && info->user && jumpToUserHome)
        jumpToUserHome(info->user->uid, info->user->nickname);
    else if (button->tag() == kFromTag && info->scope && jumpToTeamHome)
        jumpToTeamHome(info->scope->scopeId, info->scope->name, info->scope->type);
}

QList<NSRange> SearchPostResultCell::rangesOfString(const QString& keyword, const QString& text)
{
    return search_keyword::rangesOfString(keyword, text);
}

UIView* SearchPostResultCell::viewForElement(const STElementPtr& element)
{
    // Mentions take no button here: only a link gets its framed caption.
    if (!element || element->kind() != STElement::Kind::Link)
        return nullptr;
    return post_element_views::viewForElement(element, {}, post_element_views::Pictures::None);
}
