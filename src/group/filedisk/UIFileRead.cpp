#include "group/filedisk/UIFileRead.h"

#include "group/filedisk/detail/FileDiskText.h"
#include "group/filedisk/detail/FilePdfPagesView.h"

#include "message/net/TextFileText.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Log.h"
#include "platform/StringTable.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

#include <QFile>
#include <QImageReader>

namespace {

// A picture is decoded at most this many pixels on its longer side: enough for the screen at
// its two pixels per point and a little zoom, and never a whole camera image in memory.
constexpr int kPreviewLargestImageSide = 2048;

} // namespace

FileInfoPtr UIFileRead::file() const
{
    const WndCallParam::Ptr param = callParam();
    return param ? param->data().value<FileInfoPtr>() : FileInfoPtr();
}

qreal UIFileRead::barBottom()
{
    return gStatusBarOffset + kBarHeight;
}

QRectF UIFileRead::contentFrame()
{
    const QRectF bounds = view()->bounds();
    return QRectF(0, barBottom(), bounds.width(), std::max<qreal>(0, bounds.height() - barBottom()));
}

void UIFileRead::viewDidLoad()
{
    UIBase::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    // The bar's colour runs up under the status bar; its controls stand below it.
    auto* bar = new UIView(QRectF(0, 0, view()->bounds().width(), barBottom()));
    bar->setBackgroundColor(QColor(117, 197, 141));
    bar->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    view()->addSubview(bar);

    UIButton* back = addBackBtn();
    back->setTitle(QString(), UIControlStateFlag::Normal);
    back->setBackgroundImage(UIImage(), UIControlStateFlag::Normal);
    back->setImage(UIImage::imageNamed(QStringLiteral("bt_header_return_bg_normal.png")), UIControlStateFlag::Normal);
    back->setImage(UIImage::imageNamed(QStringLiteral("bt_header_return_bg_over.png")), UIControlStateFlag::Highlighted);
    back->setFrame(QRectF(15, gStatusBarOffset + 10, 25, 25));
    view()->bringSubviewToFront(back);

    const FileInfoPtr shown = file();
    m_lbTitle = new UILabel(QRectF(60, gStatusBarOffset + 15, 200, 20));
    m_lbTitle->setText(shown ? shown->name : QString());
    m_lbTitle->setTextAlignment(NSTextAlignment::Center);
    m_lbTitle->setTextColor(Qt::white);
    m_lbTitle->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_lbTitle);

    const filedisk_detail::PreviewKind kind =
        shown ? filedisk_detail::previewKind(shown->name) : filedisk_detail::PreviewKind::Unsupported;
    switch (kind) {
    case filedisk_detail::PreviewKind::Text:
        openText(shown->filename);
        break;
    case filedisk_detail::PreviewKind::Pdf:
    case filedisk_detail::PreviewKind::Image:
        openWeb(shown->filename);
        break;
    case filedisk_detail::PreviewKind::Unsupported:
        tip(platform::localizedString(QStringLiteral("UIFileRead_lb_Text_CantOpenThisFile")));
        break;
    }
}

void UIFileRead::openText(const QString& path)
{
    QFile source(path);
    QString text;
    if (source.open(QIODevice::ReadOnly)) {
        // By byte-order mark, else strict UTF-8, else GB 18030: reading GB 18030 first would
        // garble most UTF-8, which is valid GB 18030 byte for byte.
        text = decodeTextFile(source.readAll()).value_or(QString());
    }
    auto* textView = new UITextView(contentFrame());
    textView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    textView->setEditable(false);
    textView->setFont(UIFont::systemFontOfSize(15));
    textView->setText(text);
    view()->addSubview(textView);
    m_content = textView;
}

void UIFileRead::openWeb(const QString& path)
{
    const FileInfoPtr shown = file();
    if (shown && filedisk_detail::previewKind(shown->name) == filedisk_detail::PreviewKind::Pdf)
        openPdf(path);
    else
        openImage(path);
}

void UIFileRead::openPdf(const QString& path)
{
    auto* pages = new filedisk_detail::FilePdfPagesView(contentFrame());
    if (!pages->load(path)) {
        LOG_WARN("gshare: the preview cannot read the PDF %@: %@", path, pages->errorString());
        delete pages;
        tip(platform::localizedString(QStringLiteral("UIFileRead_lb_Text_CantOpenThisFile")));
        return;
    }
    pages->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(pages);
    m_content = pages;
}

void UIFileRead::openImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > kPreviewLargestImageSide)
        reader.setScaledSize(size.scaled(kPreviewLargestImageSide, kPreviewLargestImageSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARN("gshare: the preview cannot read the picture %@: %@", path, reader.errorString());
        tip(platform::localizedString(QStringLiteral("UIFileRead_lb_Text_CantOpenThisFile")));
        return;
    }
    auto* picture = new UIImageView(UIImage(image));
    picture->setFrame(contentFrame());
    picture->setContentMode(UIViewContentMode::ScaleAspectFit);
    picture->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(picture);
    m_content = picture;
}

void UIFileRead::tip(const QString& text)
{
    auto* label = new UILabel(QRectF(0, 150, 320, 30));
    label->setText(text);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    view()->addSubview(label);
    m_content = label;
}

