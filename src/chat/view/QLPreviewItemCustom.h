#pragma once

#include <QString>
#include <QUrl>

// One item of the document preview: its title and its local file URL, fixed when made.
class QLPreviewItemCustom {
public:
    QLPreviewItemCustom(QString title, QUrl url) : m_previewItemTitle(std::move(title)), m_previewItemURL(std::move(url)) {}

    const QString& previewItemTitle() const { return m_previewItemTitle; }
    const QUrl& previewItemURL() const { return m_previewItemURL; }

private:
    QString m_previewItemTitle;
    QUrl m_previewItemURL;
};
