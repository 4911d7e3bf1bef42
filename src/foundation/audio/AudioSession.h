#pragma once

#include "platform/Installable.h"

#include <QString>

#include <functional>
#include <optional>

// The process's audio session as the voice recorder and player see it: activation, the
// category that picks microphone and output, the speaker override, the microphone permission,
// the current output route and the interruption notice. The application installs the desktop's
// session at start-up (it reads the route from the system's default output); tests install a
// fake. Main thread only.
//
// This default is a session that always activates, keeps the category it is given, takes every
// output override, grants the microphone and routes to "Speaker".
class AudioSession : public platform::Installable<AudioSession> {
public:
    enum class Category { SoloAmbient, Playback, PlayAndRecord };
    // Where media output goes regardless of the category: its own route (None) or the built-in
    // speaker.
    enum class OutputOverride { None, Speaker };

    // Posted on the default notification centre when another program takes (or gives back) the
    // audio; the type under kInterruptionTypeKey is kInterruptionBegan or kInterruptionEnded.
    static inline const QString kInterruptionNotification = QStringLiteral("AVAudioSessionInterruptionNotification");
    static inline const QString kInterruptionTypeKey = QStringLiteral("AVAudioSessionInterruptionTypeKey");
    static constexpr int kInterruptionEnded = 0;
    static constexpr int kInterruptionBegan = 1;

    virtual ~AudioSession() = default;

    virtual bool setActive(bool active);
    // Play-and-record sends output to the earpiece; playback to the speaker.
    virtual bool setCategory(Category category);
    virtual Category category() const { return m_category; }
    // Sends the output to the built-in speaker whatever the category's route, or back to that
    // route; false when the route cannot be changed.
    virtual bool overrideOutputAudioPort(OutputOverride /*port*/) { return true; }

    // Whether the session can ask the user for the microphone, and the asking; the completion
    // may run before requestRecordPermission returns (an answer already given) or later.
    virtual bool offersRecordPermissionRequest() const { return true; }
    virtual void requestRecordPermission(std::function<void(bool granted)> completion) { completion(true); }

    // The current output route as text ("Speaker", "Headphone", "HeadsetInOut"); nothing when it
    // can't be read.
    virtual std::optional<QString> currentRoute() const { return QStringLiteral("Speaker"); }

private:
    Category m_category = Category::SoloAmbient;
};
