#include "chat/view/ChatFileCell.h"

#include "chat/view/ChatContentView.h"
#include "chat/view/detail/MessageContentOf.h"

#include "message/content/MessageContentMedia.h"

#include "foundation/category/NumberUrlExt.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QFileInfo>

#include <cmath>

namespace {

const QRectF kCardFrame(15, 10, 185, 70);
const QSizeF kPressSize(210, 90);
constexpr double kIconLeft = 10;
constexpr double kIconTop = 10;
const QSizeF kNameBox(105, 40);


UIImageView* centredSymbol(const QString& name)
{
    auto* view = new UIImageView(UIImage::imageNamed(name));
    const QSizeF size = view->image().size();
    view->setFrame(QRectF((ChatFileCell::kIconSize - size.width()) / 2, (ChatFileCell::kIconSize - size.height()) / 2,
                          size.width(), size.height()));
    return view;
}

UILabel* greyLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(ChatFileCell::kGreyText);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

ChatFileCell::ChatFileCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
    , m_cardView(new UIView(kCardFrame))
    , m_unsendView(new UIView(QRectF(kIconLeft, kIconTop, kIconSize, kIconSize)))
    , m_unsendBackground(new UIImageView(QRectF(0, 0, kIconSize, kIconSize)))
    , m_unsendSymbol(centredSymbol(QStringLiteral("chat_file_unsend_file.png")))
    , m_sendView(new UIView(QRectF(kIconLeft, kIconTop, kIconSize, 0)))
    , m_contentLabel(new UILabel(QRectF(70, 7, kNameBox.width(), kNameBox.height())))
    , m_fileSizeLabel(greyLabel(QRectF(70, 45, 60, 18)))
    , m_statusLabel(greyLabel(QRectF(65, 45, 110, 18)))
    , m_downloadBtn(new UIButton(UIButtonType::Custom, QRectF(QPointF(0, 0), kCardFrame.size())))
    , m_openFileBtn(new UIButton(UIButtonType::Custom, QRectF(QPointF(0, 0), kCardFrame.size())))
{
    initSubViews();
    setMenuTypeMask(kDefaultMenuMask);
}

ChatFileCell::~ChatFileCell()
{
    // The base's destructor can no longer reach this class's override.
    removeMessageObserver(message());
}

void ChatFileCell::initSubViews()
{
    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), kPressSize));
    m_cardView->setBackgroundColor(Qt::white);
    m_cardView->layer()->setCornerRadius(5);
    m_cardView->setClipsToBounds(true);
    bubble->addSubview(m_cardView);

    m_unsendView->setClipsToBounds(true);
    m_unsendView->setBackgroundColor(Qt::transparent);
    m_unsendBackground->setImage(UIImage::imageNamed(QStringLiteral("chat_file_unsend_bg.png")));
    m_unsendView->addSubview(m_unsendBackground);
    m_unsendView->addSubview(m_unsendSymbol);
    m_cardView->addSubview(m_unsendView);

    m_sendView->setClipsToBounds(true);
    m_sendView->setBackgroundColor(Qt::transparent);
    auto* sendBackground = new UIImageView(QRectF(0, 0, kIconSize, kIconSize));
    sendBackground->setImage(UIImage::imageNamed(QStringLiteral("chat_file_send_bg.png")));
    m_sendView->addSubview(sendBackground);
    m_sendView->addSubview(centredSymbol(QStringLiteral("chat_file_send_file.png")));
    m_cardView->addSubview(m_sendView);

    m_contentLabel->setFont(UIFont::systemFontOfSize(14));
    m_contentLabel->setTextColor(Qt::black);
    m_contentLabel->setBackgroundColor(Qt::transparent);
    m_contentLabel->setNumberOfLines(2);
    m_contentLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    m_cardView->addSubview(m_contentLabel);
    m_cardView->addSubview(m_fileSizeLabel);
    m_statusLabel->setTextAlignment(NSTextAlignment::Right);
    m_cardView->addSubview(m_statusLabel);

    for (UIButton* button : {m_downloadBtn, m_openFileBtn})
        button->setBackgroundColor(Qt::transparent);
    m_downloadBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { downloadBtnDidClicked(); });
    m_openFileBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openFileBtnDidClicked(); });
    m_cardView->addSubview(m_downloadBtn);
    m_cardView->addSubview(m_openFileBtn);
    setIconFill(kIconSize);
}

std::shared_ptr<MessageContentFile> ChatFileCell::fileContentOf(const MsgBasePtr& message)
{
    return chat_detail::contentOf<MessageContentFile>(message);
}

double ChatFileCell::cellHeightForMsg(const MsgBasePtr& message)
{
    if (!message || !message->content)
        return 0;
    return chat_detail::cachedCellHeight(*message->content, [] { return kCellHeight; });
}

QString ChatFileCell::shownFileName(const QString& name, const QFont& font, double width, int lines)
{
    NSTextLayout::Options options;
    options.font = font;
    options.numberOfLines = lines;
    options.width = width;
    options.lineBreakMode = NSLineBreakMode::ByTruncatingMiddle;
    auto fits = [&options](const QString& text) { return !NSTextLayout(text, options).isTruncated(); };
    const QString suffix = QFileInfo(name).suffix();
    if (fits(name) || suffix.isEmpty())
        return name;
    const qsizetype tailLength = std::min<qsizetype>(suffix.size() + 3, name.size());
    const QString tail = name.right(tailLength);
    const QString head = name.left(name.size() - tailLength);
    const QString ellipsis(QChar(0x2026));
    qsizetype low = 0;
    qsizetype high = head.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(head.left(middle) + ellipsis + tail))
            low = middle;
        else
            high = middle - 1;
    }
    // Never leave half of a surrogate pair before the ellipsis.
    if (low > 0 && head.at(low - 1).isHighSurrogate())
        --low;
    return head.left(low) + ellipsis + tail;
}

void ChatFileCell::willShowMessage(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentFile> content = fileContentOf(message);
    m_contentLabel->setText(
        shownFileName(content ? content->fileName : QString(), m_contentLabel->font(), kNameBox.width(), 2));
    const QSizeF name = m_contentLabel->sizeThatFits(kNameBox);
    m_contentLabel->setFrame(QRectF(QPointF(70, 7), QSizeF(std::min(name.width(), kNameBox.width()),
                                                          std::min(name.height(), kNameBox.height()))));
    m_fileSizeLabel->setText(fileSizeString(content ? double(content->fileSize) : 0));
    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), kPressSize));
}

void ChatFileCell::didShowMessage(const MsgBasePtr&)
{
    applyCurrentContent();
}

void ChatFileCell::applyCurrentContent()
{
    if (const std::shared_ptr<MessageContentFile> content = fileContentOf(message()))
        fileDownloadStatusChanged(*content);
}

void ChatFileCell::setIconFill(double greyHeight)
{
    const double grey = std::clamp(greyHeight, 0.0, kIconSize);
    // The grey layer keeps its bottom at the icon's bottom, its pictures at its own bottom.
    m_unsendView->setFrame(QRectF(kIconLeft, kIconTop + kIconSize - grey, kIconSize, grey));
    const double shift = grey - kIconSize;
    m_unsendBackground->setFrame(QRectF(0, shift, kIconSize, kIconSize));
    const QSizeF symbol = m_unsendSymbol->frame().size();
    m_unsendSymbol->setFrame(QRectF(QPointF((kIconSize - symbol.width()) / 2, (kIconSize - symbol.height()) / 2 + shift), symbol));
    m_sendView->setFrame(QRectF(kIconLeft, kIconTop, kIconSize, kIconSize - grey));
}

void ChatFileCell::fileDownloadStatusChanged(const MessageContentFile& content)
{
    const qint64 state = content.fileDownloadStatus.value();
    bool open = false;
    bool download = true;
    m_statusLabel->setTextColor(kGreyText);
    switch (state) {
    case media_content::Downloading:
        m_statusLabel->setTextColor(kProgressText);
        download = false;
        updateFileDownloadProgress(content.progress.value());
        break;
    case media_content::Downloaded:
        m_statusLabel->setText(platform::localizedString(QStringLiteral("FileMessageCell_Downloaded")));
        open = true;
        download = false;
        setIconFill(0);
        break;
    case media_content::DownloadFailed:
        m_statusLabel->setText(QStringLiteral("下载失败"));
        setIconFill(kIconSize);
        break;
    default:
        m_statusLabel->setText(platform::localizedString(QStringLiteral("FileMessageCell_UnDownload")));
        setIconFill(kIconSize);
        break;
    }
    m_openFileBtn->setHidden(!open);
    m_downloadBtn->setHidden(!download);
}

void ChatFileCell::updateFileDownloadProgress(double fraction)
{
    const double shown = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    m_statusLabel->setText(QString::number(shown * 100, 'f', 0) + u'%');
    setIconFill(std::round((1 - shown) * kIconSize));
}

ChatFileCellDelegate* ChatFileCell::fileDelegate() const
{
    return dynamic_cast<ChatFileCellDelegate*>(delegate());
}

void ChatFileCell::openFileBtnDidClicked()
{
    if (ChatFileCellDelegate* target = fileDelegate())
        target->fileContentDidClick(this);
}

void ChatFileCell::downloadBtnDidClicked()
{
    if (ChatFileCellDelegate* target = fileDelegate())
        target->fileDownloadDidClick(this);
}

void ChatFileCell::addMessageObserver(const MsgBasePtr& message)
{
    MessageCell::addMessageObserver(message);
    const std::shared_ptr<MessageContentFile> content = fileContentOf(message);
    if (!content)
        return;
    // Downloads change the state and progress on other threads: the card follows on the main
    // queue, with the content of the message it shows then.
    auto reapply = [follow = followOnMainQueue(this, message.get())] {
        follow([](ChatFileCell& cell) { cell.applyCurrentContent(); });
    };
    m_statusObservation = content->fileDownloadStatus.observe([reapply](const qint64&, const qint64&) { reapply(); });
    m_progressObservation = content->progress.observe([reapply](const double&, const double&) { reapply(); });
}

void ChatFileCell::removeMessageObserver(const MsgBasePtr& message)
{
    MessageCell::removeMessageObserver(message);
    m_statusObservation.reset();
    m_progressObservation.reset();
}
