#include "square/view/PostReplyCell.h"

#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/core/ReplyUserInfo.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostElementViews.h"

#include "user/core/UserInterface.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STElementAttribute.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include <QFont>

#include <QPointer>

namespace {

// The marks are image elements told apart by their pictures.
const QString kReplyDeleteMarkImage = QStringLiteral("post_cell_delete_normal.png");
const QString kReplyBadgeImage = QStringLiteral("postDetail_landLord_background.png");
constexpr QSizeF kReplyDeleteMarkSize{20, 16};
constexpr QSizeF kReplyBadgeSize{33, 15};
constexpr qreal kReplyLayoutHeight = 5000;

bool isReplyMark(const STElementPtr& element, const QString& imageName)
{
    const auto image = std::dynamic_pointer_cast<STImageElement>(element);
    return image && image->imageName() == imageName;
}

int countReplyMarks(const ReplyInfo& reply, const QString& imageName)
{
    if (!reply.document || !reply.document->hasChildElements())
        return 0;
    int count = 0;
    for (const STElementPtr& element : reply.document->childElements())
        count += isReplyMark(element, imageName) ? 1 : 0;
    return count;
}

quint64 replyViewerUid()
{
    const auto user = UserInterface::singleton();
    return user ? user->curUserUid() : 0;
}

// The badge goes between the ":" that follows the author and the text.
void addReplyBadge(STDocument& document)
{
    QList<STElementPtr> elements = document.childElements();
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const STElementPtr& element = elements.at(i);
        // The text after the name is plain text of whichever text kind the processor made.
        const STElement::Kind kind = element->kind();
        const bool plain = kind == STElement::Kind::Text || kind == STElement::Kind::Plain || kind == STElement::Kind::WeiboText;
        if (!plain || !element->text().startsWith(u':'))
            continue;
        const QString rest = element->text().mid(1);
        elements.replace(i, STTextElement::elementWithText(QStringLiteral(":")));
        elements.insert(i + 1, STImageElement::elementWithImageName(kReplyBadgeImage, kReplyBadgeSize));
        elements.insert(i + 2, STTextElement::elementWithText(rest));
        document.setChildElements(std::move(elements));
        return;
    }
}

} // namespace

void PostReplyCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    contentView()->addSubview(m_documentView);
}

bool PostReplyCell::canDeleteReply(const ReplyInfo& reply, const PostInfo* post)
{
    const quint64 me = replyViewerUid();
    if (me == 0)
        return false;
    if (reply.user && reply.user->uid == me)
        return true;
    if (post && post->user && post->user->uid == me)
        return true;
    return post && post->scope && (post->scope->role == 2 || post->scope->role == 3);
}

int PostReplyCell::deleteMarkCount(const ReplyInfo& reply)
{
    return countReplyMarks(reply, kReplyDeleteMarkImage);
}

int PostReplyCell::badgeCount(const ReplyInfo& reply)
{
    return countReplyMarks(reply, kReplyBadgeImage);
}

double PostReplyCell::cellHeightForReplyCell(const std::shared_ptr<ReplyInfo>& reply, const std::shared_ptr<PostInfo>& post)
{
    if (!reply || !reply->document)
        return 0;
    STDocument& document = *reply->document;
    const qsizetype elementsBefore = document.childElements().size();
    const bool byPostAuthor = post && post->user && reply->user && reply->user->uid == post->user->uid;
    if (byPostAuthor && badgeCount(*reply) == 0)
        addReplyBadge(document);
    if (canDeleteReply(*reply, post.get()) && deleteMarkCount(*reply) == 0)
        document.addElement(STImageElement::elementWithImageName(kReplyDeleteMarkImage, kReplyDeleteMarkSize));
    const bool marked = document.childElements().size() != elementsBefore;
    if (!document.builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(13);
        attribute->font = font;
        attribute->textColor = QColor(QStringLiteral("#121212"));
        attribute->maximunLineSpacing = 0;
        attribute->minimunLineSpacing = 0;
        document.setAttribute(attribute);
        document.setBuilder(std::make_unique<STAttributedStringBuilder>(
            &document, QSizeF(gScreenWidth - kTextX - 20, kReplyLayoutHeight)));
    }
    // Marks added since the last layout need a new one; an unchanged reply keeps its layout.
    if (!document.frame() || marked)
        document.build();
    return document.size().height() + 10;
}

void PostReplyCell::drawCellWithData(const std::shared_ptr<ReplyInfo>& reply)
{
    m_replyInfo = reply;
    const STDocumentPtr document = reply ? reply->document : nullptr;
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(QPointF(kTextX, kTextY), document ? document->size() : QSizeF()));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
}

UIView* PostReplyCell::viewForElement(const STElementPtr& element)
{
    if (isReplyMark(element, kReplyDeleteMarkImage)) {
        auto* button = UIButton::buttonWithType(UIButtonType::Custom);
        button->setImage(UIImage::imageNamed(kReplyDeleteMarkImage), UIControlStateFlag::Normal);
        button->setImage(UIImage::imageNamed(QStringLiteral("post_cell_delete_selected.png")), UIControlStateFlag::Highlighted);
        const QPointer<PostReplyCell> guard(this);
        button->addAction(UIControlEvent::TouchUpInside, [guard](UIControl*, UIEvent*) {
            if (guard && guard->deleteReply && guard->m_replyInfo)
                guard->deleteReply(guard->m_replyInfo->replyId, guard->m_commenInfo ? guard->m_commenInfo->commentId
                                                                                    : guard->m_replyInfo->commentId);
        });
        return button;
    }
    if (isReplyMark(element, kReplyBadgeImage)) {
        auto* badge = new UILabel(QRectF(QPointF(), kReplyBadgeSize));
        badge->layer()->setCornerRadius(2);
        badge->setClipsToBounds(true);
        badge->setTextColor(Qt::white);
        badge->setTextAlignment(NSTextAlignment::Center);
        badge->setFont(UIFont::systemFontOfSize(12));
        const UIImage ground = UIImage::imageNamed(kReplyBadgeImage);
        badge->setBackgroundColor(ground.isNull() ? QColor(QStringLiteral("#f07561")) : ground.image().pixelColor(0, 0));
        badge->setText(platform::localizedString(QStringLiteral("PostDetailViewController_label_title_Landlord")));
        return badge;
    }
    return post_element_views::viewForElement(
        element,
        post_element_views::tapsCallingBlocksOf(this, &PostReplyCell::jumpToUserHome, &PostReplyCell::jumpToUrl),
        post_element_views::Pictures::None);
}
