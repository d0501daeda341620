# Files of this subsystem: core ones (no Widgets) and window ones.
list(APPEND VANTREL_CORE_SOURCES
  knowledgebase/KBFolder.cpp
)
list(APPEND VANTREL_GUI_SOURCES
  knowledgebase/KBBrowser.cpp
  knowledgebase/KBDeletion.cpp
)
