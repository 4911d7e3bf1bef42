#pragma once

#include "devserver/core/detail/Directory.h"

#include <QHash>
#include <QJsonArray>
#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

// What identity binding keeps beside the directory: the SMS codes sent for a security mobile,
// the appeals and manual-review requests, and the pass accounts registered. Codes are secrets:
// nothing here is logged, and only the test controls read them.
//
// Not thread-safe: it lives on the backend's state queue.
class RegistrationModel {
public:
    // `testSmsCode`: the code every SMS carries; empty: a random six-digit code each time.
    RegistrationModel(Directory& directory, QString testSmsCode)
        : m_directory(directory), m_testSmsCode(std::move(testSmsCode))
    {
    }

    // The student of the unit whose legal name and ID-card number these are.
    Directory::Member findStudent(quint64 unitId, const QString& legalName, const QString& idCardNo) const;

    // A new code for the number, replacing any earlier one.
    void sendCode(const QString& phone);
    // Whether the code is the one last sent to the number; a right code is used up.
    bool takeCode(const QString& phone, const QString& code);

    struct Appeal {
        int type = 0; // 1: a manual review, 2: the owner of a bound identity
        QString username;
        QString idCardNo;
        QString mobile;
        std::optional<QString> specialty;
    };
    void addAppeal(Appeal appeal) { m_appeals.push_back(std::move(appeal)); }

    // A registration that opened a pass account.
    struct SignUp {
        quint64 uid = 0;
        quint64 wemUid = 0;
        QString account;
    };
    void addSignUp(SignUp signUp) { m_signUps.push_back(std::move(signUp)); }

    // For the test controls: {"phone": code}, [appeals], [sign-ups].
    QJsonObject smsCodes() const;
    QJsonArray appeals() const;
    QJsonArray signUps() const;

private:
    Directory& m_directory; // not owned, outlives this
    QString m_testSmsCode;
    QHash<QString, QString> m_smsCodes; // by phone number
    std::vector<Appeal> m_appeals;
    std::vector<SignUp> m_signUps;
};

} // namespace devserver::detail
