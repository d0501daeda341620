#pragma once

#include "parsing/ParsingContext.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The harvester window's lists and options as the page parser sees them.
// Every call reads the window afresh; texts are windows-1252 bytes. The
// window implements it, a test fakes it.
class ExtractorLists
{
public:
    virtual ~ExtractorLists() = default;

    // The object whose destruction ends every scan filling these lists (a
    // scan yields, and the window may close meanwhile); null when the lists
    // outlive every scan.
    virtual QObject *ListsOwner() = 0;
    // False once the lists' window has unloaded, although it is deleted only
    // later: a scan then stops as it would for a deleted window.
    virtual bool ListsLoaded() { return true; }

    // "Select Search Engines" is the chosen search type.
    virtual bool SearchEnginesChosen() = 0;
    // The texts of the selected rows of the excluded-domain list.
    virtual QList<QByteArray> SelectedDomains() = 0;

    virtual void AppendURLList(const QByteArray &link) = 0;
    virtual void AppendResult(const QByteArray &link) = 0;
    virtual void AppendDetails(const QByteArray &link) = 0;
    virtual qint32 ResultCount() = 0;

    // Which address-type option is selected: 0 exclude, 1 include, -1 none.
    virtual qint16 ExcludeOption() = 0;
    virtual QList<QByteArray> SelectedExcludedTypes() = 0;
    virtual QList<QByteArray> SelectedIncludedTypes() = 0;
    // True when some row of the result list equals address exactly.
    virtual bool MailListHas(const QByteArray &address) = 0;
    virtual void AppendMailList(const QByteArray &address) = 0;
    // The text of the leads-limit box.
    virtual QString LeadsLimitText() = 0;
    virtual void ShowLeadCount(qint32 count) = 0;

    // The counters, dictionaries and patterns that go with these lists.
    virtual ParsingContext &Context() = 0;
};

// Tells a scan, after each of its yields, whether its lists still exist and
// their window is still loaded.
class ListsGuard
{
public:
    explicit ListsGuard(ExtractorLists &lists)
        : m_lists(lists), m_owner(lists.ListsOwner()), m_watched(!m_owner.isNull())
    {
    }
    // The lists are asked only while their owner exists: they die with it.
    bool Alive() const { return (!m_watched || !m_owner.isNull()) && m_lists.ListsLoaded(); }

private:
    ExtractorLists &m_lists;
    QPointer<QObject> m_owner;
    bool m_watched;
};
