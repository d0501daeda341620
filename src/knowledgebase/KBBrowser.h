#pragma once

#include "shell/ViewerKnowledgeBase.h"

#include <QString>
#include <memory>

class clsIOFile;

// The knowledge bases as the start-up window browses them: the list of
// knowledge bases and their keywords, the records of a keyword through the
// row cursor, the deletion of records, keywords and knowledge bases, and the
// browser pane that shows the saved copies and live pages.
class KBBrowser : public ViewerKnowledgeBase
{
public:
    explicit KBBrowser(frmViewer &viewer);
    ~KBBrowser() override;

    void LoadKB() override;
    void cmbMailList_Click() override;
    void cmbKeyword_Click() override;
    void cmdFirst_Click() override;
    void cmdPrevious_Click() override;
    void cmdNext_Click() override;
    void cmdLast_Click() override;
    void cmdDel_Click() override;
    void cmdDelKB_Click() override;
    QString GetDateofCreation(const QString &Path) override;

    void cmdBrowse_Click() override;
    void txtURL_KeyPress(int KeyAscii) override;
    void cmdView_Click() override;
    void cmdBack_Click() override;
    void cmdForward_Click() override;
    void cmdStop_Click() override;
    void webPage_CommandStateChange(int Command, bool Enable) override;
    void webPage_DownloadBegin() override;
    void webPage_DownloadComplete() override;
    void webPage_NewWindow2(WebBrowser *&ppDisp, bool &Cancel) override;

    void LoadKnowledgeBases();
    QString GetKBPath(qint32 kbId);
    void LoadKeywordsOfKB(qint32 kbId);
    void PopulateDetails();
    void LoadKBKeyList();
    void RemoveKBKeyword();
    // Shows one of the viewer's placeholder pages, unless it is shown already.
    void ShowPlaceholderPage(const QString &page);

    // The folder of the knowledge base chosen last, and of its keyword shown.
    QString KBPath() const { return m_KBPath; }
    QString KeywordPath() const { return m_KeywordPath; }
    // The cursor over the shown keyword's records; null before the first.
    clsIOFile *IOFile() const { return m_IOFile.get(); }

private:
    clsIOFile &Cursor();
    void Move(void (clsIOFile::*move)());
    bool DeletableKB() const;

    frmViewer &v;
    QString m_KBPath;
    QString m_KeywordPath;
    std::unique_ptr<clsIOFile> m_IOFile;
    qint32 m_CurrentRow = 0;
    // The saved copy shown last: its date comes back when it has loaded.
    QString m_recordPage;
};
