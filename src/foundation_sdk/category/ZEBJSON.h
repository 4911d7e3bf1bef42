#pragma once

#include "platform/Error.h"

#include <QString>
#include <QVariant>

// JSON on the values of the app: maps and lists of text, numbers (64-bit whole numbers exact),
// Booleans and null (QVariant::fromValue(nullptr)). Safe from any thread.

// The domain and code of a text that is not JSON, as the platform's JSON reader reports it.
inline const QString kZEBJSONErrorDomain = QStringLiteral("NSCocoaErrorDomain");
constexpr qint64 kZEBJSONReadErrorCode = 3840;

// Whether the value can be written as JSON: a map or list at the top, and inside only maps,
// lists, text, finite numbers, Booleans and null.
bool zeb_isValidJSONObject(const QVariant& object);

// The value written as indented JSON text; null for a value that is no valid JSON object.
QString zeb_jsonRepresentationWithError(const QVariant& object, platform::Error* error);
QString zeb_jsonRepresentation(const QVariant& object);

// The value a JSON text holds (a map or a list); invalid for the empty text or a text that is
// no JSON, with the reason handed out when asked.
QVariant zeb_jsonValueWithError(const QString& text, platform::Error* error);
QVariant zeb_jsonValue(const QString& text);
