#pragma once

#include "devserver/core/detail/Directory.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <vector>

namespace devserver::detail {

// The freshman welcome: seniors who signed up as tutors, juniors' requests to them and the
// pairs a tutor agreed to coach. Juniors are the current intake: students who joined on or
// after the enrolment date.
//
// Not thread-safe: it lives on the backend's state queue.
class WelcomeModel {
public:
    // What a senior's sign-up form gives.
    struct Tutor {
        quint64 uid = 0;
        QString birthPlace; // the home region's code as sent (the lists give the profile's own)
        QString highSchool; // the high school's code (sent as "grade")
        QString declaration; // as sent: Base64 of the UTF-8 text
        QString headIcon;
    };

    enum class Outcome { Done, Twice, NoTutor, NotIntake, NoRequest, NotStudent };

    WelcomeModel(Directory& directory, QDate enrolDate) : m_directory(directory), m_enrolDate(enrolDate) {}

    // Dates become instants at midnight in China, where the school is.
    static QDateTime chinaMidnight(QDate date);

    QDate enrolDate() const { return m_enrolDate; }
    void setEnrolDate(QDate date) { m_enrolDate = date; }
    // Whether the uid is a student of the current intake.
    bool isJunior(quint64 uid) const;
    // Whether the uid takes part in the welcome: a student, as a junior or as a possible tutor.
    // Staff and parents have no part in it.
    bool takesPart(quint64 uid) const;

    // A new tutor (Twice when signed up, NotStudent for anyone but a student, NotIntake for a
    // junior); an update (NoTutor before the sign-up).
    Outcome signUp(const Tutor& tutor);
    Outcome update(const Tutor& tutor);
    const Tutor* tutor(quint64 uid) const;

    // A junior asks a tutor; Twice while the request waits or the pair exists.
    Outcome apply(quint64 junior, quint64 senior);
    // The tutor takes a waiting request (NoRequest without one).
    Outcome agree(quint64 senior, quint64 junior);
    // Drops every request waiting for the tutor; answers how many.
    int clearRequests(quint64 senior);
    bool hasApplied(quint64 junior, quint64 senior) const;

    // In the order they came.
    QList<quint64> seniorsOf(quint64 junior) const;
    QList<quint64> seniorsOpenTo(quint64 junior) const; // tutors not coaching the junior yet
    QList<quint64> juniorsOf(quint64 senior) const;
    QList<quint64> requestsTo(quint64 senior) const;

    // A record of the lists: {"uuid", "username", "birthPlace", "grade", "declares", "majorname",
    // "joindate" (seconds), "gender", "status" (1 coached, 0 waiting)}.
    QJsonObject record(quint64 uid, int status) const;

private:
    struct Pair {
        quint64 junior = 0;
        quint64 senior = 0;
    };

    Directory& m_directory; // not owned, outlives this
    QDate m_enrolDate;
    std::vector<Tutor> m_tutors;
    std::vector<Pair> m_requests;
    std::vector<Pair> m_coached;
};

} // namespace devserver::detail
