#pragma once

#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <optional>

// The toasts that report giving flowers: 2.5 s, 200 points wide, over the default window.
// Main thread.
class SendFlowerNotify {
public:
    struct ToastImage {
        QString name;
        QSizeF size;
    };

    // The success toast of a send's first result message ({"type", "msg"}): its "msg" under the
    // success title, with the picture of its type.
    static void presentSendFlowerSuccessNotify(const QVariantMap& message);
    // The toast saying the user has too few flowers, with the given text.
    static void presentSendFlowerCountLackNotify(const QString& text);

    // The picture of a success message's type and the size it is drawn at: the smiley (0, 4),
    // the power (1, 3), the wide "+1" (2); none for other types.
    static std::optional<ToastImage> successImageForType(qint64 type);
};
