#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UIImage.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace richtext_input::detail {

// The string table of the composers' own texts.
inline const QString kStringTable = QStringLiteral("RichTextInput");

// A skin picture by file name ("chat_blue.png"); null when the resources lack it.
UIImage inputImage(const QString& name);
// The same picture stretched by its caps (the registered stretchable skin pictures).
UIImage stretchableInputImage(const QString& name, const UIEdgeInsets& capInsets);
// A picture redrawn at exactly `size` inside a one-point transparent margin (tab and item icons).
UIImage resizedInputImage(const QString& name, const QSizeF& size);
// A localised text of the composers' table.
QString inputText(const QString& key);
// "868686" or "#868686".
QColor hexColor(const QString& hex);
// The colour emoji font at a size (the phone's emoji font stands in for any installed one).
QFont emojiFont(qreal size);

} // namespace richtext_input::detail
