#include "group/filedisk/detail/FileDiskText.h"

#include <QRegularExpression>

namespace filedisk_detail {

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
constexpr qint64 kGiB = 1024 * kMiB;

QString twoDecimals(double value, const char* unit)
{
    return QString::number(value, 'f', 2) + QLatin1String(unit);
}

} // namespace

QString sizeText(qint64 bytes)
{
    if (bytes < kKiB)
        return QString::number(bytes) + QLatin1Char('B');
    if (bytes < kMiB)
        return twoDecimals(double(bytes) / kKiB, "KB");
    return twoDecimals(double(bytes) / kMiB, "MB");
}

QString capacityText(qint64 bytes)
{
    return bytes >= kGiB ? twoDecimals(double(bytes) / kGiB, "GB") : sizeText(bytes);
}

QString quotaText(qint64 usedsize, qint64 capacity)
{
    return sizeText(usedsize) + QLatin1Char('/') + capacityText(capacity);
}

QString fileExtension(const QString& name)
{
    const QString last = name.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot + 1);
}

QString fileIconName(const QString& name)
{
    struct Icon {
        QLatin1StringView extensions[3];
        QLatin1StringView image;
    };
    static const Icon icons[] = {
        {{QLatin1StringView("txt"), QLatin1StringView("log"), QLatin1StringView("plist")}, QLatin1StringView("txt.png")},
        {{QLatin1StringView("ppt"), QLatin1StringView("pptx")}, QLatin1StringView("ppt.png")},
        {{QLatin1StringView("doc"), QLatin1StringView("docx")}, QLatin1StringView("word.png")},
        {{QLatin1StringView("jpg"), QLatin1StringView("png")}, QLatin1StringView("photo.png")},
        {{QLatin1StringView("pdf")}, QLatin1StringView("pdf.png")},
        {{QLatin1StringView("zip"), QLatin1StringView("rar")}, QLatin1StringView("zip.png")},
        {{QLatin1StringView("xls"), QLatin1StringView("xlsx")}, QLatin1StringView("excel.png")},
        {{QLatin1StringView("mp3")}, QLatin1StringView("music.png")},
        {{QLatin1StringView("ipa"), QLatin1StringView("exe")}, QLatin1StringView("app.png")},
    };
    const QString extension = fileExtension(name).toLower();
    if (!extension.isEmpty()) {
        for (const Icon& icon : icons) {
            for (QLatin1StringView known : icon.extensions) {
                if (!known.isEmpty() && extension == known)
                    return QString(icon.image);
            }
        }
    }
    return QStringLiteral("file.png");
}

std::optional<QString> cacheFileName(const QString& md5, const QString& extension)
{
    static const QRegularExpression digest(QStringLiteral("\\A[0-9a-fA-F]{32}\\z"));
    static const QRegularExpression suffix(QStringLiteral("\\A[a-z0-9]{1,16}\\z"));
    const QString lowerExtension = extension.toLower();
    if (!digest.match(md5).hasMatch())
        return std::nullopt;
    if (!lowerExtension.isEmpty() && !suffix.match(lowerExtension).hasMatch())
        return std::nullopt;
    return md5.toLower() + QLatin1Char('.') + lowerExtension;
}

PreviewKind previewKind(const QString& name)
{
    const QString extension = fileExtension(name);
    for (const char* text : {"txt", "log", "plist", "xml"}) {
        if (extension == QLatin1StringView(text))
            return PreviewKind::Text;
    }
    if (extension == QLatin1StringView("pdf"))
        return PreviewKind::Pdf;
    if (extension == QLatin1StringView("png") || extension == QLatin1StringView("jpg"))
        return PreviewKind::Image;
    return PreviewKind::Unsupported;
}

} // namespace filedisk_detail
