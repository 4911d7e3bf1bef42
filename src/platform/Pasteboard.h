#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

namespace platform {

// One item on the pasteboard: text, a URL and data of the app's own kinds, keyed by MIME type.
struct PasteboardItem {
    QString text;
    QUrl url;
    QMap<QString, QByteArray> data;

    friend bool operator==(const PasteboardItem&, const PasteboardItem&) = default;
};

// The system's general pasteboard: the desktop's clipboard. The app's own kinds of data travel
// under MIME types named mimeType("<kind>") ("application/x-tovane.<kind>"), so other
// programs paste only the text. Call on the main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual PasteboardItem item() const = 0;
    // Replaces what the pasteboard held.
    virtual void setItem(const PasteboardItem& item) = 0;

    QString string() const { return item().text; }
    void setString(const QString& text) { setItem({text, {}, {}}); }
    QUrl url() const { return item().url; }
    void setUrl(const QUrl& url) { setItem({{}, url, {}}); }

    static QString mimeType(const QString& kind) { return kMimeTypePrefix + kind; }
    static inline const QString kMimeTypePrefix = QStringLiteral("application/x-tovane.");
};

} // namespace platform
