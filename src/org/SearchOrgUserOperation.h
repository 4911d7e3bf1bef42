#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One quick search of the organisation's members. Its owner is the only strong holder: the
// background step and the hand-back to the main queue hold it weakly, so a search whose owner
// replaced it delivers nothing.
class SearchOrgUserOperation : public std::enable_shared_from_this<SearchOrgUserOperation> {
public:
    using Completion = std::function<void(const std::shared_ptr<SearchOrgUserOperation>& operation,
                                          const std::optional<QList<qint64>>& uids)>;

    static std::shared_ptr<SearchOrgUserOperation> initWithKeyword(const QString& keyword, Completion complete);

    // Searches on the low-priority global queue and calls the completion on the main queue,
    // both counted, while the operation lives.
    void start();

    const QString& keyword() const { return m_keyword; }

private:
    SearchOrgUserOperation() = default;

    QString m_keyword;
    Completion m_complete;
};
