#include "platform/detail/DesktopPasteboard.h"

#include "platform/Log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::detail {

namespace {

QClipboard* clipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        LOG_ERROR("pasteboard: no clipboard without a GUI application");
        return nullptr;
    }
    return QGuiApplication::clipboard();
}

} // namespace

PasteboardItem DesktopPasteboard::item() const
{
    PasteboardItem item;
    QClipboard* board = clipboard();
    const QMimeData* mime = board ? board->mimeData() : nullptr;
    if (!mime)
        return item;
    if (mime->hasText())
        item.text = mime->text();
    if (mime->hasUrls() && !mime->urls().isEmpty())
        item.url = mime->urls().constFirst();
    for (const QString& format : mime->formats()) {
        if (format.startsWith(kMimeTypePrefix))
            item.data.insert(format, mime->data(format));
    }
    return item;
}

void DesktopPasteboard::setItem(const PasteboardItem& item)
{
    QClipboard* board = clipboard();
    if (!board)
        return;
    auto* mime = new QMimeData;
    if (!item.url.isEmpty())
        mime->setUrls({item.url});
    if (!item.text.isEmpty())
        mime->setText(item.text);
    else if (!item.url.isEmpty())
        mime->setText(item.url.toString());
    for (auto it = item.data.cbegin(); it != item.data.cend(); ++it)
        mime->setData(it.key(), it.value());
    board->setMimeData(mime); // the clipboard owns it
}

} // namespace platform::detail
