#pragma once

#include <QString>
#include <functional>
#include <memory>

class frmViewer;
class WebBrowser;

// The start-up window's knowledge-base browsing and its browser pane, done
// by the knowledge-base subsystem; the window forwards its procedures to it.
class ViewerKnowledgeBase
{
public:
    virtual ~ViewerKnowledgeBase() = default;

    // Fills the knowledge-base list and shows the first one, or the
    // placeholder page when there is none.
    virtual void LoadKB() = 0;
    virtual void cmbMailList_Click() = 0;
    virtual void cmbKeyword_Click() = 0;
    virtual void cmdFirst_Click() = 0;
    virtual void cmdPrevious_Click() = 0;
    virtual void cmdNext_Click() = 0;
    virtual void cmdLast_Click() = 0;
    virtual void cmdDel_Click() = 0;
    virtual void cmdDelKB_Click() = 0;
    // The file's date as "MM/DD/YYYY", with the locale's date separator.
    virtual QString GetDateofCreation(const QString &Path) = 0;

    // The browser pane.
    virtual void cmdBrowse_Click() = 0;
    virtual void txtURL_KeyPress(int KeyAscii) = 0;
    virtual void cmdView_Click() = 0;
    virtual void cmdBack_Click() = 0;
    virtual void cmdForward_Click() = 0;
    virtual void cmdStop_Click() = 0;
    virtual void webPage_CommandStateChange(int Command, bool Enable) = 0;
    virtual void webPage_DownloadBegin() = 0;
    virtual void webPage_DownloadComplete() = 0;
    virtual void webPage_NewWindow2(WebBrowser *&ppDisp, bool &Cancel) = 0;

    // Made for each viewer as it is built, by the factory that the program
    // registers when it is put together.
    using Factory = std::function<std::unique_ptr<ViewerKnowledgeBase>(frmViewer &)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<ViewerKnowledgeBase> Make(frmViewer &viewer);
};
