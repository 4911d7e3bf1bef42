#pragma once

#include <QString>

// Helpers on text for URLs and HTML. Safe from any thread.

// The host of the URL the text forms; a null text for an empty text or one that is no URL.
QString zeb_hostString(const QString& text);

// The text percent-escaped as UTF-8 for use inside a URL component: only letters, digits,
// "-", "." and "_" stay as they are.
QString zeb_URLEncodedString(const QString& text);

// Blank, double quote, "&", "<" and ">" as HTML entities; the apostrophe stays.
QString zeb_escapeHTML(const QString& text);
// The entities &lt; &gt; &quot; &#39; &amp; &hellip; &nbsp; back to characters, left to right
// in one pass (so "&amp;lt;" gives "&lt;"); any other "&" stays.
QString zeb_unescapeHTML(const QString& text);

// Every link in the text wrapped as <a href="link">link</a>; the text around the links is
// left as it is.
QString zeb_stringByAddHTMLUrlLinkTag(const QString& text);
