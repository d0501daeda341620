# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  export/clsRegistry.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  export/frmImportLeads.cpp
)
