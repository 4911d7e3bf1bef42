#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Dialling, texting and mailing with a message when the system refuses, and the network check
// that tells the user. Called from the main thread unless a method says otherwise.
class CommonMethods {
public:
    static void dial(const QString& number);
    static void sendMessage(const QString& number);
    static void sendEmail(const QString& address);
    // Shows the message as a text-only toast; the title is not shown.
    static void showFailAlertViewTitle(const QString& title, const QString& message);
    // Whether the internet can be reached; when not and asked to tell, a toast says so.
    static bool isNetworkAvaible(bool tellUser);
    static bool stringIsNullOrEmpty(const QVariant& object);
    // Whether the id is the logged-in user's. Any thread.
    static bool isMySelf(std::uint64_t uid);
};
