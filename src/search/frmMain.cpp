#include "search/frmMain.h"

#include "shell/ctrl_SkinableForm.h"
#include "shell/ini.h"

frmMain::frmMain() : QWidget(nullptr, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    objSkinable = new ctrl_SkinableForm(this);
}

void frmMain::Form_Load()
{
    objSkinable->setSkinPath(ini::GetAppPath() + QStringLiteral("Images2"));
    objSkinable->LoadSkin(this);
}

void frmMain::Form_Unload() {}

void frmMain::AddURL() {}
void frmMain::AddKeyword() {}
void frmMain::AddMailGroup(QString &) {}
void frmMain::AddDomains() {}
void frmMain::AddExcludeEmailType() {}
void frmMain::AddIncludeEmailType() {}
void frmMain::AddTaxonomy() {}
