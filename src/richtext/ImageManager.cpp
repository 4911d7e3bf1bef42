#include "richtext/ImageManager.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QImageReader>

namespace {

struct IdRange {
    int first;
    int last;
    bool contains(int id) const { return id >= first && id <= last; }
};

// Ids with pictures: two animated ranges of system smileys, one still range, two sticker sets.
constexpr IdRange kAnimatedLow{0, 29};
constexpr IdRange kAnimatedHigh{105, 153};
constexpr IdRange kStill{1001, 1105};
constexpr IdRange kCat{281, 296};
constexpr IdRange kCos{1120, 1135};

// The system smileys' artwork is drawn at double scale, so a smiley stands 24 points high, a
// line of text's height; the sticker sets are drawn at their pixel size.
constexpr qreal kSystemSmileyScale = 2;

// The keyboard's order of the system smileys (121 to 123 are not listed).
constexpr IdRange kKeyboardOrder[] = {{1001, 1105}, {0, 29}, {124, 153}, {105, 120}};

QVariant readPlist(const QString& path)
{
    platform::Result<QVariant> content = platform::PropertyList::readFile(path);
    if (!content) {
        LOG_ERROR("smiley table %@ not read: %@", path, content.error().localizedDescription());
        return {};
    }
    return content.value();
}

QString userKey()
{
    return QString::number(CurUserInfo::instance().getCurUid());
}

// The picture in the file, decoded when first drawn: most of the table never is, in a session.
// Nothing when the file is missing or is no picture.
std::optional<AnimatedImage> smileyPicture(const QString& path, qreal devicePixelRatio = 1)
{
    if (!QImageReader(path).canRead())
        return std::nullopt;
    return AnimatedImage::fromFileWhenUsed(path, devicePixelRatio);
}

bool isStoredSmileyType(qint64 type)
{
    return type == ImageManager::SystemSmiley || type == ImageManager::CatSticker || type == ImageManager::CosSticker;
}

} // namespace

ImageManager& ImageManager::instance()
{
    static ImageManager manager(QDir(platform::Bundle::mainBundle().resourcePath()).filePath(QStringLiteral("smiley")));
    return manager;
}

ImageManager::ImageManager(const QString& smileyFolder)
{
    const QDir folder(smileyFolder);
    for (const QVariant& emoji : readPlist(folder.filePath(QStringLiteral("EmojiList.plist"))).toList())
        m_arrEmojiSmiley.append(emoji.toString());
    const QVariantMap names = readPlist(folder.filePath(QStringLiteral("Smiley.plist"))).toMap();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QString name = it.value().toString();
        m_dicSmileyText.insert(it.key(), name);
        bool isNumber = false;
        const int id = it.key().toInt(&isNumber);
        // A name that several ids share decodes to one id whatever order the table is read in.
        if (isNumber && !name.isEmpty()) {
            auto known = m_smileyIdByName.find(name);
            if (known == m_smileyIdByName.end())
                m_smileyIdByName.insert(name, id);
            else if (id < known.value())
                known.value() = id;
        }
    }
    loadSystemSmileys(smileyFolder);
    for (const IdRange& range : kKeyboardOrder) {
        for (int id = range.first; id <= range.last; ++id)
            m_arraySmileyKeys.append(id);
    }
    loadExtendedSmileys(smileyFolder);
}

void ImageManager::loadSystemSmileys(const QString& folder)
{
    const QDir dir(folder);
    for (auto it = m_dicSmileyText.cbegin(); it != m_dicSmileyText.cend(); ++it) {
        bool isNumber = false;
        const int id = it.key().toInt(&isNumber);
        if (!isNumber)
            continue;
        QString file;
        if (kAnimatedLow.contains(id) || kAnimatedHigh.contains(id))
            file = platform::format("smiley%03i.gif", id);
        else if (kStill.contains(id))
            file = platform::format("smiley%04i.png", id);
        else
            continue;
        if (const std::optional<AnimatedImage> picture = smileyPicture(dir.filePath(file), kSystemSmileyScale))
            m_dicSmileyImage.insert(QString::number(id), *picture);
    }
}

void ImageManager::loadExtendedSmileys(const QString& folder)
{
    const QDir dir(folder);
    const std::pair<QString, IdRange> sets[] = {{kCatSet, kCat}, {kCosSet, kCos}};
    for (const auto& [setName, range] : sets) {
        QList<int> ids;
        for (int id = range.first; id <= range.last; ++id) {
            ids.append(id);
            if (const std::optional<AnimatedImage> picture =
                    smileyPicture(dir.filePath(QStringLiteral("smiley%1.gif").arg(id))))
                m_dicSmileyImage.insert(QString::number(id), *picture);
        }
        m_dicExtSmileyKey.insert(setName, ids);
    }
}

AnimatedImage ImageManager::smileyForId(qint64 smileyId) const
{
    return m_dicSmileyImage.value(QString::number(smileyId));
}

QString ImageManager::smileyNameForId(qint64 smileyId) const
{
    const QString name = m_dicSmileyText.value(QString::number(smileyId));
    return name.isEmpty() ? kUnnamedSmiley : name;
}

std::optional<int> ImageManager::smileyIdForName(const QString& name) const
{
    const auto found = m_smileyIdByName.constFind(name);
    if (found == m_smileyIdByName.cend())
        return std::nullopt;
    return found.value();
}

int ImageManager::extSmileyCount(const QString& setName) const
{
    return static_cast<int>(m_dicExtSmileyKey.value(setName).size());
}

QVariantMap ImageManager::recentEntry(SmileyType type, int smileyId, const QString& emoji)
{
    return {{kSmileyTypeKey, static_cast<int>(type)}, {kSmileyIdKey, smileyId}, {kEmojiKey, emoji}};
}

void ImageManager::loadRecentSmileyForLoginUser()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QVariant stored = defaults.objectForKey(kRecentSmileDefaultsKey);
    if (stored.isValid()) {
        m_arrRecentSmiley = stored.toMap().value(userKey()).toList();
        return;
    }
    defaults.setObject(QVariantMap(), kRecentSmileDefaultsKey);
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("recent smileys not stored: %@", written.error().localizedDescription());
    m_arrRecentSmiley.clear();
}

void ImageManager::addRecentSmiley(const QVariantMap& entry)
{
    const qint64 type = entry.value(kSmileyTypeKey).toLongLong();
    const qint64 smileyId = entry.value(kSmileyIdKey).toLongLong();
    const QString emoji = entry.value(kEmojiKey).toString();
    for (qsizetype i = m_arrRecentSmiley.size() - 1; i >= 0; --i) {
        const QVariantMap earlier = m_arrRecentSmiley.at(i).toMap();
        const qint64 earlierType = earlier.value(kSmileyTypeKey).toLongLong();
        const bool sameSmiley =
            type == Emoji ? earlier.value(kEmojiKey).toString() == emoji
                          : isStoredSmileyType(type) && isStoredSmileyType(earlierType)
                                && earlier.value(kSmileyIdKey).toLongLong() == smileyId;
        if (sameSmiley)
            m_arrRecentSmiley.removeAt(i);
    }
    m_arrRecentSmiley.prepend(entry);
    if (m_arrRecentSmiley.size() > kMaxRecentSmileys)
        m_arrRecentSmiley.resize(kMaxRecentSmileys);
    saveRecentSmiley();
}

void ImageManager::addRecentSmileyFromTmpRecentSmileyArray()
{
    const QVariantList picks = std::exchange(m_arrRecentSmileyTmp, {});
    for (const QVariant& pick : picks)
        addRecentSmiley(pick.toMap());
}

void ImageManager::saveRecentSmiley() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QVariantMap everyUser = defaults.objectForKey(kRecentSmileDefaultsKey).toMap();
    everyUser.insert(userKey(), m_arrRecentSmiley);
    defaults.setObject(everyUser, kRecentSmileDefaultsKey);
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("recent smileys not stored: %@", written.error().localizedDescription());
}
