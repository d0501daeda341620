#pragma once

class frmDel;

// The confirmation dialog's deletion of a whole knowledge base (mode 10).
namespace KBDeletion
{

// Removes the knowledge base the dialog was loaded with from both
// catalogues, refreshes the start-up window when it is loaded, then deletes
// the knowledge base's own folder.
void DeleteKnowledgeBase(frmDel &dialog);

} // namespace KBDeletion
