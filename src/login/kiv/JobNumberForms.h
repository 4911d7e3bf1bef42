#pragma once

#include <QString>

// The forms of a job number: handled bare, as typed, or followed by "@" and a unit code; the
// stored form of a bare number carries "@" and the configured unit code. Stateless; any thread.
class JobNumberForms {
public:
    // The configured unit code of the job-number login (the organisation section's "unit_code").
    static QString unitCodeOfJobNumberLogin();
    // True when the text holds "@" anywhere.
    static bool jobNumberContainsUnitCode(const QString& jobNumber);
    // The job number as reports and stores name it: unchanged with "@", else "<number>@<unit code>".
    static QString reportUserNameOfJobNumber(const QString& jobNumber);
    // The password form of the job-number login: SHA-1 of its UTF-8 bytes, 40 lower-case hex digits.
    static QString encryptJobNumberPassowrd(const QString& password);
};
