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
    if (!pic.isEmpty())
        draft->pic = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(pic)).toJson(QJsonDocument::Indented));
    draft->time = time;
    draft->has3dPicture = has3dPicture;
    return draft;
}
