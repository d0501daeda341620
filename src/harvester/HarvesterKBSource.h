#pragma once

#include "knowledgebase/KBWriterSource.h"

class frmMain;

// The harvester window's set-up as the knowledge-base writer reads it, and
// the start-up window's list of knowledge bases that it grows.
class HarvesterKBSource : public KBWriterSource
{
public:
    explicit HarvesterKBSource(frmMain &window);

    QObject *Owner() override;
    bool BuildKB() override;
    bool CreateFavorites() override;
    QString KBPathText() override;
    int TaxonomyCount() override;
    QString TaxonomyItem(int row) override;
    bool TaxonomySelected(int row) override;
    qint16 SearchType() override;
    qint16 MailGroupOption() override;
    QString NewMailGroupText() override;
    QString ChosenMailGroupText() override;
    qint32 ChosenMailGroupId() override;
    void KnowledgeBaseAdded(const QString &name, qint32 kbId) override;

private:
    frmMain &w;
};
