#pragma once

#include "parsing/ExtractorLists.h"

class frmMain;
class ListRowIndex;

// The harvester window's lists and options as the page parser reads and
// fills them, read afresh at every call.
class HarvesterLists : public ExtractorLists
{
public:
    explicit HarvesterLists(frmMain &window);

    QObject *ListsOwner() override;
    bool ListsLoaded() override;
    bool SearchEnginesChosen() override;
    QList<QByteArray> SelectedDomains() override;
    void AppendURLList(const QByteArray &link) override;
    void AppendResult(const QByteArray &link) override;
    void AppendDetails(const QByteArray &link) override;
    qint32 ResultCount() override;
    qint16 ExcludeOption() override;
    QList<QByteArray> SelectedExcludedTypes() override;
    QList<QByteArray> SelectedIncludedTypes() override;
    bool MailListHas(const QByteArray &address) override;
    void AppendMailList(const QByteArray &address) override;
    QString LeadsLimitText() override;
    void ShowLeadCount(qint32 count) override;
    ParsingContext &Context() override;

private:
    frmMain &w;
    // Made at the first question about lstMailList's rows; owned by the window.
    ListRowIndex *m_mailListIndex = nullptr;
    // The program's shared counters, dictionaries and patterns.
    ParsingContext m_context;
};
