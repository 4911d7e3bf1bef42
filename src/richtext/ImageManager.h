#pragma once

#include "richtext/AnimatedImage.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The smiley and emoji tables and each user's recently used smileys.
//
// The tables come from the resources once ("smiley/Smiley.plist": id text -> name,
// "smiley/EmojiList.plist": the emoji in board order) with every smiley picture decoded into
// memory, and never change afterwards, so any thread may read them. The recent lists are kept
// per user under the user-defaults key "RECENT_SMILE" and are changed on the main thread only
// (the keyboards and the send actions).
//
// A recent entry is a map: "smileyType" (1 system smiley, 2 emoji, 3 and 4 the extended sets),
// "smileyId" (0 for an emoji) and "emoji" (the emoji's text, else empty).
class ImageManager {
public:
    static inline const QString kRecentSmileDefaultsKey = QStringLiteral("RECENT_SMILE");
    static inline const QString kSmileyTypeKey = QStringLiteral("smileyType");
    static inline const QString kSmileyIdKey = QStringLiteral("smileyId");
    static inline const QString kEmojiKey = QStringLiteral("emoji");
    static inline const QString kCatSet = QStringLiteral("cat");
    static inline const QString kCosSet = QStringLiteral("cos");
    // The name of a smiley that has none.
    static inline const QString kUnnamedSmiley = QStringLiteral("表情");
    static constexpr int kMaxRecentSmileys = 24;

    enum SmileyType { RecentPage = 0, SystemSmiley = 1, Emoji = 2, CatSticker = 3, CosSticker = 4 };

    // The tables of the main bundle's "smiley" folder, made on first use (safe against
    // concurrent first use).
    static ImageManager& instance();
    // Tables read from another folder (tests and benchmarks).
    explicit ImageManager(const QString& smileyFolder);

    // The picture of a smiley id; null when it has none.
    AnimatedImage smileyForId(qint64 smileyId) const;
    // The name of a smiley id; "表情" when it has none or an empty one.
    QString smileyNameForId(qint64 smileyId) const;
    // The id a smiley name stands for. A name that several ids share stands for the lowest.
    std::optional<int> smileyIdForName(const QString& name) const;
    // The number of system smileys on the keyboard.
    int smileyCount() const { return static_cast<int>(m_arraySmileyKeys.size()); }
    // 16 for "cat" and "cos", 0 for any other set name.
    int extSmileyCount(const QString& setName) const;

    const QHash<QString, QString>& dicSmileyText() const { return m_dicSmileyText; }
    const QHash<QString, AnimatedImage>& dicSmileyImage() const { return m_dicSmileyImage; }
    const QList<int>& arraySmileyKeys() const { return m_arraySmileyKeys; }
    const QHash<QString, QList<int>>& dicExtSmileyKey() const { return m_dicExtSmileyKey; }
    const QStringList& arrEmojiSmiley() const { return m_arrEmojiSmiley; }

    // Recent smileys: main thread only.
    const QVariantList& arrRecentSmiley() const { return m_arrRecentSmiley; }
    QVariantList& arrRecentSmileyTmp() { return m_arrRecentSmileyTmp; }
    // Reads the current user's list (after a login or a change of role).
    void loadRecentSmileyForLoginUser();
    // Puts the entry first, drops earlier uses of the same smiley, keeps 24 and stores the list.
    void addRecentSmiley(const QVariantMap& entry);
    // Records every pick since the last send in pick order, then forgets them.
    void addRecentSmileyFromTmpRecentSmileyArray();

    static QVariantMap recentEntry(SmileyType type, int smileyId, const QString& emoji = {});

private:
    void loadSystemSmileys(const QString& folder);
    void loadExtendedSmileys(const QString& folder);
    void saveRecentSmiley() const;

    QHash<QString, QString> m_dicSmileyText;
    QHash<QString, int> m_smileyIdByName;
    QHash<QString, AnimatedImage> m_dicSmileyImage;
    QList<int> m_arraySmileyKeys;
    QHash<QString, QList<int>> m_dicExtSmileyKey;
    QStringList m_arrEmojiSmiley;

    QVariantList m_arrRecentSmiley;
    QVariantList m_arrRecentSmileyTmp;
};
