# Search definition: core files (no Widgets) and window files.
list(APPEND VANTREL_CORE_SOURCES
  search/SearchCatalogue.cpp
  search/SearchDefinition.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  search/frmDelMailGroup.cpp
  search/frmImport.cpp
)
