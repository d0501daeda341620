# Application shell and shared services.
list(APPEND VANTREL_CORE_SOURCES
  shell/CatalogueLine.cpp
  shell/CsvWorkbook.cpp
  shell/LeadsCsv.cpp
  shell/MEmailExtractor.cpp
  shell/MGetFolder.cpp
  shell/Workbook.cpp
  shell/XlsWorkbook.cpp
  shell/XlsxWorkbook.cpp
  shell/modReadExcel.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  shell/DirListBox.cpp
  shell/DriveListBox.cpp
  shell/CatalogueLists.cpp
  shell/Controls.cpp
  shell/DialogActions.cpp
  shell/Forms.cpp
  shell/GuiServices.cpp
  shell/ListBox.cpp
  shell/ListRows.cpp
  shell/VantrelApplication.cpp
  shell/ctrl_SkinableForm.cpp
  shell/frmDel.cpp
  shell/frmHelp.cpp
  shell/frmInputBox.cpp
  shell/frmMsgBox.cpp
  shell/frmPath.cpp
  shell/frmViewer.cpp
)
