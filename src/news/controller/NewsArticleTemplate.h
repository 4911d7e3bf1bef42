#pragma once

#include <QString>

#include <QtGlobal>


class QTimeZone;

// The article page's HTML: the "shownews" template with its placeholders filled. Title, date and
// source are escaped as text; the body is the server's HTML and goes in as it is.
namespace NewsArticleTemplate {

// The template from the resources; empty when it is missing or unreadable.
QString templateText();
// The placeholders replaced in their fixed order (title, body, date, source), each wherever it
// occurs. `timeMs` is the publication time in milliseconds, shown as "yyyy.MM.dd" in `zone`.
QString fill(const QString& templateText, const QString& title, const QString& body, quint64 timeMs,
             const QString& source, const QTimeZone& zone);
// "&" first, then "<", ">", '"' and "'".
QString escaped(const QString& text);

} // namespace NewsArticleTemplate
