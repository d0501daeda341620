#pragma once

// Installs the window layer's message box, file dialogs, folder picker,
// default-program opener and beep behind the core's doors, and copies the
// bundled Images and HelpFiles into the program folder where missing.
namespace GuiServices
{
void Install();
void PrepareProgramFolder();
} // namespace GuiServices
