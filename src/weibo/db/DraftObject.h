#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// One unsent microblog: its time key (whole seconds since 1970 in decimal), its text (mentions
// as their shown names), its mention map and picture files as JSON text (absent when there are
// none), whether it is visible, and its 3D-picture flag.
struct DraftObject {
    QString time;
    QString content;
    QString at;
    QString pic;
    bool show = true;
    qint64 has3dPicture = 0;

    // A visible draft; the map and the list are kept as JSON text only when they have entries.
    static std::shared_ptr<DraftObject> initWithContent(const QString& content, const QVariantMap& atUser,
                                                        const QStringList& pic, const QString& time,
                                                        qint64 has3dPicture);
    // The picture list as `pic` holds it: JSON text, or none for no pictures.
    static QString picText(const QStringList& pic);
    // The picture files `pic` names: none when it is unset, holds no path or is no JSON list.
    static QStringList picPaths(const QString& pic);
};

using DraftObjectPtr = std::shared_ptr<DraftObject>;
