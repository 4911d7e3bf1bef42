#pragma once

#include <QString>

// HTML escaping, unescaping and link tagging of texts. Stateless; any thread.

// Blanks become "&nbsp;", and the double quote, ampersand, "<" and ">" their entities.
QString escapeHTML(const QString& text);

// Decodes, in one pass from the start, "&lt;", "&gt;", "&quot;", "&#39;", "&amp;",
// "&hellip;" and "&nbsp;" (as a plain blank); any other ampersand stays as it is.
QString unescapeHTML(const QString& text);

// Wraps every URL found in the text in an anchor whose href and content are the URL's text.
QString zq_stringByAddHTMLUrlLinkTag(const QString& text);

// The first text node of the text parsed as HTML, whitespace collapsed by stripWhitespace();
// the text itself when the document has no text node. Serves texts that are one run of
// characters with entities ("a &amp; b").
QString decodeEscapedHtmlString(const QString& text);

// The UTF-8 text without leading blanks, tabs and line feeds, each later run of them made one
// blank; carriage returns and other bytes stay.
QString stripWhitespace(const char* utf8);
