#pragma once

#include "knowledgebase/KBFolder.h"
#include "runtime/ScriptingDictionary.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class KBWriterSource;

// The knowledge-base writer of the harvester window: pages whose title holds
// a selected taxonomy term are copied into a folder per knowledge base and
// term, listed in the term's index.qxr and registered in KBMailGroup.qxr and
// KBKeyword.qxr; with "Create Favorites", an Internet shortcut to the page's
// site goes into the Favorites folder. Made afresh with each load of the
// window, so its state starts afresh too.
class KBWriter
{
public:
    explicit KBWriter(std::unique_ptr<KBWriterSource> source);
    ~KBWriter();

    // URL is trimmed by the caller; Html is the page's windows-1252 text.
    void SaveTaxonomy(const QString &URL, const QByteArray &Html);
    void SaveKBPage(const QString &URL, const QString &Term, const QByteArray &Html);
    void AddKBMailGroup(qint32 GroupId, const QString &KBName, const QString &Path);
    void AddKBKeyword(qint32 KBId, const QString &Term);
    qint32 GetNextKBId();
    qint32 GetNextKBKeywordId();
    qint32 GetLastMailGroupId();
    void CreateMainFolders(const QString &KBName);
    void CreateKeywordFolders(const QString &Term);
    void SaveFavorites(const QString &Folder, const QString &Name);
    QString GetFavoritesPath();
    // Warns when the drive of Root has 5,000,000 bytes or less free.
    void GetDiskSpace(const QString &Root);

    // The shortcut's host: the address after its scheme's "://" (after its
    // first seven characters when it has none) up to the next "/".
    static QString ShortcutHost(const QString &URL);
    // The name of the knowledge base a page is stored in now.
    QString KnowledgeBaseName();
    // The base of that name, trimmed, and where it is taken from.
    QString BaseName();
    KBFolder::NameSource BaseNameSource();
    // The URL as its index line holds it: each character that the line
    // cannot hold written in percent-encoding, as the request went out.
    static QString IndexURL(const QString &URL);

    // Tests set the time the writer reads.
    using Clock = std::function<QDateTime()>;
    static Clock SetClock(Clock clock);

    ScriptingDictionary SavedURLs;
    bool KBTimePending = true;
    QString KBTime;
    qint32 CurrentGroupId = 0;
    qint32 CurrentKBId = 0;

private:
    void RegisterKnowledgeBase(const QString &name, const QString &folder);
    qint32 OwnerKBId(const QString &name, const QString &folder);

    std::unique_ptr<KBWriterSource> m_source;
    // The highest page number used in each keyword folder written to.
    QHash<QString, qint64> m_highestPage;
};
