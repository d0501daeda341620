#pragma once

#include <functional>
#include <memory>

class frmViewer;

// The start-up window's knowledge-base browsing, done by the knowledge-base
// subsystem; the window forwards its procedures to it.
class ViewerKnowledgeBase
{
public:
    virtual ~ViewerKnowledgeBase() = default;

    // Fills the knowledge-base list and shows the first one, or the
    // placeholder page when there is none.
    virtual void LoadKB() = 0;
    virtual void cmbMailList_Click() = 0;

    // Made for each viewer as it is built, by the factory that the program
    // registers when it is put together.
    using Factory = std::function<std::unique_ptr<ViewerKnowledgeBase>(frmViewer &)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<ViewerKnowledgeBase> Make(frmViewer &viewer);
};
