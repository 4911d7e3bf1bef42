#include "weibo/db/DraftObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

std::shared_ptr<DraftObject> DraftObject::initWithContent(const QString& content, const QVariantMap& atUser,
                                                          const QStringList& pic, const QString& time,
                                                          qint64 has3dPicture)
{
    auto draft = std::make_shared<DraftObject>();
    draft->content = content;
    if (!atUser.isEmpty())
        draft->at = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(atUser)).toJson(QJsonDocument::Indented));
    draft->pic = picText(pic);
    draft->time = time;
    draft->has3dPicture = has3dPicture;
    return draft;
}

QString DraftObject::picText(const QStringList& pic)
{
    if (pic.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(pic)).toJson(QJsonDocument::Indented));
}

QStringList DraftObject::picPaths(const QString& pic)
{
    QStringList paths;
    for (const QJsonValue& path : QJsonDocument::fromJson(pic.toUtf8()).array()) {
        if (const QString text = path.toString(); !text.isEmpty())
            paths << text;
    }
    return paths;
}
