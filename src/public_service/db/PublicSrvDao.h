#pragma once

#include "public_service/model/PublicSrvMsg.h"

#include "message/db/UserTableAccess.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <mutex>

class DbResultSet;

// Table `pspmsg` of the current user's database: every public-service message, received or
// written here, one row per PublicSrvMsg; ascending row id is an account's conversation order.
// The only owner of the table's SQL: every value is bound.
//
// Every operation runs in one synchronous block of the user database's queue (any thread but
// from inside a block of that queue) and returns its result directly; 1605 (an account's
// history deleted) is posted after the block, on the caller's thread.
//
// Types in the table: 0 ordinary messages, 1 voice the user sent. The page reads and most counts
// look at type 0, the per-account unread count at 0 and 1; a history deletion covers 0 to 4.
class PublicSrvDao {
public:
    static constexpr std::uint32_t kHistoryDeletedEvent = 1605;
    static constexpr int kPageSize = 15;

    static PublicSrvDao& instance();
    explicit PublicSrvDao(UserTableAccess::QueueProvider queue) : m_access(std::move(queue)) {}

    // --- Schema ---

    // Brings the table of the current user's database up to date from the stored version, on a
    // connection of its own in one transaction; whether it was committed.
    bool databaseUpdateDao(std::int64_t oldVersion) const;
    // The same on the database file at `path` with the given template.
    static bool databaseUpdateAtPath(const QString& path, const QString& templatePath, std::int64_t oldVersion);
    // The statements for a stored version: the table for 21 or lower, then its indexes.
    static QStringList dbUpdateTo22(std::int64_t oldVersion);

    // --- Writes ---

    // Inserts the record; on success sets its `dbId`. Answers `dbId` (unchanged when it failed).
    quint64 addPSPMsg(const PublicSrvMsgPtr& message) const;
    // Inserts, in one transaction, each record that no row holds yet (isPSPMsgExist), an earlier
    // record of the list included, and sets its `dbId`; the records inserted, in order. Nothing
    // when the transaction did not commit (then no record keeps a new `dbId`).
    QList<PublicSrvMsgPtr> addNewPSPMsgs(const QList<PublicSrvMsgPtr>& messages) const;
    // Rewrites the stored copy (isPSPMsgExist) or inserts the record; answers the row id. Two
    // saves never interleave.
    quint64 savePSPMsg(const PublicSrvMsgPtr& message);
    // Writes every field to the record's row; nothing for a record without one.
    void updatePSPMsg(const PublicSrvMsg& message) const;
    bool deleteMsgWithPSPMsgDwID(quint64 rowId) const;
    // Deletes the account's messages of types 0 to 4; with the account's type, also posts 1605
    // {"type", "ex_id"} when the statement ran.
    bool deleteAllMsgWithPspid(const QString& pspid) const;
    bool deleteAllMsgWithPspid(const QString& pspid, quint32 pspType) const;
    void setAllMsgRead(const QString& pspid) const;
    void setAllMsgAck(const QString& pspid) const;
    bool setMsgAckRead(const QString& pspid) const;
    // Marks the rows of the record's account with its server id acknowledged, read or not.
    void ackPSPMsg(const PublicSrvMsg& message, bool isRead) const;
    void setMsgPlayed(const QString& pspid, quint64 rowId, bool played) const;
    void setMsgPlayed(const PublicSrvMsg& message, bool played) const { setMsgPlayed(message.pspid, message.dbId, played); }

    // --- Reads (lists newest first unless said) ---

    // The row id of the first stored copy of the record in its account: with a server id, the
    // same time, type, server id and (voice) sub-type or (else) text; without one, the same time,
    // type and text; or its own row. 0 when none.
    quint64 isPSPMsgExist(const PublicSrvMsg& message) const;
    // The account's row with the greatest id.
    PublicSrvMsgPtr getLastPSPMsg(const QString& pspid) const;
    QList<PublicSrvMsgPtr> getLastPSPMsgs(const QString& pspid, int count) const;
    QList<PublicSrvMsgPtr> getPSPMsgEarlierThan(const QString& pspid, quint64 rowId, int count) const;
    // Page `page` (from 1) of the account's type-0 messages by 15; empty outside the pages.
    QList<PublicSrvMsgPtr> getAllMsgWithPspid(const QString& pspid, int page) const;
    int pageCountForAllPSPMsgWithPspid(const QString& pspid) const;
    // Of the account's rows with a server id, the latest by time and the greatest server id.
    PublicSrvMsgPtr getLastPSPMsgByPspid(const QString& pspid) const;
    PublicSrvMsgPtr getMaxPSPMsgByPspid(const QString& pspid) const;
    PublicSrvMsgPtr msgFor(const QString& pspid, quint32 time, quint32 type) const;
    PublicSrvMsgPtr msgFor(quint64 rowId) const;
    QList<PublicSrvMsgPtr> getPSPMsgWithMsgid(qint64 rowId) const;
    QList<PublicSrvMsgPtr> getUnReadMsgWithPspid(const QString& pspid) const;
    int getUnReadMsgCountWithPspid(const QString& pspid) const;
    int getAllUnReadMsgCount() const;
    // Oldest first.
    QList<PublicSrvMsgPtr> getUnAckMsgWithPspid(const QString& pspid) const;
    int getUnAckMsgCountWithPspid(const QString& pspid) const;
    // By time.
    QList<PublicSrvMsgPtr> getAllUnAckMsg() const;
    int getAllUnAckMsgCount() const;
    // In table order.
    QList<PublicSrvMsgPtr> getAllPSPMsg() const;
    QList<PublicSrvMsgPtr> getAllPSPMsgForDecodemsgIsNull() const;

    // The record of a row: every column, the sender from the text, the parts and content decoded.
    static PublicSrvMsgPtr pickMsgFromDB(const DbResultSet& row);

private:
    // Only this store's own statements, never text from outside.
    QList<PublicSrvMsgPtr> getAllMsgWithSql(const QString& sql, const QVariantList& values) const;
    PublicSrvMsgPtr firstMsg(const QString& sql, const QVariantList& values) const;
    int count(const QString& sql, const QVariantList& values) const;

    UserTableAccess m_access;
    std::mutex m_saveLock;
};
