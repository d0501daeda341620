#pragma once

#include "parsing/ExtractorLists.h"
#include "shell/MEmailExtractor.h"

#include <QByteArrayList>
#include <QObject>

// The harvester window's lists as plain members; only selected rows are
// kept for the selectable lists.
struct FakeLists : ExtractorLists {
    QObject owner;
    bool searchEngines = true;
    QByteArrayList domains;
    QByteArrayList urlList, result, details, mail;
    qint16 excludeOption = 0;
    QByteArrayList excludedTypes, includedTypes;
    QString leadsLimit = QStringLiteral("10000");
    qint32 shownCount = -1;
    bool loaded = true;
    // The parser's counters, dictionaries and patterns: the program's shared ones.
    ParsingContext context{
        MEmailExtractor::FilterList,    MEmailExtractor::EmailDictionary, MEmailExtractor::LinkDictionary,
        MEmailExtractor::HrefRegex,     MEmailExtractor::EmailRegex,      MEmailExtractor::LeadCount,
        MEmailExtractor::LinkQueueMode, MEmailExtractor::MainLinksFound,  MEmailExtractor::EmptyPageWaited};

    QObject *ListsOwner() override { return &owner; }
    bool ListsLoaded() override { return loaded; }
    bool SearchEnginesChosen() override { return searchEngines; }
    QList<QByteArray> SelectedDomains() override { return domains; }
    void AppendURLList(const QByteArray &link) override { urlList.append(link); }
    void AppendResult(const QByteArray &link) override { result.append(link); }
    void AppendDetails(const QByteArray &link) override { details.append(link); }
    qint32 ResultCount() override { return qint32(result.size()); }
    qint16 ExcludeOption() override { return excludeOption; }
    QList<QByteArray> SelectedExcludedTypes() override { return excludedTypes; }
    QList<QByteArray> SelectedIncludedTypes() override { return includedTypes; }
    bool MailListHas(const QByteArray &address) override { return mail.contains(address); }
    void AppendMailList(const QByteArray &address) override { mail.append(address); }
    QString LeadsLimitText() override { return leadsLimit; }
    void ShowLeadCount(qint32 count) override { shownCount = count; }
    ParsingContext &Context() override { return context; }
};
