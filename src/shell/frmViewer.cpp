#include "shell/frmViewer.h"

#include "shell/MEmailExtractor.h"
#include "shell/ctrl_SkinableForm.h"
#include "shell/ini.h"

frmViewer::frmViewer() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmViewer"));
    resize(Twips::ToPx(12000), Twips::ToPx(9000));
    objSkinable = new ctrl_SkinableForm(this);
}

void frmViewer::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images1"));
    objSkinable->LoadSkin(this);
    MEmailExtractor::ViewerLoaded = true;
}

void frmViewer::Form_Unload()
{
    MEmailExtractor::ViewerLoaded = false;
}
