#pragma once

#include <QObject>
#include <QString>

// What the knowledge-base writer reads from the harvester window, read
// afresh at every call, and where it shows a new knowledge base. The window
// implements it, a test fakes it.
class KBWriterSource
{
public:
    virtual ~KBWriterSource() = default;

    // The object whose destruction ends every store in progress (the writer
    // yields, and the window may close meanwhile); null when none does.
    virtual QObject *Owner() = 0;

    // "Build Knowledge Base" and "Create Favorites" are ticked.
    virtual bool BuildKB() = 0;
    virtual bool CreateFavorites() = 0;
    // The knowledge-base folder as typed.
    virtual QString KBPathText() = 0;

    // The taxonomy terms as listed, and their selection.
    virtual int TaxonomyCount() = 0;
    virtual QString TaxonomyItem(int row) = 0;
    virtual bool TaxonomySelected(int row) = 0;

    // 0 search engines, 1 URL list, 2 one URL; -1 when none is chosen.
    virtual qint16 SearchType() = 0;
    // 0 a new mail group, 1 an existing one; -1 when none is chosen.
    virtual qint16 MailGroupOption() = 0;
    // The new group's name as typed, and the chosen group's name and id
    // (error 5 when no group is chosen).
    virtual QString NewMailGroupText() = 0;
    virtual QString ChosenMailGroupText() = 0;
    virtual qint32 ChosenMailGroupId() = 0;

    // A knowledge base was registered: the start-up window lists it, while
    // it is loaded.
    virtual void KnowledgeBaseAdded(const QString &name, qint32 kbId) = 0;
};
