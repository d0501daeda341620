#include "platform/CommonDialog.h"

#include "platform/Platform.h"

namespace
{
QString ask(const CommonDialog &d, bool save)
{
    Platform::FileDialogRequest request;
    request.save = save;
    request.title = d.DialogTitle;
    request.filter = d.Filter;
    request.initialDir = d.InitDir;
    request.defaultName = d.FileName;
    return Platform::GetFileName(request);
}
} // namespace

void CommonDialog::ShowOpen()
{
    FileName = ask(*this, false);
}

void CommonDialog::ShowSave()
{
    FileName = ask(*this, true);
}
