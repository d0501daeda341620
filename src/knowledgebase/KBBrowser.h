#pragma once

#include "shell/ViewerKnowledgeBase.h"

#include <QString>

// The knowledge bases as the start-up window browses them: the list of
// knowledge bases, the chosen one's folder and the placeholder page.
class KBBrowser : public ViewerKnowledgeBase
{
public:
    explicit KBBrowser(frmViewer &viewer);

    void LoadKB() override;
    void cmbMailList_Click() override;

    void LoadKnowledgeBases();
    QString GetKBPath(qint32 kbId);
    void ShowPlaceholderPage();

    // The folder of the knowledge base chosen last.
    QString KBPath() const { return m_KBPath; }

private:
    frmViewer &v;
    QString m_KBPath;
};
