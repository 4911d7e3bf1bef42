#include "chat/view/DocumentPreviewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "message/net/TextFileText.h"

#include "foundation/category/NumberUrlExt.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace {

QImage readPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

DocumentPreviewController::Kind DocumentPreviewController::kindOfFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return Kind::Information;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (reader.canRead())
        return Kind::Picture;
    // By the bytes, not the name: a peer chose the name.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
    return type.inherits(QStringLiteral("text/plain")) ? Kind::Text : Kind::Information;
}

std::optional<QString> DocumentPreviewController::textOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kMaxTextBytes);
    // A longer file is cut after its last whole line, so no character is split (a line feed is
    // never part of a longer character in UTF-8 or GB 18030).
    if (file.size() > kMaxTextBytes)
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
    return decodeTextFile(bytes);
}

QLPreviewItemCustom DocumentPreviewController::currentItem()
{
    if (!m_dataSource || m_currentIndex < 0 || m_currentIndex >= m_dataSource->numberOfPreviewItemsInPreviewController(this))
        return QLPreviewItemCustom(QString(), QUrl());
    return m_dataSource->previewItemAtIndex(this, m_currentIndex);
}

void DocumentPreviewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    header->setupTitle(currentItem().previewItemTitle());
}

void DocumentPreviewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QLPreviewItemCustom item = currentItem();
    const QString path = item.previewItemURL().isLocalFile() ? item.previewItemURL().toLocalFile() : QString();
    const QRectF bounds = view()->bounds();
    const QRectF area(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight);
    m_kind = kindOfFile(path);
    if (m_kind == Kind::Picture) {
        const QImage picture = readPicture(path);
        if (!picture.isNull()) {
            m_imageView = new UIImageView(area);
            m_imageView->setContentMode(UIViewContentMode::ScaleAspectFit);
            m_imageView->setImage(UIImage(picture));
            m_imageView->setBackgroundColor(Qt::black);
            view()->addSubview(m_imageView);
            return;
        }
        m_kind = Kind::Information;
    }
    if (m_kind == Kind::Text) {
        if (const std::optional<QString> text = textOfFile(path)) {
            m_textView = new UITextView(area);
            m_textView->setEditable(false);
            m_textView->setFont(UIFont::systemFontOfSize(14));
            m_textView->setTextColor(Qt::black);
            m_textView->setBackgroundColor(Qt::white);
            m_textView->setText(*text);
            view()->addSubview(m_textView);
            return;
        }
        m_kind = Kind::Information;
    }
    showInformation(path, item.previewItemTitle());
}

void DocumentPreviewController::showInformation(const QString& path, const QString& title)
{
    const QFileInfo file(path);
    QString text = title;
    if (file.isFile()) {
        text += u'\n' + fileSizeString(double(file.size()));
        text += u'\n' + QDir::toNativeSeparators(file.absolutePath());
    }
    const QRectF bounds = view()->bounds();
    m_informationLabel = new UILabel(QRectF(20, gNavigationHeaderHeight + 20, bounds.width() - 40, 120));
    m_informationLabel->setNumberOfLines(0);
    m_informationLabel->setFont(UIFont::systemFontOfSize(14));
    m_informationLabel->setTextColor(Qt::black);
    m_informationLabel->setBackgroundColor(Qt::transparent);
    m_informationLabel->setTextAlignment(NSTextAlignment::Center);
    m_informationLabel->setText(text);
    view()->addSubview(m_informationLabel);
}

void DocumentPreviewController::leftHeaderButtonClick(UIButton* button)
{
    QLPreviewControllerDelegate* delegate = m_delegate;
    ZqBaseViewController::leftHeaderButtonClick(button);
    if (delegate)
        delegate->previewControllerDidDismiss(this);
}
