#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// LIKE patterns built from text a user typed, for a statement that binds the pattern and names
// the escape character: "... WHERE name LIKE ? ESCAPE '\'". The text's own wildcards ('%',
// '_') and the escape character itself are escaped, so each matches only itself.
namespace sqllike {

inline constexpr QChar kDefaultEscape = u'\\';

QString escaped(QStringView text, QChar escape = kDefaultEscape);

// A pattern that finds the text anywhere: "%<escaped text>%".
QString containing(QStringView text, QChar escape = kDefaultEscape);

} // namespace sqllike
