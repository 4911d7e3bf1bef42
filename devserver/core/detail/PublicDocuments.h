#pragma once

#include "devserver/core/detail/PublicAccountSeed.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace devserver::detail {

// The message documents public-service accounts push (<msg><time/><type/><body/></msg>), the
// articles their cards link to, and the history each seeded account starts with. Links point
// at this server (`base`): pictures and voices at the file server's demo files, articles at
// the platform's article pages with the session placeholder "{sid}" for the client to fill.
namespace PublicDocuments {

// Message types.
inline constexpr int kText = 1, kPicture = 2, kVoice = 3, kVideo = 4, kArticles = 5, kMultimedia = 7,
                     kNotification = 8;
// What a notification says changed: the account's data, its logo, that it was withdrawn, its
// menu.
inline constexpr int kDataChanged = 1, kLogoChanged = 2, kWithdrawn = 3, kMenuChanged = 4;

struct Article {
    int id = 0;
    QString title;
    QString summary;
    QStringList paragraphs;
};

// The articles of an account, numbered from 1.
QList<Article> articlesOf(const PublicAccount& account);
// The address of an article's page.
QString articleUrl(const QString& base, const PublicAccount& account, int articleId);

// A text with a line break inside it, followed by smileys when given (ids of the smiley table).
QByteArray text(quint32 time, const QString& text, const QList<int>& smileys = {});
QByteArray notification(quint32 time, int part);
// A message of the type made from the account's own material: a text, the demo photo, the demo
// voice, a video, a card of its first article (or, with `severalArticles`, all of them), a
// multimedia card. Nothing for another type.
std::optional<QByteArray> sample(int type, const PublicAccount& account, const QString& base, quint32 time,
                                 bool severalArticles = false);

// The documents an account starts with, oldest first, with their times.
struct Timed {
    quint32 time = 0;
    QByteArray document;
};
QList<Timed> history(const PublicAccount& account, const QString& base);

} // namespace PublicDocuments

} // namespace devserver::detail
