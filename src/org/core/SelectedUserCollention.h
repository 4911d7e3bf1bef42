#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// One chosen person of a people picker. Two records are the same user exactly when their user
// ids are equal, whatever their names.
class SelectedUserInfo {
public:
    SelectedUserInfo() : m_strName(QStringLiteral("")) {}
    explicit SelectedUserInfo(std::uint64_t uid) : m_uid(uid) {}

    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid) { m_uid = uid; }
    // The display name when the picker knows it; null when never given.
    const QString& strName() const { return m_strName; }
    void setStrName(const QString& name) { m_strName = name; }

    bool isEqual(const SelectedUserInfo& other) const { return m_uid == other.m_uid; }
    std::uint64_t hash() const { return m_uid; }

private:
    std::uint64_t m_uid = 0;
    QString m_strName;
};

using SelectedUserInfoPtr = std::shared_ptr<SelectedUserInfo>;

// The people of a picker: who was chosen when picking began (`originSelectAsset`) and who is
// chosen now (`selectAsset`, in the order they were added), and the differences between the
// two. Records are compared by user id. Main thread.
class SelectedUserCollention {
public:
    SelectedUserCollention() = default;
    // Starts with `selected` as the beginning and the current choice.
    static std::shared_ptr<SelectedUserCollention> initWithDidSelected(const QList<SelectedUserInfoPtr>& selected);

    const std::optional<QList<SelectedUserInfoPtr>>& originSelectAsset() const { return m_origin; }
    // Another list restarts the current choice from it; the stored list again changes nothing;
    // no list forgets the beginning and keeps the current choice.
    void setOriginSelectAsset(const std::optional<QList<SelectedUserInfoPtr>>& origin);

    qint64 count() const { return m_selected.size(); }
    // Appends unless the same user is chosen already.
    void addSelectUserInfo(const SelectedUserInfoPtr& user);
    // Removes every chosen record of that user.
    void removeSelectUserInfo(const SelectedUserInfoPtr& user);
    bool isHasUser(const SelectedUserInfoPtr& user) const;
    // The entry at the index; none outside the selection.
    SelectedUserInfoPtr selectUserInfoAtIndex(qint64 index) const;
    // The first index holding that user, or -1.
    qint64 indexOfUser(const SelectedUserInfoPtr& user) const;

    // The user ids chosen now but not at the beginning, and the other way round.
    QList<std::uint64_t> willToAddSelectAsset() const;
    QList<std::uint64_t> willToDeleteSelectAsset() const;
    // The live current choice.
    QList<SelectedUserInfoPtr>& didSelectAsset() { return m_selected; }
    const QList<SelectedUserInfoPtr>& selectAsset() const { return m_selected; }

private:
    std::optional<QList<SelectedUserInfoPtr>> m_origin = QList<SelectedUserInfoPtr>{};
    QList<SelectedUserInfoPtr> m_selected;
};

using SelectedUserCollentionPtr = std::shared_ptr<SelectedUserCollention>;
