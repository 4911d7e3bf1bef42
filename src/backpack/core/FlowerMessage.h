#pragma once

#include "backpack/core/FlowerInfo.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// A user's flower message, as a text or as a voice: type 1 is the message left for those who
// give the user flowers, type 0 the thank-you sent back to givers. A voice is downloaded from
// `voiceurl` into the voice folder under `voiceNameKey` (the AMR) and decoded beside it to
// `voicePath` (the WAV). `bSubmitSuccess` is false only while a screen's save of it failed.
struct FlowerMessage {
    static constexpr std::int64_t kThankMessage = 0;
    static constexpr std::int64_t kGiverMessage = 1;

    std::int64_t messageType = kGiverMessage;
    QString textMessage;
    QString voiceurl;
    QString voiceNameKey;
    QString voicePath;
    bool bSubmitSuccess = true;

    // The wire's "mtype" of a message type: 1 for type 1, 2 for type 0.
    static int wireType(std::int64_t messageType);

    // The message of the type from a "setmessage" or "getmessage" reply ("message", "voiceurl");
    // a voice is keyed by md5String16 of its link.
    static FlowerMessage netReqFromJsonOfDict(const QVariantMap& reply, std::int64_t flowerType);
    // The type-1 message of a user's flower record.
    static FlowerMessage instanceFromFlowerInfo(const FlowerInfo& info);
    // The message of a dictionary that carries it under its own key: "to_message" gives type 1
    // and "think_message" type 0 (the later wins when both are there), "voice_path" the link,
    // whose "&f=<key>.amr" parameter names the voice. A key that is no plain file name (letters,
    // digits, "_" and "-", at most 64) is replaced by md5String16 of the link, so a link cannot
    // lead a file outside the voice folder.
    static FlowerMessage instanceFromJsonOfDict(const QVariantMap& dictionary);

    // The key the "&f=" parameter of a voice link names (empty without "&f=" or ".amr").
    static QString voiceKeyOfLink(const QString& link);
};

Q_DECLARE_METATYPE(FlowerMessage)
