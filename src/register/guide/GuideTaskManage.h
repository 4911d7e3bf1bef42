#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

// The guide's memory per account of this process (never stored): whether the account went
// through the guide ("guidetask_cached") and the avatar it set there, in four renditions. Keyed
// by the current user's account name. Main thread.
class GuideTaskManage {
public:
    static inline const QString kCached = QStringLiteral("guidetask_cached");
    static inline const QString kAvatarMid = QStringLiteral("guidetask_setavatar_mid");
    static inline const QString kAvatarBig = QStringLiteral("guidetask_setavatar_big");
    static inline const QString kAvatarShow = QStringLiteral("guidetask_setavatar_show");
    static inline const QString kAvatarOrigin = QStringLiteral("guidetask_setavatar_origin");

    static GuideTaskManage& instance();

    // The current account's entry, made (with the outer table) when missing.
    static QVariantMap ensureCurAcountCachedInit();
    static void markCurAcountGuide();
    static bool isCurAcountGuide();
    // Stores the renditions given (a null image is none).
    static void saveAvatarImageMid(const QImage& mid, const QImage& big, const QImage& show, const QImage& origin);
    // Nothing when the account has no entry; else the renditions it holds, by key.
    static std::optional<QVariantMap> getAvatarImage();
    // Forgets every account.
    static void emptyAllGuideCache();

    // Account name -> that account's entry; nothing until first used, and after emptyAllGuideCache().
    using AccountTable = QMap<QString, QVariantMap>;
    const std::optional<AccountTable>& dictStarAppGuidTask() const { return m_dictStarAppGuidTask; }

private:
    GuideTaskManage() = default;
    QVariantMap& currentEntry();

    std::optional<AccountTable> m_dictStarAppGuidTask;
};
